#pragma once

#include <QDialog>

#include <memory>

class QShortcut;
class QWebEngineView;
class WebBridgeChannel;

namespace Ui {
class LoginDialog;
}

// The service's login page in a small modal dialog. The program learns of a
// login only through the bridge's loginSuccess; while nobody is logged in
// that accepts the dialog and reloads the page for the next time. The page
// may resize the dialog ("loginResize"); F5 reloads it at 423 x 334.
//
// The web view ("loginView") is made on first show, since starting the web
// engine costs about 100 ms and tens of MiB; the bridge reactions are
// connected at once, so the dialog sees loginSuccess before the page does.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(QWidget *parent = nullptr);
    ~LoginDialog() override;

    // Loads LoginUrl into the view; before the first show the view does not
    // exist yet and the first show loads it.
    void load();
    // Null until the dialog has been shown once.
    QWebEngineView *view() const { return m_view; }
    // The first show makes the view before the dialog's own window, which
    // can then show it (a window made raster-only could not).
    void setVisible(bool visible) override;

private:
    void makeView();

    std::unique_ptr<Ui::LoginDialog> ui;
    QWebEngineView *m_view = nullptr;
    WebBridgeChannel *m_channel = nullptr;
    QShortcut *m_reloadShortcut;
};
