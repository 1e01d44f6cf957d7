// Machine translation, Chinese conversion and the split timed by the
// service, against the service's stand-in on loopback. Answers that must be
// late are held by the stand-in and released when the test says.
#include "FakeService.h"
#include "../ModalAnswerer.h"
#include "../PageTestSupport.h"

#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/LanguageTools/ChineseConversionDialog.h"
#include "SubtitleEditPage/LanguageTools/TranslateBatchDialog.h"
#include "SubtitleEditPage/LanguageTools/PageServiceTexts.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

namespace {

const QString kTranslate = QStringLiteral("/pc/translate");
const QString kConvert = QStringLiteral("/pc/formatChinese");
const QString kSplit = QStringLiteral("/pc/splitSub");

// Reads one field from a request whose body is form-encoded, as the translate and split requests
// are; the conversion request carries JSON and is parsed in conversionModes instead. FullyDecoded
// turns percent escapes back into characters, so a newline or Chinese text compares directly. A
// field that is absent gives an empty string.
QString formField(const FakeRequest &request, const QString &name)
{
    return QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

// Each test fills the fixture's table, presses a page button or calls splitRow, and then checks
// table, undo stack, message boxes and requests. init() and cleanup() run around each test and
// each data row, so the page objects are new every time, while m_service lives as long as the
// class. Nothing here empties its request log, so tests compare counts with a value taken
// beforehand.
class TestPageServiceTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void singleLine_data();
    void singleLine();
    void missingTargetLanguageCancelled();
    void lateAnswers_data();
    void lateAnswers();
    void singleLineRefusalStaysPlain();
    void batchSkipsRealTranslations();
    void batchStopAskedNoThenYes();
    void batchStopsOnRefusal();
    void batchCompletesAfterLateAnswersAndNamesFailures();
    void batchNamesWaitingLinesAndDropsStaleAnswers();

    void conversionModes();
    void conversionSkipsLinesWithoutChinese();
    void conversionReplies_data();
    void conversionReplies();
    void conversionLateAfterClose();

    void splitTimes_data();
    void splitTimes();
    void splitLateAfterRowMoved();
    void splitLocalChosen();

private:
    // What the page reports about itself. The defaults let requests through; a test changes a
    // member to close the page, even in the middle of a run, because the context's callback reads
    // the members at each call.
    struct State
    {
        bool login = true;
        bool editable = true;
    };
    int requestsTo(const QString &path) const;
    FakeRequest lastRequestTo(const QString &path) const;
    void runBatch();
    void convert(const QList<int> &rows);
    void setTranslateReply(int code);

    // Declared first, so it is destroyed last and outlives the objects that talk to it.
    FakeService m_service;
    // Owns the table view and the undo stack that m_texts reaches through raw pointers, so it must
    // outlive m_texts.
    std::unique_ptr<PageFixture> m_fixture;
    // Stands in for the page widget. The tests find the batch dialog among its children.
    std::unique_ptr<QWidget> m_page;
    std::unique_ptr<PageServiceTexts> m_texts;
    State m_state;
};

void TestPageServiceTexts::initTestCase()
{
    // The base URL is read after listening has begun, and every later request depends on it, so a
    // failure here has to end the run.
    QVERIFY(m_service.listen());
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
    GlobalSettings::instance()->setLoginState();
}

void TestPageServiceTexts::init()
{
    // The language pair is global and survives a test: missingTargetLanguageCancelled leaves the
    // target unset, and this puts it back. English as the source is what makes singleLine see "en"
    // in the "from" field.
    SubCtx::SubtitleTranslation &pair = GlobalSettings::instance()->translation;
    pair.originalLanguage = Common::English;
    pair.translationLanguage = Common::Chinese;
    // The default answer is the text received, put in angle brackets: "Hello" comes back as
    // "<Hello>". One comparison then shows both what was sent and that the answer reached the
    // line. Setting the route again here also undoes the replies that single tests install.
    m_service.addRoute("POST", kTranslate, [](const FakeRequest &request) {
        return FakeService::serviceReply(200, QStringLiteral("success"),
                                         QJsonObject{{QStringLiteral("txt"), QString(QLatin1Char('<') + formField(request, QStringLiteral("txt")) + QLatin1Char('>'))}});
    });
    // A fault set by one test would otherwise still apply in the next; lateAnswers, for one,
    // leaves the translate path on Held.
    m_service.setFault(kTranslate, FakeFault::None);
    m_service.setFault(kConvert, FakeFault::None);
    m_service.setFault(kSplit, FakeFault::None);
    m_state = State();
    m_fixture = std::make_unique<PageFixture>();
    m_page = std::make_unique<QWidget>();
    // The context carries plain pointers to objects owned by this class, so they have to exist
    // before PageServiceTexts is made and go after it.
    PageServiceTexts::Context context;
    context.table = &m_fixture->view;
    context.undoStack = &m_fixture->stack;
    context.page = m_page.get();
    // Built anew at each call, which lets a test lock the table between a request and its answer.
    context.state = [this] {
        PageState state;
        state.hasLogin = m_state.login;
        state.isEditable = m_state.editable;
        return state;
    };
    // singleLine looks for this number in the "taskId" field of the request.
    context.taskId = [] { return 77; };
    m_texts = std::make_unique<PageServiceTexts>(context);
    // m_texts is new for each test, so the longer time that
    // batchNamesWaitingLinesAndDropsStaleAnswers sets ends with that test.
    m_texts->setBatchLingerMs(200);
}

void TestPageServiceTexts::cleanup()
{
    // Answers still held, for example after a failed check, are let go and given 50 ms to arrive
    // while the page, table and stack still exist. Resetting first would leave them to arrive
    // during or after the teardown.
    m_service.releaseHeld(kTranslate);
    m_service.releaseHeld(kConvert);
    m_service.releaseHeld(kSplit);
    QTest::qWait(50);
    // m_texts goes first because its context points into the other two.
    m_texts.reset();
    m_page.reset();
    m_fixture.reset();
}

// Searches from the end, so the newest request to the path wins. With no match it returns a
// default-made request, whose fields then read as empty; callers should first make sure that a
// request was sent.
FakeRequest TestPageServiceTexts::lastRequestTo(const QString &path) const
{
    const QList<FakeRequest> requests = m_service.requests();
    for (int i = requests.size() - 1; i >= 0; --i)
        if (requests.at(i).path == path)
            return requests.at(i);
    return FakeRequest();
}

// Counts over the whole log, earlier tests included. Take the value before the action and compare
// the difference.
int TestPageServiceTexts::requestsTo(const QString &path) const
{
    int count = 0;
    for (const FakeRequest &request : m_service.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

// Replaces the translate route with a refusal that has a message but no data. It stays until
// init() sets the default answer again.
void TestPageServiceTexts::setTranslateReply(int code)
{
    m_service.addRoute("POST", kTranslate, [code](const FakeRequest &) {
        return FakeService::serviceReply(code, QStringLiteral("refused by the service"));
    });
}

// ---------------------------------------------------------------- single line

void TestPageServiceTexts::singleLine_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("original");
    QTest::addColumn<int>("serviceCode");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QStringList>("boxes");

    const QString fresh = QStringLiteral("was");
    // The override block is removed before sending: "Hello {\i1}there" goes out as "Hello there"
    // and returns in brackets.
    QTest::newRow("translated") << true << true << 1 << "Hello {\\i1}there" << 200 << "<Hello there>" << QStringList();
    QTest::newRow("not logged in") << false << true << 1 << "Hello" << 200 << fresh << QStringList{"Please login!"};
    QTest::newRow("not editable") << true << false << 1 << "Hello" << 200 << fresh
                                  << QStringList{"The current content is not editable!"};
    // Without a current row the button does nothing at all: no request and no box.
    QTest::newRow("no current row") << true << true << -1 << "Hello" << 200 << fresh << QStringList();
    QTest::newRow("empty original") << true << true << 1 << "" << 200 << fresh
                                    << QStringList{"The original text is empty!"};
    // Once the blocks are removed nothing is left, so the line is treated like an empty one and no
    // request goes out.
    QTest::newRow("override blocks only") << true << true << 1 << "{\\b1}{\\i1}" << 200 << fresh
                                          << QStringList{"The original text is empty!"};
    QTest::newRow("403 shows the service's message") << true << true << 1 << "Hello" << 403 << fresh
                                                     << QStringList{"refused by the service"};
    QTest::newRow("405 shows the service's message") << true << true << 1 << "Hello" << 405 << fresh
                                                     << QStringList{"refused by the service"};
    // Unlike 403 and 405, a 500 brings up no box, though the request is sent and the line keeps
    // its translation.
    QTest::newRow("other codes stay silent") << true << true << 1 << "Hello" << 500 << fresh << QStringList();
}

void TestPageServiceTexts::singleLine()
{
    QFETCH(bool, login);
    QFETCH(bool, editable);
    QFETCH(int, current);
    QFETCH(QString, original);
    QFETCH(int, serviceCode);
    QFETCH(QString, translation);
    QFETCH(QStringList, boxes);

    m_state.login = login;
    m_state.editable = editable;
    // A 200 row keeps the bracket answer from init().
    if (serviceCode != 200)
        setTranslateReply(serviceCode);
    // The line under test sits at row 1, so a write to row 0 by mistake would show in the check of
    // "one".
    m_fixture->loadLines({testLine(0, 1000, QStringLiteral("first"), QStringLiteral("one")),
                          testLine(1000, 2000, original, QStringLiteral("was"))});
    m_fixture->setCurrent(current);
    // Has to exist before the click, so that a box opened by it gets answered.
    ModalAnswerer answerer;
    const int before = requestsTo(kTranslate);
    // Works out whether a request should go out. With no box expected, it does if there is a
    // current row: the 500 row sends, the row with current -1 does not. With a box expected, only
    // a service refusal means a request was made: the 403 row sends, "not logged in" has code 200
    // and does not.
    const bool sends = boxes.isEmpty() ? current >= 0 : serviceCode != 200;
    checkUndo(*m_fixture, [&] {
        m_texts->on_machineTransButton_clicked();
        if (sends)
            QTRY_COMPARE(requestsTo(kTranslate), before + 1);
        // Gives the answer time to be handled, and a box that should not appear time to show up,
        // before the texts are compared.
        QTest::qWait(100);
        // The closing argument of checkUndo is true only for the "translated" row, the one that
        // changes the line.
        QTRY_COMPARE(answerer.texts(), boxes);
    }, translation != QLatin1String("was"));
    QCOMPARE(m_fixture->line(1).text.translation, translation);
    QCOMPARE(m_fixture->line(0).text.translation, QStringLiteral("one"));
    // Guarded because lastRequestTo would otherwise hand back a request left in the log by an
    // earlier row or test.
    if (sends) {
        const FakeRequest request = lastRequestTo(kTranslate);
        QCOMPARE(formField(request, QStringLiteral("from")), QStringLiteral("en"));
        QCOMPARE(formField(request, QStringLiteral("taskId")), QStringLiteral("77"));
    }
}

// With no target language the click first shows a message and then the language dialog. When that
// is left without a choice, the translation is given up: nothing is sent and no undo step appears.
void TestPageServiceTexts::missingTargetLanguageCancelled()
{
    GlobalSettings::instance()->translation.translationLanguage = Common::NoLanguage;
    m_fixture->loadLines({testLine(0, 1000, QStringLiteral("Hello"))});
    m_fixture->setCurrent(0);
    ModalAnswerer answerer;
    const int before = requestsTo(kTranslate);
    m_texts->on_machineTransButton_clicked();
    // Checked without waiting: both windows have been opened and answered by the time the click
    // handler returns. The list also fixes their order.
    QCOMPARE(answerer.answered(), (QStringList{"QMessageBox", "TranslationPropertyDialog"}));
    QCOMPARE(answerer.texts(), QStringList{"The target language is unspecified, please specify!"});
    // A request sent late would arrive within this time and raise the count.
    QTest::qWait(100);
    QCOMPARE(requestsTo(kTranslate), before);
    QCOMPARE(m_fixture->stack.count(), 0);
}

void TestPageServiceTexts::singleLineRefusalStaysPlain()
{
    // The service's message is foreign text. It has to reach the box letter for letter and be
    // shown as plain text, tags included.
    const QString desc = QStringLiteral("<a href='kestranetest://x'>x</a>");
    m_service.addRoute("POST", kTranslate, [desc](const FakeRequest &) { return FakeService::serviceReply(403, desc); });
    m_fixture->loadLines({testLine(0, 1000, QStringLiteral("Hello"), QStringLiteral("was"))});
    m_fixture->setCurrent(0);
    ModalAnswerer answerer;
    m_texts->on_machineTransButton_clicked();
    QTRY_COMPARE(answerer.texts(), QStringList{desc});
    QCOMPARE(answerer.plainTexts(), QList<bool>{true}); // no markup drawn, no link to click
    QCOMPARE(m_fixture->line(0).text.translation, QStringLiteral("was"));
}

void TestPageServiceTexts::lateAnswers_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QStringList>("originals");

    // Row 1 ("Hello", "was") is asked about; the answer is "<Hello>".
    QTest::newRow("nothing changed") << "" << QStringList{"zero", "<Hello>", "two"}
                                     << QStringList{"a", "Hello", "c"};
    // A translation the user typed while the request was under way is kept; the answer is dropped.
    QTest::newRow("translation typed meanwhile") << "type" << QStringList{"zero", "typed", "two"}
                                                 << QStringList{"a", "Hello", "c"};
    // The answer translates "Hello", which the line no longer says.
    QTest::newRow("original edited meanwhile") << "original" << QStringList{"zero", "was", "two"}
                                               << QStringList{"a", "Hello!", "c"};
    // The answer follows its line, not its row number: "Hello" was at row 1 when asked about and
    // is at row 0 when the answer comes.
    QTest::newRow("line above removed") << "remove above" << QStringList{"<Hello>", "two"}
                                        << QStringList{"Hello", "c"};
    // With its line gone the answer has no target, and the line that moved up into row 1 must not
    // receive it.
    QTest::newRow("line itself removed") << "remove line" << QStringList{"zero", "two"} << QStringList{"a", "c"};
    QTest::newRow("lines sorted backwards") << "sort" << QStringList{"two", "<Hello>", "zero"}
                                            << QStringList{"c", "Hello", "a"};
}

void TestPageServiceTexts::lateAnswers()
{
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, translations);
    QFETCH(QStringList, originals);

    m_fixture->loadLines({testLine(0, 1000, QStringLiteral("a"), QStringLiteral("zero")),
                          testLine(1000, 2000, QStringLiteral("Hello"), QStringLiteral("was")),
                          testLine(2000, 3000, QStringLiteral("c"), QStringLiteral("two"))});
    m_fixture->setCurrent(1);
    // Must be set before the click, or the answer could arrive before the test has changed
    // anything.
    m_service.setFault(kTranslate, FakeFault::Held);
    m_texts->on_machineTransButton_clicked();
    QTRY_COMPARE(m_service.heldCount(kTranslate), 1);

    SubtitleModelBase *model = m_fixture->model();
    // A copy of the line. Changing it has no effect on the table until updateDialogData writes it
    // back.
    SubCtx::SubtitleDialog line = model->dialogData(1);
    if (meanwhile == QLatin1String("type")) {
        line.text.translation = QStringLiteral("typed");
        model->updateDialogData(1, line);
    } else if (meanwhile == QLatin1String("original")) {
        line.text.original = QStringLiteral("Hello!");
        model->updateDialogData(1, line);
    } else if (meanwhile == QLatin1String("remove above")) {
        model->removeDialogs(0, 1);
    } else if (meanwhile == QLatin1String("remove line")) {
        model->removeDialogs(1, 1);
    } else if (meanwhile == QLatin1String("sort")) {
        // Rows are named by their ids, which stay with a line when it moves; here the three lines
        // end up in reverse order.
        model->restoreRowOrder({model->rowId(2), model->rowId(1), model->rowId(0)});
    }
    m_service.releaseHeld(kTranslate);
    // A fixed wait, because several rows expect no change and so offer nothing to wait for.
    QTest::qWait(200);
    QStringList gotTranslations;
    QStringList gotOriginals;
    // Collects the whole table, so an answer written to the wrong row, or a wrong number of rows,
    // fails the comparison too.
    for (int row = 0; row < model->rowCount(); ++row) {
        gotTranslations << m_fixture->line(row).text.translation;
        gotOriginals << m_fixture->line(row).text.original;
    }
    QCOMPARE(gotTranslations, translations);
    QCOMPARE(gotOriginals, originals);
}

// ---------------------------------------------------------------- batch

void TestPageServiceTexts::runBatch()
{
    // Comes back only when the batch dialog has closed, so results can be checked right after it.
    // Whatever must happen during the run is queued beforehand with a zero timer, which fires
    // inside the dialog's event loop.
    m_texts->on_machineTransBatchButton_clicked();
}

// Checks which lines a batch sends: those with no translation or only a placeholder. A line whose
// original holds nothing but override blocks is not sent even though its translation is empty.
void TestPageServiceTexts::batchSkipsRealTranslations()
{
    struct Case
    {
        const char *original;
        const char *translation;
        bool translated;
    };
    // The placeholder words stand for a missing translation; a word that
    // only starts like one is a real translation.
    const Case cases[] = {
        {"empty", "", true},
        {"subtitle word", "字幕", true},
        {"timeline digits", "时间轴12", true},
        {"timeline letter", "时间轴a", false},
        {"blank axis", "空白轴3", true},
        {"digits blank timeline", "3空白时间轴", true},
        {"real", "真正的译文", false},
        {"{\\b1}{\\i1}", "", false},
    };
    QList<SubCtx::SubtitleDialog> lines;
    int start = 0;
    for (const Case &c : cases) {
        lines << testLine(start, start + 900, QString::fromUtf8(c.original), QString::fromUtf8(c.translation));
        start += 1000;
    }
    m_fixture->loadLines(lines);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    // The answerer would otherwise deal with the batch dialog like any other modal window and cut
    // the run short; only the message boxes are for it.
    answerer.leaveAlone("TranslateBatchDialog");
    const int before = requestsTo(kTranslate);
    runBatch();
    // Five of the eight cases are marked as translated, so five requests and five undo steps are
    // expected.
    int expected = 0;
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const Case &c = cases[row];
        const QString want = c.translated ? QLatin1Char('<') + QString::fromUtf8(c.original) + QLatin1Char('>')
                                          : QString::fromUtf8(c.translation);
        QCOMPARE(m_fixture->line(row).text.translation, want);
        expected += c.translated ? 1 : 0;
    }
    QCOMPARE(requestsTo(kTranslate) - before, expected);
    QCOMPARE(answerer.texts(), QStringList{"Translate completed!"});
    // One undo step per line.
    QCOMPARE(m_fixture->stack.count(), expected);
    // The last line translated is row 5, so one undo gives it back its placeholder while row 4
    // keeps its new translation.
    m_fixture->stack.undo();
    QCOMPARE(m_fixture->line(5).text.translation, QStringLiteral("3空白时间轴"));
    QCOMPARE(m_fixture->line(4).text.translation, QStringLiteral("<blank axis>"));
}

// Holds every answer, so the run can be stopped while requests are still open. Refusing the
// question must let the run continue, accepting it must end the run.
void TestPageServiceTexts::batchStopAskedNoThenYes()
{
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 6; ++i)
        lines << testLine(i * 1000, i * 1000 + 900, QStringLiteral("line %1").arg(i));
    m_fixture->loadLines(lines);
    m_service.setFault(kTranslate, FakeFault::Held);
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    answerer.leaveAlone("TranslateBatchDialog");
    // Queued before runBatch(), since that call does not return until the dialog has closed.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = m_page->findChild<TranslateBatchDialog *>();
        QVERIFY(dialog);
        auto *stop = dialog->findChild<QPushButton *>(QStringLiteral("stopTransButton"));
        QTRY_COMPARE(m_service.heldCount(kTranslate), 1);
        stop->click(); // answered No: the run goes on
        QVERIFY(dialog->isVisible());
        // A second request arrives while the first is still unanswered: the run has gone on after
        // No, and it does not wait for an answer before sending the next line.
        QTRY_COMPARE(m_service.heldCount(kTranslate), 2);
        answerer.setMode(ModalAnswerer::Accept);
        stop->click(); // Yes: the run ends
    });
    runBatch();
    QCOMPARE(answerer.texts(), (QStringList{"Stop translating?", "Stop translating?"}));
    const int sent = m_service.heldCount(kTranslate);
    // How many requests got out before the stop depends on timing. At least two were seen above;
    // six would mean that the stop had no effect.
    QVERIFY(sent >= 2 && sent < 6);
    // Answers under way still change their lines.
    m_service.releaseHeld(kTranslate);
    QTRY_COMPARE(m_fixture->line(1).text.translation, QStringLiteral("<line 1>"));
    QCOMPARE(m_fixture->line(0).text.translation, QStringLiteral("<line 0>"));
    // Time for a further request or answer to appear, had the run gone on unseen. The last line
    // must still be empty after it.
    QTest::qWait(400);
    QCOMPARE(requestsTo(kTranslate) >= sent, true);
    QCOMPARE(m_fixture->line(5).text.translation, QString());
}

// A 403 ends the whole batch, unlike the 500 in batchCompletesAfterLateAnswersAndNamesFailures,
// which costs only its own line.
void TestPageServiceTexts::batchStopsOnRefusal()
{
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 5; ++i)
        lines << testLine(i * 1000, i * 1000 + 900, QStringLiteral("line %1").arg(i));
    m_fixture->loadLines(lines);
    int calls = 0;
    m_service.addRoute("POST", kTranslate, [&calls](const FakeRequest &request) {
        if (++calls == 2)
            return FakeService::serviceReply(403, QStringLiteral("no <a href=\"file:///etc\">allowance</a> left"));
        return FakeService::serviceReply(200, QStringLiteral("success"),
                                         QJsonObject{{QStringLiteral("txt"), formField(request, QStringLiteral("txt")).toUpper()}});
    });
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("TranslateBatchDialog");
    runBatch();
    // The refusal is the only box: a run ended this way does not also report that it completed.
    QCOMPARE(answerer.texts(), QStringList{"no <a href=\"file:///etc\">allowance</a> left"});
    QCOMPARE(answerer.plainTexts(), QList<bool>{true}); // the service's link is not a live one
    // Long enough for another line to be sent if the run had not stopped; the call count must stay
    // at 2.
    QTest::qWait(500);
    QCOMPARE(calls, 2);
    QCOMPARE(m_fixture->line(0).text.translation, QStringLiteral("LINE 0"));
    for (int row = 1; row < 5; ++row)
        QCOMPARE(m_fixture->line(row).text.translation, QString());
}

void TestPageServiceTexts::batchCompletesAfterLateAnswersAndNamesFailures()
{
    // Three outcomes in one run: "good" is answered, "bad" fails with a 500, and the answer for
    // "late" is held back.
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("good")), testLine(1000, 1900, QStringLiteral("bad")),
                          testLine(2000, 2900, QStringLiteral("late"))});
    m_service.addRoute("POST", kTranslate, [](const FakeRequest &request) {
        const QString text = formField(request, QStringLiteral("txt"));
        if (text == QLatin1String("bad"))
            return FakeService::serviceReply(500, QStringLiteral("broken"));
        return FakeService::serviceReply(200, QStringLiteral("success"),
                                         QJsonObject{{QStringLiteral("txt"), text.toUpper()}});
    });
    // The position is counted over all requests the path has had, starting at 1. With 20 in the
    // log it is 23, the third request of this run, which is the one for "late".
    m_service.setFaultAt(kTranslate, requestsTo(kTranslate) + 3, FakeFault::Held);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("TranslateBatchDialog");
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(m_service.heldCount(kTranslate), 1);
        // Every line has been sent; the run waits for the last answer.
        QTest::qWait(700);
        QVERIFY(answerer.texts().isEmpty());
        m_service.releaseHeld(kTranslate);
    });
    runBatch();
    QCOMPARE(m_fixture->line(2).text.translation, QStringLiteral("LATE"));
    // Lines are numbered from 1 in the message: row 1, "bad", is named as 2. The late line is
    // missing from it because its answer came in time.
    QCOMPARE(answerer.texts(), QStringList{"Translate completed! These lines got no translation: 2"});
}

void TestPageServiceTexts::batchNamesWaitingLinesAndDropsStaleAnswers()
{
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("good")), testLine(1000, 1900, QStringLiteral("changed")),
                          testLine(2000, 2900, QStringLiteral("late"))});
    // The second and third requests are held, the ones for "changed" and "late". Only "good" is
    // answered at once.
    m_service.setFaultAt(kTranslate, requestsTo(kTranslate) + 2, FakeFault::Held);
    m_service.setFaultAt(kTranslate, requestsTo(kTranslate) + 3, FakeFault::Held);
    m_texts->setBatchLingerMs(10000);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("TranslateBatchDialog");
    QTimer::singleShot(0, this, [&] {
        auto *dialog = m_page->findChild<TranslateBatchDialog *>();
        QVERIFY(dialog);
        // Shortens the wait for open answers, so the run gives up on "late" after a short time.
        dialog->run()->setAnswerWaitMs(300);
        QTRY_COMPARE(m_service.heldCount(kTranslate), 2);
        // The original changes while its translation is under way.
        SubCtx::SubtitleDialog line = m_fixture->line(1);
        line.text.original = QStringLiteral("changed again");
        m_fixture->model()->updateDialogData(1, line);
        // Releases only the first held answer, the one for row 1, whose original has just changed.
        // The answer for row 2 stays held past the end of the run.
        m_service.releaseHeld(kTranslate, 0);
    });
    runBatch();
    QCOMPARE(m_fixture->line(0).text.translation, QStringLiteral("<good>"));
    QCOMPARE(m_fixture->line(1).text.translation, QString());
    QCOMPARE(answerer.texts(),
             QStringList{"Translate completed!\nNo answer came in time for these lines: 3"});
    // The last answer comes once the table is locked (a submitted part).
    m_state.editable = false;
    // Set up before the release, so the signal cannot be missed. The test waits for the reply
    // itself because no change in the table is expected that it could wait for.
    QSignalSpy replied(&m_service, &FakeService::replied);
    m_service.releaseHeld(kTranslate);
    QTRY_VERIFY(replied.contains(QVariantList{kTranslate}));
    QTest::qWait(100);
    QCOMPARE(m_fixture->line(2).text.translation, QString());
    // The one step belongs to "good". Changes the test makes directly in the model add none.
    QCOMPARE(m_fixture->stack.count(), 1);
}

// ---------------------------------------------------------------- Chinese

void TestPageServiceTexts::convert(const QList<int> &rows)
{
    m_fixture->select(rows);
    QTimer::singleShot(0, this, [this] {
        m_texts->chineseConversionDialog()->findChild<QPushButton *>(QStringLiteral("convertButton"))->click();
    });
    m_texts->on_chineseConversionButton_clicked();
}

// Follows the mode list from the service into the combo box and from there into the request.
void TestPageServiceTexts::conversionModes()
{
    m_service.setRouteReply(QStringLiteral("/pc/queryChineseList"), 200,
                            QJsonObject{{QStringLiteral("2"), QStringLiteral("繁体")},
                                        {QStringLiteral("1"), QStringLiteral("简体")}});
    // A dialog of its own, apart from the one the page uses: it loads its list without being
    // shown.
    ChineseConversionDialog dialog;
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("modeCombo"));
    QTRY_COMPARE(combo->count(), 2);
    // A second login asks again and does not repeat the list.
    emit GlobalSettings::instance()->loginStateChanged(true);
    QTest::qWait(300);
    // Would be 4 if the second list were added to the first. The modes stand in the order of their
    // keys, 1 before 2, and each item carries its key as data.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("简体"));
    QCOMPARE(combo->itemData(1).toString(), QStringLiteral("2"));

    // The mode chosen goes with each request.
    m_service.setRouteReply(kConvert, 200, QJsonArray{QStringLiteral("繁"), QStringLiteral("體")});
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("体"), QStringLiteral("繁"))});
    // The page's dialog has its own combo box and loads its own list, so it has to be waited for
    // separately.
    auto *pageCombo = m_texts->chineseConversionDialog()->findChild<QComboBox *>(QStringLiteral("modeCombo"));
    QTRY_COMPARE(pageCombo->count(), 2);
    // Index 1 carries the key "2", which must appear as the number 2 in "chineseType".
    pageCombo->setCurrentIndex(1);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("ChineseConversionDialog");
    const int before = requestsTo(kConvert);
    convert({0});
    QCOMPARE(answerer.texts(), QStringList{"Convert completed!"});
    const FakeRequest request = lastRequestTo(kConvert);
    QCOMPARE(requestsTo(kConvert), before + 1);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value(QStringLiteral("chineseType")).toInt(), 2);
    // The translation goes first and the original second, and the answer uses the same order: its
    // second entry "體" replaces the original "体".
    QCOMPARE(body.value(QStringLiteral("contents")).toArray(), (QJsonArray{QStringLiteral("繁"), QStringLiteral("体")}));
    QCOMPARE(m_fixture->line(0).text.original, QStringLiteral("體"));
}

// Of three selected lines only the middle one holds Chinese, so there is one request and one undo
// step. Digits and Latin text do not count.
void TestPageServiceTexts::conversionSkipsLinesWithoutChinese()
{
    m_service.setRouteReply(kConvert, 200, QJsonArray{QStringLiteral("譯"), QStringLiteral("原")});
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("plain"), QStringLiteral("text")),
                          testLine(1000, 1900, QStringLiteral("原"), QStringLiteral("")),
                          testLine(2000, 2900, QStringLiteral("more"), QStringLiteral("42"))});
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("ChineseConversionDialog");
    const int before = requestsTo(kConvert);
    convert({0, 1, 2});
    QCOMPARE(requestsTo(kConvert) - before, 1);
    QCOMPARE(m_fixture->line(0).text.translation, QStringLiteral("text"));
    // The line had no translation before; the first entry of the answer is still written there.
    QCOMPARE(m_fixture->line(1).text.translation, QStringLiteral("譯"));
    QCOMPARE(m_fixture->line(2).text.original, QStringLiteral("more"));
    QCOMPARE(m_fixture->stack.count(), 1);

    // Nothing selected: the user is told, nothing is sent.
    m_fixture->select({});
    m_texts->on_chineseConversionButton_clicked();
    // The answerer keeps all texts it has seen, and the first conversion has already added its
    // own, so only the last one is compared.
    QCOMPARE(answerer.texts().constLast(), QStringLiteral("Please select rows needed converted!"));
}

void TestPageServiceTexts::conversionReplies_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("completed");

    const QString done = QStringLiteral("Convert completed!");
    // Line numbers in the message start at 1, so the only line, row 0, is named as 1.
    const QString failed = QStringLiteral("Convert completed! These lines were not converted: 1");
    QTest::newRow("both") << QJsonValue(QJsonArray{"譯文", "原文"}) << "譯文" << "原文" << done;
    QTest::newRow("empty array") << QJsonValue(QJsonArray()) << "译文" << "原文" << failed;
    // An answer that is too short changes what it covers and leaves the original alone. The line
    // still counts as converted.
    QTest::newRow("translation only") << QJsonValue(QJsonArray{"譯文"}) << "譯文" << "原文" << done;
    // A null entry leaves that text as it is. The added "!" makes the written original differ from
    // the one already there.
    QTest::newRow("original only") << QJsonValue(QJsonArray{QJsonValue::Null, "原文!"}) << "译文" << "原文!" << done;
    // Without data nothing is changed and the line is named as not converted, just as with an
    // empty array.
    QTest::newRow("no data") << QJsonValue(QJsonValue::Undefined) << "译文" << "原文" << failed;
}

void TestPageServiceTexts::conversionReplies()
{
    QFETCH(QJsonValue, data);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, completed);

    m_service.setRouteReply(kConvert, 200, data);
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("原文"), QStringLiteral("译文"))});
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("ChineseConversionDialog");
    convert({0});
    QCOMPARE(m_fixture->line(0).text.translation, translation);
    QCOMPARE(m_fixture->line(0).text.original, original);
    QCOMPARE(answerer.texts(), QStringList{completed});
}

// Closing the dialog with the stop button does not withdraw a request already sent. Its answer is
// still applied, to the line it was made for.
void TestPageServiceTexts::conversionLateAfterClose()
{
    m_service.setRouteReply(kConvert, 200, QJsonArray{QStringLiteral("譯"), QStringLiteral("原")});
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("原"), QStringLiteral("译")),
                          testLine(1000, 1900, QStringLiteral("other"), QStringLiteral("line"))});
    m_service.setFault(kConvert, FakeFault::Held);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("ChineseConversionDialog");
    QTimer::singleShot(0, this, [this] {
        ChineseConversionDialog *dialog = m_texts->chineseConversionDialog();
        dialog->findChild<QPushButton *>(QStringLiteral("convertButton"))->click();
        QTRY_COMPARE(m_service.heldCount(kConvert), 1);
        QTest::qWait(400); // everything sent; only the answer is missing
        dialog->findChild<QPushButton *>(QStringLiteral("stopConvertButton"))->click();
    });
    // The selection is made before the dialog opens, since the conversion takes its rows from it.
    m_fixture->select({0});
    m_texts->on_chineseConversionButton_clicked();
    QVERIFY(!m_texts->chineseConversionDialog()->isVisible());
    // A row moved in front of the line meanwhile.
    m_fixture->model()->insertDialogData(0, testLine(0, 500, QStringLiteral("new")));
    m_service.releaseHeld(kConvert);
    QTRY_COMPARE(m_fixture->line(1).text.translation, QStringLiteral("譯"));
    QCOMPARE(m_fixture->line(1).text.original, QStringLiteral("原"));
    QCOMPARE(m_fixture->line(0).text.original, QStringLiteral("new"));
    QCOMPARE(m_fixture->line(2).text.original, QStringLiteral("other"));
    // With the dialog closed, the late answer changes the line without a completion box.
    QVERIFY(answerer.texts().isEmpty());
}

// ---------------------------------------------------------------- AI split

void TestPageServiceTexts::splitTimes_data()
{
    QTest::addColumn<int>("aiStatus");
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<bool>("serviceTimes");

    // One time span as the service sends it. It takes QJsonValue so that rows can also hold text
    // or fractions.
    const auto entry = [](QJsonValue start, QJsonValue end) {
        return QJsonObject{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}};
    };
    // Fits the line of 1000 to 3000 exactly: a start or end equal to the line's own limits is
    // accepted.
    QTest::newRow("equal counts") << 2 << QJsonValue(QJsonArray{entry(1000, 1400), entry(1500, 3000)}) << true;
    QTest::newRow("AI not ready: no request") << 1 << QJsonValue(QJsonArray{entry(1000, 1400), entry(1500, 3000)})
                                              << false;
    // One span for two pieces cannot be assigned, so both pieces keep their local times.
    QTest::newRow("different counts") << 2 << QJsonValue(QJsonArray{entry(1000, 3000)}) << false;
    QTest::newRow("start after end") << 2 << QJsonValue(QJsonArray{entry(1400, 1000), entry(1500, 3000)}) << false;
    // 900 lies before the line's start at 1000. One bad span rejects the whole answer, the valid
    // second one included.
    QTest::newRow("outside the line") << 2 << QJsonValue(QJsonArray{entry(900, 1400), entry(1500, 3000)}) << false;
    QTest::newRow("past the line's end") << 2 << QJsonValue(QJsonArray{entry(1000, 1400), entry(1500, 3100)}) << false;
    // Each span is valid alone, but the second starts at 1500, before the first ends at 2000.
    QTest::newRow("out of order") << 2 << QJsonValue(QJsonArray{entry(1000, 2000), entry(1500, 3000)}) << false;
    QTest::newRow("not numbers") << 2 << QJsonValue(QJsonArray{entry("a", 1400), entry(1500, 3000)}) << false;
    QTest::newRow("fractions") << 2 << QJsonValue(QJsonArray{entry(1000.5, 1400), entry(1500, 3000)}) << false;
    QTest::newRow("no data") << 2 << QJsonValue(QJsonValue::Undefined) << false;
}

// Splits row 1 and checks which times win. Service times give ends and starts of 1400 and 1500;
// without them the pieces keep their own 1999 and 2000.
void TestPageServiceTexts::splitTimes()
{
    QFETCH(int, aiStatus);
    QFETCH(QJsonValue, data);
    QFETCH(bool, serviceTimes);

    m_service.setRouteReply(kSplit, 200, data);
    m_texts->setAiStatus(aiStatus);
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("before")),
                          testLine(1000, 3000, QStringLiteral("one two"), QStringLiteral("一二"))});
    // The split as worked out locally: texts and times are complete, and the service can replace
    // only the times.
    QList<SubCtx::SubtitleDialog> pieces = {testLine(1000, 1999, QStringLiteral("one"), QStringLiteral("一")),
                                            testLine(2000, 3000, QStringLiteral("two"), QStringLiteral("二"))};
    const int before = requestsTo(kSplit);
    checkUndo(*m_fixture, [&] {
        m_texts->splitRow(1, pieces);
        // Waited for, because with AI status 2 the rows change only after the answer has come in,
        // when splitRow has long returned.
        QTRY_COMPARE(m_fixture->model()->rowCount(), 3);
    });
    // Only status 2 asks the service; with status 1 the valid spans in the route must have no
    // effect.
    QCOMPARE(requestsTo(kSplit) - before, aiStatus == 2 ? 1 : 0);
    QCOMPARE(m_fixture->model()->rowCount(), 3);
    QCOMPARE(m_fixture->line(1).start, serviceTimes ? 1000 : 1000);
    QCOMPARE(m_fixture->line(1).end, serviceTimes ? 1400 : 1999);
    QCOMPARE(m_fixture->line(2).start, serviceTimes ? 1500 : 2000);
    QCOMPARE(m_fixture->line(2).text.original, QStringLiteral("two"));
    if (aiStatus == 2)
        QCOMPARE(formField(lastRequestTo(kSplit), QStringLiteral("orig")), QStringLiteral("one\ntwo"));
}

// splitRow returns at once and leaves a box open until the answer comes. The line may move
// meanwhile, and the split must still find it.
void TestPageServiceTexts::splitLateAfterRowMoved()
{
    const auto entry = [](int start, int end) {
        return QJsonObject{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}};
    };
    m_service.setRouteReply(kSplit, 200, QJsonArray{entry(1000, 1400), entry(1500, 3000)});
    m_service.setFault(kSplit, FakeFault::Held);
    m_texts->setAiStatus(2);
    m_fixture->loadLines({testLine(0, 900, QStringLiteral("before")),
                          testLine(1000, 3000, QStringLiteral("one two"))});
    // No loop of its own runs inside the split: a call queued before it
    // runs only after it has returned.
    bool returned = false;
    bool ranInside = false;
    QTimer::singleShot(0, this, [&] {
        ranInside = !returned;
        if (ranInside) { // lets a split that waits in a loop of its own end
            QTRY_COMPARE(m_service.heldCount(kSplit), 1);
            m_service.releaseHeld(kSplit);
        }
    });
    m_texts->splitRow(1, {testLine(1000, 1999, QStringLiteral("one")), testLine(2000, 3000, QStringLiteral("two"))});
    returned = true;
    QVERIFY(!ranInside);
    QTRY_COMPARE(m_service.heldCount(kSplit), 1);
    // The pointer clears itself when the box is deleted, which is how the test later sees that it
    // has gone.
    QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Waiting for splitting, you can select local split."));
    // Nothing is changed while the answer is awaited, so there is no step to undo yet.
    QCOMPARE(m_fixture->stack.count(), 0);
    m_fixture->model()->removeDialogs(0, 1); // the line moves up while the box waits
    m_service.releaseHeld(kSplit);
    // Applying the split adds one step; the removal made directly in the model added none.
    QTRY_COMPARE(m_fixture->stack.count(), 1);
    // The box goes away by itself when the answer arrives; no one has pressed a button here.
    QTRY_VERIFY(!box);
    // One line was left after the removal and has become two, with the service's times.
    QCOMPARE(m_fixture->model()->rowCount(), 2);
    QCOMPARE(m_fixture->line(0).text.original, QStringLiteral("one"));
    QCOMPARE(m_fixture->line(0).end, 1400);
    QCOMPARE(m_fixture->line(1).start, 1500);
    QCOMPARE(m_fixture->stack.count(), 1);
}

// Accepting the waiting box takes the local split at once, while the request is still open.
// Whichever comes first decides, and the split happens only once.
void TestPageServiceTexts::splitLocalChosen()
{
    m_service.setRouteReply(kSplit, 200, QJsonArray{QJsonObject{{"start", 1000}, {"end", 1400}},
                                                    QJsonObject{{"start", 1500}, {"end", 3000}}});
    m_service.setFault(kSplit, FakeFault::Held);
    m_texts->setAiStatus(2);
    m_fixture->loadLines({testLine(1000, 3000, QStringLiteral("one two"))});
    ModalAnswerer answerer(ModalAnswerer::Accept);
    m_texts->splitRow(0, {testLine(1000, 1999, QStringLiteral("one")), testLine(2000, 3000, QStringLiteral("two"))});
    QTRY_COMPARE(answerer.texts(), QStringList{"Waiting for splitting, you can select local split."});
    QTRY_COMPARE(m_fixture->stack.count(), 1);
    // The local end; 1400 would mean that the service's times were used.
    QCOMPARE(m_fixture->line(0).end, 1999);
    // The service's answer that follows is ignored.
    m_service.releaseHeld(kSplit);
    // A fixed wait, as the late answer should cause no change. A second split would show as
    // another row or undo step.
    QTest::qWait(200);
    QCOMPARE(m_fixture->stack.count(), 1);
    QCOMPARE(m_fixture->model()->rowCount(), 2);
    QCOMPARE(m_fixture->line(0).end, 1999);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPageServiceTexts)
#include "tst_pageservicetexts.moc"
