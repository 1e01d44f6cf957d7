#pragma once

#include "Core/GlobalSettings.h"

#include <QDialog>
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

private:
    void initSystemMsgWidget();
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
};
