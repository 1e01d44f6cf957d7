// Downloads that web pages and cloud tasks ask for, in the main window against
// the service's stand-in: only files on the web are fetched, whichever way
// the address came.
#include "../PageTestMain.h"
#include "FakeService.h"
#include "WebPageScript.h"
#include "MainWindow.h"
#include "../ModalAnswerer.h"
#include "TestSupport.h"
#include "Utils/Network/DownloadAddressCases.h"

#include "BrowserPage/BrowserPage.h"
#include "FileTransferPage/FileTransferPage.h"
#include "LoginDialog/LoginDialog.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Widgets/CustomBrowser.h"

#include "Core/GlobalSettings.h"
#include "Network/Downloader.h"
#include "Transfer/DownloadTask.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

// Asks the page up to 400 times with 50 ms between, so it gives up after at least 20 s. The loaded
// document alone is not enough: scripts that talk to the program need window.bridge as well.
bool waitBridge(QWebEnginePage *page)
{
    for (int i = 0; i < 400; ++i) {
        if (evaluate(page, QStringLiteral("document.readyState === 'complete' && !!window.bridge")).toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Returns the first row with exactly this address, or null. The null lets it serve as the
// condition of a wait.
DownloadTask *rowOf(const QVector<DownloadTask *> &rows, const QString &url)
{
    for (DownloadTask *task : rows) {
        if (task->record().url == url)
            return task;
    }
    return nullptr;
}

// A file that cannot be opened gives a marker text instead of nothing, so a failed comparison
// tells it apart from an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// One window serves the whole run, and its transfer rows stay from test to test. The tests
// therefore look up a row by its own address or compare counts taken before the step. Only the
// data folder is emptied between them, by init(). The tests run in the order declared, and the
// first depends on it: it needs a window whose online tab has not been shown.
class TestPageDownloads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void engineDownloadBeforeTheOnlineTabIsShown();
    void pageDownloadAddresses_data();
    void pageDownloadAddresses();
    void taskDownloadAddresses_data();
    void taskDownloadAddresses();

private:
    FileTransferPage *transfers() const { return m_window->fileTransferPage(); }
    QString webAddress(QString address) const;
    // The data folder holds nothing but what a row finished.
    QStringList dataFiles() const { return QDir(m_data.path()).entryList(QDir::Files); }

    FakeService m_service;
    // Kept apart from m_data, so the files being served are never counted among those a download
    // has written.
    QTemporaryDir m_served;
    QTemporaryDir m_data;
    MainWindow *m_window = nullptr;
    SubtitleEditPage *m_page = nullptr;
    const QByteArray m_content = QByteArrayLiteral("1\n00:00:01,000 --> 00:00:02,000\nserved\n");
};

void TestPageDownloads::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_served.isValid() && m_data.isValid());
    // One file per test: a row of an earlier test would pass for the next one's.
    for (const char *name : {"a.bin", "page.bin", "task.bin"})
        writeTestFile(m_served.path(), QLatin1String(name), m_content);
    m_service.setDownloadFolder(m_served.path());
    const QString base = m_service.baseUrl();
    GlobalSettings *settings = GlobalSettings::instance();
    // The hosts, the login address and the data folder are set before the window is made below, so
    // that it starts against the local service.
    settings->setSetting(GlobalSettings::MainHost, base);
    settings->setSetting(GlobalSettings::WorkHost, base);
    settings->setSetting(GlobalSettings::RequestHost, base);
    settings->setSetting(GlobalSettings::CookieMatchDomain, QStringLiteral("127.0.0.1"));
    settings->setSetting(GlobalSettings::LoginUrl, base + QStringLiteral("/pc-html/login/login.html"));
    settings->setSetting(GlobalSettings::NavHomeUrl, base + QStringLiteral("/"));
    settings->setSetting(GlobalSettings::UserDataPath, m_data.path());
    m_window = new MainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_page = m_window->findChild<SubtitleEditPage *>(QStringLiteral("subtitleEditPage"));
    QVERIFY(m_page);
}

void TestPageDownloads::cleanupTestCase()
{
    delete m_window;
}

// Starts each test and each data row with no files in the data folder. The refused addresses are
// checked by that folder still being empty at the end.
void TestPageDownloads::init()
{
    for (const QString &name : dataFiles())
        QFile::remove(m_data.filePath(name));
}

QString TestPageDownloads::webAddress(QString address) const
{
    return address.contains(QLatin1String("%1")) ? address.arg(m_service.port()) : address;
}

// Starts a download from the login dialog while the online page does not exist, and checks that it
// still ends up as a finished row with its file.
void TestPageDownloads::engineDownloadBeforeTheOnlineTabIsShown()
{
    // The online page is built at its tab's first show, or for a download.
    QVERIFY(!m_window->findChild<BrowserPage *>());
    LoginDialog *login = m_page->loginState()->loginDialog();
    login->show();
    QVERIFY(QTest::qWaitForWindowExposed(login));
    QVERIFY(waitBridge(login->view()->page()));
    // Accepts the boxes that come up from here on, for as long as it is in scope.
    ModalAnswerer answerer(ModalAnswerer::Accept);
    const QString url = m_service.baseUrl() + QStringLiteral("/files/a.bin");
    // The login page's link to a file: the engine's own download.
    evaluate(login->view()->page(), QStringLiteral("location.href = '/files/a.bin'; true"));
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(transfers()->downloadFinishedRows(), url), 30000);
    // The download has built the online page although its tab was never shown.
    QVERIFY(m_window->findChild<BrowserPage *>());
    QCOMPARE(readAll(m_data.filePath(QStringLiteral("a.bin"))), m_content);
    // The engine saved nothing of its own beside the row's file.
    QCOMPARE(dataFiles(), QStringList{QStringLiteral("a.bin")});
    login->hide();
}

void TestPageDownloads::pageDownloadAddresses_data()
{
    addDownloadAddressRows(QStringLiteral("http://127.0.0.1:%1/files/page.bin"));
}

// Sends the page's own download message over the bridge. An address on the web must lead to a save
// dialog and a finished row, another one to a single message box and nothing else.
void TestPageDownloads::pageDownloadAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, onTheWeb);
    address = webAddress(address);
    m_window->switchTab(1);
    CustomBrowser *view = m_window->browserPage()->currentView();
    QVERIFY(view && waitBridge(view->page()));
    // Rows from earlier addresses are still listed, so a refusal is shown by unchanged counts, not
    // by empty lists.
    const int finishedBefore = transfers()->downloadFinishedRows().size();
    const int downloadingBefore = transfers()->downloadingRows().size();
    ModalAnswerer answerer(ModalAnswerer::Accept);
    const QString chosen = m_data.filePath(QStringLiteral("hostname.txt"));
    // Queued before the message is sent, so that the name is ready when the save dialog opens.
    answerer.queueFileName(chosen);
    // Building the message as JSON quotes the address properly, whatever characters it holds. The
    // script then takes the object out of the array with [0].
    const QString message = QString::fromUtf8(
        QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("action"), QStringLiteral("notifyDownload")},
                                             {QStringLiteral("url"), address},
                                             {QStringLiteral("filename"), QStringLiteral("hostname.txt")}}})
            .toJson(QJsonDocument::Compact));
    QVERIFY(evaluate(view->page(), QStringLiteral("send(%1[0]); true").arg(message)).toBool());
    if (onTheWeb) {
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(transfers()->downloadFinishedRows(), address), 30000);
        // value(0) gives an empty string when nothing was answered, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(answerer.answered().value(0), QStringLiteral("QFileDialog"));
        QCOMPARE(readAll(chosen), m_content);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!answerer.answered().isEmpty(), 10000);
    // The box has been answered by now. The extra time lets a save dialog or a row that wrongly
    // follows it appear before the checks.
    QTest::qWait(300);
    // The reason, and no save dialog before or after it.
    QCOMPARE(answerer.answered(), QStringList{QStringLiteral("QMessageBox")});
    QCOMPARE(answerer.texts(), QStringList{Downloader::refusalReason(address)});
    // The reason concerns an address that came from a web page, so it has to be shown as plain
    // text and not read as markup.
    QCOMPARE(answerer.plainTexts(), QList<bool>{true});
    QCOMPARE(transfers()->downloadingRows().size(), downloadingBefore);
    QCOMPARE(transfers()->downloadFinishedRows().size(), finishedBefore);
    QCOMPARE(dataFiles(), QStringList());
}

void TestPageDownloads::taskDownloadAddresses_data()
{
    addDownloadAddressRows(QStringLiteral("http://127.0.0.1:%1/files/task.bin"));
}

// Emits the page's signal directly, with no dialog in between. A refused address still gets a row
// here, which stays among the downloading ones, paused and with the reason, whereas a page's
// request gets none.
void TestPageDownloads::taskDownloadAddresses()
{
    // The way of a cloud task's video and of the cloud commands: the
    // address goes straight to a row.
    QFETCH(QString, address);
    QFETCH(bool, onTheWeb);
    address = webAddress(address);
    const QString target = m_data.filePath(QStringLiteral("task.bin"));
    LocalStorage::DownloadTaskItem item;
    item.task_id = 7;
    item.url = address;
    item.local_file = target;
    const int finishedBefore = transfers()->downloadFinishedRows().size();
    emit m_page->addNewDownloadTask(item);
    if (onTheWeb) {
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(transfers()->downloadFinishedRows(), address), 30000);
        QCOMPARE(readAll(target), m_content);
        return;
    }
    // Looked up without waiting: the row has to exist by the time the emit returns.
    DownloadTask *row = rowOf(transfers()->downloadingRows(), address);
    QVERIFY(row);
    QTRY_VERIFY_WITH_TIMEOUT(!row->failureReason().isEmpty(), 10000);
    // The row's text may say more than the bare reason, so it is searched rather than compared
    // whole.
    QVERIFY(row->failureReason().contains(Downloader::refusalReason(address)));
    QCOMPARE(row->state(), LocalStorage::DownloadPaused);
    QTest::qWait(300);
    QCOMPARE(transfers()->downloadFinishedRows().size(), finishedBefore);
    // Nothing may have been started on disk either, neither a partial file nor, as checked next, a
    // finished one.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
    QCOMPARE(dataFiles(), QStringList());
}

int main(int argc, char *argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has to be set before the
    // application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPageDownloads test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pagedownloads.moc"
