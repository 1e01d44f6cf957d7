/*
 * Runs UploadCloudDialog against a local FakeService and checks its two modes, creating a new task
 * or attaching to a listed one. Each test builds a dialog, usually waits for the task list, sets
 * mode, row and check box in that order, and presses OK. The order matters because changing the
 * mode or the row can clear the box. init() gives every test the same two tasks and a working
 * reply for new uploads, which single tests then override. Recorded requests are kept through the
 * run, so tests compare counts taken before and after.
 */
#include "CloudTaskDialogs/UploadCloudDialog.h"
#include "FakeService.h"
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Core/GlobalSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using K = GlobalSettings;

namespace {

const QString TaskListPath = QStringLiteral("/pc/queryMineTaskList");
// Used when the task does not exist yet: the reply names the stored file, and the dialog hands
// that name on through subtitleFileMd5().
const QString NewTaskUploadPath = QStringLiteral("/upload4Pc/uploadSrt");
// Used when attaching: the request carries the task id, and the dialog reports no file name
// afterwards.
const QString TaskUploadPath = QStringLiteral("/upload4Pc/uploadSrt4Detail");

// Builds one entry of the list reply. In these tests a transType of 2 is listed and 1 is left out;
// status 4 accepts a subtitle and 5 does not.
QJsonObject task(int id, const QString &name, int transType, int status)
{
    return QJsonObject{{"taskId", id}, {"taskName", name}, {"transType", transType}, {"status", status}};
}

} // namespace

// The upload dialog against the service's stand-in: what each mode offers
// for the loaded files, the task list, the statuses that keep the subtitle
// out, and subtitle uploads that succeed, fail or answer after a close.
class TestUploadCloudDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void modesFollowTheLoadedFiles_data();
    void modesFollowTheLoadedFiles();
    void taskListKeepsAttachableTasksInReplyOrder();
    void startedTaskKeepsTheSubtitleOut();
    void attachWithoutATaskAsks();
    void newTaskUploadsTheSubtitleFirst();
    void attachUploadsTheSubtitleToTheTask();
    void failedUploadKeepsTheDialogOpen_data();
    void failedUploadKeepsTheDialogOpen();
    void lateReplyAfterCloseChangesNothing();

private:
    QList<FakeRequest> requestsTo(const QString &path) const;
    // The dialog once its task list has arrived.
    void waitForTasks(UploadCloudDialog *dialog, int rows);

    FakeService m_service;
    QTemporaryDir m_dir;
    // Shared by the tests and never changed; the test that moves and deletes its subtitle writes a
    // file of its own.
    QString m_subtitle;
    // Only has to exist; its content is plain text.
    QString m_video;
};

void TestUploadCloudDialog::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    // The address is read after listen() and before the first dialog, which asks for its task list
    // as soon as it is built.
    K::instance()->setSetting(K::RequestHost, m_service.baseUrl());
    m_subtitle = writeTestFile(m_dir.path(), QStringLiteral("film.srt"),
                               "1\n00:00:01,000 --> 00:00:02,000\nupload me\n");
    m_video = writeTestFile(m_dir.path(), QStringLiteral("film.mp4"), "not played here");
}

void TestUploadCloudDialog::init()
{
    // Drops what the previous test left, above all Held and ServerError faults, before the
    // defaults are set.
    for (const QString &path : {TaskListPath, NewTaskUploadPath, TaskUploadPath}) {
        m_service.clearRouteReply(path);
        m_service.setFault(path, FakeFault::None);
    }
    // Tests rely on these rows: row 0 is task 31 with status 4, row 1 is task 32 with status 5.
    m_service.setRouteReply(TaskListPath, 200,
                            QJsonObject{{"list", QJsonArray{task(31, "Open task", 2, 4), task(32, "Started task", 2, 5)}}});
    // TaskUploadPath gets no reply of its own; the attach tests rely on the service's built-in
    // answer to succeed.
    m_service.setRouteReply(NewTaskUploadPath, 200, QJsonObject{{"file", "5f0c3a"}});
}

QList<FakeRequest> TestUploadCloudDialog::requestsTo(const QString &path) const
{
    // Collects copies in recorded order, so last() is the newest request to the path.
    QList<FakeRequest> found;
    for (const FakeRequest &request : m_service.requests())
        if (request.path == path)
            found << request;
    return found;
}

void TestUploadCloudDialog::waitForTasks(UploadCloudDialog *dialog, int rows)
{
    // The list is filled by a reply, so it is empty right after construction. Selecting a row
    // before this wait would select nothing.
    QTRY_COMPARE(requireChild<QListWidget>(dialog, "taskList")->count(), rows);
}

void TestUploadCloudDialog::modesFollowTheLoadedFiles_data()
{
    QTest::addColumn<bool>("subtitle");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("attachOffered");
    QTest::addColumn<bool>("uploadOffered");

    // Attaching is offered when there is a video, and the upload box when there is a subtitle; the
    // two do not depend on each other.
    QTest::newRow("subtitle only") << true << false << false << true;
    QTest::newRow("video only") << false << true << true << false;
    QTest::newRow("both") << true << true << true << true;
}

void TestUploadCloudDialog::modesFollowTheLoadedFiles()
{
    QFETCH(bool, subtitle);
    QFETCH(bool, video);
    QFETCH(bool, attachOffered);
    QFETCH(bool, uploadOffered);
    // An empty path stands for a file that is not loaded.
    UploadCloudDialog dialog(subtitle ? m_subtitle : QString(), video ? m_video : QString());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Upload to cloud"));
    QVERIFY(requireChild<QRadioButton>(&dialog, "createNewRadio")->isChecked());
    QCOMPARE(requireChild<QRadioButton>(&dialog, "attachExistedRadio")->isEnabled(), attachOffered);
    QVERIFY(!requireChild<QListWidget>(&dialog, "taskList")->isEnabled());
    auto *upload = requireChild<QCheckBox>(&dialog, "uploadSubCheck");
    QCOMPARE(upload->isEnabled(), uploadOffered);
    // The box starts unticked even when it is offered, so a subtitle goes up only if the user asks
    // for it.
    QVERIFY(!upload->isChecked());

    // In both modes a missing subtitle keeps the box off.
    if (attachOffered) {
        requireChild<QRadioButton>(&dialog, "attachExistedRadio")->click();
        QVERIFY(requireChild<QListWidget>(&dialog, "taskList")->isEnabled());
        waitForTasks(&dialog, 2);
        // Row 0 is a task that accepts subtitles, so here only a missing subtitle can keep the box
        // disabled.
        requireChild<QListWidget>(&dialog, "taskList")->setCurrentRow(0);
        QCOMPARE(upload->isEnabled(), subtitle);
        requireChild<QRadioButton>(&dialog, "createNewRadio")->click();
        QVERIFY(!requireChild<QListWidget>(&dialog, "taskList")->isEnabled());
    }

    // Without a ticked box OK answers at once, nothing is uploaded.
    const int uploadsBefore = requestsTo(NewTaskUploadPath).size();
    requireChild<QPushButton>(&dialog, "okButton")->click();
    // Read directly after the click: with nothing to upload, the dialog closes while the click is
    // being handled.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.operationMode(), int(UploadCloudDialog::CreateNewTask));
    QCOMPARE(dialog.subtitleFileMd5(), QString());
    // Gives an unwanted request time to arrive; without the pause the count below could pass too
    // early.
    QTest::qWait(50);
    QCOMPARE(requestsTo(NewTaskUploadPath).size(), uploadsBefore);
}

void TestUploadCloudDialog::taskListKeepsAttachableTasksInReplyOrder()
{
    // Four tasks come in and three are listed: task 8 is dropped for its transType. The ids 7, 9,
    // 3 are sorted neither by number nor by name, so any sorting in the dialog would show.
    m_service.setRouteReply(
        TaskListPath, 200,
        QJsonObject{{"list", QJsonArray{task(7, "Second season", 2, 1), task(8, "Only translation", 1, 1),
                                        QJsonObject{{"taskId", 9}, {"taskName", "No status"}, {"transType", 2}},
                                        task(3, "First season", 2, 6)}}});
    // Counted before the constructor, which sends the list request itself; the dialog is not even
    // shown here.
    const int before = requestsTo(TaskListPath).size();
    UploadCloudDialog dialog(m_subtitle, m_video);
    waitForTasks(&dialog, 3);
    auto *list = requireChild<QListWidget>(&dialog, "taskList");
    // Task 9 comes without a status and must be stored as 0, not dropped.
    const QList<QPair<QString, QPair<int, int>>> expected = {
        {"Second season", {7, 1}}, {"No status", {9, 0}}, {"First season", {3, 6}}};
    for (int row = 0; row < expected.size(); ++row) {
        QCOMPARE(list->item(row)->text(), expected.at(row).first);
        QCOMPARE(list->item(row)->data(UploadCloudDialog::TaskIdRole).toInt(), expected.at(row).second.first);
        QCOMPARE(list->item(row)->data(UploadCloudDialog::TaskStatusRole).toInt(), expected.at(row).second.second);
    }
    // One page of at most 100 of the user's own tasks.
    const QList<FakeRequest> asked = requestsTo(TaskListPath);
    QCOMPARE(asked.size(), before + 1);
    QCOMPARE(asked.last().body, QByteArray("tabIndex=1&pageNo=1&pageSize=100&createMethod=4&joinType=0"));
}

void TestUploadCloudDialog::startedTaskKeepsTheSubtitleOut()
{
    UploadCloudDialog dialog(m_subtitle, m_video);
    dialog.show();
    waitForTasks(&dialog, 2);
    auto *upload = requireChild<QCheckBox>(&dialog, "uploadSubCheck");
    auto *tip = requireChild<QLabel>(&dialog, "tipLabel");
    auto *list = requireChild<QListWidget>(&dialog, "taskList");
    QVERIFY(!tip->isEnabled());
    // Ticked in the new-task mode so that the switch below has something to clear.
    upload->setChecked(true);

    requireChild<QRadioButton>(&dialog, "attachExistedRadio")->click();
    // No row is selected yet, so there is no task that could take the subtitle: the box is
    // disabled and loses its tick.
    QVERIFY(!upload->isEnabled());
    QVERIFY(!upload->isChecked());

    list->setCurrentRow(0); // status 4: not started yet
    QVERIFY(upload->isEnabled());
    // A row that accepts subtitles enables the box but leaves the tick to the user.
    QVERIFY(!upload->isChecked());
    QCOMPARE(tip->text(), QString());
    // Ticked again so that moving to the started task has to remove it.
    upload->setChecked(true);

    list->setCurrentRow(1); // status 5: started
    QVERIFY(!upload->isEnabled());
    QVERIFY(!upload->isChecked());
    QCOMPARE(tip->text(), QStringLiteral("(The task has been started.)"));

    // Back to a new task: the tip goes, the box is offered, the old tick is not restored.
    requireChild<QRadioButton>(&dialog, "createNewRadio")->click();
    QCOMPARE(tip->text(), QString());
    QVERIFY(upload->isEnabled());
    QVERIFY(!upload->isChecked());

    // A started task still takes the video.
    requireChild<QRadioButton>(&dialog, "attachExistedRadio")->click();
    list->setCurrentRow(1);
    const int uploadsBefore = requestsTo(TaskUploadPath).size();
    requireChild<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.operationMode(), int(UploadCloudDialog::AttachExistedTask));
    QCOMPARE(dialog.attachedTaskId(), 32);
    // Time for a wrongly sent upload to show up before the count is compared.
    QTest::qWait(50);
    QCOMPARE(requestsTo(TaskUploadPath).size(), uploadsBefore);
}

void TestUploadCloudDialog::attachWithoutATaskAsks()
{
    // The list request fails: the list stays empty and attaching cannot go on.
    m_service.setFault(TaskListPath, FakeFault::ServerError);
    const int before = requestsTo(TaskListPath).size();
    UploadCloudDialog dialog(m_subtitle, m_video);
    dialog.show();
    // Waits for the request, not for the list: the list has 0 entries before and after the
    // failure, so its count could not tell when the request went out.
    QTRY_COMPARE(requestsTo(TaskListPath).size(), before + 1);
    // The request being recorded does not mean the dialog has handled the failed reply; the pause
    // leaves time for that.
    QTest::qWait(100);
    QCOMPARE(requireChild<QListWidget>(&dialog, "taskList")->count(), 0);
    requireChild<QRadioButton>(&dialog, "attachExistedRadio")->click();
    // Must exist before the click, because the message box blocks until it is answered.
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Please select a task!")});
    // Rejected is also the result of a dialog that was never closed, so visibility is what shows
    // that OK did not end it.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(requireChild<QPushButton>(&dialog, "okButton")->isEnabled());
}

void TestUploadCloudDialog::newTaskUploadsTheSubtitleFirst()
{
    // Held, so that the dialog can be seen while it waits.
    m_service.setFault(NewTaskUploadPath, FakeFault::Held);
    // No video is given: uploading the subtitle for a new task must work without one.
    UploadCloudDialog dialog(m_subtitle, QString());
    dialog.show();
    requireChild<QCheckBox>(&dialog, "uploadSubCheck")->setChecked(true);
    auto *ok = requireChild<QPushButton>(&dialog, "okButton");
    ok->click();
    // Checked straight after the click. With OK disabled, a second click cannot start a second
    // upload while the first is running.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(requireChild<QLabel>(&dialog, "msgLabel")->text(), QStringLiteral("Uploading subtitle..."));
    // The request must have arrived before it can be released.
    QTRY_COMPARE(m_service.heldCount(NewTaskUploadPath), 1);
    QVERIFY(dialog.isVisible());
    m_service.releaseHeld(NewTaskUploadPath);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.operationMode(), int(UploadCloudDialog::CreateNewTask));
    // This is the file value from the reply set in init(), passed on unchanged.
    QCOMPARE(dialog.subtitleFileMd5(), QStringLiteral("5f0c3a"));

    const FakeRequest sent = requestsTo(NewTaskUploadPath).last();
    // The file is sent under its bare name, without the local folder.
    QVERIFY(sent.body.contains("filename=\"film.srt\""));
    QVERIFY(sent.body.contains("upload me"));
}

void TestUploadCloudDialog::attachUploadsTheSubtitleToTheTask()
{
    UploadCloudDialog dialog(m_subtitle, m_video);
    dialog.show();
    waitForTasks(&dialog, 2);
    requireChild<QRadioButton>(&dialog, "attachExistedRadio")->click();
    // Selected before the box is ticked, as the box is disabled while no task is chosen.
    requireChild<QListWidget>(&dialog, "taskList")->setCurrentRow(0);
    requireChild<QCheckBox>(&dialog, "uploadSubCheck")->setChecked(true);
    const int before = requestsTo(TaskUploadPath).size();
    requireChild<QPushButton>(&dialog, "okButton")->click();
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.operationMode(), int(UploadCloudDialog::AttachExistedTask));
    QCOMPARE(dialog.attachedTaskId(), 31);
    // Empty although the upload succeeded: the subtitle went straight to the task, so there is no
    // file name to hand on.
    QCOMPARE(dialog.subtitleFileMd5(), QString());
    const QList<FakeRequest> sent = requestsTo(TaskUploadPath);
    QCOMPARE(sent.size(), before + 1);
    // The id travels as a form field: part name, blank line, value. 31 is the task in row 0.
    QVERIFY(sent.last().body.contains("name=\"taskId\"\r\n\r\n31\r\n"));
    QVERIFY(sent.last().body.contains("upload me"));
}

void TestUploadCloudDialog::failedUploadKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("attach");
    // The fault is a key that the test turns into a setup: http fails the request itself, code
    // sends a refusal inside the reply, nofile reports success with an empty file name, and gone
    // moves the subtitle away before OK. There is no nofile row for attaching, where no file name
    // is handed on.
    QTest::addColumn<QString>("fault");

    QTest::newRow("new task, HTTP 500") << false << "http";
    QTest::newRow("new task, service code 500") << false << "code";
    QTest::newRow("new task, no file name in the reply") << false << "nofile";
    QTest::newRow("new task, subtitle gone from disk") << false << "gone";
    QTest::newRow("attach, HTTP 500") << true << "http";
    QTest::newRow("attach, service code 403") << true << "code";
}

void TestUploadCloudDialog::failedUploadKeepsTheDialogOpen()
{
    QFETCH(bool, attach);
    QFETCH(QString, fault);
    const QString path = attach ? TaskUploadPath : NewTaskUploadPath;
    // Written anew for every row, because the test renames this file and deletes it at the end.
    const QString subtitle = writeTestFile(m_dir.path(), QStringLiteral("retry.srt"), "1\n00:00:01,000 --> 00:00:02,000\nagain\n");
    // The HTTP fault is set for one request number only: with 3 requests recorded so far, the 4th
    // fails and the 5th goes through. The two reply faults stay until they are cleared further
    // down.
    if (fault == "http")
        m_service.setFaultAt(path, requestsTo(path).size() + 1, FakeFault::ServerError);
    else if (fault == "code")
        m_service.setRouteReply(path, attach ? 403 : 500, QJsonValue());
    else if (fault == "nofile")
        m_service.setRouteReply(path, 200, QJsonObject{{"file", ""}});

    UploadCloudDialog dialog(subtitle, m_video);
    dialog.show();
    if (attach) {
        waitForTasks(&dialog, 2);
        requireChild<QRadioButton>(&dialog, "attachExistedRadio")->click();
        requireChild<QListWidget>(&dialog, "taskList")->setCurrentRow(0);
    }
    // Ticked last, since switching to attach mode or choosing a row would have cleared it.
    requireChild<QCheckBox>(&dialog, "uploadSubCheck")->setChecked(true);
    // Moved only now, so that the dialog was opened with an existing file and meets the missing
    // one when it uploads.
    if (fault == "gone")
        QVERIFY(QFile::rename(subtitle, subtitle + ".moved"));
    auto *ok = requireChild<QPushButton>(&dialog, "okButton");
    ok->click();
    auto *message = requireChild<QLabel>(&dialog, "msgLabel");
    // All kinds of failure end in the same text, shown in the dialog's label and not in a message
    // box.
    QTRY_COMPARE(message->text(), QStringLiteral("Subtitle upload failed."));
    QVERIFY(ok->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Above all for the nofile case: a reply that reports success but names no file must not count
    // as an upload.
    QCOMPARE(dialog.subtitleFileMd5(), QString());

    // A second OK uploads again, and this time it goes up.
    if (fault == "gone")
        QVERIFY(QFile::rename(subtitle + ".moved", subtitle));
    // Removes the refusal for the second try. A new task then needs a reply with a file name,
    // while attaching falls back to the service's own answer.
    m_service.clearRouteReply(path);
    if (!attach)
        m_service.setRouteReply(path, 200, QJsonObject{{"file", "9e107d"}});
    // Counted after the failed try, so the comparison covers just the second one.
    const int before = requestsTo(path).size();
    ok->click();
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(requestsTo(path).size(), before + 1);
    // The value differs from the one in init(), which shows that it comes from the second reply.
    QCOMPARE(dialog.subtitleFileMd5(), attach ? QString() : QStringLiteral("9e107d"));
    QVERIFY(QFile::remove(subtitle));
}

void TestUploadCloudDialog::lateReplyAfterCloseChangesNothing()
{
    m_service.setFault(NewTaskUploadPath, FakeFault::Held);
    // Allocated on the heap because the test deletes the dialog itself while a request is still
    // open.
    auto *dialog = new UploadCloudDialog(m_subtitle, m_video);
    dialog->show();
    requireChild<QCheckBox>(dialog, "uploadSubCheck")->setChecked(true);
    requireChild<QPushButton>(dialog, "okButton")->click();
    QTRY_COMPARE(m_service.heldCount(NewTaskUploadPath), 1);
    // Close while the upload runs: rejected, and the late success is not taken.
    requireChild<QPushButton>(dialog, "closeButton")->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    m_service.releaseHeld(NewTaskUploadPath);
    // Lets the released reply come in; the result and the file name must be the same after it as
    // before.
    QTest::qWait(200);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(dialog->subtitleFileMd5(), QString());

    // Destroyed before the reply: the reply finds nothing to touch.
    dialog->show();
    // The tick from the first round is still set, so this OK starts another upload; it also shows
    // that the dialog can be used again after a close.
    requireChild<QPushButton>(dialog, "okButton")->click();
    QTRY_COMPARE(m_service.heldCount(NewTaskUploadPath), 1);
    // Deleted only once the request is known to be waiting, so that the reply is certain to come
    // after the dialog is gone.
    delete dialog;
    m_service.releaseHeld(NewTaskUploadPath);
    // Nothing is compared here: the test passes if handling the reply during this wait does not
    // crash.
    QTest::qWait(200);
}

// Supplies main() with a QApplication, without which no widget can be created.
QTEST_MAIN(TestUploadCloudDialog)
#include "tst_uploadclouddialog.moc"
