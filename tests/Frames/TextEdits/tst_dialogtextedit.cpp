/*
 * Checks a plain text editor that hands undo and redo to its owner through signals, capitalises
 * the word after a typed sentence end, and inserts direction marks into right-to-left text that
 * copying takes out again. The tests type or click as a user would, then compare the text, the
 * cursor and the signal counts. Mouse and context menu events go to the viewport, which is where a
 * scroll area receives them, and those tests wait for the window to be exposed first.
 */
#include "TextEdits/DialogTextEdit.h"

#include "Text/TextHelper.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

// Types any text, also letters that have no key code of their own.
static void typeText(QWidget *widget, const QString &text)
{
    // Works on UTF-16 units, so a character outside the basic plane would arrive as two events.
    // The Arabic letters used here take one unit each.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class TestDialogTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoGoToThePage();
    void capitalisesAfterSentenceEnd_data();
    void capitalisesAfterSentenceEnd();
    void rightToLeftMarksKeptOnEveryEdit();
    void copyDropsInsertedMarks();
    void mouseSelectionAnnounced();
    void refusesDrops();
    void contextMenuWithoutControlCharacters();
};

void TestDialogTextEdit::undoAndRedoGoToThePage()
{
    DialogTextEdit edit;
    edit.setPlainText(QStringLiteral("first"));
    // The typing leaves a real undo step behind. Without it there would be nothing to undo, and
    // unchanged text after Ctrl+Z would prove nothing.
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    const QString typed = edit.toPlainText();
    QSignalSpy undo(&edit, &DialogTextEdit::tryUndo);
    QSignalSpy redo(&edit, &DialogTextEdit::tryRedo);

    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.count(), 1);
    QCOMPARE(edit.toPlainText(), typed);
    QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(redo.count(), 2);
    QCOMPARE(edit.toPlainText(), typed);

    // The slots called from code must behave like the keys: they emit the signal and leave the
    // text alone.
    edit.undo();
    edit.redo();
    QCOMPARE(undo.count(), 2);
    QCOMPARE(redo.count(), 3);
    QCOMPARE(edit.toPlainText(), typed);
}

void TestDialogTextEdit::capitalisesAfterSentenceEnd_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("full stop before a word") << true << "hello world" << 5 << "." << "hello. World" << 6;
    // A tab counts as a blank between the mark and the word, and it is kept as it is.
    QTest::newRow("question mark, tab") << true << "why\tnot" << 3 << "?" << "why?\tNot" << 4;
    QTest::newRow("at the end") << true << "hello world" << 11 << "." << "hello world." << 12;
    QTest::newRow("only blanks follow") << true << "hello  " << 5 << "!" << "hello!  " << 6;
    // Capitals are given only to text that already follows when the mark is typed. Here nothing
    // follows the full stop, so the "again" typed after it stays small. The cursor ends at 5 + 7 =
    // 12.
    QTest::newRow("later text not changed") << true << "hello" << 5 << ". again" << "hello. again" << 12;
    QTest::newRow("off") << false << "hello world" << 5 << "!" << "hello! world" << 6;
}

void TestDialogTextEdit::capitalisesAfterSentenceEnd()
{
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(int, cursorAfter);

    DialogTextEdit edit;
    edit.setSentenseFirstCharUpper(enabled);
    QCOMPARE(edit.sentenseFirstCharUpper(), enabled);
    edit.setPlainText(text);
    QTextCursor textCursor = edit.textCursor();
    textCursor.setPosition(cursor);
    // textCursor() returns a copy, so moving it has no effect on the editor until it is set back.
    edit.setTextCursor(textCursor);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.toPlainText(), result);
    QCOMPARE(edit.textCursor().position(), cursorAfter);
}

void TestDialogTextEdit::rightToLeftMarksKeptOnEveryEdit()
{
    DialogTextEdit edit;
    edit.setBidiFixMode(DialogTextEdit::RightToLeftBidiFix);
    QCOMPARE(edit.bidiFixMode(), DialogTextEdit::RightToLeftBidiFix);
    QStringList seen;
    connect(&edit, &QPlainTextEdit::textChanged, &edit, [&] { seen << edit.toPlainText(); });

    edit.setPlainText(QStringLiteral("مرحبا abc"));
    // One signal, already with the marks in place: listeners must not see the raw text first and
    // the fixed text after it.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.last(), TextHelper::fixRTLBidiOrder(QStringLiteral("مرحبا abc")));
    // Makes sure the sample needs marks at all; otherwise the comparison above would also pass
    // with the fix switched off.
    QVERIFY(seen.last() != QStringLiteral("مرحبا abc"));

    QTextCursor cursor = edit.textCursor();
    // setPlainText() leaves the cursor at the start, so it has to be moved before typing on.
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    typeText(&edit, QStringLiteral("d سلام"));
    // One signal from setPlainText() and one for each of the six typed characters: 1 + 6 = 7.
    QCOMPARE(seen.size(), 7);
    // Fixing text that is already fixed must change nothing, so this holds just when each
    // announced state carried its marks.
    for (const QString &text : seen)
        QCOMPARE(text, TextHelper::fixRTLBidiOrder(text));
    QCOMPARE(TextHelper::resetRTLBidiOrder(edit.toPlainText()), QStringLiteral("مرحبا abcd سلام"));
}

void TestDialogTextEdit::copyDropsInsertedMarks()
{
    DialogTextEdit edit;
    edit.setBidiFixMode(DialogTextEdit::RightToLeftBidiFix);
    edit.setPlainText(QStringLiteral("مرحبا abc"));
    edit.selectAll();
    edit.copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("مرحبا abc"));

    // Without the fix, copying passes on the editor's text as it stands. Comparing with
    // toPlainText() leaves open whether the mode change rewrites text that is already there.
    edit.setBidiFixMode(DialogTextEdit::NoBidiFix);
    edit.selectAll();
    edit.copy();
    QCOMPARE(QApplication::clipboard()->text(), edit.toPlainText());
}

void TestDialogTextEdit::mouseSelectionAnnounced()
{
    DialogTextEdit edit;
    edit.resize(300, 100);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlainText(QStringLiteral("some words here"));
    QSignalSpy completed(&edit, &DialogTextEdit::textSelectCompleted);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    QCOMPARE(completed.count(), 0);
    // Shift extends the selection from the cursor that the first click placed at x 40.
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 10));
    QVERIFY(edit.textCursor().hasSelection());
    QCOMPARE(completed.count(), 1);
}

void TestDialogTextEdit::refusesDrops()
{
    DialogTextEdit edit;
    QVERIFY(!edit.acceptDrops());
    // The viewport is a widget with its own flag and lies over the text, so checking the editor
    // alone is not enough.
    QVERIFY(!edit.viewport()->acceptDrops());
}

void TestDialogTextEdit::contextMenuWithoutControlCharacters()
{
    DialogTextEdit edit;
    edit.resize(300, 100);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlainText(QStringLiteral("text"));
    QStringList entries;
    bool controlMenu = true;
    // Turns null when the menu is deleted, which lets the last check see that closing the menu
    // also frees it.
    QPointer<QMenu> shown;
    // The menu pops up without blocking, so it is looked at once it shows.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit.viewport(), &event);
    shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(shown);
    controlMenu = false;
    for (QAction *action : shown->actions()) {
        // Compared by class name because Qt keeps this menu class private.
        if (action->menu() && action->menu()->inherits("QUnicodeControlCharacterMenu"))
            controlMenu = true;
        if (!action->isSeparator())
            entries << action->text();
    }
    QVERIFY(!controlMenu);
    QVERIFY(entries.size() >= 5); // undo, redo, cut, copy, paste, delete, select all
    shown->close();
    QTRY_VERIFY(shown.isNull());
}

QTEST_MAIN(TestDialogTextEdit)
#include "tst_dialogtextedit.moc"
