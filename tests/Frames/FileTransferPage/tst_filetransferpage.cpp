/*
 * Runs the transfer page against a local fake service and a real store on disk, checking its rows,
 * totals, tabs, buttons and signals. A typical test writes tasks into the store, then builds the
 * page, which reads them at construction, and drives it through its public methods or through
 * mouse events on the painted row buttons. Results are read back from the page's rows, from the
 * list models, from signal spies and from the store itself. The service and the store are made
 * anew around each test, while the generated audio clip and the temporary folders last for the
 * whole run.
 */
#include "FakeService.h"
#include "TestSupport.h"
#include "../../Utils/Transfer/TransferTestSupport.h"

#include "Core/LocalStorage.h"
#include "FileTransferPage/FileTransferPage.h"
#include "FileTransferPage/TransferTaskDelegate.h"
#include "Transfer/DownloadTask.h"
#include "Transfer/UploadTask.h"
#include "Transfer/VideoProcessTool.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// The state is a plain number so that tests can store any state, including ones a running page
// would not leave behind. The finishing time is set whatever the state is, and the task name
// carries the state number, so state 7 gives "task 7".
LocalStorage::UploadTaskItem upload(const QString &source, int state, int daysAgo = 0)
{
    LocalStorage::UploadTaskItem item;
    item.task_name = QStringLiteral("task %1").arg(state);
    item.original_file = source;
    item.task_state = LocalStorage::UploadTaskState(state);
    item.finished_time = QDateTime::currentDateTime().addDays(-daysAgo);
    return item;
}

// Answers the next question box with the button.
void answerNextQuestion(QMessageBox::StandardButton button)
{
    // Call this before the click that opens the question. The zero timer cannot fire until an
    // event loop runs, and the next one to run is the box's own, inside the click. Called after
    // the click, it would come too late, as the click does not return until the box is answered.
    QTimer::singleShot(0, [button] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                // Clicking the real button closes the box with that answer, which lets the blocked
                // click handler go on. The box must offer the button asked for, because the
                // pointer returned here is used without a check.
                box->button(button)->click();
                return;
            }
        }
    });
}

QListView *listOf(FileTransferPage *page, const char *name)
{
    return page->findChild<QListView *>(QLatin1String(name));
}

// Where the row's button is painted, in the list's viewport; empty when the
// row shows no such button.
QRect rowButton(FileTransferPage *page, const char *list, int row, TransferTaskModel::Button button)
{
    // Buttons are painted by the delegate and are not widgets, so findChild cannot reach them. The
    // delegate is asked for the rectangle instead, and a list with another kind of delegate gives
    // the same empty answer as a row without the button.
    QListView *view = listOf(page, list);
    auto *delegate = qobject_cast<TransferTaskDelegate *>(view->itemDelegate());
    return delegate ? delegate->buttonRect(view->model()->index(row, 0), button) : QRect();
}

// Clicks the row's button as the user does: a press and a release there.
void clickRowButton(FileTransferPage *page, const char *list, int row, TransferTaskModel::Button button)
{
    const QRect area = rowButton(page, list, row, button);
    // An empty rectangle means the row does not offer the button, and a click at its centre would
    // hit something else. QVERIFY leaves just this helper: the failure is recorded, but the
    // calling test carries on with its next line.
    QVERIFY(!area.isEmpty());
    QTest::mouseClick(listOf(page, list)->viewport(), Qt::LeftButton, Qt::NoModifier, area.center());
}

// Reads through the view's own model, so the row number is the one on screen, and the value is
// what the delegate would get for that role.
QVariant rowData(FileTransferPage *page, const char *list, int row, int role)
{
    QListView *view = listOf(page, list);
    return view->model()->index(row, 0).data(role);
}

} // namespace

// Qt Test finds the private slots by reflection and runs them as tests in the order declared. A
// slot ending in _data fills the table for the test of the same name, and init and cleanup run
// around every row of that table. Helpers such as addStored must stay out of the slots section, or
// they would be looked at as tests.
class TestFileTransferPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyStoreGivesEmptyLists();
    void restartPutsEveryTaskInItsListAndState();
    void oldFinishedTasksLoseTheirPreparedMedia();
    void queueStartsTheTopWaitingRowFirst();
    void startAllResumesPausedRowsButNotFailedOnes();
    void rowStartPauseButtonTogglesTheUpload();
    void aiAnswersMoveOnlyTheirRows_data();
    void aiAnswersMoveOnlyTheirRows();
    void aiAnswerForARemovedRowIsSafe();
    void removalAsksAndDeletesOnlyPreparedMedia_data();
    void removalAsksAndDeletesOnlyPreparedMedia();
    void eachRemovalFollowsItsOwnAnswer_data();
    void eachRemovalFollowsItsOwnAnswer();
    void tabsShowTheirSideAndList_data();
    void tabsShowTheirSideAndList();
    void totalsAddUpTheRows();
    void newDownloadRunsAndMovesToFinished();
    void downloadOpenButtonFollowsTheFile_data();
    void downloadOpenButtonFollowsTheFile();
    void pausedRowShowsItsWholeReasonAsTip();

private:
    int addStored(const LocalStorage::UploadTaskItem &item);

    std::unique_ptr<FakeService> m_service;
    // Holds the store file, the clip and the downloaded files. It is shared by all tests, so files
    // one test leaves here are still present for the next; just local.db is removed in init.
    QTemporaryDir m_dir;
    // The folder the fake service serves downloads from, kept apart from m_dir so that a
    // download's source and its target can never be the same file.
    QTemporaryDir m_served;
    std::unique_ptr<LocalStorage> m_storage;
    // Path of the clip made once in initTestCase. Many stored tasks name it as their source or
    // even as their upload file, so a page that deleted it would break the tests that follow.
    QString m_audio;
};

void TestFileTransferPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_audio = makeClip(m_dir.filePath("media"), "tone.flac", 0, 0, 1);
    writeTestFile(m_served.path(), "subtitle.srt", "1\n00:00:01,000 --> 00:00:02,000\nhello\n");
}

void TestFileTransferPage::init()
{
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->listen());
    m_service->setDownloadFolder(m_served.path());
    useFakeService(m_service->baseUrl());
    // The old store has to go before the new one is opened. Otherwise tasks from the previous
    // test, or from the previous data row, would be loaded into the next page and upset the row
    // counts.
    QFile::remove(m_dir.filePath("local.db"));
    m_storage = std::make_unique<LocalStorage>();
    QVERIFY(m_storage->open(m_dir.filePath("local.db")));
}

void TestFileTransferPage::cleanup()
{
    // Pages are local to the tests and hold a raw pointer to the store, so they are already
    // destroyed when cleanup runs. Keep that order: a page that outlived this line would point at
    // a deleted store.
    m_storage.reset();
    m_service.reset();
}

// Stores the item and then writes it again with the id the store gave it, so that the record
// carries its own id. The caller's item stays unchanged and can be altered and stored again as
// another task. Returns the new id.
int TestFileTransferPage::addStored(const LocalStorage::UploadTaskItem &item)
{
    const int id = m_storage->addUploadTask(item);
    LocalStorage::UploadTaskItem copy = item;
    copy.id = id;
    m_storage->modifyUploadTask(id, copy);
    return id;
}

void TestFileTransferPage::emptyStoreGivesEmptyLists()
{
    FileTransferPage page(nullptr, m_storage.get());
    // Sizes cannot be negative, so a sum of zero proves all four lists empty in one check.
    QCOMPARE(page.uploadingRows().size() + page.uploadFinishedRows().size() + page.downloadingRows().size()
                 + page.downloadFinishedRows().size(),
             0);
    QCOMPARE(requireChild<QPushButton>(&page, "uploadingTabButton")->text(), QStringLiteral("Uploading (0)"));
    QCOMPARE(requireChild<QPushButton>(&page, "uploadFinishedTabButton")->text(), QStringLiteral("Upload finished (0)"));
    QCOMPARE(requireChild<QPushButton>(&page, "downloadingTabButton")->text(), QStringLiteral("Downloading (0)"));
    QCOMPARE(requireChild<QPushButton>(&page, "downloadFinishedTabButton")->text(), QStringLiteral("Download finished (0)"));
    QCOMPARE(requireChild<QProgressBar>(&page, "overallUploadProgressBar")->value(), 0);
    QVERIFY(requireChild<QLabel>(&page, "overallUploadSpeedLabel")->text().endsWith("/s"));
    // The upload side, in-progress list, is what shows.
    QCOMPARE(requireChild<QStackedWidget>(&page, "transferStack")->currentIndex(), 0);
}

// Stores one upload in each state from 0 to 10 and one download in each state from 0 to 2, then
// builds a page as a restart would. Work that was under way cannot still be running, so those
// states must come back as waiting or paused ones.
void TestFileTransferPage::restartPutsEveryTaskInItsListAndState()
{
    // The order is mixed on purpose, so that the expected lists show whether rows keep the stored
    // order or are sorted. Ages run from 19 days for the first down to 9 for the last, which makes
    // state 7 twelve days old and state 10 nine.
    const QList<int> stored{1, 3, 4, 5, 0, 2, 6, 7, 8, 9, 10};
    QMap<int, int> ids;
    int age = 20;
    for (int state : stored)
        ids.insert(addStored(upload(m_audio, state, --age)), state);
    for (int state : {0, 1, 2}) {
        LocalStorage::DownloadTaskItem item;
        item.url = m_service->baseUrl() + "/files/subtitle.srt";
        item.local_file = m_dir.filePath(QStringLiteral("d%1.srt").arg(state));
        item.task_state = LocalStorage::DownloadTaskState(state);
        m_storage->addDownloadTask(item);
    }
    FileTransferPage page(nullptr, m_storage.get());
    QList<int> progress;
    for (UploadTask *row : page.uploadingRows())
        progress << row->uploadData().task_state;
    // In stored order, 1 and 3 come back as 0, 4 and 5 come back as 6, and 0, 2 and 6 stay as they
    // were. States 7 to 10 belong to the finished list and must not appear here.
    QCOMPARE(progress, QList<int>({0, 0, 6, 6, 0, 2, 6}));
    QList<int> finished;
    for (UploadTask *row : page.uploadFinishedRows())
        finished << row->uploadData().task_state;
    // Newest first: the later a task was stored here, the more recent its time.
    QCOMPARE(finished, QList<int>({10, 9, 8, 7}));
    // Download states 0 and 1 both come back as 1 in the progress list, and state 2 goes to the
    // finished list.
    QCOMPARE(page.downloadingRows().size(), 2);
    QCOMPARE(int(page.downloadingRows().at(0)->downloadData().task_state), 1);
    QCOMPARE(int(page.downloadingRows().at(1)->downloadData().task_state), 1);
    QCOMPARE(page.downloadFinishedRows().size(), 1);
    QCOMPARE(requireChild<QPushButton>(&page, "uploadingTabButton")->text(), QStringLiteral("Uploading (7)"));
    // Nothing starts by itself.
    QTest::qWait(300);
    for (UploadTask *row : page.uploadingRows())
        QVERIFY(row->uploadData().task_state != LocalStorage::UploadCompressing);
    // The stored downloads point at the fake service and would be seen here if they had started,
    // so zero requests after the wait shows that loading alone sends nothing.
    QCOMPARE(m_service->requests().size(), 0);
}

// Stores two finished tasks, three and four days old, each with a file in the prepared folder.
// Building the page must delete the older task's file and keep the younger one's, while both
// records stay in the store.
void TestFileTransferPage::oldFinishedTasksLoseTheirPreparedMedia()
{
    const QString folder = VideoProcessTool::preparedFolder();
    QMap<int, QString> files;
    for (int days : {3, 4}) {
        LocalStorage::UploadTaskItem item = upload(m_audio, 7, days);
        // Two steps are needed because the prepared file's name starts with the task's id, which
        // is not known until the task has been added.
        const int id = m_storage->addUploadTask(item);
        item.id = id;
        item.upload_main_file.file = writeTestFile(folder, QStringLiteral("%1-x-compressed.mp4").arg(id), "v");
        item.upload_sub_file.file = m_audio; // never deleted, wherever it serves
        m_storage->modifyUploadTask(id, item);
        files.insert(days, item.upload_main_file.file);
    }
    FileTransferPage page(nullptr, m_storage.get());
    QVERIFY(QFileInfo::exists(files.value(3)));
    QVERIFY(!QFileInfo::exists(files.value(4)));
    QVERIFY(QFileInfo::exists(m_audio));
    QCOMPARE(m_storage->listUploadTasks().size(), 2);
}

// Two tasks wait in the store and a third is added to the open page. Adding it sets the queue
// going, and the older rows must be prepared before it. The second was stored in state 3, which
// loading turns back into a waiting row.
void TestFileTransferPage::queueStartsTheTopWaitingRowFirst()
{
    const int first = addStored(upload(m_audio, 0));
    const int second = addStored(upload(m_audio, 3));
    FileTransferPage page(nullptr, m_storage.get());
    // The spies must be in place before the task is added, as signals sent earlier would not be
    // counted.
    QSignalSpy prepared(&page, &FileTransferPage::uploadTaskCompressCompleted);
    QSignalSpy uploaded(&page, &FileTransferPage::uploadTaskUploadCompleted);
    page.addNewUploadTask(upload(m_audio, 0));
    QTRY_COMPARE_WITH_TIMEOUT(prepared.size(), 3, 30000);
    QList<int> order;
    for (const QList<QVariant> &arguments : qAsConst(prepared))
        order << arguments.first().value<LocalStorage::UploadTaskItem>().id;
    // Just the first two ids are compared, since the test never learns the id given to the third
    // task. With three signals in all, the new task is left with the last place.
    QCOMPARE(order.mid(0, 2), QList<int>({first, second}));
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 3, 30000);
    QCOMPARE(page.uploadingRows().size(), 0);
    QCOMPARE(page.uploadFinishedRows().size(), 3);
    QCOMPARE(requireChild<QPushButton>(&page, "uploadFinishedTabButton")->text(), QStringLiteral("Upload finished (3)"));
}

// One row is stored as failed (2) and one as interrupted during upload (5), which loading turns
// into a paused row. Starting all must finish the paused one and leave the failed one where it is,
// still in state 2.
void TestFileTransferPage::startAllResumesPausedRowsButNotFailedOnes()
{
    addStored(upload(m_audio, 2));
    LocalStorage::UploadTaskItem paused = upload(m_audio, 5);
    // Fills in what an upload already begun would have saved: the file, its checksum, its size and
    // the host, here the fake service. The row can then go on with the upload.
    paused.upload_main_file.file = m_audio;
    paused.upload_main_file.session_md5 = fileMd5Hex(m_audio);
    paused.upload_main_file.upload_host = QStringLiteral("127.0.0.1:%1").arg(m_service->port());
    paused.upload_main_file.total_size = QFileInfo(m_audio).size();
    addStored(paused);
    FileTransferPage page(nullptr, m_storage.get());
    QSignalSpy uploaded(&page, &FileTransferPage::uploadTaskUploadCompleted);
    page.startAllUploadTasks();
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 1, 30000);
    QCOMPARE(page.uploadingRows().size(), 1);
    QCOMPARE(int(page.uploadingRows().first()->uploadData().task_state), 2);
}

void TestFileTransferPage::rowStartPauseButtonTogglesTheUpload()
{
    LocalStorage::UploadTaskItem paused = upload(m_audio, 6);
    paused.upload_main_file.file = m_audio;
    paused.upload_main_file.session_md5 = fileMd5Hex(m_audio);
    paused.upload_main_file.upload_host = QStringLiteral("127.0.0.1:%1").arg(m_service->port());
    paused.upload_main_file.total_size = QFileInfo(m_audio).size();
    addStored(paused);
    FileTransferPage page(nullptr, m_storage.get());
    page.resize(1000, 600);
    page.show();
    QCOMPARE(rowData(&page, "uploadingList", 0, TransferTaskModel::RunningRole).toBool(), false);
    clickRowButton(&page, "uploadingList", 0, TransferTaskModel::StartPauseButton);
    QCOMPARE(int(page.uploadingRows().first()->state()), int(LocalStorage::Uploading));
    QCOMPARE(rowData(&page, "uploadingList", 0, TransferTaskModel::RunningRole).toBool(), true);
    QCOMPARE(rowData(&page, "uploadingList", 0, TransferTaskModel::StatusTextRole).toString(),
             QStringLiteral("Uploading..."));
    clickRowButton(&page, "uploadingList", 0, TransferTaskModel::StartPauseButton);
    // The state is compared straight after the click, with no waiting, so both starting and
    // pausing must change it within the click itself.
    QCOMPARE(int(page.uploadingRows().first()->state()), int(LocalStorage::UploadPaused));
    // A press that leaves the button before the release does nothing.
    const QRect button = rowButton(&page, "uploadingList", 0, TransferTaskModel::StartPauseButton);
    QWidget *viewport = listOf(&page, "uploadingList")->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, button.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, button.center() - QPoint(200, 0));
    QCOMPARE(int(page.uploadingRows().first()->state()), int(LocalStorage::UploadPaused));
}

// Each row pairs a status code from the service with the state the stored task must end in. Code 2
// leads to 10, both 3 and -3 lead to 9, and codes 1 and 4 leave the task in state 8.
void TestFileTransferPage::aiAnswersMoveOnlyTheirRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("state");
    QTest::newRow("2 done") << 2 << 10;
    QTest::newRow("3 failed") << 3 << 9;
    QTest::newRow("-3 failed") << -3 << 9;
    QTest::newRow("1 still running") << 1 << 8;
    QTest::newRow("4 unknown") << 4 << 8;
}

void TestFileTransferPage::aiAnswersMoveOnlyTheirRows()
{
    QFETCH(int, code);
    QFETCH(int, state);
    LocalStorage::UploadTaskItem item = upload(m_audio, 8);
    // Two tasks alike but for their service ids, 71 and 72. The reply names just 71, so any change
    // to the second record would mean that an answer reached the wrong row.
    item.task_id = 71;
    const int id = addStored(item);
    item.task_id = 72;
    const int other = addStored(item);
    FileTransferPage page(nullptr, m_storage.get());
    // The login state belongs to a global object that outlives the page, so it is set before the
    // check and put back at the end, or later tests would run as logged in.
    GlobalSettings::instance()->setLoginState();
    QSignalSpy answered(&page, &FileTransferPage::uploadTaskAIGenerateCompleted);
    // The check and its reply are called directly, so the test needs neither the page's timer nor
    // an answer over the network, and it can choose the code freely.
    page.onAIGenerateCheckTimeout();
    page.onMultiTasksAIGenerateStatusResponsed({{71, code}});
    LocalStorage::UploadTaskItem stored;
    QVERIFY(m_storage->queryUploadTask(id, stored));
    QCOMPARE(int(stored.task_state), state);
    QVERIFY(m_storage->queryUploadTask(other, stored));
    QCOMPARE(int(stored.task_state), 8);
    // The signal tells of an end, good or bad. States 10 and 9 therefore give one signal, and a
    // task that stays in state 8 gives none.
    QCOMPARE(answered.size(), state == 8 ? 0 : 1);
    GlobalSettings::instance()->setLogoutState();
}

// Removes a row between the check and its reply. The late answer for service id 81 then finds no
// row, and must be dropped without a signal.
void TestFileTransferPage::aiAnswerForARemovedRowIsSafe()
{
    LocalStorage::UploadTaskItem item = upload(m_audio, 8);
    item.task_id = 81;
    addStored(item);
    FileTransferPage page(nullptr, m_storage.get());
    page.resize(1000, 600);
    page.show();
    page.switchTranserTab(FileTransferPage::UploadFinishedTab);
    GlobalSettings::instance()->setLoginState();
    page.onAIGenerateCheckTimeout();
    answerNextQuestion(QMessageBox::Yes);
    clickRowButton(&page, "uploadFinishedList", 0, TransferTaskModel::RemoveButton);
    QTRY_COMPARE(page.uploadFinishedRows().size(), 0);
    QTest::qWait(50); // the row's task goes at the next turn of the loop
    QSignalSpy answered(&page, &FileTransferPage::uploadTaskAIGenerateCompleted);
    page.onMultiTasksAIGenerateStatusResponsed({{81, 2}});
    QCOMPARE(answered.size(), 0);
    GlobalSettings::instance()->setLogoutState();
}

void TestFileTransferPage::removalAsksAndDeletesOnlyPreparedMedia_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestFileTransferPage::removalAsksAndDeletesOnlyPreparedMedia()
{
    QFETCH(bool, yes);
    LocalStorage::UploadTaskItem item = upload(m_audio, 6);
    const int id = m_storage->addUploadTask(item);
    item.id = id;
    // The prepared file's name starts with this task's id. The second file differs just in that
    // number, for example 1 against 101, so a removal that matched by the rest of the name would
    // wrongly take it too.
    const QString prepared = writeTestFile(VideoProcessTool::preparedFolder(), QStringLiteral("%1-tone-audio.flac").arg(id), "a");
    const QString sameNamedOther = writeTestFile(VideoProcessTool::preparedFolder(), QStringLiteral("%1-tone-audio.flac").arg(id + 100), "b");
    // The upload file here is the user's own clip, outside the prepared folder, and the second
    // file is a prepared one. Answering yes must delete the second and spare the first, though
    // both belong to the removed task.
    item.upload_main_file.file = m_audio;
    item.upload_sub_file.file = prepared;
    m_storage->modifyUploadTask(id, item);
    // Puts the task into the file before the question is asked. Without this, the second store
    // opened below could find no task simply because none had been written yet, and the check
    // after a yes would prove nothing.
    QVERIFY(m_storage->saveImmediately());
    FileTransferPage page(nullptr, m_storage.get());
    page.resize(1000, 600);
    page.show();
    answerNextQuestion(yes ? QMessageBox::Yes : QMessageBox::No);
    clickRowButton(&page, "uploadingList", 0, TransferTaskModel::RemoveButton);
    QCOMPARE(page.uploadingRows().size(), yes ? 0 : 1);
    QCOMPARE(requireChild<QPushButton>(&page, "uploadingTabButton")->text(), yes ? QStringLiteral("Uploading (0)")
                                                                          : QStringLiteral("Uploading (1)"));
    QCOMPARE(m_storage->listUploadTasks().size(), yes ? 0 : 1);
    QCOMPARE(QFileInfo::exists(prepared), !yes);
    QVERIFY(QFileInfo::exists(m_audio));
    QVERIFY(QFileInfo::exists(sameNamedOther));
    // Removal reaches the file at once, not a second later.
    LocalStorage reread;
    QVERIFY(reread.open(m_dir.filePath("local.db")));
    QCOMPARE(reread.listUploadTasks().size(), yes ? 0 : 1);
}

void TestFileTransferPage::eachRemovalFollowsItsOwnAnswer_data()
{
    QTest::addColumn<bool>("firstYes");
    QTest::addColumn<bool>("secondYes");
    // One question box serves every removal of the page.
    QTest::newRow("no, then yes") << false << true;
    QTest::newRow("yes, then no") << true << false;
}

// Clicks the first row's remove button twice with different answers. An answer kept from the first
// question would give a wrong count: "no, then yes" must leave 2 rows and then 1, and "yes, then
// no" must leave 1 and still 1. After a yes, the other row has moved up to row 0.
void TestFileTransferPage::eachRemovalFollowsItsOwnAnswer()
{
    QFETCH(bool, firstYes);
    QFETCH(bool, secondYes);
    for (int i = 0; i < 2; ++i)
        m_storage->addUploadTask(upload(m_audio, 6));
    FileTransferPage page(nullptr, m_storage.get());
    page.resize(1000, 600);
    page.show();
    int rows = 2;
    for (const bool yes : {firstYes, secondYes}) {
        answerNextQuestion(yes ? QMessageBox::Yes : QMessageBox::No);
        clickRowButton(&page, "uploadingList", 0, TransferTaskModel::RemoveButton);
        rows -= yes ? 1 : 0;
        QCOMPARE(page.uploadingRows().size(), rows);
        QCOMPARE(m_storage->listUploadTasks().size(), rows);
    }
}

// Types 0 and 1 choose a side, 2 to 5 choose one list each, and 6 is no tab at all and falls back
// to the upload side. The last two columns are the pages expected in the upload and download
// stacks, where 1 is the finished list.
void TestFileTransferPage::tabsShowTheirSideAndList_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("uploadList");
    QTest::addColumn<int>("downloadList");
    QTest::newRow("upload side") << 0 << 0 << 0 << 0;
    QTest::newRow("download side") << 1 << 1 << 0 << 0;
    QTest::newRow("uploading") << 2 << 0 << 0 << 0;
    QTest::newRow("upload finished") << 3 << 0 << 1 << 0;
    QTest::newRow("downloading") << 4 << 1 << 0 << 0;
    QTest::newRow("download finished") << 5 << 1 << 0 << 1;
    QTest::newRow("out of range") << 6 << 0 << 0 << 0;
}

void TestFileTransferPage::tabsShowTheirSideAndList()
{
    QFETCH(int, type);
    QFETCH(int, side);
    QFETCH(int, uploadList);
    QFETCH(int, downloadList);
    FileTransferPage page(nullptr, m_storage.get());
    page.switchTranserTab(type);
    QCOMPARE(requireChild<QStackedWidget>(&page, "transferStack")->currentIndex(), side);
    QCOMPARE(requireChild<QPushButton>(&page, "uploadTasksTabButton")->isChecked(), side == 0);
    QCOMPARE(requireChild<QStackedWidget>(&page, "uploadStack")->currentIndex(), uploadList);
    QCOMPARE(requireChild<QStackedWidget>(&page, "downloadStack")->currentIndex(), downloadList);
    QCOMPARE(requireChild<QPushButton>(&page, "uploadFinishedTabButton")->isChecked(), uploadList == 1);
    // The page is never shown in this test, so isVisible would be false for every child. isHidden
    // tells whether the frame itself was hidden, which must be so just for the finished upload
    // list.
    QCOMPARE(requireChild<QFrame>(&page, "overallUploadProgressFrame")->isHidden(), uploadList == 1);
    // The buttons do the same by name.
    requireChild<QPushButton>(&page, "downloadFinishedTabButton")->click();
    QCOMPARE(requireChild<QStackedWidget>(&page, "transferStack")->currentIndex(), 1);
    QCOMPARE(requireChild<QStackedWidget>(&page, "downloadStack")->currentIndex(), 1);
}

// One paused row with 1 of 3 bytes sent must give 33 percent, cut to a whole number, both in the
// row and in the overall bar. The bar is waited for, while the row's values are read at once.
void TestFileTransferPage::totalsAddUpTheRows()
{
    LocalStorage::UploadTaskItem item = upload(m_audio, 6);
    item.upload_main_file.file = m_audio;
    item.upload_main_file.finished_size = 1;
    item.upload_main_file.total_size = 3;
    addStored(item);
    FileTransferPage page(nullptr, m_storage.get());
    page.resize(1000, 600);
    page.show();
    QTRY_COMPARE_WITH_TIMEOUT(requireChild<QProgressBar>(&page, "overallUploadProgressBar")->value(), 33, 3000);
    QCOMPARE(rowData(&page, "uploadingList", 0, TransferTaskModel::LeftTimeTextRole).toString(), QStringLiteral("--"));
    QCOMPARE(rowData(&page, "uploadingList", 0, TransferTaskModel::ProgressRole).toInt(), 33);
    QCOMPARE(rowData(&page, "uploadingList", 0, TransferTaskModel::StatusTextRole).toString(),
             QStringLiteral("Upload paused"));
    QCOMPARE(rowData(&page, "uploadingList", 0, TransferTaskModel::SizeTextRole).toString(), QStringLiteral("1B/3B"));
    // 86399 seconds is 23 × 3600 + 59 × 60 + 59, the last value shown as a clock time. One second
    // more is a full day and switches to the text.
    QCOMPARE(TransferTaskModel::leftTimeText(86399), QStringLiteral("23:59:59"));
    QCOMPARE(TransferTaskModel::leftTimeText(86400), QStringLiteral("More than one day"));
}

void TestFileTransferPage::newDownloadRunsAndMovesToFinished()
{
    FileTransferPage page(nullptr, m_storage.get());
    QSignalSpy finished(&page, &FileTransferPage::downloadTaskDownloadCompleted);
    LocalStorage::DownloadTaskItem item;
    item.url = m_service->baseUrl() + "/files/subtitle.srt";
    // Occupies the wanted name, so a download has to pick a numbered one instead of overwriting
    // this file.
    item.local_file = writeTestFile(m_dir.path(), "subtitle.srt", "already here");
    item.file_md5 = QStringLiteral("given");
    page.addNewDownloadTask(item);
    QCOMPARE(page.downloadingRows().size(), 1);
    QCOMPARE(page.downloadingRows().first()->downloadData().file_md5, QStringLiteral("given"));
    // Given, so checked: the download does not match and stays in progress.
    QTRY_COMPARE_WITH_TIMEOUT(int(page.downloadingRows().first()->downloadData().task_state), 1, 10000);
    QCOMPARE(finished.size(), 0);
    // The same request without a checksum has nothing to be compared with, so it can finish. The
    // first download stays in the progress list, and the finished list gets just this one.
    item.file_md5.clear();
    page.addNewDownloadTask(item);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(page.downloadFinishedRows().size(), 1);
    // The mismatched file was deleted, so its number is free again.
    QCOMPARE(QFileInfo(page.downloadFinishedRows().first()->downloadData().local_file).fileName(),
             QStringLiteral("subtitle (2).srt"));
}

// The open button depends on the kind of file its name suggests, not on whether the file is there:
// "gone.srt" still has the button, while "a.zip" has none although it exists.
void TestFileTransferPage::downloadOpenButtonFollowsTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("button");
    QTest::newRow("subtitle") << "a.srt" << true << true;
    QTest::newRow("video") << "a.mp4" << true << true;
    QTest::newRow("archive") << "a.zip" << true << false;
    QTest::newRow("gone") << "gone.srt" << false << true;
}

void TestFileTransferPage::downloadOpenButtonFollowsTheFile()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, button);
    LocalStorage::DownloadTaskItem item;
    item.local_file = exists ? writeTestFile(m_dir.path(), name, "x") : m_dir.filePath(name);
    item.task_state = LocalStorage::DownloadFinished;
    m_storage->addDownloadTask(item);
    FileTransferPage page(nullptr, m_storage.get());
    page.resize(1000, 600);
    page.show();
    page.switchTranserTab(FileTransferPage::DownloadFinishedTab);
    QCOMPARE(!rowButton(&page, "downloadFinishedList", 0, TransferTaskModel::OpenButton).isEmpty(), button);
    QVERIFY(!rowButton(&page, "downloadFinishedList", 0, TransferTaskModel::ViewButton).isEmpty());
    QVERIFY(rowButton(&page, "downloadFinishedList", 0, TransferTaskModel::StartPauseButton).isEmpty());
    QSignalSpy opened(&page, &FileTransferPage::openFileRequested);
    if (button)
        clickRowButton(&page, "downloadFinishedList", 0, TransferTaskModel::OpenButton);
    // A click on the button of a missing file must not ask for it to be opened, so the signal
    // needs both the button and the file.
    QCOMPARE(opened.size(), button && exists ? 1 : 0);
    if (opened.size())
        QCOMPARE(opened.first().first().toString(), item.local_file);
}

// The address is 160 characters long: 8 for the scheme, 6 times 24 for the folders and 8 for the
// name. The model must give the whole text, and the tip must show it wherever the pointer rests on
// the row outside a button.
void TestFileTransferPage::pausedRowShowsItsWholeReasonAsTip()
{
    // A refused address is part of the reason, which the row cuts at its width.
    const QString address = QStringLiteral("file:///") + QStringLiteral("a-folder-of-some-length/").repeated(6)
                            + QStringLiteral("clip.mp4");
    FileTransferPage page(nullptr, m_storage.get());
    page.resize(1000, 600);
    page.show();
    page.switchTranserTab(FileTransferPage::DownloadingTab);
    LocalStorage::DownloadTaskItem item;
    item.url = address;
    item.local_file = m_dir.filePath(QStringLiteral("clip.mp4"));
    page.addNewDownloadTask(item);
    QCOMPARE(page.downloadingRows().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!page.downloadingRows().first()->failureReason().isEmpty(), 10000);
    const QString status = rowData(&page, "downloadingList", 0, TransferTaskModel::StatusTextRole).toString();
    QVERIFY2(status.endsWith(address), qPrintable(status));

    QListView *view = listOf(&page, "downloadingList");
    // Positions on screen are needed for the tip events, so the window has to be up before
    // rectangles are read and mapped to global coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QVERIFY(view->fontMetrics().horizontalAdvance(status) > row.width() / 2); // cut in the row
    // Off the buttons, as over a button the button's own tip shows.
    for (const QPoint &point : {QPoint(row.left() + row.width() / 2, row.center().y()), row.topLeft() + QPoint(4, 4)}) {
        QHelpEvent help(QEvent::ToolTip, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), status);
        QToolTip::hideText();
        // Both points expect the same text, so the first tip must be gone before the second event
        // is sent. A tip still showing would satisfy the check without the second point being
        // tested.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
    const QRect pause = rowButton(&page, "downloadingList", 0, TransferTaskModel::StartPauseButton);
    QHelpEvent onButton(QEvent::ToolTip, pause.center(), view->viewport()->mapToGlobal(pause.center()));
    QApplication::sendEvent(view->viewport(), &onButton);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Start download"));
    QToolTip::hideText();
}

// Supplies main with a QApplication, which the widgets need, and runs the class. The moc file is
// included after it because a Q_OBJECT class declared in a source file has its generated code
// compiled there.
QTEST_MAIN(TestFileTransferPage)
#include "tst_filetransferpage.moc"
