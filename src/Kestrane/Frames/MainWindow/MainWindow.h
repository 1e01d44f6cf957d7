#pragma once

#include "Core/GlobalSettings.h"

#include <QDialog>
#include <QMargins>
#include <memory>

class MessagePopup;
class QLabel;
class QPushButton;
namespace Ui {
class MainWindowClass;
}

// The program's one top-level window: the six tab pages, the collapse button,
// the "system message" button with its pop-up and the unread mark over the
// right end of the tab bar. Pages never hold pointers to each other; every
// message between them goes through a connection made here.
class MainWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The splash screen whose close starts the after-start work; not owned.
    void setSplashWidget(QWidget *splash);

    // The layout in setting UiState: hex text of a stream holding the format
    // version, the window geometry and the editing page's layout. A missing,
    // foreign or broken state restores nothing.
    void saveUiState();
    void restoreUiState();

    static const QString UiStateVersion;

    // Where the window goes when no saved layout is restored: the designed
    // size where the screen's free area has room for it with the window
    // frame, otherwise that area less the frame; centred in the area.
    static QRect fittedGeometry(const QSize &designed, const QRect &available, const QMargins &frame);

signals:
    void collapseToolbarRequested(bool collapsed);

public slots:
    void switchTab(int tabIndex);
    void markSystemMessageUnread(bool unread);
    // A held frame-step key; answered by the editing page while it is visible,
    // false otherwise.
    bool handleKeyEvent(GlobalSettings::SettingKey key, bool bPress, bool bAutoRepeat);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initSystemMsgWidget();
    void connectBrowserPage();
    void connectTransferPage();
    // Fits the default geometry to the screen the window is on; the frame is
    // the window system's once the window has one, else an estimate.
    void fitToScreen();
    void onSplashClosed();

    std::unique_ptr<Ui::MainWindowClass> ui;
    QWidget *m_splash = nullptr;
    QPushButton *m_systemMsgButton = nullptr;
    QLabel *m_unreadMark = nullptr;
    QPushButton *m_collapseButton = nullptr;
    // The title the editing page gives, shown with a leading "* " while its
    // document has unsaved changes.
    QString m_pageTitle;
    bool m_documentModified = false;
    void showTitle();
    MessagePopup *m_messagePopup = nullptr;
    QSize m_designedSize; // the form's
    bool m_fitOnShow = false; // the default geometry, fitted again once the real frame is known
};
