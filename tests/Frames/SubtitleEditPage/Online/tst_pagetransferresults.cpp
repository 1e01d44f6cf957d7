/*
 * Calls the page's handlers for finished and failed transfers directly and checks what the user
 * gets to see: a notice inside the page, a modal box, both or neither. No transfer takes place;
 * the tests make up the task records, or send the bridge's download signal, and watch the page's
 * signals and state. Each row gets a page of its own, while the settings and the temporary folder
 * are shared. Handlers that open a box block until it is closed, so an answerer or a timer has to
 * be set up before the call.
 */
#include "../PageTestMain.h"
#include "MessageDialog/MessageDialog.h"
#include "SubtitleEditPage/Online/PageTransferResults.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include "../ModalAnswerer.h"
#include "TestSupport.h"

#include "Core/GlobalSettings.h"
#include "Network/WebBridge.h"

#include <QDir>
#include <QFileDialog>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using K = GlobalSettings;

namespace {

// Takes the state as a plain number and casts it, so each test names the number its handler is to
// see.
LocalStorage::UploadTaskItem uploadTask(int taskId, int state)
{
    LocalStorage::UploadTaskItem task;
    task.task_id = taskId;
    task.task_name = QStringLiteral("Lecture 3");
    task.task_state = LocalStorage::UploadTaskState(state);
    return task;
}

} // namespace

class TestPageTransferResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void successfulPreparationShowsNothing();
    void failedPreparationEndsOnlyItsOwnAiWait_data();
    void failedPreparationEndsOnlyItsOwnAiWait();
    void givingUpShowsItsBox_data();
    void givingUpShowsItsBox();
    void noticesSitBottomRightAndLeadToTheirList_data();
    void noticesSitBottomRightAndLeadToTheirList();
    void failedAiGenerationShowsNoticeAndBox();
    void openingADownloadedFileFollowsItsKind_data();
    void pageDownloadNameStaysInTheDataFolder_data();
    void pageDownloadNameStaysInTheDataFolder();
    void openingADownloadedFileFollowsItsKind();

private:
    // Finds a notice for as long as the object exists, even after it was closed. A test that
    // closes one therefore waits for the list to become empty.
    QList<MessageDialog *> notices() const { return m_page->findChildren<MessageDialog *>(); }

    SubtitleEditPage *m_page = nullptr;
    QTemporaryDir m_dir;
};

void TestPageTransferResults::initTestCase()
{
    K::instance()->init();
}

void TestPageTransferResults::init()
{
    m_page = new SubtitleEditPage;
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestPageTransferResults::cleanup()
{
    // The refusing answerer and the cleared modified flag keep the deletion of the page from
    // waiting on a question box.
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    m_page->setProjectModified(false);
    delete m_page;
    m_page = nullptr;
}

void TestPageTransferResults::successfulPreparationShowsNothing()
{
    ModalAnswerer answerer(ModalAnswerer::Accept);
    m_page->transferResults()->onUploadTaskCompressCompleted(uploadTask(5, 4), true);
    // Leaves time for a box or notice that opens late, since an immediate look would miss it.
    QTest::qWait(60);
    QVERIFY(answerer.answered().isEmpty());
    QVERIFY(notices().isEmpty());
}

void TestPageTransferResults::failedPreparationEndsOnlyItsOwnAiWait_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<bool>("ends");
    QTest::newRow("the awaited task") << 40 << true;
    QTest::newRow("another task") << 41 << false;
}

// The page waits for task 40. Failure of 40 resets the wait to -1, and failure of 41 leaves it at
// 40, but the user is told by a box in both cases.
void TestPageTransferResults::failedPreparationEndsOnlyItsOwnAiWait()
{
    QFETCH(int, taskId);
    QFETCH(bool, ends);
    m_page->setAiMonitorTaskId(40);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    m_page->transferResults()->onUploadTaskCompressCompleted(uploadTask(taskId, 2), false);
    QCOMPARE(answerer.answered(), QStringList{"QMessageBox"});
    QCOMPARE(m_page->aiMonitorTaskId(), ends ? -1 : 40);
    m_page->setAiMonitorTaskId(-1);
}

void TestPageTransferResults::givingUpShowsItsBox_data()
{
    QTest::addColumn<bool>("ai");
    QTest::newRow("plain upload") << false;
    QTest::newRow("upload for AI") << true;
}

void TestPageTransferResults::givingUpShowsItsBox()
{
    QFETCH(bool, ai);
    LocalStorage::UploadTaskItem task = uploadTask(5, 6);
    task.need_ai_translate = ai;
    ModalAnswerer answerer(ModalAnswerer::Accept);
    QString text;
    // The handler below does not return while its box is open, so the text is read by a timer that
    // fires inside the box's event loop.
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            text = box->text();
    });
    m_page->transferResults()->onUploadTaskErrorMaxReached(task);
    QCOMPARE(answerer.answered(), QStringList{"QMessageBox"});
    QVERIFY(text.contains("Lecture 3"));
    // Compared for equality, so the row without AI also fails if its text mentions AI.
    QCOMPARE(text.contains("AI"), ai);
    QVERIFY(notices().isEmpty());
}

// The second column is the list number the notice's button must send along: 3 for uploads, 5 for
// downloads.
void TestPageTransferResults::noticesSitBottomRightAndLeadToTheirList_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("list");
    QTest::newRow("upload finished") << false << 3;
    QTest::newRow("download finished") << true << 5;
}

void TestPageTransferResults::noticesSitBottomRightAndLeadToTheirList()
{
    QFETCH(bool, download);
    QFETCH(int, list);
    QSignalSpy shown(m_page, &SubtitleEditPage::switchFileTransferTab);
    QSignalSpy refreshed(m_page, &SubtitleEditPage::updateTaskDetailForBrowsers);
    if (download) {
        LocalStorage::DownloadTaskItem task;
        task.task_id = 7;
        task.local_file = m_dir.filePath("notes.srt");
        m_page->transferResults()->onDownloadTaskDownloadCompleted(task);
    } else {
        m_page->transferResults()->onUploadTaskUploadCompleted(uploadTask(7, 7));
        // A finished upload also makes the browsers refresh their task details, once; the download
        // row makes no such check.
        QCOMPARE(refreshed.size(), 1);
    }
    QCOMPARE(notices().size(), 1);
    MessageDialog *notice = notices().first();
    QVERIFY(notice->isVisible());
    // The notice keeps 20 pixels from both edges. With the page at 1200 by 800, rect().right() is
    // 1199 and bottom() is 799, since Qt counts the last pixel inside, so the notice ends at 1179
    // and 779.
    QCOMPARE(notice->geometry().right(), m_page->rect().right() - 20);
    QCOMPARE(notice->geometry().bottom(), m_page->rect().bottom() - 20);
    QVERIFY(notice->findChild<QLabel *>("contentLabel")->text().contains(download ? "notes.srt" : "Lecture 3"));
    QVERIFY(!notice->findChild<QPushButton *>("openTaskButton")->isVisible());
    // Turns null when the notice is deleted. The click must both lead to the list and get rid of
    // the notice, whose deletion may come later.
    QPointer<MessageDialog> guard(notice);
    notice->findChild<QPushButton *>("clickViewButton")->click();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toInt(), list);
    QTRY_VERIFY(!guard);
}

void TestPageTransferResults::failedAiGenerationShowsNoticeAndBox()
{
    ModalAnswerer answerer(ModalAnswerer::Accept);
    // Success: the notice alone.
    m_page->transferResults()->onUploadTaskAIGenerateCompleted(uploadTask(9, 10));
    QTest::qWait(60);
    QVERIFY(answerer.answered().isEmpty());
    QCOMPARE(notices().size(), 1);
    notices().first()->close();
    // The first notice must be gone before the failure is tried, or it would be counted below and
    // first() could return it.
    QTRY_VERIFY(notices().isEmpty());

    QSignalSpy opened(m_page, &SubtitleEditPage::openCloudTaskRequested);
    int noticesWhenAsked = -1;
    // Counts the notices while the box is still open: 1 shows that the notice is put up before the
    // box is answered. A remaining -1 would mean that the timer had not run.
    QTimer::singleShot(0, this, [&] { noticesWhenAsked = notices().size(); });
    m_page->transferResults()->onUploadTaskAIGenerateCompleted(uploadTask(9, 9));
    QCOMPARE(answerer.take(), QStringList{"QMessageBox"});
    QCOMPARE(noticesWhenAsked, 1);
    MessageDialog *notice = notices().first();
    QVERIFY(!notice->findChild<QPushButton *>("clickViewButton")->isVisible());
    notice->findChild<QPushButton *>("openTaskButton")->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toInt(), 9);
    QTest::qWait(300); // what the opening of the task asks is answered here
}

void TestPageTransferResults::openingADownloadedFileFollowsItsKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("subtitleOpens");
    QTest::newRow("subtitle") << "opened.srt" << true;
    QTest::newRow("text file") << "notes.txt" << false;
    QTest::newRow("archive") << "pack.zip" << false;
}

void TestPageTransferResults::openingADownloadedFileFollowsItsKind()
{
    QFETCH(QString, name);
    QFETCH(bool, subtitleOpens);
    // All three files hold the same valid subtitle text, so the name's ending is the one thing
    // that can decide whether the file is opened. The page switches to tab 0 in each case.
    const QString path = writeTestFile(m_dir.path(), name, "1\n00:00:01,000 --> 00:00:02,000\nhello\n");
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    m_page->transferResults()->onOpenDownloadedFile(path);
    QCOMPARE(tabs.size(), 1);
    QCOMPARE(tabs.first().first().toInt(), 0);
    QTest::qWait(100);
    QCOMPARE(QFileInfo(m_page->currentSubtitleFile()) == QFileInfo(path), subtitleOpens);
}

// Only the last part of the name sent is proposed, with backslashes counting as separators too.
// When just dots are left, the name becomes "download".
void TestPageTransferResults::pageDownloadNameStaysInTheDataFolder_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("two folders up") << "../../escape.mp4" << "escape.mp4";
    QTest::newRow("backslashes") << "..\\..\\x.srt" << "x.srt";
    QTest::newRow("only dots") << ".." << "download";
    QTest::newRow("plain") << "a b.srt" << "a b.srt";
}

void TestPageTransferResults::pageDownloadNameStaysInTheDataFolder()
{
    QFETCH(QString, sent);
    QFETCH(QString, proposed);
    const QString folder = m_dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    K::instance()->setSetting(K::UserDataPath, folder);
    QString chosen;
    QTimer poll;
    // The signal sent below opens a modal file dialog and does not return before it closes. This
    // timer runs meanwhile, notes the proposed path and cancels the dialog.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // absoluteFilePath() leaves a full path alone and completes a bare name with the
            // dialog's folder, so either form can be compared.
            chosen = files->directory().absoluteFilePath(files->selectedFiles().value(0));
            files->reject();
        }
    });
    poll.start(20);
    QSignalSpy added(m_page, &SubtitleEditPage::addNewDownloadTask);
    emit K::instance()->webBridge()->downloadRequsted(QStringLiteral("http://127.0.0.1:9/a"), sent);
    // Cleaning resolves any ".." left in the path: a proposal of ../../escape.mp4 would come out
    // two folders above the data folder and not match.
    QCOMPARE(QDir::cleanPath(chosen), QDir(folder).filePath(proposed));
    // A cancelled dialog must not start a download.
    QCOMPARE(added.count(), 0);
}

KESTRANE_PAGE_TEST_MAIN(TestPageTransferResults)
#include "tst_pagetransferresults.moc"
