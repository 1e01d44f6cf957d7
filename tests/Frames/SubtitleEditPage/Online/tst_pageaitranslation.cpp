// The "AI translate" command against the service's stand-in: the allowance
// check and its answers, the task creation, the upload record handed on,
// and the AI status that ends the wait.
#include "../PageTestMain.h"
#include "FakeService.h"
#include "../ScriptedModalAnswers.h"
#include "TestSupport.h"

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "SubtitleEditPage/Online/PageAiTranslation.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

const QString kCheck = QStringLiteral("/pc/queryMemberAiResult");
const QString kCreate = QStringLiteral("/pc/synctask/createAiTask");

} // namespace

// One service and one set of global settings serve the whole run, while each data row gets a new
// page. Replies set on a route stay until replaced, so a case sets the routes its outcome depends
// on. The request log keeps growing, so cases compare counts taken before and after a command, not
// absolute numbers.
class TestPageAiTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void command_data();
    void command();
    void serviceTextsStayPlain_data();
    void serviceTextsStayPlain();
    void refusedBeforeAnyRequest_data();
    void refusedBeforeAnyRequest();
    void status_data();
    void status();
    void finishedTaskOpensWithItsRecordedVideo();
    void serviceAnswersAreAwaitedWithThePageLive_data();
    void serviceAnswersAreAwaitedWithThePageLive();

private:
    int requestsTo(const QString &path) const;

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_video;
    std::unique_ptr<SubtitleEditPage> m_page;
};

void TestPageAiTranslation::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariants; the upload record must be a known metatype
    // for command() to read it back.
    qRegisterMetaType<LocalStorage::UploadTaskItem>();
    // The record store and the rest of the settings, as the program starts.
    GlobalSettings::instance()->init();
    // A failure here ends the run before any case, since QtTest skips the test functions when
    // initTestCase() fails. The address goes into the settings only once the service listens.
    QVERIFY(m_service.listen());
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
    GlobalSettings::instance()->setLoginState();
    // The content is 4321 bytes, the size command() expects in the allowance request. The two dots
    // in the name show that only the last suffix is dropped: the task is named "talk.part1".
    m_video = writeTestFile(m_dir.path(), QStringLiteral("talk.part1.mp4"), QByteArray(4321, 'v'));
    m_service.setRouteReply(QStringLiteral("/pc/queryLanguageCode"), 200,
                            QJsonArray{QJsonObject{{"key", "en-US"}, {"value", "American"}}});
}

void TestPageAiTranslation::init()
{
    // A case may leave another language in the shared settings, so the value is put back before
    // the page is built.
    GlobalSettings::instance()->setSetting(GlobalSettings::AITransFromLanguage, QStringLiteral("0"));
    m_page = std::make_unique<SubtitleEditPage>();
    m_page->setCurrentVideoFile(m_video);
}

void TestPageAiTranslation::cleanup()
{
    // QtTest runs this after a failed row too, so no page reaches the next row with its task wait
    // or locked table.
    m_page.reset();
}

// Counts over the whole run, including earlier rows: with 3 creations logged before a command and
// 4 after it, the command made 1.
int TestPageAiTranslation::requestsTo(const QString &path) const
{
    int count = 0;
    for (const FakeRequest &request : m_service.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

void TestPageAiTranslation::command_data()
{
    // The columns are the code of the allowance check, the data of the creation reply, the
    // scripted modal answers in order, the message box texts expected, the task id and whether the
    // record is marked as a trial.
    QTest::addColumn<int>("checkCode");
    QTest::addColumn<QJsonValue>("createData");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("taskId"); // -1: no upload record
    QTest::addColumn<bool>("trial");

    const QString dialog = QStringLiteral("PrepareAITransDialog:>createTaskButton");
    const QJsonValue id(321);
    QTest::newRow("allowed") << 200 << id << QStringList{dialog} << QStringList() << 321 << false;
    QTest::newRow("412, trial taken") << 412 << id << QStringList{dialog, "QMessageBox:>Yes"}
                                      << QStringList{"refused"} << 321 << true;
    QTest::newRow("412, trial declined") << 412 << id << QStringList{dialog, "QMessageBox:>No"}
                                         << QStringList{"refused"} << -1 << false;
    QTest::newRow("413: no message") << 413 << id << QStringList{dialog} << QStringList() << -1 << false;
    QTest::newRow("other error") << 500 << id << QStringList{dialog, "QMessageBox:>Ok"} << QStringList{"refused"}
                                 << -1 << false;
    // In this row and the next the creation request does go out and is answered with 200, but
    // missing data or an id of 0 counts as a failed creation: a message, no record, no wait.
    QTest::newRow("created without data") << 200 << QJsonValue(QJsonValue::Undefined)
                                          << QStringList{dialog, "QMessageBox:>Ok"}
                                          << QStringList{"The task is created failed!"} << -1 << false;
    QTest::newRow("created with id 0") << 200 << QJsonValue(0) << QStringList{dialog, "QMessageBox:>Ok"}
                                       << QStringList{"The task is created failed!"} << -1 << false;
}

void TestPageAiTranslation::command()
{
    QFETCH(int, checkCode);
    QFETCH(QJsonValue, createData);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, texts);
    QFETCH(int, taskId);
    QFETCH(bool, trial);

    m_service.setRouteReply(kCheck, checkCode, QJsonValue::Undefined);
    m_service.setRouteReply(kCreate, 200, createData);
    // The spy and the baseline count have to be in place before the command starts, or its record
    // and its request would be missed or miscounted.
    QSignalSpy records(m_page.get(), &SubtitleEditPage::addNewUploadTask);
    const int creations = requestsTo(kCreate);
    ScriptedModalAnswers answerer;
    answerer.start(answers);
    m_page->aiTranslation()->on_aiTransButton_clicked();
    // The service's answers come while the page goes on.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->aiTranslation()->isPreparing(), 10000);
    // A leftover answer means that a dialog the row expects never opened.
    QVERIFY2(answerer.unused().isEmpty(), qPrintable(answerer.unused().join(", ")));
    QCOMPARE(answerer.texts(), texts);
    // This tells whether the creation was requested, not whether it succeeded: for "created with
    // id 0" it is true and one request is expected, while taskId is -1 and no record may appear.
    const bool created = checkCode == 200 || (checkCode == 412 && trial);
    QCOMPARE(requestsTo(kCreate) - creations, created ? 1 : 0);
    QCOMPARE(records.count(), taskId == -1 ? 0 : 1);
    // The row's -1 is also what the page reports when it waits for no task. The table is disabled
    // exactly while a task is awaited.
    QCOMPARE(m_page->aiMonitorTaskId(), taskId);
    QCOMPARE(m_page->table()->isEnabled(), taskId == -1);
    if (taskId == -1)
        return;
    // First emission, first argument. Rows without a record have returned by now, as first() on an
    // empty list is not allowed.
    const auto record = records.first().first().value<LocalStorage::UploadTaskItem>();
    QCOMPARE(record.task_id, taskId);
    QCOMPARE(record.task_name, QStringLiteral("talk.part1"));
    QCOMPARE(record.original_file, m_video);
    QCOMPARE(record.is_trial, trial);
    QVERIFY(record.need_ai_translate);
    // The record carries the key of the accent, not its shown value "American".
    QCOMPARE(record.accent_key, QStringLiteral("en-US"));
    // The allowance was asked for this video's size.
    for (const FakeRequest &request : m_service.requests())
        if (request.path == kCheck)
            QCOMPARE(QUrlQuery(QString::fromUtf8(request.body)).queryItemValue("videoSize"), QStringLiteral("4321"));
}

void TestPageAiTranslation::serviceTextsStayPlain_data()
{
    QTest::addColumn<QString>("refusedPath");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("answers");
    const QString dialog = QStringLiteral("PrepareAITransDialog:>createTaskButton");
    QTest::newRow("the trial question") << kCheck << 412 << QStringList{dialog, "QMessageBox:>No"};
    QTest::newRow("the allowance refused") << kCheck << 500 << QStringList{dialog, "QMessageBox:>Ok"};
    // Asked while the preparation dialog opens, before it is answered.
    QTest::newRow("the accents refused") << QStringLiteral("/pc/queryLanguageCode") << 402
                                         << QStringList{"QMessageBox:>Ok", dialog};
}

void TestPageAiTranslation::serviceTextsStayPlain()
{
    QFETCH(QString, refusedPath);
    QFETCH(int, code);
    QFETCH(QStringList, answers);
    // An anchor would be drawn as a link by a box that detects rich text, so the case checks both
    // the text as sent and the plain format.
    const QString desc = QStringLiteral("<a href='kestranetest://x'>x</a>");
    // Same list as in initTestCase(), kept to restore the route that the accents row replaces with
    // a 402.
    const QJsonValue accents = QJsonArray{QJsonObject{{"key", "en-US"}, {"value", "American"}}};
    m_service.setRefusalText(desc);
    m_service.setRouteReply(refusedPath, code, QJsonValue::Undefined);
    if (refusedPath != kCheck)
        m_service.setRouteReply(kCheck, 413, QJsonValue::Undefined); // ends without a box of its own
    ScriptedModalAnswers answerer;
    answerer.start(answers);
    m_page->aiTranslation()->on_aiTransButton_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(answerer.unused().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->aiTranslation()->isPreparing(), 10000);
    // The shared replies are put back ahead of the comparisons, because a failing QCOMPARE leaves
    // the function at once.
    m_service.setRefusalText(QStringLiteral("refused"));
    m_service.setRouteReply(QStringLiteral("/pc/queryLanguageCode"), 200, accents);
    m_service.setRouteReply(kCheck, 200, QJsonValue::Undefined);
    QCOMPARE(answerer.texts(), QStringList{desc});
    QCOMPARE(answerer.plainTexts(), QList<bool>{true}); // no markup drawn, no link to click
}

void TestPageAiTranslation::refusedBeforeAnyRequest_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("text");

    QTest::newRow("not logged in") << false << true << "Please login!";
    QTest::newRow("no video") << true << false << "Please load a video file!";
}

void TestPageAiTranslation::refusedBeforeAnyRequest()
{
    QFETCH(bool, login);
    QFETCH(bool, video);
    QFETCH(QString, text);

    // The login state is global and is set again right after the command, before any check can
    // return. The cleared video needs no such care, since init() builds a new page.
    if (!login)
        GlobalSettings::instance()->setLogoutState();
    if (!video)
        m_page->setCurrentVideoFile(QString());
    const int before = requestsTo(kCheck) + requestsTo(kCreate);
    ScriptedModalAnswers answerer;
    answerer.start({QStringLiteral("QMessageBox:>Ok")});
    m_page->aiTranslation()->on_aiTransButton_clicked();
    GlobalSettings::instance()->setLoginState();
    // Compared without waiting: the refusal has to be shown and answered within the command call
    // itself.
    QCOMPARE(answerer.texts(), QStringList{text});
    // The absence of a request can't be waited for as a condition, so a late one gets 100 ms to
    // arrive before the counts are compared.
    QTest::qWait(100);
    QCOMPARE(requestsTo(kCheck) + requestsTo(kCreate), before);
}

void TestPageAiTranslation::status_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("stillWaiting");
    QTest::addColumn<bool>("opens");

    // Code 2 ends the wait and opens the task, 3 and -3 end it without opening, and 1 keeps it. A
    // status for task 999 changes nothing while 321 is awaited, even with code 2.
    QTest::newRow("finished") << 321 << 2 << false << true;
    QTest::newRow("failed") << 321 << 3 << false << false;
    QTest::newRow("failed, -3") << 321 << -3 << false << false;
    QTest::newRow("still generating") << 321 << 1 << true << false;
    QTest::newRow("another task") << 999 << 2 << true << false;
}

void TestPageAiTranslation::status()
{
    QFETCH(int, taskId);
    QFETCH(int, code);
    QFETCH(bool, stillWaiting);
    QFETCH(bool, opens);

    // Sets by hand the state a created task leaves behind, an awaited id and a locked table, so no
    // service answer is needed.
    m_page->setAiMonitorTaskId(321);
    m_page->table()->lock();
    QSignalSpy open(m_page->aiTranslation(), &PageAiTranslation::finishedTaskOpenRequested);
    m_page->aiTranslation()->onTaskAIGenerateStatusResponsed(taskId, code);
    QCOMPARE(m_page->aiMonitorTaskId(), stillWaiting ? 321 : -1);
    QCOMPARE(m_page->table()->isEnabled(), !stillWaiting);
    QCOMPARE(open.count(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(open.first(), (QVariantList{321, m_video}));
}

void TestPageAiTranslation::finishedTaskOpensWithItsRecordedVideo()
{
    LocalStorage::OnlineProject project;
    project.name = QStringLiteral("recorded");
    project.task_id = 654;
    // This path differs from the page's current video, m_video, so the last check tells which of
    // the two is used. The file itself is not created; only the path matters.
    project.video_file = m_dir.filePath(QStringLiteral("recorded.mp4"));
    QVERIFY(GlobalSettings::instance()->storage()->addOnlineProject(project) >= 0);
    m_page->setAiMonitorTaskId(654);
    QSignalSpy open(m_page->aiTranslation(), &PageAiTranslation::finishedTaskOpenRequested);
    m_page->aiTranslation()->onTaskAIGenerateStatusResponsed(654, 2);
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.first().at(1).toString(), project.video_file);
}

void TestPageAiTranslation::serviceAnswersAreAwaitedWithThePageLive_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("the allowance check") << kCheck;
    QTest::newRow("the task creation") << kCreate;
}

void TestPageAiTranslation::serviceAnswersAreAwaitedWithThePageLive()
{
    // Traces one command through three stages: held at the chosen request, repeated while held,
    // then released and completed.
    QFETCH(QString, held);
    m_service.setRouteReply(kCheck, 200, QJsonValue::Undefined);
    m_service.setRouteReply(kCreate, 200, QJsonValue(654));
    // Only this case's request is held; the stand-in numbers a path's requests over its run.
    m_service.setFaultAt(held, requestsTo(held) + 1, FakeFault::Held);
    QSignalSpy records(m_page.get(), &SubtitleEditPage::addNewUploadTask);
    // Taken before the first command, so checks + 1 stands for that command's own request; any
    // further one would come from the repeated command.
    const int checks = requestsTo(kCheck);
    ScriptedModalAnswers answerer;
    answerer.start({QStringLiteral("PrepareAITransDialog:>createTaskButton")});
    m_page->aiTranslation()->on_aiTransButton_clicked();
    // Back from the command with the service's answer still held.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.heldCount(held), 1, 10000);
    QVERIFY(answerer.unused().isEmpty());
    QVERIFY(m_page->aiTranslation()->isPreparing());
    QCOMPARE(records.count(), 0);
    // The table stays usable during the preparation; it is locked only once the created task is
    // awaited.
    QVERIFY(m_page->table()->isEnabled());
    // A second command meanwhile opens no second dialog and asks nothing.
    m_page->aiTranslation()->on_aiTransButton_clicked();
    QCOMPARE(requestsTo(kCheck), checks + 1);
    m_service.releaseHeld(held);
    QTRY_COMPARE_WITH_TIMEOUT(records.count(), 1, 10000);
    // Not waited for: the preparation must already be over when the record is seen.
    QVERIFY(!m_page->aiTranslation()->isPreparing());
    QCOMPARE(records.first().first().value<LocalStorage::UploadTaskItem>().task_id, 654);
    QCOMPARE(m_page->aiMonitorTaskId(), 654);
    QVERIFY(!m_page->table()->isEnabled());
    // Counted again at the end, to show that the second command was dropped and not put off until
    // the first had finished.
    QCOMPARE(requestsTo(kCheck), checks + 1);
}

KESTRANE_PAGE_TEST_MAIN(TestPageAiTranslation)
#include "tst_pageaitranslation.moc"
