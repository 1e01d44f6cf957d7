// The mask editor with real mouse and key events on its own widgets: the
// dragged rectangle in script units, the arrow-key nudges and their undo
// steps, Ctrl+Z in its inputs, the mask line it writes, and its preview
// rendered by Lumetta over a screenshot.
#include "AssShow/AssMaskAdjustWidget.h"
#include "AssShow/AssMaskEditDialog.h"
#include "AssStyles/ColorButton.h"
#include "AssMaskTestSupport.h"
#include "TestSupport.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// An upper limit only: the waiting macros go on as soon as their condition holds.
constexpr int kWaitMs = 10000;

// A size of zero or less leaves its PlayRes entry out. An empty QSize() has width and height -1,
// so it gives a document without either entry.
SubCtx::SubtitleData document(int playResX, int playResY)
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Ass;
    if (playResX > 0)
        data.scriptInfo.insert(QStringLiteral("PlayResX"), QString::number(playResX));
    if (playResY > 0)
        data.scriptInfo.insert(QStringLiteral("PlayResY"), QString::number(playResY));
    return data;
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so every row starts with a fresh dialog
// and an empty undo stack, and no row can lean on values left by another.
class TestAssMaskEditDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dragSetsScriptRect_data();
    void dragSetsScriptRect();
    void clickWithoutMoveSelectsNothing();
    void arrowKeys_data();
    void arrowKeys();
    void heldArrowIsOneStep();
    void unchangedValuesRecordNothing();
    void contextRoundTrip_data();
    void contextRoundTrip();
    void maskLineIsParsedBack();
    void ctrlZInInputsUndoesEditorSteps_data();
    void ctrlZInInputsUndoesEditorSteps();
    void newContextStartsItsOwnHistory();
    void timeKeysStayInTheTimeEdit();
    void redMaskBlendsInsideItsRectOnly();
    void buttonsSetTheAction_data();
    void buttonsSetTheAction();
    void buttonsAskThePage();

private:
    QSpinBox *spin(const char *name) const { return requireChild<QSpinBox>(m_dialog.get(), name); }
    AssMaskAdjustWidget *preview() const { return requireChild<AssMaskAdjustWidget>(m_dialog.get(), "previewWidget"); }
    void drag(const QPoint &from, const QPoint &to);
    void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false);

    // Lives as long as the test object, because the directory is deleted with it while fonts are
    // pinned there for all tests.
    QTemporaryDir m_fonts;
    std::unique_ptr<AssMaskEditDialog> m_dialog;
};

// A failed check here stops the whole run before the first test, so a missing font directory or
// renderer plugin shows up once, not as a failure in each test. The plugin is looked for next to
// the test binary, not in the working directory.
void TestAssMaskEditDialog::initTestCase()
{
    QVERIFY(m_fonts.isValid());
    pinRenderFonts(m_fonts);
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/csri/Lumetta.so"));
}

void TestAssMaskEditDialog::init()
{
    m_dialog = std::make_unique<AssMaskEditDialog>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestAssMaskEditDialog::cleanup()
{
    m_dialog.reset();
}

// Sends press, two moves and release to the preview, in the widget's own coordinates. From (10,
// 20) to (109, 69) the first move goes to (60, 45), as QPoint division rounds. The checks in this
// helper return only from the helper: if no drag has begun, the release is not sent and the
// calling test still goes on.
void TestAssMaskEditDialog::drag(const QPoint &from, const QPoint &to)
{
    QTest::mousePress(preview(), Qt::LeftButton, Qt::NoModifier, from);
    // Moves with the button held, as a drag delivers them; QTest's own
    // move only places the cursor.
    for (const QPoint &point : {(from + to) / 2, to}) {
        // A move has no button of its own, so the button is NoButton, and the held left button is
        // in the set of buttons.
        QMouseEvent move(QEvent::MouseMove, point, preview()->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(preview(), &move);
    }
    QVERIFY(preview()->isDragging());
    QTest::mouseRelease(preview(), Qt::LeftButton, Qt::NoModifier, to);
}

// Goes straight to the dialog, past whichever input has the focus. Press and release are sent
// apart, and the repeat flag can be set, so tests can play a held key. QWidget's default handlers
// ignore keys, so an accepted event means the dialog took it.
void TestAssMaskEditDialog::sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(m_dialog.get(), &event);
    QVERIFY(event.isAccepted());
}

void TestAssMaskEditDialog::dragSetsScriptRect_data()
{
    QTest::addColumn<QSize>("playRes");
    QTest::addColumn<QSize>("previewSize");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("expected");
    // Twice the preview's pixels, with the last pixel counted in: left 10 * 2 = 20, width (109 -
    // 10 + 1) * 2 = 200, top 20 * 2 = 40, height (69 - 20 + 1) * 2 = 100. The same rule gives the
    // 11 and 25 of the last row: 15 - 5 + 1 and 31 - 7 + 1. The first three rows share this
    // rectangle because the direction of a drag must not matter.
    const QRect rect1080(20, 40, 200, 100);
    QTest::newRow("1080p at half size") << QSize(1920, 1080) << QSize(960, 540) << QPoint(10, 20) << QPoint(109, 69)
                                        << rect1080;
    QTest::newRow("1080p, dragged backwards") << QSize(1920, 1080) << QSize(960, 540) << QPoint(109, 69)
                                              << QPoint(10, 20) << rect1080;
    QTest::newRow("1080p, from top right") << QSize(1920, 1080) << QSize(960, 540) << QPoint(109, 20)
                                           << QPoint(10, 69) << rect1080;
    // 384 / 500 = 0.768: 0.768 * 5 = 3.84 and 0.768 * 11 = 8.448 round to
    // the nearest; 288 / 400 = 0.72: 0.72 * 7 = 5.04, 0.72 * 25 = 18.
    QTest::newRow("no PlayRes: 384 x 288") << QSize() << QSize(500, 400) << QPoint(5, 7) << QPoint(15, 31)
                                           << QRect(4, 5, 8, 18);
}

void TestAssMaskEditDialog::dragSetsScriptRect()
{
    QFETCH(QSize, playRes);
    QFETCH(QSize, previewSize);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);
    m_dialog->setSubtitleData(document(playRes.width(), playRes.height()));
    preview()->setFixedSize(previewSize);
    // The script rectangle depends on the preview's size, so the drag has to wait until the resize
    // has arrived.
    QTRY_COMPARE(preview()->size(), previewSize);
    // Taken after the document is set, so that only the drag's own step is measured.
    const int steps = m_dialog->undoStack()->count();
    drag(from, to);
    QCOMPARE(QRect(spin("leftSpin")->value(), spin("topSpin")->value(), spin("widthSpin")->value(),
                   spin("heightSpin")->value()),
             expected);
    // One drag, one step, undone to the rectangle before it.
    QCOMPARE(m_dialog->undoStack()->count(), steps + 1);
    m_dialog->undoStack()->undo();
    // No mask was loaded, so undo returns to the values of a fresh dialog: left 0 and width 50.
    QCOMPARE(spin("leftSpin")->value(), 0);
    QCOMPARE(spin("widthSpin")->value(), 50);
    m_dialog->undoStack()->redo();
    QCOMPARE(spin("widthSpin")->value(), expected.width());
}

// A press and release on one spot must not turn into a one-pixel mask: no signal, no undo step,
// and the starting width stays.
void TestAssMaskEditDialog::clickWithoutMoveSelectsNothing()
{
    QSignalSpy selected(preview(), &AssMaskAdjustWidget::maskRectSelected);
    QTest::mouseClick(preview(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QVERIFY(selected.isEmpty());
    QCOMPARE(m_dialog->undoStack()->count(), 0);
    QCOMPARE(spin("widthSpin")->value(), 50);
}

void TestAssMaskEditDialog::arrowKeys_data()
{
    // Keys and modifiers travel as int and are turned back into flags in the test. The rows fix
    // the step sizes: 1 plain, 2 with Shift, 5 with Alt, also when Shift is held too.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("spinName");
    QTest::addColumn<int>("change");
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << "leftSpin" << 1;
    QTest::newRow("shift right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "leftSpin" << 2;
    QTest::newRow("alt wins over shift") << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::ShiftModifier)
                                         << "topSpin" << 5;
    QTest::newRow("control does not matter") << int(Qt::Key_Down) << int(Qt::ControlModifier) << "topSpin" << 1;
    QTest::newRow("shift left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "leftSpin" << -2;
    QTest::newRow("alt up") << int(Qt::Key_Up) << int(Qt::AltModifier) << "topSpin" << -5;
}

void TestAssMaskEditDialog::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, spinName);
    QFETCH(int, change);
    // Starting at 100 leaves room for the largest move to the left or up: three Alt steps end at
    // 85, well clear of the limit at 0.
    m_dialog->setMaskContext(makeMask(0, 1000, Qt::white, 100, 100, 150, 150));
    QSpinBox *moved = spin(spinName.toLatin1().constData());
    const Qt::KeyboardModifiers held(modifiers);
    // Three presses, each let go: three steps of the same size.
    for (int i = 1; i <= 3; ++i) {
        sendKey(QEvent::KeyPress, key, held);
        QCOMPARE(moved->value(), 100 + i * change);
        QCOMPARE(m_dialog->undoStack()->count(), i - 1); // recorded at the release
        sendKey(QEvent::KeyRelease, key, held);
        QCOMPARE(m_dialog->undoStack()->count(), i);
    }
    // Arrows move the mask and do not stretch it.
    QCOMPARE(spin("widthSpin")->value(), 50);
    // Takes back just the third press: for Shift and Right, 106 goes back to 104.
    m_dialog->undoStack()->undo();
    QCOMPARE(moved->value(), 100 + 2 * change);
}

// A key held down arrives as pairs of release and press marked as repeats. Those releases must not
// close the step; only the unmarked one at the end does. One press and four repeats of 2 each move
// left from 100 to 110, and a single undo takes all of it back.
void TestAssMaskEditDialog::heldArrowIsOneStep()
{
    m_dialog->setMaskContext(makeMask(0, 1000, Qt::white, 100, 100, 150, 150));
    sendKey(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    for (int i = 0; i < 4; ++i) {
        sendKey(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier, true);
        sendKey(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier, true);
    }
    QCOMPARE(m_dialog->undoStack()->count(), 0);
    sendKey(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(spin("leftSpin")->value(), 110);
    QCOMPARE(m_dialog->undoStack()->count(), 1);
    m_dialog->undoStack()->undo();
    QCOMPARE(spin("leftSpin")->value(), 100);
    // Other keys are not the editor's: Escape still closes it.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QVERIFY(!m_dialog->isVisible());
}

void TestAssMaskEditDialog::unchangedValuesRecordNothing()
{
    // Left at 0 cannot go further left: the release finds the values as
    // recorded and adds no step.
    sendKey(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    sendKey(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QCOMPARE(spin("leftSpin")->value(), 0);
    QCOMPARE(m_dialog->undoStack()->count(), 0);
    // Picking the colour the button shows changes nothing either.
    auto *colour = requireChild<ColorButton>(m_dialog.get(), "bgColorButton");
    colour->setColor(colour->color());
    // Emitted by hand, so that the dialog's handler runs even if the button does not report an
    // unchanged colour.
    emit colour->colorChanged();
    QCOMPARE(m_dialog->undoStack()->count(), 0);
    // A real change is one step, and the same colour again is none.
    colour->setColor(QColor(255, 0, 0, 128));
    colour->setColor(QColor(255, 0, 0, 128));
    QCOMPARE(m_dialog->undoStack()->count(), 1);
}

// Each row gives the mask that is loaded and the one the inputs hand back. The inputs keep left,
// top, width and height, so limits apply to the width and not to the right edge.
void TestAssMaskEditDialog::contextRoundTrip_data()
{
    QTest::addColumn<AssMaskContext>("given");
    QTest::addColumn<AssMaskContext>("readBack");
    const AssMaskContext plain = makeMask(1000, 2500, QColor(10, 20, 30, 40), 5, 6, 105, 86);
    QTest::newRow("within range") << plain << plain;
    // A left of 0 with a width of 10000 is the widest mask that comes back unchanged.
    const AssMaskContext edge = makeMask(0, 0, QColor(255, 255, 255, 255), 0, 0, 10000, 10000);
    QTest::newRow("at the limits") << edge << edge;
    // Left 12000 is cut to 10000, and the width 25000 - 12000 = 13000 is cut to 10000 as well, so
    // right reads back as 10000 + 10000 = 20000.
    QTest::newRow("too far right and too wide")
        << makeMask(0, 100, Qt::red, 12000, 0, 25000, 10) << makeMask(0, 100, Qt::red, 10000, 0, 20000, 10);
    // The width 40 - 50 = -10 becomes 0, so right falls back onto left at 50; bottom falls onto
    // top at 60 in the same way.
    QTest::newRow("right before left") << makeMask(0, 100, Qt::red, 50, 60, 40, 50)
                                       << makeMask(0, 100, Qt::red, 50, 60, 50, 60);
}

void TestAssMaskEditDialog::contextRoundTrip()
{
    QFETCH(AssMaskContext, given);
    QFETCH(AssMaskContext, readBack);
    m_dialog->setMaskContext(given);
    // Compared as text, so a failure prints all fields of both masks.
    QCOMPARE(describeMask(m_dialog->maskContext()), describeMask(readBack));
    // Neither a step nor a change of what undo goes back to.
    QCOMPARE(m_dialog->undoStack()->count(), 0);
}

void TestAssMaskEditDialog::maskLineIsParsedBack()
{
    m_dialog->setSubtitleData(document(1920, 1080));
    const AssMaskContext mask = makeMask(1500, 4200, QColor(0x12, 0x34, 0x56, 128), 20, 40, 220, 140);
    m_dialog->setMaskContext(mask);
    const SubCtx::SubtitleDialog line = m_dialog->subtitleDialog();
    QCOMPARE(line.start, 1500);
    QCOMPARE(line.end, 4200);
    QCOMPARE(line.attributes.value("Layer").toInt(), -1);
    QVERIFY(line.text.translation.isEmpty());
    // ASS writes colours as blue, green, red, so 12 34 56 becomes 563412. Its alpha counts
    // transparency: 255 - 128 = 127, which is 7F. The drawing spans the full script height and
    // twice its width, and the clip cuts it down to the mask; the clip holds edges, not a width
    // and height.
    QCOMPARE(line.text.original, QStringLiteral("{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H563412&\\1a&H7F&"
                                                "\\clip(20, 40, 220, 140)}m 0 0 l 3840 0 3840 1080 0 1080{\\p0}"));
    // Waited for, since the code box need not be filled by the time the setters return.
    QTRY_COMPARE(requireChild<QPlainTextEdit>(m_dialog.get(), "assCodeEdit")->toPlainText(), line.text.original);
    // The page recognises it as a mask with the same colour and rectangle.
    AssMaskContext parsed;
    QVERIFY(parseMaskContext(line.text.original, parsed));
    // The parser is given only the text, which holds no times, so these are copied in before the
    // two masks are compared.
    parsed.from = mask.from;
    parsed.to = mask.to;
    QCOMPARE(describeMask(parsed), describeMask(mask));
}

// Both inputs are text editors with an undo of their own, which would otherwise take Ctrl+Z before
// the dialog's stack sees it.
void TestAssMaskEditDialog::ctrlZInInputsUndoesEditorSteps_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("spin box") << "topSpin";
    QTest::newRow("time edit") << "toTimeEdit";
}

void TestAssMaskEditDialog::ctrlZInInputsUndoesEditorSteps()
{
    QFETCH(QString, input);
    m_dialog->setMaskContext(makeMask(1000, 2000, Qt::white, 10, 10, 60, 60));
    // Looked up as a plain QWidget, so both rows can share the key presses below.
    QWidget *target = requireChild<QWidget>(m_dialog.get(), input);
    target->setFocus();
    // Focus arrives only once the window is active, which can take a few turns of the event loop.
    QTRY_VERIFY(target->hasFocus());
    auto *toTime = requireChild<SubtitleTimeEdit>(m_dialog.get(), "toTimeEdit");
    // Two editor steps made in the input with its own keys.
    if (input == "topSpin") {
        QTest::keyClick(target, Qt::Key_Up);
        QTest::keyClick(target, Qt::Key_Up);
        QCOMPARE(spin("topSpin")->value(), 12);
    } else {
        toTime->setCursorPosition(6); // the seconds' first digit
        // Each digit overwrites one place and is a step of its own: 2 s becomes 32 s, then 34 s.
        // The undo below therefore stops at 32000.
        QTest::keyClick(target, Qt::Key_3);
        QTest::keyClick(target, Qt::Key_4);
        QCOMPARE(toTime->value(), 34000);
    }
    QCOMPARE(m_dialog->undoStack()->count(), 2);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    // The index is checked, not the count: undone steps stay on the stack for redo, so the count
    // would still be 2.
    QCOMPARE(m_dialog->undoStack()->index(), 1);
    if (input == "topSpin")
        QCOMPARE(spin("topSpin")->value(), 11);
    else
        QCOMPARE(toTime->value(), 32000);
    // With Shift held the keys undo as well; they do not redo. Redo is Ctrl+Y, checked at the end.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_dialog->undoStack()->index(), 0);
    // Read through maskContext(), so the test covers what the dialog would hand out, not just what
    // one input shows.
    QCOMPARE(m_dialog->maskContext().top, 10);
    QCOMPARE(m_dialog->maskContext().to, 2000);
    // Nothing left to undo: the input's own undo still does not run.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_dialog->maskContext().top, 10);
    QCOMPARE(m_dialog->maskContext().to, 2000);
    QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_dialog->undoStack()->index(), 1);
}

void TestAssMaskEditDialog::newContextStartsItsOwnHistory()
{
    // Steps made for one line, then the editor loads another (the page's
    // current row moved, or the editor opened again on another line).
    m_dialog->setMaskContext(makeMask(1000, 2000, Qt::white, 10, 10, 60, 60));
    QSpinBox *left = spin("leftSpin");
    left->setFocus();
    QTRY_VERIFY(left->hasFocus());
    QTest::keyClick(left, Qt::Key_Up);
    QTest::keyClick(left, Qt::Key_Up);
    // Shows that there really is a history to leave behind; without it the checks below would pass
    // on an empty stack.
    QCOMPARE(m_dialog->undoStack()->count(), 2);
    // Differs from the first mask in every field, so any old value that comes back changes the
    // described line.
    const AssMaskContext next = makeMask(5000, 6000, Qt::red, 20, 30, 80, 90);
    m_dialog->setMaskContext(next);
    // The old line's times and rectangle never come back into this one,
    // where Create or Modify would write them.
    QTest::keyClick(left, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describeMask(m_dialog->maskContext()), describeMask(next));
    // Redo is tried as well, since steps that were merely undone could still be brought back by
    // it.
    QTest::keyClick(left, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(describeMask(m_dialog->maskContext()), describeMask(next));
    // Its own steps still undo.
    QTest::keyClick(left, Qt::Key_Up);
    // One step up from the new mask's 20, so the undo after it has to land on the new mask and not
    // on the old one.
    QCOMPARE(left->value(), 21);
    QTest::keyClick(left, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describeMask(m_dialog->maskContext()), describeMask(next));
}

void TestAssMaskEditDialog::timeKeysStayInTheTimeEdit()
{
    m_dialog->setMaskContext(makeMask(1000, 2000, Qt::white, 10, 10, 60, 60));
    auto *fromTime = requireChild<SubtitleTimeEdit>(m_dialog.get(), "fromTimeEdit");
    fromTime->setFocus();
    QTRY_VERIFY(fromTime->hasFocus());
    // From position 0, right, left and right end at 1. Had the dialog taken the arrows, left would
    // read 11 and steps would have been recorded.
    fromTime->setCursorPosition(0);
    QTest::keyClick(fromTime, Qt::Key_Right);
    QTest::keyClick(fromTime, Qt::Key_Left);
    QTest::keyClick(fromTime, Qt::Key_Right);
    // The arrows moved the cursor of the time edit, never the mask.
    QCOMPARE(fromTime->cursorPosition(), 1);
    QCOMPARE(spin("leftSpin")->value(), 10);
    QCOMPARE(m_dialog->undoStack()->count(), 0);
}

void TestAssMaskEditDialog::redMaskBlendsInsideItsRectOnly()
{
    // Preview and script have the same size, so a script unit is one pixel and the mask's edges
    // can be checked by coordinates.
    const QSize size(384, 288);
    // Larger than the preview, so the frame has to be scaled down; one flat colour keeps its value
    // through the scaling.
    QImage shot(640, 480, QImage::Format_RGB32);
    shot.fill(QColor(0, 0, 200));
    m_dialog->setSubtitleData(document(384, 288));
    preview()->setFixedSize(size);
    QTRY_COMPARE(preview()->size(), size);
    m_dialog->setMaskContext(makeMask(0, 2000, QColor(255, 0, 0, 128), 100, 50, 200, 150));
    // Set up before the screenshot is handed over, so an early answer is not missed.
    QSignalSpy shown(m_dialog.get(), &AssMaskEditDialog::previewShown);
    m_dialog->setVideoScreenshot(shot);
    // The answer to the newest request is the mask over the shot.
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && !m_dialog->isPreviewPending(), kWaitMs);
    const QImage frame = preview()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(frame.size(), size);
    // Allows 3 per channel for rounding in blending and colour conversion.
    const auto near = [](QRgb pixel, QRgb expected) {
        return qAbs(qRed(pixel) - qRed(expected)) <= 3 && qAbs(qGreen(pixel) - qGreen(expected)) <= 3
               && qAbs(qBlue(pixel) - qBlue(expected)) <= 3;
    };
    // Half red over the blue shot inside; the shot alone outside.
    const QRgb blended = qRgb(128, 0, 100);
    const QRgb shotColour = qRgb(0, 0, 200);
    // The mask covers 100 to 200 across and 50 to 150 down. Points lie just inside these edges,
    // and below just outside them, so a mask that is shifted or resized by a few pixels fails,
    // while the edge pixels themselves are left out.
    for (const QPoint &inside : {QPoint(101, 51), QPoint(150, 100), QPoint(198, 148)})
        QVERIFY2(near(frame.pixel(inside), blended), qPrintable(QString::number(frame.pixel(inside), 16)));
    for (const QPoint &outside : {QPoint(98, 100), QPoint(150, 48), QPoint(202, 100), QPoint(150, 152),
                                  QPoint(10, 10), QPoint(300, 250)})
        QVERIFY2(near(frame.pixel(outside), shotColour), qPrintable(QString::number(frame.pixel(outside), 16)));
}

void TestAssMaskEditDialog::buttonsSetTheAction_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("create") << "createButton" << int(AssMaskEditDialog::CreateAction) << int(QDialog::Accepted);
    QTest::newRow("modify") << "modifyButton" << int(AssMaskEditDialog::ModifyAction) << int(QDialog::Accepted);
    // Cancel has to leave NoAction as well as Rejected, so a caller that reads only one of the two
    // still writes nothing.
    QTest::newRow("cancel") << "cancelButton" << int(AssMaskEditDialog::NoAction) << int(QDialog::Rejected);
}

void TestAssMaskEditDialog::buttonsSetTheAction()
{
    QFETCH(QString, button);
    QFETCH(int, action);
    QFETCH(int, result);
    // Set for all rows, so that the modify row has a visible button to click.
    m_dialog->setModifyButtonVisible(true);
    QTest::mouseClick(requireChild<QPushButton>(m_dialog.get(), button), Qt::LeftButton);
    QCOMPARE(int(m_dialog->action()), action);
    QCOMPARE(m_dialog->result(), result);
    QVERIFY(!m_dialog->isVisible());
}

// These two buttons only emit a signal. Both spies are checked after each click, so a button wired
// to the other's signal, or to both, fails.
void TestAssMaskEditDialog::buttonsAskThePage()
{
    QSignalSpy shot(m_dialog.get(), &AssMaskEditDialog::screenshotRequested);
    QSignalSpy switched(m_dialog.get(), &AssMaskEditDialog::switchToAssEditRequested);
    auto *screenshot = requireChild<QPushButton>(m_dialog.get(), "screenshotButton");
    QTest::mouseClick(screenshot, Qt::LeftButton);
    QCOMPARE(shot.count(), 1);
    QVERIFY(switched.isEmpty());
    QTest::mouseClick(requireChild<QPushButton>(m_dialog.get(), "switchButton"), Qt::LeftButton);
    QCOMPARE(switched.count(), 1);
    QCOMPARE(shot.count(), 1);
    // Neither closes the editor; the page decides.
    QVERIFY(m_dialog->isVisible());
}

// Creates the QApplication that the widgets need. The moc include after it is required because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAssMaskEditDialog)
#include "tst_assmaskeditdialog.moc"
