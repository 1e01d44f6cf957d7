/*
 * Runs the typo check dialog against a local FakeService and checks what is sent, how replies are
 * shown and how a run ends. Before each test, init() starts a new service, points the global
 * request host at it and reloads the same four lines. Most tests then press the real check button,
 * while a ModalAnswerer accepts the message boxes that would otherwise block. GlobalSettings is
 * shared by all tests, so a change made there lasts until something sets it back.
 */
#include "../SubtitleEditPage/ModalAnswerer.h"
#include "../SubtitleEditPage/PageTestSupport.h"
#include "FakeService.h"
#include "TestSupport.h"

#include "Core/GlobalSettings.h"
#include "QualityCheck/CustomTextEdit.h"
#include "QualityCheck/TypoCheckDialog.h"
#include "SubtitleEditPage/LanguageTools/PageQualityChecks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Returns the markup as it was set on the label, not the rendered text, so colours and escapes can
// be compared. The row must already be filled, with a QLabel in column 1.
QString labelHtml(QTableWidget *table, int row)
{
    return qobject_cast<QLabel *>(table->cellWidget(row, 1))->text();
}

// toHtml() writes the document out again, so a tag that was shown as literal text comes back
// escaped, with &gt; in it.
QString suggestionsHtml(QTableWidget *table, int row)
{
    return qobject_cast<CustomTextEdit *>(table->cellWidget(row, 2))->toHtml();
}

QStringList sentTexts(const FakeService &service)
{
    QStringList texts;
    for (const FakeRequest &request : service.requests()) {
        if (request.path != QLatin1String("/pc/spellCheckTxt"))
            continue;
        // QUrlQuery splits at "&" before decoding, so a text with "&" comes back whole only if it
        // was sent percent-encoded. It also leaves "+" as it is, so spaces have to arrive as %20.
        const QUrlQuery form(QString::fromUtf8(request.body));
        texts << form.queryItemValue(QStringLiteral("txt"), QUrl::FullyDecoded);
    }
    return texts;
}

} // namespace

class TestTypoCheckDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void markingsAndSuggestions();
    void refusalEndsTheRunOnce();
    void serviceTextsStayPlain_data();
    void serviceTextsStayPlain();
    void failedOrSilentRequestsAreNotClean();
    void stopAndResetMidRun();
    void noSideChosen();
    void dialectsFollowTheDocument();
    void pageButtonNeedsLogin();

private:
    void runToEnd(TypoCheckDialog &dialog);

    std::unique_ptr<FakeService> m_service;
    PageFixture m_page;
};

void TestTypoCheckDialog::initTestCase()
{
    GlobalSettings::instance()->translation = SubCtx::SubtitleTranslation();
}

// Also runs before each data row. The host can be stored only after listen(), when the service has
// its address. Reloading the lines undoes removals made by an earlier test.
void TestTypoCheckDialog::init()
{
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->listen());
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service->baseUrl());
    m_page.loadLines({testLine(0, 1000, "{\\b1}I recieve teh & more", "我们"),
                      testLine(1000, 2000, "All fine here"),
                      testLine(2000, 3000, "", ""),
                      testLine(3000, 4000, "wrold", "teh")});
}

// Runs one whole check that must end with exactly one message box. The spy and the answerer have
// to exist before the click. A failed check in here marks the test as failed but returns only from
// this helper, so the caller goes on.
void TestTypoCheckDialog::runToEnd(TypoCheckDialog &dialog)
{
    QSignalSpy finished(&dialog, &TypoCheckDialog::checkFinished);
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "checkButton")->click();
    QVERIFY(dialog.isRunning());
    QVERIFY(finished.wait(20000));
    // Polled, because the box may be answered later than the finished signal arrives.
    QTRY_COMPARE(answers.answered(), QStringList{"QMessageBox"});
    QVERIFY(!dialog.isRunning());
}

void TestTypoCheckDialog::markingsAndSuggestions()
{
    TypoCheckDialog dialog(m_page.model());
    dialog.setTickInterval(10);
    runToEnd(dialog);
    QCOMPARE(dialog.lastSummary(), QStringLiteral("Spelling check completed!"));
    auto *table = requireChild<QTableWidget>(&dialog, "resultTable");
    QCOMPARE(table->rowCount(), 2);
    // The codes were taken out before sending; empty texts were not sent.
    const QStringList sent = sentTexts(*m_service);
    QVERIFY(sent.contains(QStringLiteral("I recieve teh & more")));
    for (const QString &text : sent)
        QVERIFY2(!text.contains(QLatin1Char('{')) && !text.isEmpty(), qPrintable(text));
    QCOMPARE(sent.size(), 5);

    // The two result rows may stand in either order, so the row is looked up by its line number,
    // which counts from 1.
    const int firstRow = table->item(0, 0)->text() == QLatin1String("1") ? 0 : 1;
    const QString first = labelHtml(table, firstRow);
    QVERIFY2(first.contains(QStringLiteral("I <font color='#ff4844'>recieve</font> "
                                           "<font color='#ff4844'>teh</font> &amp; more")),
             qPrintable(first));
    QVERIFY(first.startsWith(QStringLiteral("我们<br/>"))); // translation line first
    const QString suggestions = suggestionsHtml(table, firstRow);
    QVERIFY(suggestions.contains(QStringLiteral("#eeee00")));
    QVERIFY(!suggestions.contains(QStringLiteral("suggestion&gt;")));
    QCOMPARE(requireChild<QLabel>(&dialog, "resultLabel")->text(), QStringLiteral("2 errors checked"));

    // Choosing a result selects its line, found by id after the table moved.
    QSignalSpy selected(&dialog, &TypoCheckDialog::dialogRowSelected);
    m_page.model()->removeDialogs(1, 1);
    int listedLast = -1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == QLatin1String("4"))
            listedLast = row;
    QVERIFY(listedLast >= 0);
    table->setCurrentCell(listedLast, 0);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 2);
}

void TestTypoCheckDialog::refusalEndsTheRunOnce()
{
    m_service->refuseSpellingAt(1, QStringLiteral("No spelling check for this account"));
    m_service->refuseSpellingAt(2, QStringLiteral("No spelling check for this account"));
    TypoCheckDialog dialog(m_page.model());
    dialog.setTickInterval(10);
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "checkButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), QStringList{"QMessageBox"}, 20000);
    // Leaves time for the second refusal to raise a box of its own, which would make the list
    // below longer.
    QTest::qWait(300);
    QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
    QVERIFY(!dialog.isRunning());
    QCOMPARE(requireChild<QTableWidget>(&dialog, "resultTable")->rowCount(), 0);
    QCOMPARE(requireChild<QLabel>(&dialog, "checkingLabel")->text(), QString());
}

// The two codes take different paths: 403 shows the service's text alone, while 500 counts as one
// line not checked and puts the text into the closing summary.
void TestTypoCheckDialog::serviceTextsStayPlain_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown"); // %1: the service's text
    QTest::newRow("refusal") << 403 << "%1";
    QTest::newRow("summary of a line not checked") << 500
                                                   << "Spelling check completed, but 1 lines could not be checked (%1).";
}

void TestTypoCheckDialog::serviceTextsStayPlain()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    const QString desc = QStringLiteral("<a href='kestranetest://x'>x</a>");
    m_service->refuseSpellingAt(1, desc, code);
    TypoCheckDialog dialog(m_page.model());
    dialog.setTickInterval(10);
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "checkButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), QStringList{"QMessageBox"}, 20000);
    QTest::qWait(300);
    QCOMPARE(answers.texts(), QStringList{shown.arg(desc)});
    // Shown as written: no markup drawn, no link to click.
    QCOMPARE(answers.plainTexts(), QList<bool>{true});
}

void TestTypoCheckDialog::failedOrSilentRequestsAreNotClean()
{
    TypoCheckDialog dialog(m_page.model());
    dialog.setTickInterval(10);
    // Shortens the wait for replies, since the first run gets no answer to its requests.
    dialog.setReplyWaitMs(1000);

    m_service->setFault(QStringLiteral("/pc/spellCheckTxt"), FakeFault::Timeout);
    runToEnd(dialog);
    // Three lines, not four: the one with both sides empty is not counted.
    QVERIFY2(dialog.lastSummary().contains(QStringLiteral("none of the 3 lines")), qPrintable(dialog.lastSummary()));

    m_service->setFault(QStringLiteral("/pc/spellCheckTxt"), FakeFault::None);
    // A run sends 5 texts, so requests 6 to 10 belong to the second run and the eighth fails
    // within it. One failed request costs one line.
    m_service->setFaultAt(QStringLiteral("/pc/spellCheckTxt"), 8, FakeFault::ServerError);
    runToEnd(dialog);
    QVERIFY2(dialog.lastSummary().contains(QStringLiteral("1 lines could not be checked")),
             qPrintable(dialog.lastSummary()));

    // With the service gone the whole run is reported as failed, in other words than when the
    // replies merely stay out.
    m_service->stop();
    runToEnd(dialog);
    QVERIFY2(dialog.lastSummary().startsWith(QStringLiteral("The spelling check failed")),
             qPrintable(dialog.lastSummary()));
}

void TestTypoCheckDialog::stopAndResetMidRun()
{
    TypoCheckDialog dialog(m_page.model());
    dialog.setTickInterval(10);
    // On a busy machine the first run may end before Stop is pressed; its
    // summary box must not wait for a user.
    ModalAnswerer answers(ModalAnswerer::Accept);
    auto *table = requireChild<QTableWidget>(&dialog, "resultTable");
    requireChild<QPushButton>(&dialog, "checkButton")->click();
    // Replies may land two rows between polls; what counts is that none
    // comes after Stop.
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() >= 1, 20000);
    requireChild<QPushButton>(&dialog, "stopCheckButton")->click();
    const int rowsAtStop = table->rowCount();
    QVERIFY(!dialog.isRunning());
    // Gives replies still under way time to arrive; none of them may add a row.
    QTest::qWait(300);
    QCOMPARE(table->rowCount(), rowsAtStop);

    requireChild<QPushButton>(&dialog, "checkButton")->click();
    QVERIFY(dialog.isRunning());
    // Starting again clears the old rows within the click itself, before any new reply can be
    // handled.
    QCOMPARE(table->rowCount(), 0);
    dialog.reset();
    QVERIFY(!dialog.isRunning());
    QTest::qWait(300);
    QCOMPARE(table->rowCount(), 0);
}

void TestTypoCheckDialog::noSideChosen()
{
    TypoCheckDialog dialog(m_page.model());
    requireChild<QGroupBox>(&dialog, "originalGroup")->setChecked(false);
    requireChild<QGroupBox>(&dialog, "translationGroup")->setChecked(false);
    ModalAnswerer answers(ModalAnswerer::Accept);
    requireChild<QPushButton>(&dialog, "checkButton")->click();
    // Compared without polling: the box is raised and answered inside click(), and no run starts.
    QCOMPARE(answers.answered(), QStringList{"QMessageBox"});
    QVERIFY(!dialog.isRunning());
}

void TestTypoCheckDialog::dialectsFollowTheDocument()
{
    TypoCheckDialog dialog(m_page.model());
    // With -1 as the translation language, the translation side is switched off and cannot be
    // ticked.
    GlobalSettings::instance()->translation.translationLanguage = -1;
    dialog.updateDialects();
    auto *original = requireChild<QComboBox>(&dialog, "originalDialectCombo");
    QTRY_COMPARE(original->count(), 2);
    QCOMPARE(original->itemData(1).toString(), QStringLiteral("en-GB"));
    auto *translation = requireChild<QGroupBox>(&dialog, "translationGroup");
    QVERIFY(!translation->isEnabled());
    QVERIFY(!translation->isChecked());
    // Restores the default that initTestCase() sets only once. The group becomes usable again, but
    // its tick does not come back by itself.
    GlobalSettings::instance()->translation = SubCtx::SubtitleTranslation();
    dialog.updateDialects();
    QVERIFY(translation->isEnabled());
    QVERIFY(!translation->isChecked());
}

// Calls the page's slot directly while logged out: a message box appears in place of the dialog.
// The logged-out state stays in GlobalSettings, and this test is declared last, so it also runs
// last.
void TestTypoCheckDialog::pageButtonNeedsLogin()
{
    QWidget page;
    PageQualityChecks checks(&m_page.view, &m_page.stack, &page);
    GlobalSettings::instance()->setLogoutState();
    ModalAnswerer answers(ModalAnswerer::Accept);
    checks.on_spellingCheckButton_clicked();
    QCOMPARE(answers.take(), QStringList{"QMessageBox"});
    QVERIFY(!checks.typoCheckDialog()->isVisible());
}

QTEST_MAIN(TestTypoCheckDialog)
#include "tst_typocheckdialog.moc"
