#pragma once

#include "Core/GlobalSettings.h"

#include <QDialog>
#include <QMargins>
#include <memory>

class BrowserPage;
class FileTransferPage;
class MessagePopup;
class QLabel;
class QPushButton;
class SettingPage;
class SubtitleEditPage;
class VideoMakingPage;
class VideoToolPage;
namespace Ui {
class MainWindowClass;
}

// The program's one top-level window: the six tab pages, the collapse button,
// the "system message" button with its pop-up and the unread mark over the
// right end of the tab bar. Pages never hold pointers to each other; every
// message between them goes through a connection made here.
//
// Only the editing page is built with the window, so that the window shows
// as soon as that page can: every other tab's page is built when its tab is
// first shown or its accessor first asked. The transfer page is made with the
// window as the owner of the transfer tasks (their store, the AI status poll),
// its widgets at its first show.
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

    // The tabs in their order.
    enum Tab { EditTab = 0, OnlineTab = 1, TransferTab = 2, VideoMakingTab = 3, VideoToolTab = 4, SettingsTab = 5 };
    static constexpr int TabCount = 6;

    // The pages; each is built on the first call if its tab has not been
    // shown yet. The window owns them.
    SubtitleEditPage *subtitleEditPage() const;
    BrowserPage *browserPage();
    FileTransferPage *fileTransferPage() const;
    VideoMakingPage *videoMakingPage();
    VideoToolPage *videoToolPage();
    SettingPage *settingPage();
    // The page of tab `index`, built if need be; null for no such tab.
    QWidget *tabPage(int index);
    bool isTabPageBuilt(int index) const;

    // Where the window goes when no saved layout is restored: the designed
    // size where the screen's free area has room for it with the window
    // frame, otherwise that area less the frame; centred in the area.
    static QRect fittedGeometry(const QSize &designed, const QRect &available, const QMargins &frame);

    // True once the window has painted its contents for the first time.
    bool hasPainted() const { return m_painted; }

signals:
    void collapseToolbarRequested(bool collapsed);
    // Once per window, after its contents were first painted (queued, so a
    // receiver never runs inside the paint): the place for work that should
    // wait until the user sees the window.
    void firstPainted();
    // The user said Yes to the quit question; the window hides and the
    // program ends a moment later.
    void quitConfirmed();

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
    // Shortcut changes reach the toolbox's windows once both pages exist.
    void connectShortcutRelay();
    // Puts a newly built page into its tab's place holder.
    void placePage(int index, QWidget *page);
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
    bool m_painted = false;
    // Children of their tabs' place holders once built; null before.
    SubtitleEditPage *m_subtitleEditPage = nullptr;
    FileTransferPage *m_fileTransferPage = nullptr;
    BrowserPage *m_browserPage = nullptr;
    VideoMakingPage *m_videoMakingPage = nullptr;
    VideoToolPage *m_videoToolPage = nullptr;
    SettingPage *m_settingPage = nullptr;
};
