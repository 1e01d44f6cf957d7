// The visual line editor on a real table and undo stack: every control and
// handle, by real mouse and key events, writes its tag into the line shown
// as one undo step, and undo gives the document back byte for byte.
#include "AssShowTestSupport.h"

#include "AddNewLinesCommand.h"
#include "RemoveLinesCommand.h"
#include "SetSubtitleAttributesCommand.h"
#include "Frames/SubtitleEditPage/ModalAnswerer.h"
#include "SortCommand.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include "AssStyles/ColorButton.h"
#include "Widgets/SubtitleTimeEdit.h"

using namespace AssShowTest;

// The data tables below use these Qt types as columns. Qt Test keeps a cell by its metatype, so
// each type has to be known to that system before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestAssShowDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the other slots. A slot ending in _data fills the
    // table for the slot of the same name, which then runs once per row, so the two names must
    // stay paired.
    void initTestCase();
    void handleModes_data();
    void handleModes();
    void arrowSteps_data();
    void arrowSteps();
    void heldArrowIsOneStep();
    void buttons_data();
    void buttons();
    void spinBoxes_data();
    void spinBoxes();
    void spinBoxRunIsOneStep();
    void colours_data();
    void colours();
    void fontButton();
    void margins();
    void alignment();
    void openingWritesNothing();
    void rowIdentity();
    void documentWithoutTheLine();
    void textBoxUndo();
    void playRes_data();
    void playRes();
    void playResFollowsTheDocument_data();
    void playResFollowsTheDocument();
    void loadAndPlayback();
    void sliderSeeking_data();
    void sliderSeeking();

private:
    // Held as a member so that the directory outlives initTestCase: QTemporaryDir deletes its
    // folder when it is destroyed, and the later tests still render with the fonts pinned there.
    QTemporaryDir m_fonts;
};

void TestAssShowDialog::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the tests that follow, so nothing renders
    // without the pinned fonts.
    QVERIFY(m_fonts.isValid());
    pinRenderFonts(m_fonts);
}

// Each row names a mode button, the starting text, the gesture in overlay pixels and the text it
// must leave. The values streamed into a row have to match the columns in order and type.
void TestAssShowDialog::handleModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<QString>("expected");

    // The overlay is the script's size: widget and script pixels agree, off
    // by the one pixel of QRect's centre.
    QTest::newRow("cross double click") << "crossButton" << "Hi" << true << QList<QPoint>{{100, 200}}
                                        << "{\\pos(101,201)}Hi";
    // The tag takes the release point plus one on each axis: (201,151) becomes (202,152). It is
    // not the old position plus the 100 by 50 pixels travelled, which would give (200,150).
    QTest::newRow("drag position") << "dragButton" << "{\\pos(100,100)}Hi" << false
                                   << QList<QPoint>{{101, 101}, {150, 120}, {201, 151}} << "{\\pos(202,152)}Hi";
    // The pointer travels 30 right and 20 down. That gives \fry15 and a \frx of -10, written as
    // 350: half a degree a pixel, with the negative angle wrapped into the full turn.
    QTest::newRow("rotate xy") << "rotatexyButton" << "{\\pos(100,100)}Hi" << false
                               << QList<QPoint>{{100, 100}, {130, 120}} << "{\\pos(100,100)\\frx350\\fry15}Hi";
    // Moving 20 right and 20 up ends at 125 on both axes. The two scale tags follow the \pos
    // already in the block, which must itself stay as it was.
    QTest::newRow("scale") << "scaleButton" << "{\\pos(100,100)}Hi" << false
                           << QList<QPoint>{{100, 100}, {110, 90}, {120, 80}} << "{\\pos(100,100)\\fscx125\\fscy125}Hi";
    // A quarter turn around the origin, at widget pixel (99, 99).
    QTest::newRow("rotate z") << "rotatezButton" << "{\\pos(100,100)}Hi" << false
                              << QList<QPoint>{{199, 99}, {170, 170}, {99, 199}} << "{\\pos(100,100)\\frz-90}Hi";
}

// Plays one gesture on the middle of three lines. The neighbours are there to show up an edit that
// lands in the wrong row.
void TestAssShowDialog::handleModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, line);
    QFETCH(bool, doubleClick);
    QFETCH(QList<QPoint>, path);
    QFETCH(QString, expected);

    Editor editor({dialogue(QStringLiteral("Before")), dialogue(line), dialogue(QStringLiteral("After"))});
    QVERIFY(editor.open(1));
    // findChild looks the button up by its object name, so the names in the table must match those
    // set in the dialog.
    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(mode), Qt::LeftButton);
    // The comparisons after this call read the edited text, so checkUndo has to return with the
    // edit applied, whatever it undoes in between.
    checkUndo(editor.page, [&] {
        if (doubleClick) {
            // The pointer first travels to the spot, as a real mouse would, so the overlay has
            // seen it there before the double click comes.
            editor.move(path.first());
            QTest::mouseDClick(editor.window(), Qt::LeftButton, Qt::NoModifier, editor.at(path.first()));
        } else {
            editor.drag(path);
        }
    });
    if (mode == QLatin1String("rotatezButton")) {
        // The angle comes from float steps: compare it to a tenth of a degree.
        const QRegularExpression frz(QStringLiteral("\\\\frz(-?[0-9.]+)"));
        // The four backslashes in the source make a regular expression that matches one literal
        // backslash. The group takes an optional minus sign and the number after the tag name.
        const QRegularExpressionMatch match = frz.match(editor.text(1));
        QVERIFY2(match.hasMatch(), qPrintable(editor.text(1)));
        // Adding 90 turns the expected -90 into zero: an angle of -89.95 leaves 0.05 and passes.
        // The sign matters, as 270 would fail although it is the same direction.
        QVERIFY2(qAbs(match.captured(1).toDouble() + 90) < 0.1, qPrintable(editor.text(1)));
    } else {
        QCOMPARE(editor.text(1), expected);
    }
    // The text box and the document are two copies of the line, and after an edit they must agree.
    QCOMPARE(editor.shownText(), editor.text(1));
    QCOMPARE(editor.text(0), QStringLiteral("Before"));
    QCOMPARE(editor.text(2), QStringLiteral("After"));
}

// A plain arrow moves the line by 0.1, with Shift by 0.2 and with Alt by 0.5, and an auto-repeated
// press doubles the plain and the Shift step. Script y grows downwards, so Up lowers the second
// number.
void TestAssShowDialog::arrowSteps_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QString>("expected");

    QTest::newRow("left") << Qt::Key_Left << Qt::KeyboardModifiers() << false << "{\\pos(99.9,100)}Hi";
    QTest::newRow("right with shift") << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ShiftModifier) << false
                                      << "{\\pos(100.2,100)}Hi";
    QTest::newRow("up with alt") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::AltModifier) << false
                                 << "{\\pos(100,99.5)}Hi";
    QTest::newRow("down repeating") << Qt::Key_Down << Qt::KeyboardModifiers() << true << "{\\pos(100,100.2)}Hi";
    // With both modifiers held Alt wins: the step is 0.5, neither the 0.2 of Shift nor a sum of
    // the two.
    QTest::newRow("alt before shift") << Qt::Key_Left << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)
                                      << false << "{\\pos(99.5,100)}Hi";
    // The Shift step of 0.2 doubled by auto-repeat: 100 - 0.4 = 99.6.
    QTest::newRow("shift repeating") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier) << true
                                     << "{\\pos(100,99.6)}Hi";
}

void TestAssShowDialog::arrowSteps()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(QString, expected);

    Editor editor({dialogue(QStringLiteral("{\\pos(100,100)}Hi"))});
    QVERIFY(editor.open(0));
    checkUndo(editor.page, [&] {
        // The event is built by hand because QTest::keyPress has no argument for the auto-repeat
        // flag.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(editor.overlay, &press);
        // The release never carries the flag, even in the repeating rows: it stands for the key
        // really coming up, which ends the run. sendEvent delivers at once, so both events can
        // live on the stack.
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), false);
        QApplication::sendEvent(editor.overlay, &release);
    });
    QCOMPARE(editor.text(0), expected);
}

// A key held down must merge into one undo step, and the next press must not join it. The
// auto-repeated releases inside the loop are the trap: taken for real ones, they would split the
// run.
void TestAssShowDialog::heldArrowIsOneStep()
{
    Editor editor({dialogue(QStringLiteral("{\\pos(100,100)}Hi"))});
    QVERIFY(editor.open(0));
    checkUndo(editor.page, [&] {
        QTest::keyPress(editor.overlay, Qt::Key_Right);
        for (int i = 0; i < 4; ++i) {
            // What a held key sends: repeated release and press pairs.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(editor.overlay, &release);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(editor.overlay, &press);
        }
        QTest::keyRelease(editor.overlay, Qt::Key_Right);
    });
    // One first press of 0.1 and four repeated ones of 0.2: 100 + 0.1 + 0.8 = 100.9.
    QCOMPARE(editor.text(0), QStringLiteral("{\\pos(100.9,100)}Hi"));
    // The next press is a step of its own.
    const int index = editor.page.stack.index();
    // This press is not a repeat, so it moves by 0.1 again, and the stack index must grow by one
    // instead of the change merging into the held run.
    QTest::keyClick(editor.overlay, Qt::Key_Left);
    QCOMPARE(editor.page.stack.index(), index + 1);
    QCOMPARE(editor.text(0), QStringLiteral("{\\pos(100.8,100)}Hi"));
}

// The cursor column is a character offset into the raw line, braces and tags included. It decides
// whether a button changes the block it stands in or opens a new one.
void TestAssShowDialog::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");

    // Offset 1 is just inside the brace, so the button flips the value found in that block and
    // adds no second block.
    QTest::newRow("bold in a block") << "boldButton" << "{\\b1}Hello" << 1 << "{\\b0}Hello";
    // Offset 3 is in plain text, so the line is split there and a new block goes between "Hel" and
    // "lo".
    QTest::newRow("italic in the text") << "italicButton" << "Hello" << 3 << "Hel{\\i1}lo";
    QTest::newRow("underline moves to the end") << "underlineButton" << "{\\u1\\i1}Hi" << 1 << "{\\i1\\u0}Hi";
    QTest::newRow("strike-out at the start") << "strikeoutButton" << "Hi" << 0 << "{\\s1}Hi";
    QTest::newRow("edge blur") << "blurButton" << "{\\be1}Hi" << 2 << "{\\be0}Hi";
    // "{TL note}" takes offsets 0 to 8, so 11 lies in the second block, just after its first
    // backslash. Only \b0 may change; both comments and \xyz1 must come through as they were.
    QTest::newRow("comment and unknown tag kept") << "boldButton" << "{TL note}{\\xyz1\\b0}Hi{note}" << 11
                                                  << "{TL note}{\\xyz1\\b1}Hi{note}";
}

void TestAssShowDialog::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, line);
    QFETCH(int, cursor);
    QFETCH(QString, expected);

    Editor editor({dialogue(line)});
    QVERIFY(editor.open(0));
    // The cursor is set outside checkUndo, since it is part of the starting state and not of the
    // edit under test.
    editor.placeCursor(cursor);
    checkUndo(editor.page,
              [&] { QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(button), Qt::LeftButton); });
    QCOMPARE(editor.text(0), expected);
    QCOMPARE(editor.shownText(), expected);
}

// One key press moves a box by one from its starting value: 2 to 3, 2 to 1 and 0 to 1. The line
// holds no such tag, so the number written comes from the box alone.
void TestAssShowDialog::spinBoxes_data()
{
    QTest::addColumn<QString>("spinBox");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("expected");

    // Border and shadow start at 2, blur at 0, whatever the line holds.
    QTest::newRow("border up") << "bordSpinBox" << Qt::Key_Up << "{\\bord3}Hello";
    QTest::newRow("shadow down") << "shadSpinBox" << Qt::Key_Down << "{\\shad1}Hello";
    QTest::newRow("blur up") << "blurSpinBox" << Qt::Key_Up << "{\\blur1}Hello";
}

void TestAssShowDialog::spinBoxes()
{
    QFETCH(QString, spinBox);
    QFETCH(Qt::Key, key);
    QFETCH(QString, expected);

    Editor editor({dialogue(QStringLiteral("Hello"))});
    QVERIFY(editor.open(0));
    editor.placeCursor(0);
    auto *box = editor.dialog->findChild<QSpinBox *>(spinBox);
    checkUndo(editor.page, [&] { QTest::keyClick(box, key); });
    QCOMPARE(editor.text(0), expected);
}

// The spin box counterpart of heldArrowIsOneStep: a press with repeats is one undo step, and a
// press after the real release is another.
void TestAssShowDialog::spinBoxRunIsOneStep()
{
    Editor editor({dialogue(QStringLiteral("Hello"))});
    QVERIFY(editor.open(0));
    editor.placeCursor(0);
    auto *box = editor.dialog->findChild<QSpinBox *>(QStringLiteral("bordSpinBox"));
    checkUndo(editor.page, [&] {
        QTest::keyPress(box, Qt::Key_Up);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(box, &release);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(box, &press);
        }
        QTest::keyRelease(box, Qt::Key_Up);
    });
    // The first press alone gives 3, so a larger value proves that the repeats counted. How far
    // they go is not fixed here, which is why the expected text is built from the box's own value.
    QVERIFY(box->value() > 3);
    QCOMPARE(editor.text(0), QStringLiteral("{\\bord%1}Hello").arg(box->value()));
    // A new press after the release is a new step.
    const int index = editor.page.stack.index();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(editor.page.stack.index(), index + 1);
    QCOMPARE(editor.text(0), QStringLiteral("{\\bord%1}Hello").arg(box->value()));
}

// Colours are written as hex in the order blue, green, red, so (0x12,0x34,0x56) becomes 563412.
// Alpha is turned round, 255 minus Qt's value: 128 gives 7F, 200 gives 37 and 0 gives FF. The last
// column is the line after opaque white is chosen over the first colour.
void TestAssShowDialog::colours_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("white");

    // The primary colour is written with the short \c, while its alpha keeps the numbered \1a.
    QTest::newRow("primary opaque red") << "oneColorButton" << QColor(255, 0, 0, 255) << "{\\c&H0000FF&\\1a&H00&}Hello"
                                        << "{\\c&HFFFFFF&\\1a&H00&}Hello";
    QTest::newRow("secondary") << "twoColorButton" << QColor(0x12, 0x34, 0x56, 128) << "{\\2c&H563412&\\2a&H7F&}Hello"
                               << "{\\2c&HFFFFFF&\\2a&H00&}Hello";
    QTest::newRow("outline transparent") << "threeColorButton" << QColor(0, 255, 0, 0)
                                         << "{\\3c&H00FF00&\\3a&HFF&}Hello" << "{\\3c&HFFFFFF&\\3a&H00&}Hello";
    QTest::newRow("back") << "fourColorButton" << QColor(0, 0, 255, 200) << "{\\4c&HFF0000&\\4a&H37&}Hello"
                          << "{\\4c&HFFFFFF&\\4a&H00&}Hello";
}

void TestAssShowDialog::colours()
{
    QFETCH(QString, button);
    QFETCH(QColor, colour);
    QFETCH(QString, expected);
    QFETCH(QString, white);

    Editor editor({dialogue(QStringLiteral("Hello")), dialogue(QStringLiteral("World"))});
    QVERIFY(editor.open(0));
    editor.placeCursor(0);
    auto *colourButton = editor.dialog->findChild<ColorButton *>(button);
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    // The answer is queued before the click, because the click opens the colour dialog and the
    // result is compared as soon as it returns.
    answerer.queueColor(colour);
    checkUndo(editor.page, [&] { QTest::mouseClick(colourButton, Qt::LeftButton); });
    // Exactly one dialog may have come up, and it must be the colour dialog.
    QCOMPARE(answerer.answered(), QStringList{QStringLiteral("QColorDialog")});
    QCOMPARE(editor.text(0), expected);

    // Another line and back: the button shows white again, and white chosen
    // there is written although the button's colour does not change.
    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("nextButton")), Qt::LeftButton);
    QCOMPARE(editor.dialog->currentRow(), 1);
    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("prevButton")), Qt::LeftButton);
    QCOMPARE(editor.dialog->currentRow(), 0);
    QCOMPARE(colourButton->color(), QColor(Qt::white));
    // Offset 1 is inside the block written by the first choice, so the new colour replaces those
    // tags and no second block appears.
    editor.placeCursor(1);
    const int index = editor.page.stack.index();
    answerer.queueColor(Qt::white);
    QTest::mouseClick(colourButton, Qt::LeftButton);
    QCOMPARE(editor.text(0), white);
    QCOMPARE(editor.page.stack.index(), index + 1);
    // The second line was on show for a moment, and going through it must not have written
    // anything there.
    QCOMPARE(editor.text(1), QStringLiteral("World"));
}

void TestAssShowDialog::fontButton()
{
    Editor editor({dialogue(QStringLiteral("Hello"))});
    QVERIFY(editor.open(0));
    editor.placeCursor(0);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    checkUndo(editor.page, [&] {
        QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("fontsButton")), Qt::LeftButton);
    });
    QCOMPARE(answerer.answered(), QStringList{QStringLiteral("QFontDialog")});
    // The dialog is accepted as it opens, so the family and size depend on the system. Only the
    // form is checked: one block with \fn, a name free of backslashes and closing braces, then \fs
    // with a whole number.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\{\\\\fn[^\\\\}]+\\\\fs[0-9]+\\}Hello$")).match(editor.text(0)).hasMatch(),
             qPrintable(editor.text(0)));

    // A family the system names only for itself changes the size alone.
    const int index = editor.page.stack.index();
    QFont font(QStringLiteral(".AppleSystemUIFont"));
    font.setPointSize(31);
    editor.placeCursor(1);
    // applyFont is called directly, without a dialog, so that this exact family reaches it. The
    // closing brace in the next check shows that \fs is the last tag of the block.
    editor.dialog->applyFont(font);
    QCOMPARE(editor.page.stack.index(), index + 1);
    QVERIFY2(editor.text(0).contains(QStringLiteral("\\fs31}")), qPrintable(editor.text(0)));
    QVERIFY(!editor.text(0).contains(QStringLiteral(".AppleSystemUIFont")));
}

void TestAssShowDialog::margins()
{
    // The second line carries left, right and vertical margins of 7, 8 and 9, three different
    // numbers, so a box bound to the wrong field shows at once.
    Editor editor({dialogue(QStringLiteral("One")),
                   QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,7,8,9,,Two")});
    QVERIFY(editor.open(1));
    auto *left = editor.dialog->findChild<QSpinBox *>(QStringLiteral("marginLSpinBox"));
    auto *vertical = editor.dialog->findChild<QSpinBox *>(QStringLiteral("marginVSpinBox"));
    auto *border = editor.dialog->findChild<QSpinBox *>(QStringLiteral("bordSpinBox"));
    QCOMPARE(left->value(), 7);
    QCOMPARE(vertical->value(), 9);
    // A margin is a field of the line, recorded as an undo step of its own.
    checkUndo(editor.page, [&] { QTest::keyClick(left, Qt::Key_Up); });
    QCOMPARE(editor.page.line(1).attributes.value(QStringLiteral("MarginL")).toInt(), 8);
    QVERIFY(editor.page.document().contains(QStringLiteral("Default,,8,8,9,,Two")));
    // Down takes the vertical margin from 9 to 8 while the left one keeps its earlier 8, so the
    // second edit must not write back the fields as they were on opening.
    checkUndo(editor.page, [&] { QTest::keyClick(vertical, Qt::Key_Down); });
    QVERIFY(editor.page.document().contains(QStringLiteral("Default,,8,8,8,,Two")));

    // Another line shows its own margins; border, shadow and blur start over.
    QTest::keyClick(border, Qt::Key_Up);
    // The border box stands at 3 after the key press, so reading 2 on the other row proves a reset
    // and not a box that never moved.
    editor.dialog->setCurrentRow(0);
    QCOMPARE(left->value(), 0);
    QCOMPARE(border->value(), 2);
}

void TestAssShowDialog::alignment()
{
    Editor editor({dialogue(QStringLiteral("Hello{\\i1}World"))});
    QVERIFY(editor.open(0));
    // Offset 8 lies inside the {\i1} block, yet \an5 is expected in a block of its own at the
    // front: the alignment holds for the whole line, so the cursor has no say in it.
    editor.placeCursor(8);
    auto *align = editor.dialog->findChild<QComboBox *>(QStringLiteral("alignComboBox"));
    // Entry 4 stands for \an5, one more than its index. QComboBox signals a change only when the
    // index differs, so the box must not already stand there.
    checkUndo(editor.page, [&] { align->setCurrentIndex(4); });
    QCOMPARE(editor.text(0), QStringLiteral("{\\an5}Hello{\\i1}World"));
}

void TestAssShowDialog::openingWritesNothing()
{
    // Not in the form the tag model writes, with a comment and an unknown tag.
    const QString line = QStringLiteral("{TL note}{\\1c&H0000FF&\\xyz}Hi");
    Editor editor({dialogue(line)});
    // Taken before the dialog opens, so that a rewrite during opening would show in the comparison
    // below.
    const QString before = editor.page.document();
    QVERIFY(editor.open(0));
    QCOMPARE(editor.shownText(), line);
    QCOMPARE(editor.page.stack.count(), 0);
    QCOMPARE(editor.page.document(), before);
}

// The editor must hold on to its line by the model's row id and not by row number, while lines are
// inserted above it, undone, sorted and removed. The starts run from 8 s for L0 down to 1 s for
// L7, so an ascending sort reverses the lines.
void TestAssShowDialog::rowIdentity()
{
    QStringList events;
    for (int i = 0; i < 8; ++i)
        events << dialogue(QStringLiteral("L%1").arg(i), QStringLiteral("0:00:0%1.00").arg(8 - i),
                           QStringLiteral("0:00:0%1.50").arg(8 - i));
    Editor editor(events);
    QVERIFY(editor.open(5));
    const quint64 id = editor.page.model()->rowId(5);
    const auto rowOfLine = [&] { return editor.page.model()->rowOf(id); };
    const auto click = [&](const char *name) {
        editor.placeCursor(0);
        QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
    };

    // Lines inserted above, as the mask and picture editors insert them.
    SubCtx::SubtitleDialog mask;
    SubCtx::fillDefaultDialogAttributes(mask);
    mask.text.original = QStringLiteral("{\\p1}m 0 0 l 10 0 10 10");
    // QUndoStack takes ownership of the command and runs its redo on push, so the two lines are in
    // place at once and L5 moves from row 5 to 7.
    editor.page.stack.push(new AddNewLinesCommand(&editor.page.view, 0, {mask, mask}));
    QCOMPARE(rowOfLine(), 7);
    QCOMPARE(editor.shownText(), QStringLiteral("L5"));
    click("boldButton");
    QCOMPARE(editor.text(7), QStringLiteral("{\\b1}L5"));

    // Two steps to take back: the bold tag first, then the insertion, which returns the line to
    // row 5.
    editor.page.stack.undo();
    editor.page.stack.undo();
    QCOMPARE(rowOfLine(), 5);
    QCOMPARE(editor.shownText(), QStringLiteral("L5"));
    editor.page.stack.redo();
    editor.page.stack.redo();
    QCOMPARE(editor.shownText(), QStringLiteral("{\\b1}L5"));

    // Sorted by start time the line moves to row 4.
    editor.page.stack.push(new SortCommand(&editor.page.view, SubtitleTableModel::FromColumn, Qt::AscendingOrder));
    // L5 starts at 3 s. Above it stand the two mask lines, L7 at 1 s and L6 at 2 s, which makes
    // four rows.
    QCOMPARE(rowOfLine(), 4);
    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("dragButton")), Qt::LeftButton);
    // The line is not positioned: its handle stands at the bottom centre.
    editor.drag({{191, 286}, {150, 200}, {101, 101}});
    // The release at (101,101) gives 102 on both axes, and \pos joins the block that bold opened.
    // The loop after this looks for the tag in the other rows, where a stale row number would have
    // put it.
    QCOMPARE(editor.text(4), QStringLiteral("{\\b1\\pos(102,102)}L5"));
    for (int row = 0; row < editor.page.model()->rowCount(); ++row) {
        if (row != 4)
            QVERIFY2(!editor.text(row).contains(QStringLiteral("\\pos")), qPrintable(editor.text(row)));
    }

    // The line itself gone: the editor takes the page's current row.
    editor.page.setCurrent(1);
    editor.page.stack.push(new RemoveLinesCommand(&editor.page.view, {4}));
    QCOMPARE(editor.dialog->currentRow(), 1);
    QCOMPARE(editor.shownText(), editor.text(1));
}

void TestAssShowDialog::documentWithoutTheLine()
{
    Editor editor({dialogue(QStringLiteral("Hello"))});
    QVERIFY(editor.open(0));
    // A script without events replaces the document while the dialog is open. The stack is then
    // cleared so that the count at the end speaks for the later click and key alone.
    editor.page.view.loadSubtitle(readAss(script({})));
    editor.page.stack.clear();
    QCOMPARE(editor.shownText(), QString());
    // A current row of -1 means that no line is shown, and the button and the text box must then
    // do nothing.
    QCOMPARE(editor.dialog->currentRow(), -1);
    // The old text is gone, and no edit reaches a line it does not show.
    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("boldButton")), Qt::LeftButton);
    QTest::keyClicks(editor.textBox, QStringLiteral("x"));
    QCOMPARE(editor.page.stack.count(), 0);
}

void TestAssShowDialog::textBoxUndo()
{
    Editor editor({dialogue(QStringLiteral("Hello"))});
    QVERIFY(editor.open(0));
    const QString before = editor.page.document();
    editor.placeCursor(5);
    editor.textBox->setFocus();
    QTest::keyClicks(editor.textBox, QStringLiteral("!!"));
    QCOMPARE(editor.text(0), QStringLiteral("Hello!!"));
    // Typing then a button: two steps, and the editor's undo walks them back.
    QTest::mouseClick(editor.dialog->findChild<QAbstractButton *>(QStringLiteral("boldButton")), Qt::LeftButton);
    // The two typed characters merged into one step and the button added the second.
    QCOMPARE(editor.page.stack.count(), 2);
    editor.textBox->setFocus();
    // The shortcut goes to the text box, yet it must walk the document's stack: the first undo
    // takes back the tag written by the button, the second both typed characters together.
    QTest::keySequence(editor.textBox, QKeySequence::Undo);
    QCOMPARE(editor.shownText(), QStringLiteral("Hello!!"));
    QTest::keySequence(editor.textBox, QKeySequence::Undo);
    QCOMPARE(editor.shownText(), QStringLiteral("Hello"));
    QCOMPARE(editor.page.document(), before);
    QTest::keySequence(editor.textBox, QKeySequence::Redo);
    QCOMPARE(editor.shownText(), QStringLiteral("Hello!!"));
}

// Each axis falls back by itself, the width to 384 and the height to 288, when its entry is
// missing, zero, negative or not a number. A good value on the other axis is kept.
void TestAssShowDialog::playRes_data()
{
    QTest::addColumn<QString>("scriptInfo");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("both") << "PlayResX: 1920\nPlayResY: 1080\n" << 1920 << 1080;
    QTest::newRow("no height") << "PlayResX: 1920\n" << 1920 << 288;
    QTest::newRow("zero width") << "PlayResX: 0\nPlayResY: 720\n" << 384 << 720;
    QTest::newRow("not a number") << "PlayResX: wide\nPlayResY: -5\n" << 384 << 288;
}

void TestAssShowDialog::playRes()
{
    QFETCH(QString, scriptInfo);
    QFETCH(int, x);
    QFETCH(int, y);

    Editor editor({dialogue(QStringLiteral("Hi"))});
    // Replaces the document the editor was built with, before the dialog opens on it.
    editor.page.view.loadSubtitle(readAss(script({dialogue(QStringLiteral("Hi"))}, scriptInfo)));
    QVERIFY(editor.open(0));
    QCOMPARE(editor.dialog->playResX(), x);
    QCOMPARE(editor.dialog->playResY(), y);
    QCOMPARE(editor.dialog->findChild<QLabel *>(QStringLiteral("playResXLabel"))->text(), QString::number(x));
    QCOMPARE(editor.dialog->findChild<QLabel *>(QStringLiteral("playResYLabel"))->text(), QString::number(y));
}

void TestAssShowDialog::playResFollowsTheDocument_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another document") << "load";
    QTest::newRow("script properties") << "attributes";
    QTest::newRow("script properties undone") << "undo";
}

// The size may change while the dialog is open, by a new document, by a command or by undoing that
// command, and both the numbers and the labels have to follow.
void TestAssShowDialog::playResFollowsTheDocument()
{
    QFETCH(QString, change);
    const QString line = dialogue(QStringLiteral("Hi"));
    Editor editor({line});
    QVERIFY(editor.open(0));
    QCOMPARE(editor.dialog->playResX(), 384);
    const SubCtx::SubtitleData wide = readAss(script({line}, QStringLiteral("PlayResX: 1920\nPlayResY: 1080\n")));
    int x = 1920;
    int y = 1080;
    if (change == QLatin1String("load")) {
        editor.page.view.loadSubtitle(wide);
    } else {
        editor.page.stack.push(new SetSubtitleAttributesCommand(&editor.page.view, wide));
        if (change == QLatin1String("undo")) {
            // Checked before the undo as well: without it, a dialog that ignored the command would
            // pass, since it would still show 384.
            QCOMPARE(editor.dialog->playResX(), 1920);
            editor.page.stack.undo();
            x = 384;
            y = 288;
        }
    }
    // The handles place the line in the script's own pixels: a stale size
    // writes every \pos for another frame.
    QCOMPARE(editor.dialog->playResX(), x);
    QCOMPARE(editor.dialog->playResY(), y);
    QCOMPARE(editor.dialog->findChild<QLabel *>(QStringLiteral("playResXLabel"))->text(), QString::number(x));
}

void TestAssShowDialog::loadAndPlayback()
{
    // The line lasts 100 ms, from 1000 to 1100, so its midpoint is 1050 and playback is over after
    // a few ticks.
    Editor editor({dialogue(QStringLiteral("Hi"), QStringLiteral("0:00:01.00"), QStringLiteral("0:00:01.10"))});
    editor.page.setCurrent(0);
    editor.dialog->show();
    // The spy has to be in place before the row is set, because loading the line sends the seek
    // that is counted below. This is why the dialog is shown by hand here instead of through open.
    QSignalSpy seeks(editor.dialog.get(), &AssShowDialog::trySeek);
    editor.dialog->setCurrentRow(0);
    auto *slider = editor.dialog->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    auto *current = editor.dialog->findChild<SubtitleTimeEdit *>(QStringLiteral("curTimeEdit"));
    QCOMPARE(slider->minimum(), 1000);
    QCOMPARE(slider->maximum(), 1100);
    QCOMPARE(slider->value(), 1050);
    QCOMPARE(current->value(), 1050);
    QCOMPARE(seeks.count(), 1);
    QCOMPARE(seeks.first().first().toInt(), 1050);

    QList<int> shown;
    connect(current, &SubtitleTimeEdit::valueChanged, this, [&] { shown << current->value(); });
    auto *play = editor.dialog->findChild<QAbstractButton *>(QStringLiteral("playPauseAssButton"));
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(play->isChecked());
    // The button unchecks itself when playback ends. The wait runs the event loop, without which
    // the timer would not tick.
    QTRY_VERIFY_WITH_TIMEOUT(!play->isChecked(), 5000);
    // 40 ms a tick from the midpoint (already shown); past the end it stops
    // back at the line's start.
    QCOMPARE(shown, (QList<int>{1090, 1000}));
    QCOMPARE(slider->value(), 1000);
    QCOMPARE(editor.dialog->currentTime(), 1000);
}

void TestAssShowDialog::sliderSeeking_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("rightEnd");
    QTest::addColumn<int>("expected");

    // A left click jumps to the place clicked, so the ends of the slider give the ends of the
    // line. The right button must leave the slider at the midpoint, 1500.
    QTest::newRow("left end") << Qt::LeftButton << false << 1000;
    QTest::newRow("right end") << Qt::LeftButton << true << 2000;
    QTest::newRow("right button") << Qt::RightButton << false << 1500;
}

void TestAssShowDialog::sliderSeeking()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, rightEnd);
    QFETCH(int, expected);

    Editor editor({dialogue(QStringLiteral("Hi"), QStringLiteral("0:00:01.00"), QStringLiteral("0:00:02.00"))});
    QVERIFY(editor.open(0));
    auto *slider = editor.dialog->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    // Created after opening, so the seek sent when the line loads is not counted.
    QSignalSpy seeks(editor.dialog.get(), &AssShowDialog::trySeek);
    // The width as x is one past the last pixel of the slider, and it must still give the maximum
    // and no more.
    QTest::mouseClick(slider, button, Qt::NoModifier, QPoint(rightEnd ? slider->width() : 0, slider->height() / 2));
    QCOMPARE(slider->value(), expected);
    QCOMPARE(editor.dialog->currentTime(), expected);
    QCOMPARE(seeks.count(), button == Qt::LeftButton ? 1 : 0);
}

// QTEST_MAIN supplies main with a QApplication, which widgets need. The moc output is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestAssShowDialog)
#include "tst_assshowdialog.moc"
