// A cloud task opened in the real editing page against the service's
// stand-in on loopback: opening by part and version, the state it gives the
// page, pushes in the orders that used to lose lines, and the submit.
#include "../PageTestMain.h"
#include "CloudTaskClosing.h"
#include "Cloud/CloudTaskFormat.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "FakeCloudTask.h"
#include "FakeService.h"
#include "ModifySubtitleCommand.h"
#include "RemoveLinesCommand.h"
#include "../ScriptedModalAnswers.h"
#include "SubtitleEditPage/Online/PageAiTranslation.h"
#include "SubtitleEditPage/Online/PageCloudTask.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "SubtitleEditPage/Online/PageTransferResults.h"
#include "SubtitleEditPage/LanguageTools/PagePlaceholders.h"
#include "SubtitleEditPage/LanguageTools/PageWordLookup.h"
#include "SubtitleEditPage/LanguageTools/LookupWordDialog.h"
#include "Text/NamePlaceholders.h"
#include "SubtitleEditPage/Online/SubUnitContainer.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleModelBase.h"
#include "SubtitleTableModel.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/LanguageTools/PageServiceTexts.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int TaskId = 57;
// The request that carries a part's lines to the service. The cases count it, delay it and make it
// fail.
const QString PushPath = QStringLiteral("/pc/synctask/pushAllSubs");

// The part of a subtitle line the cases compare: both times in milliseconds and both texts. The
// service's JSON and the page's table are both turned into lists of it, so that either side can be
// compared with the other.
struct Line
{
    int start;
    int end;
    QString original;
    QString translation;
    bool operator==(const Line &other) const
    {
        return start == other.start && end == other.end && original == other.original
               && translation == other.translation;
    }
};


// Reads lines as the service keeps them. A missing key gives 0 or an empty text, so a malformed
// line shows up as a difference in the comparison.
QList<Line> linesOf(const QJsonArray &array)
{
    QList<Line> lines;
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        lines << Line{object.value("startTime").toInt(), object.value("endTime").toInt(),
                      object.value("origText").toString(), object.value("transText").toString()};
    }
    return lines;
}

// Goes through the document the table puts out, so the comparison sees the lines as the page would
// pass them on, not the cells as drawn.
QList<Line> linesOf(const SubtitleTableView *table)
{
    SubCtx::SubtitleData document;
    table->outputSubtitleData(document);
    QList<Line> lines;
    for (const SubCtx::SubtitleDialog &line : document.dialogs)
        lines << Line{line.start, line.end, line.text.original, line.text.translation};
    return lines;
}

} // namespace

// A failing comparison of lines prints them.
namespace QTest {
// Has to stand before the first comparison of such lists, so that QCOMPARE picks it up. A line
// from 0 to 1500 with the texts "a" and "b" prints as "0-1500 a|b".
template <>
inline char *toString(const QList<Line> &lines)
{
    QStringList texts;
    for (const Line &line : lines)
        texts << QStringLiteral("%1-%2 %3|%4").arg(line.start).arg(line.end).arg(line.original, line.translation);
    // Qt Test frees the text with delete[], so it needs a copy made by qstrdup.
    return qstrdup(qPrintable(texts.join(QStringLiteral("; "))));
}
} // namespace QTest

class TestPageCloudTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensTaskByPartAndVersion();
    void secondOpeningReplacesTheRecord();
    void refusedAndFailedPulls();
    void unansweredDetailEndsThePull();
    void refusedDetailTextStaysPlain();
    void partCountChangeRebuilds();
    void partCountChangeWaitsForUnpushedLines();
    void storedTaskOpensThroughItsCloudTask();
    void pageState_data();
    void pageState();

    void switchWithinBufferIntervalPushes();
    void newerServiceTimeWaitsForTheUsersPush();
    void latePollKeepsThePushStamp();
    void editDuringSlowPushIsPushedAfterIt();
    void failedPushIsRetriedWithoutFurtherEdit();
    void unansweredPushIsRetried();
    void closingPushesDueLines();
    void aiTranslatePushesTheDuePartFirst();
    void closingAsksWhenThePushFails();
    void logoutPushesFirstAndKeepsAFailedTask();
    void refusedPushesBackOffAndReopeningAsksOnce();
    void replacingTheTablePushesFirst_data();
    void replacingTheTablePushesFirst();
    void shrunkPartAsksBeforeThePush();
    void closingWaitsForPushesWithThePageLive_data();
    void closingWaitsForPushesWithThePageLive();

    void batchQuestion_data();
    void batchQuestion();
    void splitAsksTheServiceOnlyWhenAiIsReady_data();
    void splitAsksTheServiceOnlyWhenAiIsReady();
    void submit_data();
    void submit();
    void taskDetailAddress();
    void wordLookup();
    void placeholdersRoundTrip();

private:
    void openTask(int parts = 3, const QList<int> &versions = {-1, 3});
    // Shows version `snapId` and its card `index`.
    void show(int snapId, int index);
    // An edit as a command of the page: the translation of row `row`.
    void editRow(int row, const QString &translation);
    // Reads the service's current version, which is the one pushes change.
    QList<Line> serviceLines(int partId) const
    {
        return linesOf(m_service.cloudTask()->lines(partId, m_service.cloudTask()->currentSnapId()));
    }
    // The number of lines of each push this case sent.
    QList<int> pushedLineCounts() const
    {
        const QList<FakeRequest> requests = m_service.requests();
        QList<int> counts;
        for (int i = m_firstRequest; i < requests.size(); ++i)
            if (requests.at(i).path == PushPath)
                counts << QJsonDocument::fromJson(requests.at(i).body).object().value("subs").toArray().size();
        return counts;
    }
    int requestCount(const QString &path) const
    {
        // Only this case's requests: the stand-in serves every case.
        const QList<FakeRequest> requests = m_service.requests();
        int count = 0;
        for (int i = m_firstRequest; i < requests.size(); ++i)
            count += requests.at(i).path == path ? 1 : 0;
        return count;
    }
    // The stand-in numbers a path's requests over its whole run.
    int nextRequestNumber(const QString &path) const
    {
        int count = 0;
        for (const FakeRequest &request : m_service.requests())
            count += request.path == path ? 1 : 0;
        return count + 1;
    }
    // A unit without a local file has not received its content yet. The result is false as well
    // while no task is open or its units are not known, so a wait for it also covers the opening
    // itself.
    bool allFetched() const
    {
        const OnlineProjectData &project = m_page->onlineProject();
        if (project.taskId == -1 || project.subUnits.isEmpty())
            return false;
        for (const OnlineSubUnit &unit : project.subUnits)
            if (unit.localFile.isEmpty())
                return false;
        return true;
    }
    // True when no unit is being pushed, which also holds before a push has started. Cases that
    // wait for a push to end therefore check requestCount() together with it.
    bool pushSettled() const
    {
        for (const OnlineSubUnit &unit : m_page->onlineProject().subUnits)
            if (unit.syncState == OnlineSubUnit::Syncing)
                return false;
        return true;
    }
    PageCloudTask *cloud() const { return m_page->cloudTask(); }
    SubUnitContainer *strip() const { return m_page->findChild<SubUnitContainer *>("subUnitContainer"); }
    QComboBox *combo() const { return m_page->findChild<QComboBox *>("snapshotCombo"); }

    FakeService m_service;
    QTemporaryDir m_dataDir;
    SubtitleEditPage *m_page = nullptr;
    ScriptedModalAnswers m_answers;
    int m_firstRequest = 0;
};

void TestPageCloudTask::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_dataDir.isValid());
    GlobalSettings *settings = GlobalSettings::instance();
    settings->init();
    settings->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
    settings->setSetting(GlobalSettings::UserDataPath, m_dataDir.path());
    settings->setSetting(GlobalSettings::TaskDetailUrl, m_service.baseUrl() + "/taskDetail");
}

void TestPageCloudTask::init()
{
    GlobalSettings::instance()->setLoginState();
    // The account id under which the opened tasks are recorded; secondOpeningReplacesTheRecord()
    // lists the records by it.
    GlobalSettings::instance()->mid = 4242;
    // Three parts in two versions with 40 lines each, numbered from 41. Building the task again
    // also removes what the previous case changed on the service.
    m_service.cloudTask()->build(TaskId, 3, {-1, 3}, 40, 41);
    m_service.cloudTask()->setPushDelayMs(0);
    // Taken before the page exists, so that a request made while it is being built counts for this
    // case.
    m_firstRequest = m_service.requests().size();
    m_page = new SubtitleEditPage;
    m_page->resize(1400, 900);
}

void TestPageCloudTask::cleanup()
{
    // Closing the task pushes the lines still due. The answers, the fault and the delay are
    // cleared first, so that this push can succeed and no question opens that nobody would answer.
    m_answers.stop();
    // Nothing of a case is left to push into the next one.
    m_service.setFault(PushPath, FakeFault::None);
    m_service.cloudTask()->setPushDelayMs(0);
    if (m_page->onlineTaskId() != -1)
        QVERIFY(closeCloudTask(m_page));
    delete m_page;
    m_page = nullptr;
    GlobalSettings::instance()->setLogoutState();
}

// Builds the task anew on the service, pulls it and waits until the content of every part and
// version has arrived. Edits an earlier call left on the service are replaced by this build.
void TestPageCloudTask::openTask(int parts, const QList<int> &versions)
{
    m_service.cloudTask()->build(TaskId, parts, versions, 40, 41);
    // The value -2 means that the callback has not run yet. The id it reports must be positive.
    int projectId = -2;
    m_page->pullOnlineProject(TaskId, false, [&projectId](int id) { projectId = id; });
    // The callback and the contents are waited for together, because one can come before the
    // other.
    QTRY_VERIFY_WITH_TIMEOUT(projectId != -2 && allFetched(), 10000);
    QVERIFY(projectId > 0);
    QCOMPARE(m_page->currentProjectId(), projectId);
}

void TestPageCloudTask::show(int snapId, int index)
{
    // The combo keeps the version's id as item data, so the row is looked up by id. Version -1 is
    // a real version here, not a sign for "none".
    combo()->setCurrentIndex(combo()->findData(snapId));
    QCOMPARE(m_page->onlineProject().selectedSnapId, snapId);
    // The cards are read after the change of version, since they describe the parts of the version
    // on screen.
    const QList<SubUnitWidget *> cards = strip()->subUnitWidgets();
    QVERIFY(index < cards.size());
    // As a user does: a press on the card's frame.
    QTest::mousePress(cards.at(index)->findChild<QWidget *>("subUnitFrame"), Qt::LeftButton);
    QCOMPARE(m_page->onlineProject().selectedPartId, cards.at(index)->profile().id);
}

// Takes the whole line from the model and changes just its translation. QUndoStack runs a command
// when it is pushed, so the table already holds the edit when this returns, and a case can take
// its expected lines straight afterwards.
void TestPageCloudTask::editRow(int row, const QString &translation)
{
    SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(row);
    line.text.translation = translation;
    m_page->undoStack()->push(new ModifySubtitleCommand(m_page->table(), {row}, {line}));
}

void TestPageCloudTask::opensTaskByPartAndVersion()
{
    openTask();
    const OnlineProjectData &project = m_page->onlineProject();
    QCOMPARE(project.taskId, TaskId);
    QCOMPARE(project.name, QStringLiteral("Task 57"));
    QCOMPARE(project.workingSnapId, 3);
    QCOMPARE(project.parts().size(), 3);
    QCOMPARE(project.snapshots().size(), 2);
    // Three parts in two versions make six units.
    QCOMPARE(project.subUnits.size(), 6);

    // The first version is viewed: version -1, not the current one, so its
    // cards carry no translator and the table cannot be edited.
    QCOMPARE(combo()->count(), 2);
    QCOMPARE(combo()->itemText(0), QStringLiteral("原文版本"));
    QCOMPARE(combo()->itemText(1), QStringLiteral("第1版"));
    // Version -1 comes first in the list and is shown first, although version 3 is the current
    // one.
    QCOMPARE(project.selectedSnapId, -1);
    QCOMPARE(project.selectedPartId, 10);
    const QList<SubUnitWidget *> cards = strip()->subUnitWidgets();
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards.at(1)->profile().name, QStringLiteral("第2部分"));
    QVERIFY(cards.at(1)->profile().label.isEmpty());
    QVERIFY(!m_page->queryState().isEditable);

    // The table holds part 10 of version -1, numbered from 41.
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 40);
    QCOMPARE(m_page->table()->subtitleModel()->startIndex(), 41);
    QCOMPARE(linesOf(m_page->table()), linesOf(m_service.cloudTask()->lines(10, -1)));
    OnlineSubUnit unit;
    QVERIFY(project.findSubUnit(12, 3, unit));
    QCOMPARE(unit.firstSubIndex, 41);
    // Part 12 is the third, so two parts of 40 lines at 2000 ms each come before it and it starts
    // at 160000. Its last line starts 39 times 2000 ms later and lasts 1500 ms, which gives an end
    // of 239500.
    QCOMPARE(unit.spanStart, 2 * 80000);
    QCOMPARE(unit.spanEnd, 2 * 80000 + 39 * 2000 + 1500);

    // Each part file holds the service's lines, byte for byte.
    const QString file = m_dataDir.path() + "/tasks/task57/part_12_snapshot_-1.srt";
    QCOMPARE(m_page->currentSubtitleFile(), m_dataDir.path() + "/tasks/task57/part_10_snapshot_-1.srt");
    QFile partFile(file);
    QVERIFY(partFile.open(QIODevice::ReadOnly));
    QVERIFY(project.findSubUnit(12, -1, unit));
    // The expected bytes are made from the unit's own data with the language settings in force, so
    // a difference points to the writing of the file.
    QCOMPARE(partFile.readAll(), CloudTaskFormat::partFileBytes(unit.subtitleData, GlobalSettings::instance()->translation));

    // Version 3 is current: its cards name the translator and the progress.
    show(3, 2);
    QCOMPARE(strip()->subUnitWidgets().at(2)->profile().label, QStringLiteral("译者3"));
    QCOMPARE(strip()->subUnitWidgets().at(2)->profile().extra, QStringLiteral("0/40"));
    QVERIFY(m_page->queryState().isEditable);
    QCOMPARE(linesOf(m_page->table()), serviceLines(12));

    // The player's copy holds every part of the version on screen.
    const auto renderCopy = []() {
        QFile render(SubtitleSafetyFiles::renderedSubtitlePath());
        return render.open(QIODevice::ReadOnly) ? render.readAll() : QByteArray();
    };
    // While the task opens the copy is rewritten at most twice a second, so
    // an earlier one may hold the first part alone.
    const auto whole = [](const QByteArray &copy) {
        return copy.contains("P10 V3 line 1") && copy.contains("P11 V3 line 40") && copy.contains("P12 V3 line 1");
    };
    QTRY_VERIFY(whole(renderCopy()));
}

// Opening the task a second time while it is open must give a new record and remove the old one.
// One record per task is expected, however often it is opened.
void TestPageCloudTask::secondOpeningReplacesTheRecord()
{
    openTask();
    const int first = m_page->currentProjectId();
    openTask();
    QVERIFY(m_page->currentProjectId() != first);
    LocalStorage *store = GlobalSettings::instance()->storage();
    int records = 0;
    for (const LocalStorage::OnlineProject &project : store->listOnlineProjectsByMid(4242))
        records += project.task_id == TaskId ? 1 : 0;
    QCOMPARE(records, 1);
    QVERIFY(store->isOnlineProject(m_page->currentProjectId()));
}

// Covers three pulls that must not open anything: one without a task, one started while another is
// running, and one the service refuses.
void TestPageCloudTask::refusedAndFailedPulls()
{
    int calls = 0;
    // Task id -1 is turned down at once and its callback is not run. The count of 1 further down
    // would be 2 otherwise.
    m_page->pullOnlineProject(-1, false, [&calls](int) { ++calls; });
    QVERIFY(!cloud()->isPullingOnlineProject());
    m_page->pullOnlineProject(TaskId, false, [&calls](int) { ++calls; });
    // Dropped because the first pull is still running. If its callback ran, the count would jump
    // by 100, and a second detail request would show up as well.
    m_page->pullOnlineProject(TaskId, false, [&calls](int) { calls += 100; });
    QTRY_COMPARE(calls, 1);
    QTRY_VERIFY(!cloud()->isPullingOnlineProject());
    QCOMPARE(requestCount("/pc/queryTranslateDetail"), 1);

    // A refused detail: the service's words in a box, nothing open, the
    // stored record of the task kept.
    const int record = m_page->currentProjectId();
    // The pull is over before the contents are all in, and the closing should start from a
    // complete task.
    QTRY_VERIFY(allFetched());
    QVERIFY(closeCloudTask(m_page));
    m_service.setRouteReply("/pc/queryTranslateDetail", 500, QJsonValue());
    m_answers.start({"QMessageBox>Ok"});
    m_page->pullOnlineProject(TaskId, false, [&calls](int) { ++calls; });
    QTRY_VERIFY(m_answers.unused().isEmpty());
    QCOMPARE(m_answers.texts(), QStringList{"refused"});
    QTRY_VERIFY(!cloud()->isPullingOnlineProject());
    // Still 1: a refused pull does not run its callback, so a caller waiting for an id hears
    // nothing.
    QCOMPARE(calls, 1);
    QCOMPARE(m_page->onlineTaskId(), -1);
    QCOMPARE(m_page->currentProjectId(), -1);
    // The record stays, so the task can still be opened from it after the service has refused
    // once.
    QVERIFY(GlobalSettings::instance()->storage()->isOnlineProject(record));
    m_service.clearRouteReply("/pc/queryTranslateDetail");
}

// The service's words are shown as they came. A text with a link in it must appear letter by
// letter, not as something the user can click.
void TestPageCloudTask::refusedDetailTextStaysPlain()
{
    const QString desc = QStringLiteral("<a href='kestranetest://x'>x</a>");
    m_service.setRefusalText(desc);
    m_service.setRouteReply("/pc/queryTranslateDetail", 500, QJsonValue());
    m_answers.start({"QMessageBox>Ok"});
    m_page->pullOnlineProject(TaskId, false);
    QTRY_VERIFY(m_answers.unused().isEmpty());
    QTRY_VERIFY(!cloud()->isPullingOnlineProject());
    m_service.clearRouteReply("/pc/queryTranslateDetail");
    m_service.setRefusalText(QStringLiteral("refused"));
    QCOMPARE(m_answers.texts(), QStringList{desc});
    QCOMPARE(m_answers.plainTexts(), QList<bool>{true}); // no markup drawn, no link to click
    QCOMPARE(m_page->onlineTaskId(), -1);
}

void TestPageCloudTask::unansweredDetailEndsThePull()
{
    // A body that is not JSON ends the pull, and the user hears why.
    m_service.setFault("/pc/queryTranslateDetail", FakeFault::NotJson);
    m_answers.start({"QMessageBox>Ok"});
    m_page->pullOnlineProject(TaskId, false);
    // The request is answered later through the event loop, so the pull is still running when the
    // call returns.
    QVERIFY(cloud()->isPullingOnlineProject());
    QTRY_VERIFY(!cloud()->isPullingOnlineProject());
    QTRY_VERIFY(m_answers.unused().isEmpty());
    QCOMPARE(m_answers.texts(), QStringList{"The service's answer could not be read"});
    m_service.setFault("/pc/queryTranslateDetail", FakeFault::None);
    // An ordinary opening after the failure shows that the failed pull left nothing behind that
    // blocks the next one.
    openTask();
}

void TestPageCloudTask::partCountChangeRebuilds()
{
    openTask();
    // Leaves the first part and the first version, so that the return to part 10 of version -1
    // below is a real change.
    show(3, 1);
    FakeCloudTask *task = m_service.cloudTask();
    task->build(TaskId, 4, {-1, 3}, 40, 41);
    // This is the periodic save and poll, called by hand so that the case need not wait for its
    // timer. It reads the list of parts and finds four instead of three.
    cloud()->updateTaskProgress();
    QTRY_COMPARE(m_page->onlineProject().parts().size(), 4);
    QTRY_VERIFY(allFetched());
    QCOMPARE(strip()->subUnitWidgets().size(), 4);
    // The rebuilt task shows its first part of its first version.
    QCOMPARE(m_page->onlineProject().selectedSnapId, -1);
    QCOMPARE(m_page->onlineProject().selectedPartId, 10);
    // Four parts in two versions.
    QCOMPARE(m_page->onlineProject().subUnits.size(), 8);
}

// The service's part count changes while an edit is unsent. The rebuild fetches the lines again,
// so doing it before the edit has been pushed would lose the edit; the first push is refused to
// keep it unsent for longer.
void TestPageCloudTask::partCountChangeWaitsForUnpushedLines()
{
    openTask();
    show(3, 0);
    // Just the next push fails; the one after it is accepted.
    m_service.setFaultAt(PushPath, nextRequestNumber(PushPath), FakeFault::ServerError);
    editRow(0, "edited before the parts change");
    const QList<Line> edited = linesOf(m_page->table());
    m_service.cloudTask()->build(TaskId, 4, {-1, 3}, 40, 41);
    // The push is refused; the part count has changed meanwhile.
    cloud()->updateTaskProgress();
    QTRY_VERIFY(requestCount(PushPath) == 1 && pushSettled());
    // The refused part goes again by itself before anything is rebuilt.
    QTRY_COMPARE(serviceLines(10), edited);
    // The service can hold the lines before the page has handled the reply, so the end of the push
    // is waited for separately.
    QTRY_VERIFY(pushSettled());
    cloud()->updateTaskProgress();
    QTRY_COMPARE(m_page->onlineProject().parts().size(), 4);
    QTRY_VERIFY(allFetched());
    // The rebuilt task shows its first version, so version 3 is selected again before the lines
    // are compared.
    show(3, 0);
    QCOMPARE(linesOf(m_page->table()), edited);
    // The next save has nothing to send, least of all an empty part.
    cloud()->updateTaskProgress();
    QTRY_COMPARE(requestCount("/pc/queryAllTransParts"), 3);
    QCOMPARE(serviceLines(10), edited);
    // The refused push and its repeat, both with the full 40 lines. A third entry, or a 0, would
    // mean that a rebuilt part was sent without need or before its lines were in.
    QCOMPARE(pushedLineCounts(), (QList<int>{40, 40}));
}

// Starts from a record in the local store, as the start page does, and has to reach the service's
// task by the task id in that record.
void TestPageCloudTask::storedTaskOpensThroughItsCloudTask()
{
    LocalStorage *store = GlobalSettings::instance()->storage();
    LocalStorage::OnlineProject stored;
    // The records earlier cases left of the task go: this one is the task's.
    while (store->queryOnlineProjectIdByTaskId(TaskId, stored))
        store->deleteProject(stored.id);
    stored.name = "Task 57";
    stored.mid = 4242;
    stored.task_id = TaskId;
    stored.last_modified_time = QDateTime::currentDateTime();
    // The id of the record made here. The opening has to end with a different one, which the last
    // check confirms.
    const int id = store->addOnlineProject(stored);
    // Going on without a video.
    m_answers.start({"VideoDownloadOptionDialog:selectedVideoRadio=1>okButton"});
    m_page->startRequests()->openProjectRequested(QString::number(id));
    QTRY_VERIFY_WITH_TIMEOUT(allFetched(), 10000);
    QVERIFY(m_answers.unused().isEmpty());
    QCOMPARE(m_page->onlineTaskId(), TaskId);
    QVERIFY(store->isOnlineProject(m_page->currentProjectId()));
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 40);
    // The opening replaced the record it came from.
    QVERIFY(!store->isOnlineProject(id));
}

// The value -100 means that the field is taken out of the reply. The column editable tells whether
// the page may change lines, and locked whether an AI generation holds the table.
void TestPageCloudTask::pageState_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("markCurrent");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("locked");

    QTest::newRow("working version") << QString() << 0 << true << true << false;
    QTest::newRow("no current version") << QString() << 0 << false << false << false;
    QTest::newRow("canEdit 0") << "canEdit" << 0 << true << false << false;
    QTest::newRow("aiStatus 1") << "aiStatus" << 1 << true << true << true;
    QTest::newRow("aiStatus absent") << "aiStatus" << -100 << true << true << false;
}

void TestPageCloudTask::pageState()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(bool, markCurrent);
    FakeCloudTask *task = m_service.cloudTask();
    // Version 3 is listed first here, so it is the one shown at once and no switch is needed
    // before the state is read.
    task->build(TaskId, 2, {3, -1}, 5);
    if (!field.isEmpty()) {
        if (value == -100)
            task->setField(field, QJsonValue::Undefined);
        else
            task->setField(field, value);
    }
    QJsonArray versions = task->versions();
    // The first version (shown at once) is the current one, or none is.
    versions.replace(0, QJsonObject{{"snapId", 3}, {"versionName", "Version 3"}, {"isCurrentSnap", markCurrent ? 1 : 0}});
    versions.replace(1, QJsonObject{{"snapId", -1}, {"versionName", "Version -1"}, {"isCurrentSnap", 0}});
    task->setVersions(versions);
    // Set up before the pull, because the detail page is requested during the opening.
    QSignalSpy navigated(m_page, &SubtitleEditPage::navigate);
    int projectId = -2;
    m_page->pullOnlineProject(TaskId, false, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY(projectId != -2 && allFetched());

    const PageState state = m_page->queryState();
    QVERIFY(state.hasLogin);
    QVERIFY(state.hasProject);
    QVERIFY(state.isOnlineProject);
    QVERIFY(!state.isOfflineProject);
    QTEST(state.isWorkingSubUnit, "editable");
    QTEST(state.isEditable, "editable");
    // The value -2 stands for no working version, since -1 is the id of a real one.
    QCOMPARE(m_page->onlineProject().workingSnapId, markCurrent ? 3 : -2);
    QFETCH(bool, locked);
    // The lock is separate from the page state: with aiStatus 1 the part still counts as editable,
    // but the table itself is disabled.
    QCOMPARE(!m_page->table()->isEnabled(), locked);
    QCOMPARE(m_page->aiMonitorTaskId(), locked ? TaskId : -1);
    // The task's detail page opens beside a generation under way.
    QCOMPARE(navigated.size(), locked ? 1 : 0);
    // Just the start of the address is compared. The space in the name "Task 57" is encoded once,
    // as %20.
    if (locked)
        QVERIFY(navigated.first().first().toString().startsWith(m_service.baseUrl() + "/taskDetail/57?taskName=Task%2057"));
    const auto *button = m_page->findChild<QAbstractButton *>("completeTransButton");
    QCOMPARE(button->isEnabled(), state.isEditable);
}

// Edits must not wait for a timer when the user leaves a part. Switching to another card or to
// another version has to push them, and they must still be in the table on return.
void TestPageCloudTask::switchWithinBufferIntervalPushes()
{
    openTask();
    show(3, 0);
    editRow(0, "edited just before the switch");
    const QList<Line> edited = linesOf(m_page->table());
    // Another card at once, long before any buffer tick or 10 s save.
    show(3, 1);
    QTRY_COMPARE(serviceLines(10), edited);
    QTRY_VERIFY(pushSettled());
    // Nothing is due any more once the push has been accepted; isDue() takes the part first and
    // the version second.
    QVERIFY(!cloud()->isDue(10, 3));
    // Coming back shows the edit, from the model.
    show(3, 0);
    QCOMPARE(linesOf(m_page->table()), edited);
    // A switch of version keeps them as well.
    editRow(1, "edited before the version switch");
    const QList<Line> again = linesOf(m_page->table());
    combo()->setCurrentIndex(combo()->findData(-1));
    QTRY_COMPARE(serviceLines(10), again);
}

// Both sides change the same part. The user's unsent edit wins: the page does not load the
// service's newer lines over it but pushes its own. Once nothing is unsent, newer lines from the
// service are taken.
void TestPageCloudTask::newerServiceTimeWaitsForTheUsersPush()
{
    openTask();
    show(3, 0);
    editRow(2, "the user's line");
    const QList<Line> edited = linesOf(m_page->table());
    // Another translator changes the part: the stamp grows.
    QJsonArray theirs = m_service.cloudTask()->lines(10, 3);
    // The other translator changes the first line and the user the third. The push carries the
    // whole part, so afterwards the service holds the page's version of both.
    theirs.replace(0, FakeCloudTask::line(41, 0, 1500, "their original", "their line"));
    m_service.cloudTask()->editOnService(10, theirs);
    cloud()->updateTaskProgress();
    QTRY_VERIFY(requestCount(PushPath) == 1 && pushSettled());
    QCOMPARE(linesOf(m_page->table()), edited);
    QCOMPARE(serviceLines(10), edited);
    // The push's stamp stands for the part now: the next poll reloads nothing.
    const int fetches = requestCount("/pc/queryTransSubs");
    cloud()->updateTaskProgress();
    // The opening, the first poll and this one.
    QTRY_COMPARE(requestCount("/pc/queryAllTransParts"), 3);
    // Gives a wrong reload time to show itself before the count is compared.
    QTest::qWait(200);
    QCOMPARE(requestCount("/pc/queryTransSubs"), fetches);
    QCOMPARE(linesOf(m_page->table()), edited);

    // Without edits of its own the page takes the service's newer lines.
    m_service.cloudTask()->editOnService(10, theirs);
    cloud()->updateTaskProgress();
    QTRY_COMPARE(linesOf(m_page->table()), linesOf(theirs));
}

void TestPageCloudTask::latePollKeepsThePushStamp()
{
    const QString pollPath = QStringLiteral("/pc/queryAllTransParts");
    openTask();
    show(3, 0);
    editRow(2, "pushed while a poll is on its way");
    const QList<Line> edited = linesOf(m_page->table());
    // The poll is answered with the stamps from before the push, and its
    // answer arrives slowly, after the push's own.
    m_service.setPaceAt(pollPath, nextRequestNumber(pollPath), 300);
    // The spy starts after the opening, so the opening's own request for the parts is not taken
    // for the late answer.
    QSignalSpy replied(&m_service, &FakeService::replied);
    cloud()->updateTaskProgress();
    QTRY_COMPARE(requestCount(pollPath), 2);
    // Sends the due lines at once while the poll is still on its way.
    cloud()->onProjectSaved();
    QTRY_VERIFY(requestCount(PushPath) == 1 && pushSettled());
    QCOMPARE(serviceLines(10), edited);
    const int fetches = requestCount("/pc/queryTransSubs");
    // Once the late answer is in, the next poll finds the push's stamp and reloads nothing.
    const auto pollAnswered = [&replied, &pollPath] {
        for (const QList<QVariant> &signal : replied)
            if (signal.first().toString() == pollPath)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pollAnswered(), 10000);
    // The service has sent its answer at this point, but the page still needs a turn of the event
    // loop to handle it.
    QTest::qWait(100);
    cloud()->updateTaskProgress();
    QTRY_COMPARE(requestCount(pollPath), 3);
    // If the late answer had put the older stamp back, this poll would see a newer one on the
    // service and fetch the lines again. The wait leaves time for that.
    QTest::qWait(300);
    QCOMPARE(requestCount("/pc/queryTransSubs"), fetches);
    QCOMPARE(linesOf(m_page->table()), edited);
}

void TestPageCloudTask::editDuringSlowPushIsPushedAfterIt()
{
    openTask();
    show(3, 0);
    // Slow enough that the second edit surely falls into the first push.
    m_service.cloudTask()->setPushDelayMs(600);
    editRow(0, "first");
    cloud()->updateTaskProgress();
    QTRY_COMPARE(requestCount(PushPath), 1);
    // Without this the case could pass although the edits never overlapped.
    QVERIFY(!pushSettled());
    editRow(1, "second, while the push is under way");
    const QList<Line> latest = linesOf(m_page->table());
    cloud()->updateTaskProgress();
    QTest::qWait(50);
    // While a part is being pushed, a further save starts no second push for it.
    QCOMPARE(requestCount(PushPath), 1);
    QTRY_VERIFY_WITH_TIMEOUT(pushSettled(), 5000);
    // The finished push carried just the first edit. Its success must not clear the mark of the
    // second, which was made after the lines were sent.
    QVERIFY(cloud()->isDue(10, 3));
    // The next 10 s save has no new edit, and still sends the second one.
    cloud()->updateTaskProgress();
    QTRY_COMPARE(requestCount(PushPath), 2);
    QTRY_VERIFY_WITH_TIMEOUT(pushSettled(), 5000);
    QCOMPARE(serviceLines(10), latest);
    QVERIFY(!cloud()->isDue(10, 3));
}

void TestPageCloudTask::failedPushIsRetriedWithoutFurtherEdit()
{
    openTask();
    show(3, 0);
    m_service.setFaultAt(PushPath, nextRequestNumber(PushPath), FakeFault::ServerError);
    editRow(0, "pushed after a failure");
    const QList<Line> edited = linesOf(m_page->table());
    cloud()->updateTaskProgress();
    QTRY_VERIFY(requestCount(PushPath) == 1 && pushSettled());
    OnlineSubUnit unit;
    QVERIFY(m_page->onlineProject().findSubUnit(10, 3, unit));
    // The failure is kept in the unit's state and the edit is still due, so the next save sends it
    // again without a new edit.
    QCOMPARE(unit.syncState, OnlineSubUnit::Failed);
    // Shows that the refused push changed nothing on the service, so the match below comes from
    // the second push.
    QVERIFY(serviceLines(10) != edited);
    cloud()->updateTaskProgress();
    QTRY_COMPARE(serviceLines(10), edited);
    QTRY_VERIFY(pushSettled());
    QVERIFY(!cloud()->isDue(10, 3));
}

// A reply that cannot be read does not confirm the push, so the part is sent again. The content is
// not enough to show this, as the service may have taken the lines already; the case therefore
// counts a second request.
void TestPageCloudTask::unansweredPushIsRetried()
{
    openTask();
    show(3, 0);
    m_service.setFaultAt(PushPath, nextRequestNumber(PushPath), FakeFault::NotJson);
    editRow(0, "pushed after an unreadable reply");
    const QList<Line> edited = linesOf(m_page->table());
    cloud()->updateTaskProgress();
    QTRY_VERIFY(requestCount(PushPath) == 1 && pushSettled());
    cloud()->updateTaskProgress();
    QTRY_COMPARE(requestCount(PushPath), 2);
    QTRY_COMPARE(serviceLines(10), edited);
}

void TestPageCloudTask::closingPushesDueLines()
{
    openTask();
    show(3, 1);
    editRow(3, "due when the user logs out");
    const QList<Line> edited = linesOf(m_page->table());
    // The closing itself has to send the edit, since no save runs between the edit and this call.
    QVERIFY(closeCloudTask(m_page));
    QCOMPARE(serviceLines(11), edited);
    // What the logout does once the service has let the user go (its web
    // profile part needs the web engine, which this test does not start).
    GlobalSettings::instance()->setLogoutState();
    // The page is asked to drop the task after the login has gone. The table must then be empty,
    // so that the next user does not see these lines.
    emit m_page->loginState()->closeCloudTaskRequested();
    QCOMPARE(m_page->onlineTaskId(), -1);
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 0);
}

void TestPageCloudTask::aiTranslatePushesTheDuePartFirst()
{
    openTask();
    show(3, 1);
    editRow(3, "due before the AI task");
    const QList<Line> edited = linesOf(m_page->table());
    // Confirms that the edit is unsent before the command starts; otherwise the push counted below
    // would prove nothing.
    QVERIFY(cloud()->isDue(11, 3));
    // The content is filler of 4321 bytes. The dialog is closed before anything is done with the
    // video, so it need not be playable.
    m_page->setCurrentVideoFile(writeTestFile(m_dataDir.path(), QStringLiteral("talk.mp4"), QByteArray(4321, 'v')));
    // The part is the page's subtitle: the command asks before it closes it.
    QVERIFY(!m_page->currentSubtitleFile().isEmpty());
    // The push count starts here, so it covers what the AI command causes and nothing earlier.
    const int before = m_service.requests().size();
    // The preparation dialog comes once the part has been pushed; closed,
    // it asks the service nothing.
    m_answers.start({"QMessageBox>Yes", "PrepareAITransDialog>closeButton"});
    m_page->aiTranslation()->on_aiTransButton_clicked();
    QTRY_VERIFY(m_answers.unused().isEmpty());
    QCOMPARE(m_answers.texts(), QStringList{"A subtitle has been loaded, are you sure to close?"});
    QCOMPARE(serviceLines(11), edited);
    QVERIFY(!cloud()->isDue(11, 3));
    int pushes = 0;
    for (const FakeRequest &request : m_service.requests().mid(before))
        pushes += request.path == PushPath ? 1 : 0;
    // Exactly one push: none would lose the edit, and a second would send the same lines again.
    QCOMPARE(pushes, 1);
}

// When the last push fails, the user decides. No keeps the task open with the edit still due, and
// a later closing can send it.
void TestPageCloudTask::closingAsksWhenThePushFails()
{
    openTask();
    show(3, 0);
    m_service.setFault(PushPath, FakeFault::ServerError);
    editRow(0, "not yet on the service");
    m_answers.start({"QMessageBox>No"});
    QVERIFY(!closeCloudTask(m_page));
    QVERIFY(m_answers.unused().isEmpty());
    QCOMPARE(m_page->onlineTaskId(), TaskId);
    QVERIFY(cloud()->isDue(10, 3));
    m_service.setFault(PushPath, FakeFault::None);
    // No answers are scripted for this closing, because with the push accepted there is nothing to
    // ask.
    QVERIFY(closeCloudTask(m_page));
    // Closing the cloud task leaves the lines in the table, so they can still be compared with the
    // service.
    QCOMPARE(serviceLines(10), linesOf(m_page->table()));
}

// Logging out ends the right to push, so the due lines must go before the logout request. If they
// cannot, and the user does not give them up, the logout must not be sent at all.
void TestPageCloudTask::logoutPushesFirstAndKeepsAFailedTask()
{
    const QString logoutPath = QStringLiteral("/member/logout");
    openTask();
    show(3, 0);
    m_service.setFault(PushPath, FakeFault::ServerError);
    editRow(0, "due when the user logs out");
    const QList<Line> edited = linesOf(m_page->table());
    // Yes to logging out, No to closing the task without its edits.
    m_answers.start({"QMessageBox>Yes", "QMessageBox>No"});
    m_page->loginState()->doLoginLogout();
    QTRY_VERIFY_WITH_TIMEOUT(m_answers.unused().isEmpty(), 10000);
    QTest::qWait(100);
    // No logout request may have been sent after the user's No, not even shortly after it.
    QCOMPARE(requestCount(logoutPath), 0);
    QVERIFY(GlobalSettings::instance()->hasLogin());
    QCOMPARE(m_page->onlineTaskId(), TaskId);
    QVERIFY(cloud()->isDue(10, 3));

    // With the service answering again the edits go first, then the logout
    // (refused here, so the web engine's cookie store is never needed).
    m_service.setFault(PushPath, FakeFault::None);
    m_service.setFault(logoutPath, FakeFault::ServerError);
    m_answers.start({"QMessageBox>Yes"});
    m_page->loginState()->doLoginLogout();
    QTRY_COMPARE(requestCount(logoutPath), 1);
    QCOMPARE(serviceLines(10), edited);
    const QList<FakeRequest> requests = m_service.requests();
    // Positions in the request log; -1 means not seen. The loop keeps the last push and the
    // logout, and their order in the log shows which was sent first.
    int lastPush = -1;
    int logout = -1;
    for (int i = m_firstRequest; i < requests.size(); ++i) {
        if (requests.at(i).path == PushPath)
            lastPush = i;
        else if (requests.at(i).path == logoutPath)
            logout = i;
    }
    QVERIFY(lastPush != -1 && lastPush < logout);
    // The refused logout leaves the user logged in.
    QVERIFY(GlobalSettings::instance()->hasLogin());
    m_service.setFault(logoutPath, FakeFault::None);
}

void TestPageCloudTask::refusedPushesBackOffAndReopeningAsksOnce()
{
    openTask();
    show(3, 0);
    // The lines before the edit. The user will give the edit up, so the service has to end with
    // exactly these.
    const QList<Line> before = serviceLines(10);
    m_service.setFault(PushPath, FakeFault::ServerError);
    editRow(0, "refused by the service");
    cloud()->updateTaskProgress();
    QTRY_VERIFY(requestCount(PushPath) == 1 && pushSettled());
    // Tried again by itself, with no further edit or save.
    QTRY_COMPARE(requestCount(PushPath), 2);
    // Opening the task again closes this one: one question, however many
    // closings that takes, and no flood of pushes while it is asked.
    m_answers.start({"QMessageBox>Yes", "QMessageBox>Yes"});
    int projectId = -2;
    // Pulls directly and does not use openTask(), which would build the task anew on the service
    // and make the last comparison pass in any case.
    m_page->pullOnlineProject(TaskId, false, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(projectId != -2 && allFetched(), 10000);
    QCOMPARE(m_answers.unused().size(), 1);
    // Two pushes were sent before the reopening; the limit leaves room for two more from the
    // closing. Repeats without a pause would go far beyond it.
    QVERIFY2(requestCount(PushPath) <= 4, qPrintable(QString::number(requestCount(PushPath))));
    QCOMPARE(serviceLines(10), before);
}

// Three ways in which the table can lose the task's lines without the task being closed by name.
// Each has to send the edit first and then let the task go.
void TestPageCloudTask::replacingTheTablePushesFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("unload subtitle") << "unload";
    QTest::newRow("open a downloaded subtitle") << "downloaded";
    QTest::newRow("the player's open-file request") << "player";
}

void TestPageCloudTask::replacingTheTablePushesFirst()
{
    QFETCH(QString, way);
    openTask();
    show(3, 0);
    editRow(0, "due when the table is replaced");
    const QList<Line> edited = linesOf(m_page->table());
    const QString other =
        writeTestFile(m_dataDir.path(), "other.srt", "1\n00:00:01,000 --> 00:00:02,000\nanother file\n\n");
    if (way == "unload") {
        m_page->findChild<QAbstractButton *>("unloadSubtitleFileButton")->click();
    } else {
        m_answers.start({"TextFilePreviewDialog>okButton"});
        if (way == "downloaded")
            m_page->transferResults()->onOpenDownloadedFile(other);
        else
            m_page->openRequests()->openFile(other);
        QVERIFY(m_answers.unused().isEmpty());
        QTRY_COMPARE(m_page->currentSubtitleFile(), QDir::toNativeSeparators(other));
        // The other file has one line, so a count of 1 shows that its content has replaced the 40
        // lines of the part.
        QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 1);
    }
    // The edit went first; the task went with its table.
    QTRY_COMPARE(m_page->onlineTaskId(), -1);
    QCOMPARE(serviceLines(10), edited);
    QCOMPARE(m_page->currentProjectId(), -1);
    // What the 10 s save would send now: nothing.
    cloud()->updateTaskProgress();
    cloud()->onProjectSaved();
    QTest::qWait(100);
    QCOMPARE(pushedLineCounts(), QList<int>{40});
    QCOMPARE(serviceLines(10), edited);
}

// The same closings as above, and two more, with the push held back by the service. The last row
// has the held push fail.
void TestPageCloudTask::closingWaitsForPushesWithThePageLive_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("refused"); // the held push is answered with a server error
    QTest::newRow("unload subtitle") << "unload" << false;
    QTest::newRow("open a downloaded subtitle") << "downloaded" << false;
    QTest::newRow("another task") << "task" << false;
    QTest::newRow("log out") << "logout" << false;
    QTest::newRow("unload, the push refused") << "unload" << true;
}

// Closing must not block the page while it waits for the service. The case starts a closing,
// checks that the command has returned with the task untouched, edits once more, and then lets the
// held push go. The closing may end when both edits have been accepted.
void TestPageCloudTask::closingWaitsForPushesWithThePageLive()
{
    QFETCH(QString, way);
    QFETCH(bool, refused);
    const QString logoutPath = QStringLiteral("/member/logout");
    openTask();
    show(3, 0);
    // The service takes the first push only when the test lets it.
    m_service.setFaultAt(PushPath, nextRequestNumber(PushPath), FakeFault::Held);
    editRow(0, "held on its way to the service");
    const QString other =
        writeTestFile(m_dataDir.path(), "other.srt", "1\n00:00:01,000 --> 00:00:02,000\nanother file\n\n");
    if (way == "unload") {
        m_page->findChild<QAbstractButton *>("unloadSubtitleFileButton")->click();
    } else if (way == "downloaded") {
        m_answers.start({"TextFilePreviewDialog>okButton"});
        m_page->transferResults()->onOpenDownloadedFile(other);
        QVERIFY(m_answers.unused().isEmpty());
    } else if (way == "task") {
        m_page->pullOnlineProject(TaskId, false);
    } else {
        // The logout itself is refused, so the web engine's cookie store is never needed.
        m_service.setFault(logoutPath, FakeFault::ServerError);
        m_answers.start({"QMessageBox>Yes"});
        m_page->loginState()->doLoginLogout();
        QVERIFY(m_answers.unused().isEmpty());
    }
    // The command has returned with the push still held: the task and its
    // table are as they were, and the closing waits without holding the page.
    QTRY_COMPARE(m_service.heldCount(PushPath), 1);
    // The closing is under way but not done, so the task id, the 40 rows and the login have to be
    // as before.
    QVERIFY(cloud()->isFinishing());
    QCOMPARE(m_page->onlineTaskId(), TaskId);
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 40);
    QCOMPARE(requestCount(logoutPath), 0);
    // The user goes on editing meanwhile; that edit is not lost either.
    editRow(1, "typed while the closing waited");
    const QList<Line> latest = linesOf(m_page->table());
    if (refused) {
        // The answer is ready before the held push is released, because the question can come as
        // soon as its failure arrives.
        m_answers.start({"QMessageBox>No"});
        // The second edit is refused too when it goes.
        m_service.setFault(PushPath, FakeFault::ServerError);
    }
    m_service.releaseHeldAs(PushPath, -1, refused ? FakeFault::ServerError : FakeFault::None);
    if (refused) {
        // One question once the refused push has ended; kept, nothing lost.
        QTRY_VERIFY_WITH_TIMEOUT(m_answers.unused().isEmpty(), 10000);
        // The No ends the closing as well, so the page does not go on waiting and the task stays
        // open with both edits.
        QVERIFY(!cloud()->isFinishing());
        QCOMPARE(m_page->onlineTaskId(), TaskId);
        QCOMPARE(linesOf(m_page->table()), latest);
        QVERIFY(cloud()->isDue(10, 3));
        return;
    }
    if (way == "logout") {
        QTRY_COMPARE_WITH_TIMEOUT(requestCount(logoutPath), 1, 10000);
        m_service.setFault(logoutPath, FakeFault::None);
    } else if (way == "task") {
        // The first detail request belongs to openTask(). The second shows that the new opening
        // has started after the old task was closed.
        QTRY_VERIFY_WITH_TIMEOUT(requestCount("/pc/queryTranslateDetail") == 2 && allFetched(), 10000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_page->onlineTaskId(), -1, 10000);
        // Unloading leaves an empty table; the opened file brings its one line.
        QCOMPARE(m_page->table()->subtitleModel()->rowCount(), way == "unload" ? 0 : 1);
    }
    // Both edits reached the service before the task went.
    QCOMPARE(serviceLines(10), latest);
    QVERIFY(!cloud()->isFinishing());
}

void TestPageCloudTask::shrunkPartAsksBeforeThePush()
{
    openTask();
    show(3, 0);
    // Rows 10 to 39 are removed, which is 30 of 40. The 10 lines left are fewer than 20, half of
    // what the service has, so the page must ask before it replaces them.
    QList<int> rows;
    for (int row = 10; row < 40; ++row)
        rows << row;
    m_page->undoStack()->push(new RemoveLinesCommand(m_page->table(), rows));
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 10);
    m_answers.start({"QMessageBox>No"});
    cloud()->updateTaskProgress();
    QTRY_VERIFY(m_answers.unused().isEmpty());
    QCOMPARE(m_answers.texts(),
             QStringList{"第1部分 now has 10 lines, fewer than half of the 40 lines on the server. Push it to the "
                         "server anyway?"});
    // The No does not count as a push: the part remains due although the saves now leave it alone.
    QVERIFY(cloud()->isDue(10, 3));
    // Declined: the next saves neither ask nor send these lines.
    cloud()->updateTaskProgress();
    // The opening and the two saves; waiting for the third request makes sure the second save has
    // run before the pushes are counted.
    QTRY_COMPARE(requestCount("/pc/queryAllTransParts"), 3);
    QCOMPARE(requestCount(PushPath), 0);
    QCOMPARE(serviceLines(10).size(), 40);
    // A further edit asks again.
    m_answers.start({"QMessageBox>Yes"});
    editRow(0, "the short part is meant");
    const QList<Line> shortPart = linesOf(m_page->table());
    cloud()->updateTaskProgress();
    QTRY_COMPARE(serviceLines(10), shortPart);
    QVERIFY(m_answers.unused().isEmpty());
}

// The question comes when the AI is done, the task is a translation task and no line is translated
// yet. Each row without answers breaks one of these conditions, and an empty list there means that
// no box may open.
void TestPageCloudTask::batchQuestion_data()
{
    QTest::addColumn<int>("aiStatus");
    QTest::addColumn<bool>("translatedLine");
    QTest::addColumn<int>("isTransTask");
    QTest::addColumn<int>("videoAction"); // -2: no video choice at all
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("batches");

    const QStringList yes{"QMessageBox>Yes"};
    QTest::newRow("AI done, Yes") << 2 << false << 1 << -2 << yes << 1;
    // The question is asked here as well, but after the No no batch translation may be requested.
    QTest::newRow("AI done, No") << 2 << false << 1 << -2 << QStringList{"QMessageBox>No"} << 0;
    QTest::newRow("rejected video dialog") << 2 << false << 1 << -1 << yes << 1;
    QTest::newRow("local video chosen") << 2 << false << 1 << 1 << yes << 1;
    QTest::newRow("translated lines") << 2 << true << 1 << -2 << QStringList() << 0;
    QTest::newRow("AI still running") << 1 << false << 1 << -2 << QStringList() << 0;
    QTest::newRow("not a translation task") << 2 << false << 0 << -2 << QStringList() << 0;
}

// Opens a task in different AI states, with or without a choice of video on the way, and checks
// that the question about the batch translation comes at most once and that its answer decides
// whether batchTranslationRequested is emitted.
void TestPageCloudTask::batchQuestion()
{
    QFETCH(int, aiStatus);
    QFETCH(bool, translatedLine);
    QFETCH(int, videoAction);
    QFETCH(QStringList, answers);
    FakeCloudTask *task = m_service.cloudTask();
    task->build(TaskId, 2, {-1, 3}, 5);
    task->setField("aiStatus", aiStatus);
    QFETCH(int, isTransTask);
    task->setField("isTransTask", isTransTask);
    if (translatedLine) {
        // Each reply of version -1 is judged alone: every part has one.
        for (int partId : {10, 11}) {
            QJsonArray lines = task->lines(partId, -1);
            // Replaces the third of the five lines: number 3, starting at 4000 ms, since the lines
            // are 2000 ms apart.
            lines.replace(2, FakeCloudTask::line(3, 4000, 5500, "o", "already translated"));
            task->setLines(partId, -1, lines);
        }
    }
    int chooserRuns = 0;
    QTemporaryDir videoDir;
    const QString video = writeTestFile(videoDir.path(), "chosen.mp4", QByteArray());
    // Stands in for the video dialog and returns the row's action. -1 is a dialog the user
    // rejected and 1 a local video; the number of runs is checked at the end.
    cloud()->setVideoChooser([&chooserRuns, videoAction, video](int) {
        ++chooserRuns;
        // Content replies arrive while the dialog is open.
        QTest::qWait(300);
        PageCloudTask::VideoChoice choice;
        choice.action = PageCloudTask::VideoChoice::Action(videoAction);
        choice.localVideoFile = video;
        return choice;
    });
    // This case is about the join's question; the batch translation it
    // starts has tests of its own, and its window would wait for an answer.
    disconnect(cloud(), &PageCloudTask::batchTranslationRequested, nullptr, nullptr);
    QSignalSpy batches(cloud(), &PageCloudTask::batchTranslationRequested);
    m_answers.start(answers);
    int projectId = -2;
    // The second argument asks for the choice of a video. With -2 it is false and the chooser must
    // not run.
    m_page->pullOnlineProject(TaskId, videoAction != -2, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY(projectId > 0 && allFetched());
    QTRY_VERIFY_WITH_TIMEOUT(m_answers.unused().isEmpty(), 5000);
    // A second, unwanted request would come shortly after the first, so it gets a moment before
    // the count.
    QTest::qWait(100);
    QTEST(batches.size(), "batches");
    QCOMPARE(chooserRuns, videoAction == -2 ? 0 : 1);
    if (!answers.isEmpty())
        QCOMPARE(m_answers.texts(), QStringList{"AI translate completed, need translate batch?"});
    LocalStorage::OnlineProject record;
    QVERIFY(GlobalSettings::instance()->storage()->queryOnlineProject(projectId, record));
    // The path is stored just for a chosen local video. After a rejected dialog the chooser still
    // returns a path, but it must not reach the record.
    QCOMPARE(record.video_file, videoAction == 1 ? video : QString());
    // Once per opening: a reload of version -1 asks nothing more.
    cloud()->fetchSubUnitContent(10, -1, [](int, int) {});
    QTest::qWait(200);
    QCOMPARE(batches.size(), answers.value(0) == QLatin1String("QMessageBox>Yes") ? 1 : 0);
}

// Splitting a line involves the service when the AI subtitle is ready, which is aiStatus 2. In the
// other states, and when the field is absent (-100), no request may be sent.
void TestPageCloudTask::splitAsksTheServiceOnlyWhenAiIsReady_data()
{
    QTest::addColumn<int>("aiStatus");
    QTest::addColumn<int>("serviceSplits");

    QTest::newRow("AI subtitle ready") << 2 << 1;
    QTest::newRow("AI still running") << 1 << 0;
    QTest::newRow("AI failed") << 3 << 0;
    QTest::newRow("no aiStatus in the detail") << -100 << 0;
}

void TestPageCloudTask::splitAsksTheServiceOnlyWhenAiIsReady()
{
    QFETCH(int, aiStatus);
    const QString splitPath = QStringLiteral("/pc/splitSub");
    FakeCloudTask *task = m_service.cloudTask();
    task->build(TaskId, 2, {-1, 3}, 5);
    if (aiStatus == -100)
        task->setField("aiStatus", QJsonValue::Undefined);
    else
        task->setField("aiStatus", aiStatus);
    // Not a translation task: a ready AI subtitle asks no batch question.
    task->setField("isTransTask", 0);
    // An empty list is a valid answer, so the split itself has to come from the pieces given below
    // and not from the service.
    m_service.setRouteReply(splitPath, 200, QJsonArray());
    int projectId = -2;
    m_page->pullOnlineProject(TaskId, false, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY(projectId > 0 && allFetched());

    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(0);
    // Cuts the line in the middle. A line from 0 to 1500 ms gives 750, so the pieces run from 0 to
    // 749 and from 750 to 1500 and do not overlap.
    const int middle = line.start + (line.end - line.start) / 2;
    QList<SubCtx::SubtitleDialog> pieces{line, line};
    pieces[0].end = middle - 1;
    pieces[1].start = middle;
    const int rows = m_page->table()->subtitleModel()->rowCount();
    m_page->serviceTexts()->splitRow(0, pieces);
    // The row is split in every state; what differs is whether the service was asked.
    QTRY_COMPARE(m_page->table()->subtitleModel()->rowCount(), rows + 1);
    QTEST(requestCount(splitPath), "serviceSplits");

    // A closed task leaves no readiness behind for the next document.
    QVERIFY(closeCloudTask(m_page));
    emit m_page->projectClosed();
    QCOMPARE(m_page->onlineTaskId(), -1);
    // The value -1 means that no state is known. If 2 stayed behind, a split in the next document
    // would still ask the service.
    QCOMPARE(m_page->serviceTexts()->aiStatus(), -1);
}

void TestPageCloudTask::submit_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("pushInFlight");
    QTest::addColumn<int>("submitCode");
    QTest::addColumn<int>("pushes");
    QTest::addColumn<int>("submits");
    QTest::addColumn<bool>("editableAfter");

    QTest::newRow("No") << QStringList{"QMessageBox>No"} << false << 200 << 0 << 0 << true;
    QTest::newRow("push in flight") << QStringList{"QMessageBox>Yes", "QMessageBox>Ok"} << true << 200 << 1 << 0 << true;
    QTest::newRow("success") << QStringList{"QMessageBox>Yes", "QMessageBox>Ok"} << false << 200 << 1 << 1 << false;
    QTest::newRow("failure") << QStringList{"QMessageBox>Yes", "QMessageBox>Ok"} << false << 500 << 1 << 0 << true;
}

// Hands in a part with one unsent edit. The edit must be on the service before the submit request,
// a push still running stops the submit with a message, and a successful submit closes the part
// for editing.
void TestPageCloudTask::submit()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, pushInFlight);
    QFETCH(int, submitCode);
    openTask();
    show(3, 0);
    // Both counters are compared as differences, so what happened during the opening does not
    // matter.
    const int pushesBefore = requestCount(PushPath);
    const int submitsBefore = m_service.cloudTask()->submitCount();
    if (submitCode != 200)
        m_service.setRouteReply("/pc/submitTask", submitCode, QJsonValue());
    editRow(0, "submitted line");
    if (pushInFlight) {
        // 800 ms keep the push running while the submit button's slot is called.
        m_service.cloudTask()->setPushDelayMs(800);
        cloud()->updateTaskProgress();
        QTRY_COMPARE(requestCount(PushPath), pushesBefore + 1);
    }
    m_answers.start(answers);
    // Calls the slot by its name, in the way the click on the button would reach it.
    QMetaObject::invokeMethod(cloud(), "on_completeTransButton_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(m_answers.unused().isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(pushSettled(), 5000);
    QTest::qWait(100);
    // For the row with the push in flight, the one push is the one started above; the submit must
    // not add another.
    QTEST(requestCount(PushPath) - pushesBefore, "pushes");
    QTEST(m_service.cloudTask()->submitCount() - submitsBefore, "submits");
    QTEST(m_page->queryState().isEditable, "editableAfter");
    const auto *button = m_page->findChild<QAbstractButton *>("completeTransButton");
    QCOMPARE(button->isEnabled(), m_page->queryState().isEditable);
    const QStringList texts = m_answers.texts();
    if (pushInFlight)
        QVERIFY(texts.last().contains("still being pushed"));
    else if (answers.size() > 1)
        QCOMPARE(texts.last(), submitCode == 200 ? QStringLiteral("The part has been submit successfully!")
                                                 : QStringLiteral("Submit failed!"));
    m_service.clearRouteReply("/pc/submitTask");
    if (!m_page->queryState().isEditable) {
        // Nothing is pushed any more once the part is handed in.
        const int pushes = requestCount(PushPath);
        // The command still changes the table, since it goes through the undo stack and not
        // through the page's controls. What must not happen is that the change is sent after the
        // part has been handed in.
        editRow(1, "after the submit");
        cloud()->updateTaskProgress();
        QTest::qWait(100);
        QCOMPARE(requestCount(PushPath), pushes);
    }
}

// The name is encoded as UTF-8 and the slash is encoded too, so it cannot be taken for a part of
// the path. Without a configured address the result is empty rather than a half-built link.
void TestPageCloudTask::taskDetailAddress()
{
    QCOMPARE(PageCloudTask::generateTaskDetailUrl(7, "A b/ü"),
             m_service.baseUrl() + "/taskDetail/7?taskName=A%20b%2F%C3%BC");
    GlobalSettings::instance()->setSetting(GlobalSettings::TaskDetailUrl, QString());
    QVERIFY(PageCloudTask::generateTaskDetailUrl(7, "x").isEmpty());
    // The settings outlive this case and other cases open the detail page, so the address is put
    // back.
    GlobalSettings::instance()->setSetting(GlobalSettings::TaskDetailUrl, m_service.baseUrl() + "/taskDetail");
}

void TestPageCloudTask::wordLookup()
{
    LookupWordDialog *dialog = m_page->wordLookup()->lookupWordDialog();
    auto *text = dialog->findChild<QPlainTextEdit *>("translationText");
    auto *message = dialog->findChild<QLabel *>("msgLabel");
    dialog->show();
    dialog->lookup("hello", "en", "cn");
    // Set within the call itself, before the service can have answered.
    QCOMPARE(message->text(), QStringLiteral("Looking up..."));
    QTRY_COMPARE(text->toPlainText(), QStringLiteral("hello\nhello (en > cn): an explanation"));
    QVERIFY(message->isHidden());

    dialog->lookup("unknown", "en", "cn");
    QTRY_COMPARE(message->text(), QStringLiteral("No such word"));
    // The failed lookup must also remove the explanation of the previous word, or it would seem to
    // belong to this one.
    QVERIFY(text->toPlainText().isEmpty());
    QVERIFY(message->isVisible());

    // "Detail" hands the last word over even after a failed lookup, and hides.
    QSignalSpy detail(dialog, &LookupWordDialog::detailRequested);
    QSignalSpy navigated(m_page, &SubtitleEditPage::navigate);
    QTest::mouseClick(dialog->findChild<QAbstractButton *>("detailButton"), Qt::LeftButton);
    QCOMPARE(detail.size(), 1);
    QCOMPARE(detail.first(), (QVariantList{"unknown", "en", "cn"}));
    QVERIFY(dialog->isHidden());
    QCOMPARE(navigated.size(), 1);

    // The keyword is encoded twice: "New York" becomes New%20York and then New%2520York, and the &
    // in "a&b" becomes %26 and then %2526. The task id is added when it is not -1.
    QCOMPARE(PageWordLookup::detailUrl("http://dict/page", "New York", "en", "cn", -1),
             QStringLiteral("http://dict/page?from=en&to=cn&keyword=New%2520York&isShowSub=1"));
    QCOMPARE(PageWordLookup::detailUrl("http://dict/page", "a b", "en", "cn", -1),
             QStringLiteral("http://dict/page?from=en&to=cn&keyword=a%2520b&isShowSub=1"));
    QCOMPARE(PageWordLookup::detailUrl("http://dict/page", "a&b", "en", "cn", 57),
             QStringLiteral("http://dict/page?from=en&to=cn&keyword=a%2526b&isShowSub=1&taskId=57"));
}

// Writes the names found in the translations to a list, then reads an edited list back and
// replaces them. The last translation has no name in it and has to come through unchanged.
void TestPageCloudTask::placeholdersRoundTrip()
{
    GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
    SubCtx::SubtitleData document;
    // The second translation has formatting tags around a name and a lower-case form of another,
    // so the case shows what counts as a name and what is left alone.
    document.type = SubCtx::Srt;
    document.dialogs << testLine(0, 1000, "Tom is here", "Tom 来了") << testLine(1000, 2000, "Hi", "{\\i1}Jerry{\\i0} 和 tom")
                     << testLine(2000, 3000, "Bye", "再见");
    m_page->table()->loadSubtitle(document);
    m_page->undoStack()->clear();
    QString opened;
    // Replaces the opening of the finished file by a recorder, so the case learns the path without
    // starting another program.
    m_page->placeholders()->setFileOpener([&opened](const QString &path) { opened = path; });
    QTemporaryDir dir;
    const QString list = dir.filePath("names.txt");
    m_answers.start({"QFileDialog:file=" + list + ">"});
    m_page->placeholders()->on_extractPlaceholdersButton_clicked();
    QCOMPARE(opened, list);
    QFile written(list);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file starts with a UTF-8 byte order mark. Each name fills a block of three lines ended
    // by CR LF: the text to find, its replacement, which is the same at first, and an empty line.
    // Tom and tom are listed separately, and the tags i1 and i0 are not taken for names.
    QCOMPARE(written.readAll(), QByteArray("\xEF\xBB\xBFTom\r\nTom\r\n\r\nJerry\r\nJerry\r\n\r\ntom\r\ntom\r\n\r\n"));

    // The edited list; its first block has an empty text to find, which
    // would put "X" between every character of every translation.
    writeTestFile(dir.path(), "edited.txt",
                  QString("\r\nX\r\n\r\nTom\r\n汤姆\r\n\r\nJerry\r\n杰瑞\r\n\r\n").toUtf8());
    const int index = m_page->undoStack()->index();
    m_answers.start({"QFileDialog:file=" + dir.filePath("edited.txt") + ">", "QMessageBox>Ok"});
    m_page->placeholders()->on_replacePlaceholdersButton_clicked();
    QTRY_VERIFY(m_answers.unused().isEmpty());
    QCOMPARE(m_answers.texts(), QStringList{"Replace completed!"});
    // All replacements make one step on the undo stack, so that a single undo takes them back
    // together.
    QCOMPARE(m_page->undoStack()->index(), index + 1);
    SubtitleModelBase *model = m_page->table()->subtitleModel();
    QCOMPARE(model->dialogData(0).text.translation, QStringLiteral("汤姆 来了"));
    // The list has no block for the lower-case tom, yet it is replaced as well, so the search
    // ignores case. The tags around the other name are kept.
    QCOMPARE(model->dialogData(1).text.translation, QStringLiteral("{\\i1}杰瑞{\\i0} 和 汤姆"));
    QCOMPARE(model->dialogData(2).text.translation, QStringLiteral("再见"));
    // Names in the original text are not touched, although the same word stands there.
    QCOMPARE(model->dialogData(0).text.original, QStringLiteral("Tom is here"));
    m_page->undoStack()->undo();
    QCOMPARE(model->dialogData(1).text.translation, QStringLiteral("{\\i1}Jerry{\\i0} 和 tom"));

    // A failed write opens nothing.
    opened.clear();
    // A file cannot be created under /proc, so the write fails. The user gets a message box, and
    // the opener must not be called for a list that was not written.
    m_answers.start({"QFileDialog:file=" + QStringLiteral("/proc/kestrane-names.txt") + ">", "QMessageBox>Ok"});
    m_page->placeholders()->on_extractPlaceholdersButton_clicked();
    QTRY_VERIFY(m_answers.unused().isEmpty());
    QVERIFY(opened.isEmpty());
}

KESTRANE_PAGE_TEST_MAIN(TestPageCloudTask)
#include "tst_pagecloudtask.moc"
