// The term-conflict page as the service's stand-in serves it, in a real web
// view: the term must reach the page's function exactly, whatever it holds.
#include "DesktopLinkClick.h"
#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "TermBase/ConflictTermsDialog.h"
#include "TermBase/TermConflictProcessDialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

// The tests that use m_dialog share one page, loaded in initTestCase, so what the page recorded in
// one test is still there in the next. conflictList and termGivenWhileThePageLoads build dialogs
// of their own.
class TestTermConflictDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageReceivesTheTermIntact_data();
    void pageReceivesTheTermIntact();
    void pageReportsDone_data();
    void pageReportsDone();
    void conflictList();
    void termGivenWhileThePageLoads();
    void linksReachOnlyTheMailProgram_data();
    void linksReachOnlyTheMailProgram();

private:
    QVariant evaluate(const QString &script);

    FakeService m_service;
    // Owned here and released in cleanupTestCase, while m_service still exists.
    std::unique_ptr<TermConflictProcessDialog> m_dialog;
    // Borrowed from m_dialog's children, so it is valid only while that dialog lives.
    QWebEngineView *m_view = nullptr;
};

// runJavaScript answers through a callback, so this turns the event loop for up to 10 s until the
// answer is in. On a timeout it warns and returns an invalid QVariant, which callers read as 0,
// false or an empty string.
QVariant TestTermConflictDialogs::evaluate(const QString &script)
{
    QVariant result;
    bool answered = false;
    m_view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
        qWarning("no answer to %s", qPrintable(script));
    return result;
}

void TestTermConflictDialogs::initTestCase()
{
    QVERIFY(m_service.listen());
    // Both hosts are set before the dialog is made and loaded, so the page is fetched from
    // m_service whichever of the two is used.
    GlobalSettings::instance()->setSetting(GlobalSettings::MainHost, m_service.baseUrl());
    GlobalSettings::instance()->setSetting(GlobalSettings::WorkHost, m_service.baseUrl());
    m_dialog = std::make_unique<TermConflictProcessDialog>();
    m_view = m_dialog->findChild<QWebEngineView *>(QStringLiteral("termConflictView"));
    QVERIFY(m_view);
    // The spy has to exist before load(), or a quick finish could be missed.
    QSignalSpy loaded(m_view, &QWebEngineView::loadFinished);
    m_dialog->load();
    QVERIFY(loaded.wait(30000));
    // A finished load does not mean that the bridge is there yet, so it is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("window.bridge !== null")).toBool(), 20000);
    // The page asked for its size.
    QTRY_COMPARE(m_dialog->size(), QSize(600, 300));
}

void TestTermConflictDialogs::cleanupTestCase()
{
    m_dialog.reset();
}

// The rows hold characters that would end or change a JavaScript string literal, or close a script
// block, if the text were pasted into a script as it is.
void TestTermConflictDialogs::pageReceivesTheTermIntact_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");

    QTest::newRow("single quote") << "l'été" << "夏天's";
    QTest::newRow("double quotes") << "say \"hi\"" << "说\"你好\"";
    // These are real backslashes: unescaped once too often, the \t and \n in C:\temp\n would turn
    // into a tab and a line break.
    QTest::newRow("backslashes") << "C:\\temp\\n" << "\\\\";
    QTest::newRow("line breaks") << "one\ntwo\r\nthree" << "一\n二";
    // JSON allows U+2028 and U+2029 unescaped inside a string, while older JavaScript takes them
    // for line ends and breaks off the literal.
    QTest::newRow("line separators") << QString::fromUtf16(u"a\u2028b") << QString::fromUtf16(u"c\u2029d");
    QTest::newRow("script end") << "</script><script>alert(1)</script>" << "x";
}

void TestTermConflictDialogs::pageReceivesTheTermIntact()
{
    QFETCH(QString, original);
    QFETCH(QString, translation);

    TBCtx::Term term;
    term.original = original;
    term.translation = translation;
    term.category = QStringLiteral("law's");
    term.reference = QStringLiteral("ref\\1");
    term.remark = QStringLiteral("note\n");
    m_dialog->setTerm(7, term);
    QTRY_VERIFY(evaluate(QStringLiteral("window.received.length")).toInt() > 0);
    const QString received = evaluate(QStringLiteral("window.received[window.received.length - 1]")).toString();
    // QJsonObject keeps its keys sorted, so the compact text runs from baseId to type whatever the
    // order here. The comparison is of the whole text, so key order and spacing count too.
    const QJsonObject expected{{"baseId", 7},        {"origText", original}, {"transText", translation},
                               {"type", "law's"},    {"ref", "ref\\1"},       {"remark", "note\n"}};
    QCOMPARE(received, QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
    QCOMPARE(evaluate(QStringLiteral("window.parseError")).toString(), QString());
    QCOMPARE(evaluate(QStringLiteral("window.parsed.origText")).toString(), original);
    // textContent does not collapse white space, so the line break in 一\n二 has to come back as
    // well.
    QCOMPARE(evaluate(QStringLiteral("document.getElementById('trans').textContent")).toString(), translation);
}

void TestTermConflictDialogs::pageReportsDone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("reports");

    QTest::newRow("settled") << "settle" << 1;
    QTest::newRow("left unsettled") << "leave" << 0;
}

void TestTermConflictDialogs::pageReportsDone()
{
    QFETCH(QString, button);
    QFETCH(int, reports);

    QSignalSpy done(m_dialog.get(), &TermConflictProcessDialog::conflictProcessDone);
    // A report while the dialog is not shown belongs to some other page.
    evaluate(QStringLiteral("document.getElementById('settle').click()"));
    // There is no event to wait for when nothing should happen; the pause gives a stray report
    // time to arrive before the count is taken.
    QTest::qWait(300);
    QCOMPARE(done.count(), 0);

    TBCtx::Term term;
    term.original = QStringLiteral("fee");
    m_dialog->setTerm(5, term);
    // exec() blocks in its own event loop, so the click has to be scheduled before it and runs
    // inside that loop.
    QTimer::singleShot(200, this, [this, button] {
        evaluate(QStringLiteral("document.getElementById('%1').click()").arg(button));
    });
    // Both buttons close the dialog as accepted. Only the signal tells them apart: one report
    // carrying base id 5 for settle, none for leave.
    QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
    QTRY_COMPARE(done.count(), reports);
    if (reports)
        QCOMPARE(done.first().first().toInt(), 5);
}

void TestTermConflictDialogs::conflictList()
{
    ConflictTermsDialog dialog;
    QSignalSpy requested(&dialog, &ConflictTermsDialog::conflictTermProcessRequested);
    auto *process = dialog.findChild<QPushButton *>(QStringLiteral("processButton"));
    process->click();
    QCOMPARE(requested.count(), 0); // no current row
    // Base 3 comes twice with another base between, so the removal below shows which of its rows
    // goes.
    const int ids[] = {3, 5, 3};
    for (int i = 0; i < 3; ++i) {
        TBCtx::Term term;
        term.id = 100 + i;
        term.original = QStringLiteral("term %1").arg(i);
        dialog.appendTerm(ids[i], QStringLiteral("base %1").arg(ids[i]), term);
    }
    // An id that no row carries removes nothing.
    dialog.removeTermByTermBaseId(9);
    QCOMPARE(dialog.rowCount(), 3);
    // Removes one row, the first match: bases 3, 5, 3 become 5, 3, and the second conflict of base
    // 3 stays listed.
    dialog.removeTermByTermBaseId(3);
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("conflictTermsTable"));
    QCOMPARE(dialog.rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("term 1"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("term 2"));
    table->setCurrentCell(1, 1);
    process->click();
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().at(0).toInt(), 3);
    // The term ids run from 100 to 102, so 102 proves that the third term moved up to row 1 with
    // its own data.
    QCOMPARE(requested.first().at(1).value<TBCtx::Term>().id, 102);
    QCOMPARE(dialog.rowCount(), 2); // the row stays until settled
    dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QCOMPARE(dialog.rowCount(), 0);
}

void TestTermConflictDialogs::termGivenWhileThePageLoads()
{
    // The page is made and loaded on first need, and the conflict's term
    // follows at once; a login or logout loads it afresh while it is shown.
    TermConflictProcessDialog dialog;
    auto *view = dialog.findChild<QWebEngineView *>(QStringLiteral("termConflictView"));
    // Joins all that the page received, so a term delivered twice would read as the text, a bar
    // and the text again, and fail the comparison. An empty string means that nothing has arrived
    // yet.
    const auto received = [view]() {
        QVariant result;
        bool answered = false;
        view->page()->runJavaScript(QStringLiteral("window.received ? window.received.join('|') : ''"),
                                    [&](const QVariant &value) {
                                        result = value;
                                        answered = true;
                                    });
        if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
            return QStringLiteral("no answer");
        return result.toString();
    };
    TBCtx::Term term;
    term.original = QStringLiteral("verdict");
    term.translation = QStringLiteral("判决");
    dialog.load();
    // Called without waiting for the load, so the dialog has to hold the term until the page can
    // take it.
    dialog.setTerm(5, term);
    // Fields left unset in the term are sent as empty strings, not left out.
    const QString sent = QString::fromUtf8(
        QJsonDocument(QJsonObject{{"baseId", 5}, {"origText", "verdict"}, {"transText", "判决"}, {"type", ""},
                                  {"ref", ""}, {"remark", ""}})
            .toJson(QJsonDocument::Compact));
    QTRY_COMPARE_WITH_TIMEOUT(received(), sent, 30000);
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    // The logout alone must start the reload. A fresh page begins with an empty record, so finding
    // the same text once more shows that the term was sent again.
    GlobalSettings::instance()->setLogoutState();
    QVERIFY(loaded.wait(30000));
    QTRY_COMPARE_WITH_TIMEOUT(received(), sent, 10000);
}

void TestTermConflictDialogs::linksReachOnlyTheMailProgram_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("mails");
    QTest::newRow("a program's own scheme") << "custom" << 0;
    QTest::newRow("mail, through the program") << "mail" << 1;
}

void TestTermConflictDialogs::linksReachOnlyTheMailProgram()
{
    QFETCH(QString, link);
    QFETCH(int, mails);
    DesktopUrlCatcher mail(QStringLiteral("mailto"));
    DesktopUrlCatcher custom(QStringLiteral("kestranetest"));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // The page is shared and a logout can make it load again, so the document and the bridge are
    // awaited anew before the click.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("document.readyState === 'complete' && window.bridge !== null"))
                                 .toBool(),
                             20000);
    // Must be registered before the click. It is also a check, since Qt fails the test if the
    // announced warning never comes.
    if (mails == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("scheme.*kestranetest.*not opened")));
    QVERIFY(clickPageElement(m_view, link));
    if (mails > 0)
        QTRY_COMPARE_WITH_TIMEOUT(mail.urls.size(), mails, 10000);
    QTest::qWait(500); // a handler the engine called on its own would have run by now
    QCOMPARE(custom.urls.size(), 0);
    QCOMPARE(mail.urls.size(), mails);
    // The page stays, bridge and all.
    QVERIFY(m_view->url().path().endsWith(QLatin1String("/pc-html/term-conflict.html")));
    QVERIFY(evaluate(QStringLiteral("window.bridge !== null")).toBool());
    m_dialog->hide();
}

QTEST_MAIN(TestTermConflictDialogs)
#include "tst_termconflictdialogs.moc"
