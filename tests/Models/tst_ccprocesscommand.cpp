/*
 * Tests the caption clean-up at two levels. The first slots call the static
 * CCProcessCommand::process() with a list of dialogs and an option and look at the list it
 * returns, in which captions may be cleaned, joined, cut or dropped. The last slot pushes the
 * command itself onto an undo stack, with a model and a view behind it, and compares the written
 * document before and after undo and redo.
 */
#include "ModelTestSupport.h"
#include "SubtitleTableModel.h"
#include "CCProcessCommand.h"
#include "UIHelper.h"

#include <QTableView>
#include <QTest>
#include <QUndoStack>

using SubCtx::SubtitleDialog;
using Option = CCProcessCommand::ProcessOption;

Q_DECLARE_METATYPE(CCProcessCommand::ProcessOption)

namespace {

// Default options except for the placeholder, which would otherwise write into empty translations;
// splitting of long captions stays on.
Option plainOption()
{
    Option option;
    option.addChinesePlaceholder = false;
    return option;
}

QStringList originals(const QList<SubtitleDialog> &dialogs)
{
    QStringList texts;
    for (const SubtitleDialog &dialog : dialogs)
        texts << dialog.text.original;
    return texts;
}

} // namespace

class TestCCProcessCommand : public QObject
{
    Q_OBJECT

private slots:
    void cleanTexts_data();
    void cleanTexts();
    void rollUpAndGrowingCaptions();
    void longCaptionsAreCut();
    void changedCaptionThatFitsKeepsItsLine();
    void placeholderFillsEmptyTranslations();
    void undoRestoresRowsCommentsAndSelection();
};

void TestCCProcessCommand::cleanTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Option>("option");
    QTest::addColumn<QStringList>("result");

    Option colon = plainOption();
    colon.removeColonLeadingText = true;
    Option keep = plainOption();
    // With splitting off, a caption emptied by the cleaning stays as an empty line; with it on,
    // the caption disappears. One that was blank to begin with is dropped even here.
    keep.splitLongDialogs = false;
    QTest::newRow("bracketed sound") << "(DOOR CLOSES) I know." << plainOption() << QStringList{"I know."};
    QTest::newRow("only a sound, split on: dropped") << "[music]" << plainOption() << QStringList{};
    QTest::newRow("only a sound, split off: kept empty") << "[music]" << keep << QStringList{""};
    QTest::newRow("one dash goes") << "- Hi." << plainOption() << QStringList{"Hi."};
    // The hyphen inside the word counts as the second dash, so the leading one stays.
    QTest::newRow("two dashes stay") << "- Well-known." << plainOption() << QStringList{"- Well-known."};
    QTest::newRow("speaker label") << "JOHN: WHERE ARE YOU?" << colon << QStringList{"Where are you?"};
    QTest::newRow("speaker label kept when not asked") << "Time: now" << plainOption() << QStringList{"Time: now"};
    QTest::newRow("3 capitals of 5 letters") << "ABCde" << plainOption() << QStringList{"Abcde"};
    // Capitals are lowered at 3 of 5 letters (0.6) but not at 2 of 5 (0.4).
    QTest::newRow("2 capitals of 5 letters") << "ABcde" << plainOption() << QStringList{"ABcde"};
    QTest::newRow("sentence starts do not overlap") << "a. b. c" << plainOption() << QStringList{"a. B. c"};
    QTest::newRow("capitals keep the pronoun") << "WHAT DO I SAY I DO" << plainOption()
                                               << QStringList{"What do I say I do"};
    QTest::newRow("lines joined with a blank") << "Hello\n  there" << plainOption() << QStringList{"Hello there"};
    QTest::newRow("doubled blanks") << "so   far" << plainOption() << QStringList{"so far"};
    QTest::newRow("blank original dropped") << "   " << keep << QStringList{};
}

void TestCCProcessCommand::cleanTexts()
{
    QFETCH(QString, text);
    QFETCH(Option, option);
    QFETCH(QStringList, result);
    const QList<SubtitleDialog> out = CCProcessCommand::process({testLine(0, 1000, text)}, option);
    QCOMPARE(originals(out), result);
}

void TestCCProcessCommand::rollUpAndGrowingCaptions()
{
    const QList<SubtitleDialog> rollUp = {testLine(0, 1000, "HELLO THERE"),
                                          testLine(2000, 3000, "HELLO THERE\nHOW ARE YOU?")};
    // The second caption repeats the whole first one as its top line, so that line goes and the
    // new one is left.
    QCOMPARE(originals(CCProcessCommand::process(rollUp, plainOption())),
             QStringList({"Hello there", "How are you?"}));

    // The second caption starts exactly where the first ends and begins with its text, so both
    // become one from 1000 to 3000. A gap of 1, as in the last list of this test, keeps them
    // apart.
    const QList<SubtitleDialog> growing = {testLine(1000, 2000, "Good"), testLine(2000, 3000, "Good morning")};
    const QList<SubtitleDialog> grown = CCProcessCommand::process(growing, plainOption());
    QCOMPARE(originals(grown), QStringList({"Good morning"}));
    QCOMPARE(grown.first().start, 1000);
    QCOMPARE(grown.first().end, 3000);

    const QList<SubtitleDialog> apart = {testLine(1000, 2000, "Good"), testLine(2001, 3000, "Good morning")};
    QCOMPARE(CCProcessCommand::process(apart, plainOption()).size(), 2);
}

void TestCCProcessCommand::longCaptionsAreCut()
{
    Option option = plainOption();
    option.lineMaxCharCount = 20;
    const QString text = "one two three four five six seven eight nine"; // 44 characters
    SubtitleDialog dialog = testLine(1000, 5400, text);
    dialog.attributes.insert("Style", "Sign");
    dialog.tag = 1;
    const QList<SubtitleDialog> pieces = CCProcessCommand::process({dialog}, option);
    // 44 characters at 20 a piece need at least three. Joined without a separator they must give
    // the text back, so the blank at each cut stays at the end of the piece before it.
    QVERIFY(pieces.size() >= 3);
    QCOMPARE(originals(pieces).join(QString()), text);
    int start = 1000;
    for (const SubtitleDialog &piece : pieces) {
        QVERIFY(piece.text.original.size() <= 20);
        QCOMPARE(piece.start, start);
        start = piece.end;
        // What the user set on the caption stays on every piece.
        QCOMPARE(piece.attributes.value("Style").toString(), QString("Sign"));
        QCOMPARE(piece.tag, 1);
    }
    for (int i = 0; i + 1 < pieces.size(); ++i)
        QVERIFY(pieces.at(i).text.original.endsWith(' '));
    QCOMPARE(pieces.last().end, 5400);
    // Time is shared out by length: a piece with 11 of the 44 characters would get a quarter of
    // 4400, that is 1100. The float arithmetic is repeated here because the truncated result is
    // compared exactly.
    QCOMPARE(pieces.first().end, 1000 + int(float(4400) * (float(pieces.first().text.original.size()) / 44.0f)));

    // Without a blank to cut at, the limit itself is the cut: 20 and 10 characters, with 20/30 of
    // 3000 going to the first.
    const QList<SubtitleDialog> unbroken = CCProcessCommand::process({testLine(0, 3000, QString(30, 'x'))}, option);
    QCOMPARE(originals(unbroken), QStringList({QString(20, 'x'), QString(10, 'x')}));
    QCOMPARE(unbroken.at(0).end, 2000);

    // A caption of several lines is cut at its line break, and the 29-character halves are left
    // whole although the limit is 20.
    const QList<SubtitleDialog> byLines = CCProcessCommand::process(
        {testLine(0, 3000, "the first line is long enough\nand so is the second one here")}, option);
    QCOMPARE(originals(byLines), QStringList({"the first line is long enough", "and so is the second one here"}));
}

void TestCCProcessCommand::changedCaptionThatFitsKeepsItsLine()
{
    // The text changes but needs no cut, so the id is kept along with style, tag and start.
    SubtitleDialog dialog = testLine(1000, 2000, "- HELLO.", "");
    dialog.attributes.insert("Style", "Sign");
    dialog.tag = 1;
    dialog.id = 77;
    const QList<SubtitleDialog> out = CCProcessCommand::process({dialog}, plainOption());
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().text.original, QString("Hello."));
    QCOMPARE(out.first().attributes.value("Style").toString(), QString("Sign"));
    QCOMPARE(out.first().tag, 1);
    QCOMPARE(out.first().id, quint64(77));
    QCOMPARE(out.first().start, 1000);
}

void TestCCProcessCommand::placeholderFillsEmptyTranslations()
{
    // Left at its defaults, the option fills an empty translation with the fixed text checked
    // below.
    Option option;
    const QList<SubtitleDialog> out = CCProcessCommand::process({testLine(0, 1000, "hello")}, option);
    QCOMPARE(out.first().text.translation, QString("subtitle"));
}

void TestCCProcessCommand::undoRestoresRowsCommentsAndSelection()
{
    SubtitleTableModel model;
    model.load(readFixture("comments.ass"));
    QTableView view;
    view.setModel(&model);
    UIHelper::selectRowForTableView(&view, 3);
    const QString before = writeBack(model);
    QUndoStack stack;
    // push() takes ownership of the command and runs its redo() at once, so the model is already
    // changed on the next line.
    stack.push(new CCProcessCommand(&view, Option()));
    const QString after = writeBack(model);
    QVERIFY(after != before);
    // Styles, sections and comments stay; every comment keeps its line.
    QVERIFY(after.contains("[Fonts]\r\nfontname: Lesson_0.ttf"));
    QVERIFY(after.contains("[Aegisub Extradata]"));
    QVERIFY(after.contains("Check the third line\r\nDialogue: 0,0:00:05.00,0:00:07.00"));
    QVERIFY(after.contains("Style: Sign,"));
    QCOMPARE(UIHelper::currentRowOfTableView(&view), 3);
    // The selection is moved off row 3 so that undo has to bring it back.
    UIHelper::selectRowForTableView(&view, 0);
    stack.undo();
    QCOMPARE(writeBack(model), before);
    QCOMPARE(UIHelper::currentRowOfTableView(&view), 3);
    stack.redo();
    QCOMPARE(writeBack(model), after);
}

QTEST_MAIN(TestCCProcessCommand)
#include "tst_ccprocesscommand.moc"
