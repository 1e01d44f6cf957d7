/*
 * Builds the tabbed main window, links its pages by signals and takes it from first layout to
 * confirmed quit. The constructor makes the editing page early, since the layout restore needs it,
 * and the transfer page before the calls that connect to it. Four other pages come from accessors
 * that create, connect and place a page on first call, so a tab change and a signal needing the
 * page share one instance. Geometry is fitted to the screen, replaced by a valid saved layout, and
 * otherwise checked again after the first show.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "Application/Application.h"
#include "Application/WebProfileSetup.h"
#include "BrowserPage/BrowserPage.h"
#include "Core/AfterFirstPaint.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "FileTransferPage/FileTransferPage.h"
#include "MessagePopup/MessagePopup.h"
#include "Network/WebBridge.h"
#include "Network/WebSocketClient.h"
#include "SettingPage/SettingPage.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "SubtitleEditPage/Online/PageTransferResults.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "VideoMakingPage/VideoMakingPage.h"
#include "VideoToolPage/VideoToolPage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

// Written first into the saved state. A change to what saveUiState streams, or to its order, needs
// a new value, so that restoreUiState drops older states.
const QString MainWindow::UiStateVersion = QStringLiteral("5");

MainWindow::MainWindow(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::MainWindowClass>())
{
    // The look and the flags before the pages: either, set over a built
    // page, would style every widget of it again (a third of the start).
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/main_window.qss")));
    ui->setupUi(this);
    setWindowFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint);
    setWindowTitle(tr("quor"));
    ui->mainTabPanel->setCurrentIndex(0);
    // Built in its place: a page moved into a tab afterwards is styled anew.
    m_subtitleEditPage = new SubtitleEditPage(ui->subtitleEditTab);
    m_subtitleEditPage->setObjectName(QStringLiteral("subtitleEditPage"));
    placePage(EditTab, m_subtitleEditPage);
    connect(this, &MainWindow::quitConfirmed, m_subtitleEditPage, &SubtitleEditPage::onQuitConfirmed);

    initSystemMsgWidget();
    // The form's size is the designed one; a smaller screen (1366 x 768 and
    // its panels) would hide the bottom of the page below its edge.
    m_designedSize = size();
    m_fitOnShow = true;
    fitToScreen();
    // Runs after fitToScreen, so a valid saved geometry replaces the fitted one and a rejected
    // state leaves it in place. The editing page must exist by now, because its layout is part of
    // the same state.
    restoreUiState();

    GlobalSettings *settings = GlobalSettings::instance();
    connect(settings, &GlobalSettings::loginStateChanged, this, [this, settings] {
        const bool loggedIn = settings->hasLogin();
        m_systemMsgButton->setEnabled(loggedIn);
        if (!loggedIn)
            m_messagePopup->hide();
    });

    m_unreadMark = new QLabel(this);
    m_unreadMark->setObjectName(QStringLiteral("newSystemMsgMark"));
    m_unreadMark->setAlignment(Qt::AlignCenter);
    m_unreadMark->setFixedSize(10, 10);
    m_unreadMark->hide();

    m_collapseButton = new QPushButton(this);
    m_collapseButton->setObjectName(QStringLiteral("collapseButton"));
    m_collapseButton->setCheckable(true);
    m_collapseButton->setFixedSize(30, 30);
    connect(m_collapseButton, &QPushButton::clicked, this,
            [this] { emit collapseToolbarRequested(m_collapseButton->isChecked()); });

    connect(m_messagePopup, &MessagePopup::readAllActionDone, this,
            [this] { markSystemMessageUnread(false); });
    WebSocketClient *push = GlobalSettings::instance()->webSocketClient();
    connect(push, &WebSocketClient::hasUnreadMessages, this, [this] { markSystemMessageUnread(true); });
    connect(m_messagePopup, &MessagePopup::readAllActionDone, push, &WebSocketClient::delayProcessMessages);

    SubtitleEditPage *page = m_subtitleEditPage;
    connect(this, &MainWindow::collapseToolbarRequested, page, &SubtitleEditPage::onCollapseToolbarRequested);
    connect(page, &SubtitleEditPage::switchTab, this, &MainWindow::switchTab);
    // The first request builds the video making tab, whose own connection
    // takes every later one.
    connect(page, &SubtitleEditPage::rapidVideoMakeRequested, this,
            [this](const QString &video, const QString &subtitle) {
                if (!m_videoMakingPage)
                    videoMakingPage()->simpleMake(video, subtitle);
            });
    connect(page, &SubtitleEditPage::markSystemMessageUnread, this, &MainWindow::markSystemMessageUnread);
    // Taken before the two connections below, so a modified signal that comes before the page's
    // first title still shows the window's own title behind the "* ".
    m_pageTitle = windowTitle();
    connect(page, &SubtitleEditPage::setMainWindowTitle, this, [this](const QString &title) {
        m_pageTitle = title;
        showTitle();
    });
    connect(page, &SubtitleEditPage::documentModifiedChanged, this, [this](bool modified) {
        m_documentModified = modified;
        showTitle();
    });
    // The tasks run from the start, whichever tab shows.
    m_fileTransferPage = new FileTransferPage(ui->fileTransferTab, nullptr, FileTransferPage::WidgetsAtFirstShow);
    m_fileTransferPage->setObjectName(QStringLiteral("fileTransferPage"));
    placePage(TransferTab, m_fileTransferPage);
    connectBrowserPage();
    connectTransferPage();
    // Connected only after setCurrentIndex(0), so choosing the first tab builds nothing. The call
    // is made for its building effect; the returned pointer is unused.
    connect(ui->mainTabPanel, &QTabWidget::currentChanged, this, [this](int index) { tabPage(index); });
    // The tab bar is drawn in every paint of the whole window; the window is
    // on screen once that paint has been flushed, right after.
    AfterFirstPaint::call(ui->mainTabPanel->tabBar(), [this] {
        m_painted = true;
        emit firstPainted();
    });
}

SubtitleEditPage *MainWindow::subtitleEditPage() const
{
    return m_subtitleEditPage;
}

FileTransferPage *MainWindow::fileTransferPage() const
{
    return m_fileTransferPage;
}

void MainWindow::placePage(int index, QWidget *page)
{
    QWidget *holder = ui->mainTabPanel->widget(index);
    holder->layout()->addWidget(page);
    // A page made while its tab shows would wait for a queued show.
    if (holder->isVisible())
        page->show();
}

BrowserPage *MainWindow::browserPage()
{
    // Later calls end here, so the page and its connections are made once; a second set of
    // connections would add each attachment's download task twice.
    if (m_browserPage)
        return m_browserPage;
    m_browserPage = new BrowserPage(ui->browserTab);
    m_browserPage->setObjectName(QStringLiteral("browserPage"));
    connect(m_messagePopup, &MessagePopup::readAllActionDone, m_browserPage,
            &BrowserPage::updateSystemMsgReadAllState);
    connect(m_browserPage, &BrowserPage::downloadAttachment, this,
            [this](const QString &url, const QString &localFile, qint64 size) {
                LocalStorage::DownloadTaskItem item;
                item.task_id = -1;
                item.url = url;
                item.local_file = localFile;
                item.total_size = size;
                m_fileTransferPage->addNewDownloadTask(item);
                // The tab is switched before the inner tab is chosen: the transfer page makes its
                // widgets at its first show, which this switch can bring about.
                switchTab(TransferTab);
                m_fileTransferPage->switchTranserTab(FileTransferPage::DownloadingTab);
            });
    placePage(OnlineTab, m_browserPage);
    return m_browserPage;
}

VideoMakingPage *MainWindow::videoMakingPage()
{
    if (!m_videoMakingPage) {
        m_videoMakingPage = new VideoMakingPage(ui->videoMakingTab);
        m_videoMakingPage->setObjectName(QStringLiteral("videoMakingPage"));
        // When a rapidVideoMakeRequested signal leads here, this new connection takes no part in
        // that emission, as Qt skips connections made during delivery. The constructor's lambda
        // therefore passes the first request on itself.
        connect(m_subtitleEditPage, &SubtitleEditPage::rapidVideoMakeRequested, m_videoMakingPage,
                &VideoMakingPage::simpleMake);
        placePage(VideoMakingTab, m_videoMakingPage);
    }
    return m_videoMakingPage;
}

VideoToolPage *MainWindow::videoToolPage()
{
    if (!m_videoToolPage) {
        m_videoToolPage = new VideoToolPage(ui->videoToolTab);
        m_videoToolPage->setObjectName(QStringLiteral("videoToolPage"));
        connect(m_videoToolPage, &VideoToolPage::listenRecordLoadRequested, m_subtitleEditPage,
                &SubtitleEditPage::onListenRecordLoadRequested);
        // Called after m_videoToolPage is set, as the relay needs both pointers. If the settings
        // page was built first, this call connects; otherwise the one in settingPage() does.
        connectShortcutRelay();
        placePage(VideoToolTab, m_videoToolPage);
    }
    return m_videoToolPage;
}

SettingPage *MainWindow::settingPage()
{
    if (!m_settingPage) {
        m_settingPage = new SettingPage(ui->settingTab);
        m_settingPage->setObjectName(QStringLiteral("settingPage"));
        connect(m_settingPage, &SettingPage::shortcutsApply, m_subtitleEditPage,
                &SubtitleEditPage::onShortcutsApplied);
        connectShortcutRelay();
        placePage(SettingsTab, m_settingPage);
    }
    return m_settingPage;
}

void MainWindow::connectShortcutRelay()
{
    // Each page is built at its tab's first show; the second one built links them.
    if (m_settingPage && m_videoToolPage)
        connect(m_settingPage, &SettingPage::shortcutsApply, m_videoToolPage, &VideoToolPage::shortcutsApply);
}

QWidget *MainWindow::tabPage(int index)
{
    switch (index) {
    case EditTab:
        return m_subtitleEditPage;
    case OnlineTab:
        return browserPage();
    case TransferTab:
        return m_fileTransferPage;
    case VideoMakingTab:
        return videoMakingPage();
    case VideoToolTab:
        return videoToolPage();
    case SettingsTab:
        return settingPage();
    default:
        return nullptr;
    }
}

bool MainWindow::isTabPageBuilt(int index) const
{
    switch (index) {
    case EditTab:
    case TransferTab:
        return true;
    case OnlineTab:
        return m_browserPage;
    case VideoMakingTab:
        return m_videoMakingPage;
    case VideoToolTab:
        return m_videoToolPage;
    case SettingsTab:
        return m_settingPage;
    default:
        return false;
    }
}

void MainWindow::connectBrowserPage()
{
    SubtitleEditPage *page = m_subtitleEditPage;
    // A download from any web view (the login window's, the start page's)
    // reaches the online page, built for it when it is not yet; once built,
    // the page takes the downloads itself.
    WebProfileSetup::setDownloadHandler(this, [this](QWebEngineDownloadItem *item) {
        browserPage()->onEngineDownload(item);
    });
    // Addresses to open build the online page; the refreshes reach only a
    // page that exists, as one built later loads its pages fresh.
    connect(page, &SubtitleEditPage::navigate, this, [this](const QString &url) { browserPage()->loadUrl(url); });
    connect(page, &SubtitleEditPage::navigateInNewTab, this,
            [this](const QString &url) { browserPage()->addNewTab(url); });
    connect(page, &SubtitleEditPage::reloadCurrentBrowser, this, [this] {
        if (m_browserPage)
            m_browserPage->reload();
    });
    connect(page, &SubtitleEditPage::reloadAllBrowsers, this, [this] {
        if (m_browserPage)
            m_browserPage->reloadAll();
    });
    connect(page, &SubtitleEditPage::updateTaskDetailForBrowsers, this, [this](int taskId) {
        if (m_browserPage)
            m_browserPage->updateTaskDetail(taskId);
    });
    connect(page, &SubtitleEditPage::updateLoginStateForBrowsers, this, [this] {
        if (m_browserPage)
            m_browserPage->updateLoginState();
    });
    connect(GlobalSettings::instance()->webBridge(), &WebBridge::noUnreadSystemMsg, this,
            [this] { markSystemMessageUnread(false); });
}

void MainWindow::connectTransferPage()
{
    SubtitleEditPage *page = m_subtitleEditPage;
    FileTransferPage *transfer = m_fileTransferPage;
    connect(page, &SubtitleEditPage::addNewUploadTask, transfer, &FileTransferPage::addNewUploadTask);
    connect(page, &SubtitleEditPage::addNewDownloadTask, transfer, &FileTransferPage::addNewDownloadTask);
    connect(page, &SubtitleEditPage::switchFileTransferTab, this, [this, transfer](int type) {
        switchTab(TransferTab);
        transfer->switchTranserTab(type);
    });
    PageTransferResults *results = page->transferResults();
    connect(transfer, &FileTransferPage::uploadTaskCompressCompleted, results,
            &PageTransferResults::onUploadTaskCompressCompleted);
    connect(transfer, &FileTransferPage::uploadTaskErrorMaxReached, results,
            &PageTransferResults::onUploadTaskErrorMaxReached);
    connect(transfer, &FileTransferPage::uploadTaskUploadCompleted, results,
            &PageTransferResults::onUploadTaskUploadCompleted);
    connect(transfer, &FileTransferPage::uploadTaskAIGenerateCompleted, results,
            &PageTransferResults::onUploadTaskAIGenerateCompleted);
    connect(transfer, &FileTransferPage::downloadTaskDownloadCompleted, results,
            &PageTransferResults::onDownloadTaskDownloadCompleted);
    connect(transfer, &FileTransferPage::openFileRequested, results, &PageTransferResults::onOpenDownloadedFile);
}

void MainWindow::showTitle()
{
    // m_pageTitle stays without the mark, so repeated changes never pile it up: "a.srt" shows as
    // "* a.srt" while modified and as "a.srt" again afterwards.
    setWindowTitle(m_documentModified ? QStringLiteral("* ") + m_pageTitle : m_pageTitle);
}

MainWindow::~MainWindow() = default;

void MainWindow::initSystemMsgWidget()
{
    m_systemMsgButton = new QPushButton(tr("system message"), this);
    m_systemMsgButton->setObjectName(QStringLiteral("systemMsgButton"));
    m_systemMsgButton->setFixedSize(80, 24);
    // Nobody is logged in at start-up; the login state enables it.
    m_systemMsgButton->setEnabled(false);
    m_systemMsgButton->setCheckable(true);

    m_messagePopup = new MessagePopup(m_systemMsgButton);
    m_messagePopup->setFixedSize(360, 425);
    m_systemMsgButton->setMenu(m_messagePopup);
    connect(m_messagePopup, &MessagePopup::tryOpenUrl, m_messagePopup, [this](const QString &url) {
        // With the online tab already current, setCurrentIndex emits no currentChanged, so the
        // accessor on the next line, not the switch, guarantees that the page exists.
        switchTab(OnlineTab);
        browserPage()->loadUrl(url);
    });
}

void MainWindow::setSplashWidget(QWidget *splash)
{
    m_splash = splash;
}

void MainWindow::switchTab(int tabIndex)
{
    ui->mainTabPanel->setCurrentIndex(tabIndex);
}

// The push client sets the mark; the pop-up's read-all and the bridge's noUnreadSystemMsg clear
// it. No count is kept, so one clear ends any number of marks.
void MainWindow::markSystemMessageUnread(bool unread)
{
    m_unreadMark->setVisible(unread);
}

bool MainWindow::handleKeyEvent(GlobalSettings::SettingKey key, bool bPress, bool bAutoRepeat)
{
    // The page in tab 0 answers; it is looked up there so that the tab's page
    // is the one that gets the keys.
    QWidget *tab = ui->mainTabPanel->widget(EditTab);
    auto *page = qobject_cast<SubtitleEditPage *>(tab);
    // The widget of tab 0 is the holder with the page inside, so the cast gives null. The page
    // must stay a direct child to be found.
    if (!page && tab)
        page = tab->findChild<SubtitleEditPage *>(QString(), Qt::FindDirectChildrenOnly);
    // The page is invisible while another tab shows. False then keeps KeyHandle idle, so that
    // key's auto-repeats and release are not sent here either.
    if (!page || !page->isVisible())
        return false;
    return page->handleKeyEvent(key, bPress, bAutoRepeat);
}

void MainWindow::saveUiState()
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    // restoreUiState reads these three in the same order. The version "5" streams as a four-byte
    // length of 2 and the UTF-16 unit 0035, so the hex text begins with 000000020035.
    stream << UiStateVersion << saveGeometry() << m_subtitleEditPage->saveUiState();
    GlobalSettings::instance()->setSetting(GlobalSettings::UiState,
                                           QString::fromLatin1(state.toHex()));
}

void MainWindow::restoreUiState()
{
    const QByteArray state = QByteArray::fromHex(
        GlobalSettings::instance()->setting(GlobalSettings::UiState).toLatin1());
    QDataStream stream(state);
    QString version;
    stream >> version;
    // An empty setting fails here, as the first read runs past the end. A different version
    // returns before the byte arrays are read.
    if (stream.status() != QDataStream::Ok || version != UiStateVersion)
        return;
    QByteArray geometry;
    QByteArray pageState;
    stream >> geometry >> pageState;
    // Both arrays must be present before either is used, so a cut-off state never restores the
    // window without the page.
    if (stream.status() != QDataStream::Ok || geometry.isEmpty() || pageState.isEmpty())
        return;
    // restoreGeometry checks its own data and leaves the window alone when
    // the bytes are not a geometry.
    if (restoreGeometry(geometry)) {
        m_fitOnShow = false; // the user's own size and place
        m_subtitleEditPage->restoreUiState(pageState);
    }
}

QRect MainWindow::fittedGeometry(const QSize &designed, const QRect &available, const QMargins &frame)
{
    // With a designed size of 1280 x 800, a free area of 1366 x 728 at 0,0 and margins of 8 left,
    // right and bottom and 31 on top, the room is 1350 x 689 and the size becomes 1280 x 689. The
    // frame is then 1296 x 728, so the contents start at x = 35 + 8 = 43 and y = 0 + 31 = 31.
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    // The floor of 1 x 1 applies when the margins use up the whole area and the room is zero or
    // negative.
    const QSize size = designed.boundedTo(room).expandedTo(QSize(1, 1));
    // The frame, not only the contents, is centred in the free area.
    const int frameWidth = size.width() + frame.left() + frame.right();
    const int frameHeight = size.height() + frame.top() + frame.bottom();
    // The frame can exceed the area only through that floor; qMax then keeps its corner at the
    // area's corner. The margins are added because setGeometry places the contents, not the frame.
    const QPoint topLeft(available.left() + qMax(0, (available.width() - frameWidth) / 2) + frame.left(),
                         available.top() + qMax(0, (available.height() - frameHeight) / 2) + frame.top());
    return QRect(topLeft, size);
}

void MainWindow::fitToScreen()
{
    const QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QMargins frame;
    if (windowHandle() && windowHandle()->isVisible()) {
        frame = windowHandle()->frameMargins();
    } else {
        // Before the window system has framed the window: a title bar and
        // thin borders, as the style would draw them.
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        frame = QMargins(border, title + border, border, border);
    }
    setGeometry(fittedGeometry(m_designedSize, screen->availableGeometry(), frame));
}

void MainWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_fitOnShow)
        return;
    // Cleared before the timer is set, so that a later show does not move a window the user has
    // since placed.
    m_fitOnShow = false;
    // The window system frames the window once it is mapped.
    QTimer::singleShot(0, this, [this] {
        const QRect available = windowHandle() && windowHandle()->screen()
                                    ? windowHandle()->screen()->availableGeometry()
                                    : QRect();
        // Refits only if the real frame sticks out of the free area. The null QRect used without a
        // screen is invalid and skips the test.
        if (available.isValid() && !available.contains(frameGeometry()))
            fitToScreen();
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The address is compared first, so m_splash is dereferenced only while it is itself the
    // watched object, and null never matches. A close of an already hidden splash does not start
    // the work again.
    if (watched == m_splash && event->type() == QEvent::Close && m_splash->isVisible())
        onSplashClosed();
    return QDialog::eventFilter(watched, event);
}

void MainWindow::onSplashClosed()
{
    // The splash closes once per run.
    Application::checkAppNewVersion(this, false, nullptr);
    if (GlobalSettings::instance()->setting(GlobalSettings::AlwaysShowStartPage) == QLatin1String("1"))
        m_subtitleEditPage->startRequests()->onWizardClicked();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // The dialog base would close the window on Escape and press a default
    // button on Return.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning without ignore() leaves the event accepted, so the key ends here and is not
        // passed on.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // For a width of 1000 the collapse button spans 970 to 1000, the message button 860 to 940 and
    // the mark 925 to 935, on top of the button. All three must exist by the first resize event,
    // which Qt holds back until a hidden window is shown.
    const int w = width();
    m_collapseButton->move(w - m_collapseButton->width(), 0);
    m_systemMsgButton->move(w - 60 - m_systemMsgButton->width(), 0);
    m_unreadMark->move(w - 75, 0);
    QDialog::resizeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A close that arrives after the confirmed quit hid the window.
    if (!isVisible())
        return;
    // The pages get the same event object synchronously and refuse by ignoring it, which the check
    // after each call reads. Both are asked before the question, so a refusal ends the close
    // without it, and the event left ignored keeps the window open.
    QCoreApplication::sendEvent(m_subtitleEditPage, event);
    if (!event->isAccepted())
        return;
    // A video making page never built has nothing running.
    if (m_videoMakingPage) {
        QCoreApplication::sendEvent(m_videoMakingPage, event);
        if (!event->isAccepted())
            return;
    }
    const auto answer = QMessageBox::question(this, QString(), tr("Are you sure to close?"),
                                              QMessageBox::Yes | QMessageBox::No,
                                              QMessageBox::NoButton);
    // Ignored for both answers: No leaves the window open, and Yes hides it below and ends the
    // program by the timer instead of through Qt's own closing.
    event->ignore();
    if (answer != QMessageBox::Yes)
        return;
    emit quitConfirmed();
    // Comes after the signal, so the editing page has already handled the quit, and before hide(),
    // so the layout is stored while the window is still on screen.
    saveUiState();
    qDebug() << "Program" << QFileInfo(QCoreApplication::applicationFilePath()).fileName()
             << " quit at" << QDateTime::currentDateTime().toString(Qt::TextDate);
    hide();
    // The event loop runs on for 1000 ms after hide(), so timers and queued calls can still be
    // handled; another close in that time ends at the isVisible check.
    QTimer::singleShot(1000, this, [] { QCoreApplication::quit(); });
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}
