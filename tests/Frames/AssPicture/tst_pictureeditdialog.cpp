/*
 * Drives the whole picture dialog: tests choose files, drag, press keys and set spin boxes, then
 * compare the generated ASS text, the rectangles and the undo stack. Input changes the dialog's
 * values at once, while the picture's text comes later from a conversion worker, so most texts are
 * awaited with QTRY macros. The Gate inside the converter can hold the worker at a known point, to
 * test an OK, a new file or the dialog's destruction during a conversion. Such a test closes the
 * gate, causes a conversion, waits for entered and later releases go; without that release the
 * worker would stay blocked.
 */
#include "AssPicture/AssPictureEditDialog.h"
#include "AssPicture/ConvertPicToAssEditWidget.h"
#include "AssStyles/ColorButton.h"
#include "Picture/PictureAssText.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/SubtitleTimeEdit.h"
#include "../../Utils/Picture/PictureTestFiles.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QUndoStack>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A 200 x 100 SVG: a red square and a blue circle.
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                        "<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" fill=\"#ff0000\"/>"
                        "<circle cx=\"150\" cy=\"50\" r=\"40\" fill=\"blue\"/></svg>";

QByteArray pngOf(int w, int h, QRgb colour)
{
    // ARGB32 keeps the alpha of the given colour, which the half-transparent test picture needs.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QSpinBox *spin(AssPictureEditDialog &editor, const char *name)
{
    // An unknown name gives null and the callers use the result directly, so names must match the
    // dialog's object names exactly.
    return editor.findChild<QSpinBox *>(QLatin1String(name));
}

QString content(AssPictureEditDialog &editor)
{
    QString text;
    // getTextContent leaves its argument untouched when there is nothing to insert, so the result
    // is then an empty string.
    editor.getTextContent(text);
    return text;
}

int eventCount(const QString &text)
{
    // Each event line starts with this word, so the count equals the number of lines drawn for a
    // picture.
    return text.count(QStringLiteral("Dialogue:"));
}

// A converter that holds every conversion until the test lets it go.
struct Gate
{
    // Released by the worker once it is inside the hold; a test acquires it to know that a
    // conversion is really under way.
    QSemaphore entered;
    // One release lets one held conversion continue.
    QSemaphore go;
    // Atomic because the test writes it while the worker thread reads it.
    std::atomic<bool> open{true};

    PictureConversionWorker::Converter converter()
    {
        // The converter captures this gate, so the gate must outlive the worker that calls it.
        return [this](const PictureRequest &request) {
            // Read once per conversion: opening the gate later does not free one that already
            // waits, which still needs go.
            if (!open) {
                entered.release();
                go.acquire();
            }
            return PictureConversionWorker::convert(request);
        };
    }
};

// The editor shown offscreen with its placement at a fixed 400 x 300, the
// 800 x 600 script, and the files of one test in a temporary folder.
struct Fixture
{
    QTemporaryDir dir;
    // Declared before editor and so destroyed after it: the worker may use the gate until the
    // editor's destructor has finished.
    Gate gate;
    std::unique_ptr<AssPictureEditDialog> editor;
    QString svg, png, otherPng;

    Fixture()
    {
        svg = writeTestFile(dir.path(), "logo.svg", kSvg);
        // 20 x 15 = 300 opaque pixels, one event line each. The text kept during editing is
        // limited to 200 lines, so tests can tell it from the complete one.
        png = writeTestFile(dir.path(), "dot.png", pngOf(20, 15, qRgba(255, 0, 0, 255)));
        // 4 x 3 = 12 pixels, few enough to stay under the limit and easy to tell from the other
        // pictures by count.
        otherPng = writeTestFile(dir.path(), "other.png", pngOf(4, 3, qRgba(0, 255, 0, 128)));
        editor = std::make_unique<AssPictureEditDialog>(gate.converter(), nullptr);
        // An 800 x 600 script shown in a 400 x 300 placement: half a widget
        // pixel per script pixel on both axes.
        editor->setSubtitleData(PictureAssText::emptyScript(800, 600));
        editor->placementWidget()->setFixedSize(400, 300);
        editor->show();
    }

    ConvertPicToAssEditWidget *placement() const { return editor->placementWidget(); }

    // The picture at script (200, 200), so on screen (100, 100)-(199, 149)
    // for the 200 x 100 SVG; waits for its first text.
    void placeSvg()
    {
        // The position is set before the file is chosen, so the first text already carries it and
        // no second conversion is needed.
        spin(*editor, "picleftSpinBox")->setValue(200);
        spin(*editor, "pictopSpinBox")->setValue(200);
        editor->choosePictureFile(svg);
        QTRY_VERIFY(editor->pictureTextForTest().contains(QStringLiteral("\\pos(200,200)")));
    }
};

// Presses at the first point, moves through the others with the left button held, and releases at
// the last. The path must not be empty.
void mouseDrag(QWidget *w, const QList<QPoint> &path)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, path.first());
    for (const QPoint &p : path.mid(1)) {
        QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, path.last());
}

void hover(QWidget *w, const QPoint &p)
{
    // Sent directly with no button held, so the widget takes it as hovering.
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// On the box itself: the check box is wider than its indicator and text.
void clickBoxSwitch(AssPictureEditDialog &editor)
{
    auto *box = editor.findChild<QCheckBox *>(QStringLiteral("bgCheckBox"));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

QList<int> pictureValues(AssPictureEditDialog &editor)
{
    // The same order as the values column of the drag test: left, top, horizontal scale, vertical
    // scale.
    return {spin(editor, "picleftSpinBox")->value(), spin(editor, "pictopSpinBox")->value(),
            spin(editor, "transversezoomSpinBox")->value(), spin(editor, "longitudinalzoomSpinBox")->value()};
}

} // namespace

class TestPictureEditDialog : public QObject
{
    Q_OBJECT

private slots:
    void dragsThroughTheEditor_data();
    void dragsThroughTheEditor();
    void movingKeepsTheSize_data();
    void movingKeepsTheSize();
    void arrowKeys();
    void undoGivesTheTextBack_data();
    void undoGivesTheTextBack();
    void unreadableFileClearsThePicture_data();
    void unreadableFileClearsThePicture();
    void okDuringAConversionInsertsTheCompleteText();
    void destroyedMidConversion();
    void destroyedWhileItsPreviewScriptWaits();
    void svgWhileARasterConversionRuns();
    void largePictureDecodesInThePool();
    void laterChoiceWinsOverADecode();
    void oversizedSvgRefused_data();
    void oversizedSvgRefused();
    void svgLinesReadWithTheirLayer();
    void dropChoosesTheFirstFile();
    void generatedLinesParse();
    void playResFallsBack_data();
    void playResFallsBack();
};

void TestPictureEditDialog::dragsThroughTheEditor_data()
{
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<QList<int>>("values"); // left, top, horizontal and vertical scale
    // The number of undo entries the gesture should add, however many moves it has.
    QTest::addColumn<int>("steps");
    // (20, 10) widget pixels are (40, 20) script pixels at half scale, so 200 becomes 240 and 220.
    QTest::newRow("move") << QList<QPoint>{{150, 120}, {160, 125}, {170, 130}} << QList<int>{240, 220, 100, 100} << 1;
    // The 100 x 50 picture grows by 10 and 5 widget pixels to 110 x 55, which is 110 percent both
    // ways.
    QTest::newRow("bottom-right handle") << QList<QPoint>{{203, 153}, {213, 158}} << QList<int>{200, 200, 110, 110}
                                         << 1;
    // 20 widget pixels to the left make the width 120 of 100, and the left value drops by 40
    // script pixels; the height is untouched.
    QTest::newRow("left edge only") << QList<QPoint>{{96, 125}, {76, 125}} << QList<int>{160, 200, 120, 100} << 1;
    // 60 instead of 50 widget pixels high gives 120 percent, and the top moves up from 200 to 180.
    QTest::newRow("top handle") << QList<QPoint>{{150, 96}, {150, 86}} << QList<int>{200, 180, 100, 120} << 1;
    // The moves in between changed the values, but a drag that ends where it began must leave no
    // undo entry.
    QTest::newRow("back to the start") << QList<QPoint>{{150, 120}, {190, 140}, {150, 120}}
                                       << QList<int>{200, 200, 100, 100} << 0;
    QTest::newRow("press outside") << QList<QPoint>{{300, 250}, {350, 280}} << QList<int>{200, 200, 100, 100} << 0;
}

void TestPictureEditDialog::dragsThroughTheEditor()
{
    QFETCH(QList<QPoint>, path);
    QFETCH(QList<int>, values);
    QFETCH(int, steps);
    Fixture f;
    f.placeSvg();
    // At half scale the 200 x 100 picture covers 100 x 50 widget pixels; the paths in the data
    // rely on this rectangle.
    QCOMPARE(f.editor->getImageRect(), QRect(QPoint(100, 100), QPoint(199, 149)));
    const int before = f.editor->undoStack()->count();
    const QString textBefore = f.editor->pictureTextForTest();
    mouseDrag(f.placement(), path);
    QCOMPARE(pictureValues(*f.editor), values);
    QCOMPARE(f.editor->undoStack()->count() - before, steps);
    const QString moved = QStringLiteral("\\pos(%1,%2)").arg(values[0]).arg(values[1]);
    const QString scaled = QStringLiteral("\\fscx%1\\fscy%2").arg(values[2]).arg(values[3]);
    // The spin boxes change during the drag, but the text comes from the worker and has to be
    // awaited.
    QTRY_VERIFY(f.editor->pictureTextForTest().contains(moved) && f.editor->pictureTextForTest().contains(scaled));
    if (steps == 0)
        return;
    f.editor->undoStack()->undo();
    // One undo must restore position and scale together, because a handle at the left or top
    // changes both.
    QCOMPARE(pictureValues(*f.editor), (QList<int>{200, 200, 100, 100}));
    QTRY_COMPARE(f.editor->pictureTextForTest(), textBefore);
}

void TestPictureEditDialog::movingKeepsTheSize_data()
{
    QTest::addColumn<bool>("box");
    QTest::newRow("picture") << false;
    QTest::newRow("box") << true;
}

// A 1280 x 720 script in a 622 x 350 placement, as a small screen shows it:
// a widget pixel is about two script pixels, so a size read back from the
// dragged rectangle's pixels comes out smaller than the one it was drawn from.
void TestPictureEditDialog::movingKeepsTheSize()
{
    QFETCH(bool, box);
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    e.setSubtitleData(PictureAssText::emptyScript(1280, 720));
    // 622 / 1280 and 350 / 720 are both about 0.486, so sizes in script pixels rarely fall on
    // whole widget pixels.
    f.placement()->setFixedSize(622, 350);
    const QString star = writeTestFile(f.dir.path(), "star.svg",
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"80\">"
                                       "<rect x=\"0\" y=\"0\" width=\"80\" height=\"80\" fill=\"#f0c020\"/></svg>");
    spin(e, "picleftSpinBox")->setValue(600);
    spin(e, "pictopSpinBox")->setValue(300);
    e.choosePictureFile(star);
    QTRY_VERIFY(e.pictureTextForTest().contains(QStringLiteral("\\pos(600,300)")));
    if (box) {
        clickBoxSwitch(e);
        // 201 script pixels are about 97.7 widget pixels; 97 whole ones would read back as about
        // 199.6, so a lost pixel shows up here.
        spin(e, "bgWidthSpinBox")->setValue(201);
        spin(e, "bgheightSpinBox")->setValue(201);
    }
    const QRect before = box ? e.getBackgroundRect() : e.getImageRect();
    // The centre is far from the handles, so the drag moves the item instead of resizing it.
    const QPoint c = before.center();
    mouseDrag(f.placement(), {c, c + QPoint(10, 5), c + QPoint(20, 10)});
    const QRect after = box ? e.getBackgroundRect() : e.getImageRect();
    // The pointer moved by (20, 10). The looser bounds allow for the rounding between widget and
    // script pixels.
    QVERIFY(after.left() > before.left() + 15 && after.top() > before.top() + 5);
    QCOMPARE(after.size(), before.size());
    if (box) {
        QCOMPARE(spin(e, "bgWidthSpinBox")->value(), 201);
        QCOMPARE(spin(e, "bgheightSpinBox")->value(), 201);
    } else {
        QCOMPARE(spin(e, "transversezoomSpinBox")->value(), 100);
        QCOMPARE(spin(e, "longitudinalzoomSpinBox")->value(), 100);
        // The spin boxes could be right while the text is not, so the scale is checked in the text
        // too.
        QTRY_VERIFY(e.pictureTextForTest().contains(QStringLiteral("\\fscx100\\fscy100")));
    }
}

void TestPictureEditDialog::arrowKeys()
{
    Fixture f;
    f.placeSvg();
    // The box under the picture as well: the pointer over both moves the picture.
    clickBoxSwitch(*f.editor);
    QVERIFY(f.editor->isHasBackground());
    const int before = f.editor->undoStack()->count();
    f.placement()->setFocus();
    // (98, 98) is inside the box, which covers 0 to 99 on screen, and also in the picture's
    // top-left handle, which reaches outside the picture.
    hover(f.placement(), QPoint(98, 98));
    // One real press and nine repeated ones, each of the latter after a repeated release, as a
    // held key delivers them.
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier, QString(), true);
            QApplication::sendEvent(f.placement(), &up);
        }
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier, QString(), i > 0);
        QApplication::sendEvent(f.placement(), &down);
    }
    // The real release ends the hold, so the ten presses become one undo step.
    QTest::keyRelease(f.placement(), Qt::Key_Right, Qt::ShiftModifier);
    // Ten presses of 2 script pixels each: 200 + 20.
    QCOMPARE(spin(*f.editor, "picleftSpinBox")->value(), 220);
    QCOMPARE(spin(*f.editor, "bgleftSpinBox")->value(), 0);
    QCOMPARE(f.editor->undoStack()->count() - before, 1);
    QTRY_VERIFY(f.editor->pictureTextForTest().contains(QStringLiteral("\\pos(220,200)")));
    // Alt wins over Shift.
    QTest::keyClick(f.placement(), Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    // The Alt step of 5 gives 200 - 5 = 195; a Shift step would give 198.
    QCOMPARE(spin(*f.editor, "pictopSpinBox")->value(), 195);
    // Over the box alone the box moves.
    hover(f.placement(), QPoint(20, 20));
    QTest::keyClick(f.placement(), Qt::Key_Down);
    QCOMPARE(spin(*f.editor, "bgtopSpinBox")->value(), 1);
    // The box line is on layer 0 and comes first in the text, before the lines of the picture.
    QVERIFY(f.editor->shownText().startsWith(QStringLiteral("Dialogue:0,00:00:00.000,00:00:01.000,Default,,0,0,0,,")));
    QVERIFY(f.editor->shownText().contains(QStringLiteral("\\pos(0,1)")));
    // Three steps so far: the held Shift key, the Alt press and the move of the box.
    QCOMPARE(f.editor->undoStack()->count() - before, 3);
    // Takes back the last step alone, and the box line in the shown text must follow.
    f.editor->undoStack()->undo();
    QCOMPARE(spin(*f.editor, "bgtopSpinBox")->value(), 0);
    QVERIFY(f.editor->shownText().contains(QStringLiteral("\\pos(0,0)")));
}

void TestPictureEditDialog::undoGivesTheTextBack_data()
{
    QTest::addColumn<QString>("picture"); // "svg" or "png"
    QTest::addColumn<QString>("change");
    // Two kinds of picture times eight changes make 16 rows, since vector and raster pictures
    // produce their text differently.
    for (const char *kind : {"svg", "png"}) {
        for (const char *change : {"position", "zoom", "precision", "end time", "box on", "box left", "box colour",
                                   "other file"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(change))))
                << QString::fromLatin1(kind) << QString::fromLatin1(change);
    }
}

void TestPictureEditDialog::undoGivesTheTextBack()
{
    QFETCH(QString, picture);
    QFETCH(QString, change);
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    // A box can be moved or coloured only once it is on, so it is switched on before initial is
    // taken. For "box on" the switch is the tested change itself.
    if (change.startsWith(QLatin1String("box ")) && change != QLatin1String("box on"))
        clickBoxSwitch(e);
    // Taken before any picture is chosen: the state that two undos must give back.
    const QString initial = content(e);
    e.choosePictureFile(picture == QLatin1String("svg") ? f.svg : f.png);
    QTRY_VERIFY(!e.pictureTextForTest().isEmpty());
    const QString before = content(e);
    const QString shownBefore = e.shownText();
    const int steps = e.undoStack()->count();
    if (change == QLatin1String("position"))
        spin(e, "picleftSpinBox")->setValue(37);
    else if (change == QLatin1String("zoom"))
        spin(e, "longitudinalzoomSpinBox")->setValue(250);
    else if (change == QLatin1String("precision"))
        spin(e, "svgprecisionSpinBox")->setValue(3);
    else if (change == QLatin1String("end time"))
        e.findChild<SubtitleTimeEdit *>(QStringLiteral("endTimeEdit_pic"))->setValue(4500);
    else if (change == QLatin1String("box on"))
        clickBoxSwitch(e);
    else if (change == QLatin1String("box left"))
        spin(e, "bgleftSpinBox")->setValue(-30);
    else if (change == QLatin1String("box colour"))
        e.findChild<ColorButton *>(QStringLiteral("colorButton_pic"))->setColor(QColor(10, 20, 30, 40));
    else
        e.choosePictureFile(f.otherPng);
    // The precision applies to SVG paths, so a raster picture's text stays the same. The change is
    // still an undo step, as the next check shows.
    const bool textChanges = !(picture == QLatin1String("png") && change == QLatin1String("precision"));
    QCOMPARE(e.undoStack()->count(), steps + 1);
    // Waits until the text differs, or after could be taken from the text of the previous state.
    if (textChanges)
        QTRY_VERIFY(content(e) != before);
    const QString after = content(e);
    e.undoStack()->undo();
    // The restored text is converted anew or brought back later, so it is awaited; the match has
    // to be exact.
    QTRY_COMPARE(content(e), before);
    QCOMPARE(e.shownText(), shownBefore);
    e.undoStack()->undo(); // nothing more than the choice of the first picture
    QTRY_COMPARE(content(e), initial);
    // The first redo chooses the picture again and the second repeats the change.
    e.undoStack()->redo();
    e.undoStack()->redo();
    QTRY_COMPARE(content(e), after);
}

void TestPictureEditDialog::unreadableFileClearsThePicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a picture") << QByteArray("no picture here") << QStringLiteral("could not be read");
    // 400 million pixels, ten times the bound. The size comes from what the file declares, so the
    // message can name it.
    QTest::newRow("declares 20000 x 20000") << declaredPng(20000, 20000)
                                            << QStringLiteral("20000 x 20000 pixels, more than the 40 million");
}

void TestPictureEditDialog::unreadableFileClearsThePicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    e.choosePictureFile(f.png);
    // The limit of 200 lines, out of the picture's 300 pixels.
    QTRY_COMPARE(eventCount(e.pictureTextForTest()), 200);
    QVERIFY(e.isHasImage());
    e.choosePictureFile(writeTestFile(f.dir.path(), "bad.png", bytes));
    // The old picture is gone at once, the decode's answer comes later.
    QVERIFY(!e.isHasImage());
    QCOMPARE(e.pictureTextForTest(), QString());
    // The answer of the decode arrives through the event loop, so the message is awaited and must
    // name the reason.
    QTRY_VERIFY2(e.problemText().contains(reason), qPrintable(e.problemText()));
    QVERIFY(!e.isHasImage());
    QCOMPARE(e.pictureTextForTest(), QString());
    // OK inserts nothing of the previous picture.
    QSignalSpy inserted(&e, &AssPictureEditDialog::sendInsertCommand);
    QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
    QCOMPARE(inserted.count(), 1);
    // The marker shows that getTextContent did not write at all; an empty string would hide the
    // difference between that and writing nothing.
    QString text = QStringLiteral("untouched");
    e.getTextContent(text);
    QCOMPARE(text, QStringLiteral("untouched"));
    // A good file afterwards clears the message.
    e.choosePictureFile(f.otherPng);
    // The message goes away with the choice itself, before the new file is decoded, and must not
    // come back afterwards.
    QCOMPARE(e.problemText(), QString());
    QTRY_VERIFY(e.isHasImage());
    QCOMPARE(e.problemText(), QString());
}

void TestPictureEditDialog::okDuringAConversionInsertsTheCompleteText()
{
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    e.choosePictureFile(f.png);
    QTRY_COMPARE(eventCount(e.pictureTextForTest()), 200);
    // Closed before the change below, so that the conversion it causes is certain to be held.
    f.gate.open = false;
    spin(e, "picleftSpinBox")->setValue(5); // a limited conversion starts and is held
    // From here on the worker is inside a conversion, so the click on OK is sure to fall in the
    // middle of it.
    f.gate.entered.acquire();
    QString insertedText;
    // The text is read at the moment of the signal, as a receiver of the command would do it.
    connect(&e, &AssPictureEditDialog::sendInsertCommand, this, [&]() { e.getTextContent(insertedText); });
    QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
    QVERIFY(!e.isVisible());
    // The window closes at once, while the insertion waits for the complete text.
    QVERIFY(e.isInsertPending());
    // Opened before go is released, or the complete conversion that follows could be held as well,
    // with nobody to free it.
    f.gate.open = true;
    f.gate.go.release(); // the limited text finishes after OK: dropped
    QTRY_VERIFY(!e.isInsertPending());
    // 20 x 15 = 300: the complete picture, not the 200 lines kept while editing.
    QCOMPARE(eventCount(insertedText), 300);
    // Raster lines have a space after the comma in \pos, while SVG lines have none; the tests use
    // this to tell them apart.
    QVERIFY(insertedText.contains(QStringLiteral("\\pos(5, 0)")));
    // The closing tag and line break show that the last line was not cut off.
    QVERIFY(insertedText.endsWith(QStringLiteral("{\\p0}\r\n")));
    QCOMPARE(eventCount(e.pictureTextForTest()), 300);
}

void TestPictureEditDialog::destroyedMidConversion()
{
    auto f = std::make_unique<Fixture>();
    f->editor->choosePictureFile(f->svg);
    QTRY_VERIFY(!f->editor->pictureTextForTest().isEmpty());
    f->gate.open = false;
    spin(*f->editor, "picleftSpinBox")->setValue(9);
    f->gate.entered.acquire();
    // The conversion ends only once the editor's destruction has stopped the
    // worker: the editor must wait for it, not free what it converts for.
    const PictureConversionWorker *worker = f->editor->conversionWorker();
    // reset() blocks this thread, so another one has to free the worker. It waits for the stop
    // request first, which proves that the destructor was already running when the conversion
    // ended.
    std::thread releaser([&]() {
        while (!worker->stopRequested())
            std::this_thread::yield();
        f->gate.go.release();
    });
    f->editor.reset();
    // The thread uses f and worker by reference, so it must have ended before they go out of
    // scope.
    releaser.join();
    // Delivers what is still queued, now that the editor is gone; a late result must not reach it.
    QCoreApplication::sendPostedEvents();
}

void TestPictureEditDialog::destroyedWhileItsPreviewScriptWaits()
{
    auto f = std::make_unique<Fixture>();
    f->placeSvg();
    QThreadPool *pool = QThreadPool::globalInstance();
    // Earlier work has to finish first, or the blocking tasks below would not get every thread.
    QVERIFY(pool->waitForDone(30000));
    // Every pool thread held, so the preview's script is written only after
    // the editor is gone; it must not read the editor's strings then.
    QSemaphore held, go;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i)
        pool->start([&]() {
            held.release();
            go.acquire();
        });
    // Returns once each pool thread is blocked, so whatever is started next can only queue.
    held.acquire(threads);
    clickBoxSwitch(*f->editor); // a new box line asks for a new preview
    QVERIFY(f->editor->isHasBackground());
    f->editor.reset();
    // The blocking tasks end, and the queued script task runs for the first time, without its
    // editor.
    go.release(threads);
    // Also keeps held and go alive until the tasks that use them by reference are done.
    QVERIFY(pool->waitForDone(30000));
    QCoreApplication::sendPostedEvents();
}

void TestPictureEditDialog::svgWhileARasterConversionRuns()
{
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    e.choosePictureFile(f.png);
    QTRY_COMPARE(eventCount(e.pictureTextForTest()), 200);
    f.gate.open = false;
    spin(e, "pictopSpinBox")->setValue(7); // the raster conversion is held
    // Makes sure the raster conversion has begun before the SVG is chosen; otherwise it might
    // never run and the race would not be tested.
    f.gate.entered.acquire();
    e.choosePictureFile(f.svg);
    // The gate opens first, so only the raster conversion already waiting needs the release.
    f.gate.open = true;
    f.gate.go.release();
    QTRY_VERIFY(e.pictureTextForTest().contains(QStringLiteral("\\pos(0,7)")));
    // Only the SVG's two shapes: the raster text that finished late is gone.
    QCOMPARE(eventCount(e.pictureTextForTest()), 2);
    // The space marks a raster line, so a late raster text would show up here even at the same
    // position.
    QVERIFY(!e.pictureTextForTest().contains(QStringLiteral("\\pos(0, 7)")));
}

// A 6000 x 6000 PNG of gradients: 36 million pixels, under the bound,
// that take the better part of a second to decode. Written once for the
// tests that use it.
QString writeLargePng()
{
    // Static, so the file is written by the first caller and shared with the next; the folder is
    // removed at the end of the process.
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("large.png"));
    if (QFileInfo::exists(path))
        return path;
    QImage image(6000, 6000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // RGB32 holds one QRgb per pixel, so a row can be written directly, far faster than
        // setPixel for 36 million pixels.
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The mask keeps each channel between 0 and 255 and lets the gradient start again: x = 300
        // gives a red of 44.
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    // An empty path reports a failed write, which the callers check before they use it.
    return image.save(path, "PNG") ? path : QString();
}

void TestPictureEditDialog::largePictureDecodesInThePool()
{
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    // Written before the clock starts, so the time for encoding the file is not counted.
    const QString large = writeLargePng();
    QVERIFY(!large.isEmpty());
    // The longest time the window could not have answered while it loads.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        // The timer fires every 5 ms while the event loop runs, so a long gap between two ticks is
        // time in which the window could not answer.
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start(5);
    e.choosePictureFile(large);
    // The waiting macro keeps the event loop running, which the ticks and the arrival of the
    // result both need.
    QTRY_VERIFY_WITH_TIMEOUT(!e.pictureTextForTest().isEmpty(), 30000);
    tick.stop();
    QVERIFY2(longest < 50, qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longest)));
    QVERIFY(e.isHasImage());
    QCOMPARE(e.problemText(), QString());
    // The limit holds for a large picture too: 200 lines, not 36 million.
    QCOMPARE(eventCount(e.pictureTextForTest()), 200);
    // Choosing the file is one undo step; the arrival of its decoded picture adds none.
    QCOMPARE(e.undoStack()->count(), 1);
}

void TestPictureEditDialog::laterChoiceWinsOverADecode()
{
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    const QString large = writeLargePng();
    QVERIFY(!large.isEmpty());
    e.choosePictureFile(large);
    e.choosePictureFile(f.otherPng); // while the large one still decodes
    // Both choices are steps at once, although neither picture has been decoded yet.
    QCOMPARE(e.undoStack()->count(), 2);
    QTRY_COMPARE(eventCount(e.pictureTextForTest()), 12);
    // The large picture's decode ends later and is dropped.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    // The finished decode reports back through a queued event. It is delivered here, and the wait
    // after it gives a wrongly started conversion time to show.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);
    QCOMPARE(eventCount(e.pictureTextForTest()), 12);
    // 4 x 3 script pixels at half scale are 2 x 1.5 on screen, which comes out as 2 x 1.
    QCOMPARE(e.getImageRect().size(), QSize(2, 1));
    // Undo gives the large picture back, decoded anew.
    e.undoStack()->undo();
    // The undo names the file, not its pixels, so the large picture needs the long timeout again.
    QTRY_VERIFY_WITH_TIMEOUT(eventCount(e.pictureTextForTest()) == 200, 30000);
}

void TestPictureEditDialog::oversizedSvgRefused_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QString>("reason");
    // 3000000000 does not fit a 32-bit int, so the message shows the true number only if the size
    // is not forced into one.
    QTest::newRow("3e9 wide") << QByteArray("width=\"3000000000\" height=\"100\"")
                              << QStringLiteral("3000000000 x 100 pixels");
    // The exponent form must be understood as a number and written out in full in the message.
    QTest::newRow("1e12 high") << QByteArray("width=\"100\" height=\"1e12\"")
                               << QStringLiteral("100 x 1000000000000 pixels");
}

void TestPictureEditDialog::oversizedSvgRefused()
{
    QFETCH(QByteArray, size);
    QFETCH(QString, reason);
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    e.choosePictureFile(f.png);
    QTRY_COMPARE(eventCount(e.pictureTextForTest()), 200);
    const QString svg = writeTestFile(f.dir.path(), "huge.svg",
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size
                                          + "><rect x=\"0\" y=\"0\" width=\"50\" height=\"50\"/></svg>");
    e.choosePictureFile(svg);
    // Checked without waiting: an SVG's size is judged during the choice itself, unlike a raster
    // file's.
    QVERIFY2(e.problemText().contains(reason), qPrintable(e.problemText()));
    QVERIFY(!e.isHasImage());
    QCOMPARE(e.getImageRect().size(), QSize(0, 0));
    // Gives a late conversion of the earlier picture time to arrive, so the empty text checked
    // next is not just a first moment.
    QTest::qWait(100);
    QCOMPARE(e.pictureTextForTest(), QString());
    QString text = QStringLiteral("untouched");
    e.getTextContent(text);
    QCOMPARE(text, QStringLiteral("untouched"));
}

void TestPictureEditDialog::svgLinesReadWithTheirLayer()
{
    Fixture f;
    f.placeSvg();
    QList<SubCtx::SubtitleDialog> dialogs;
    QVERIFY(AssPictureEditDialog::parseNoTextDialogs(content(*f.editor), dialogs));
    QCOMPARE(dialogs.size(), 2);
    // The two shapes take layers 1 and 2 in drawing order, above the box on layer 0.
    QCOMPARE(dialogs[0].attributes.value(QStringLiteral("Layer")).toString(), QStringLiteral("1"));
    QCOMPARE(dialogs[1].attributes.value(QStringLiteral("Layer")).toString(), QStringLiteral("2"));
    QCOMPARE(dialogs[0].attributes.value(QStringLiteral("MarginL")).toString(), QStringLiteral("0"));
    // Times are in milliseconds, so this is the end 00:00:01.000 that a new picture starts with.
    QCOMPARE(dialogs[0].end, 1000);
}

void TestPictureEditDialog::dropChoosesTheFirstFile()
{
    Fixture f;
    AssPictureEditDialog &e = *f.editor;
    // An empty list makes a drop that carries plain text, to show that such a drop is ignored.
    const auto drop = [&e](const QList<QUrl> &urls) {
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        else
            data.setText(QStringLiteral("no file"));
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The application delivers a drop only to the target of a drag the
        // platform runs; the filter that takes it is handed it directly.
        QObject *filter = e.findChild<DragDropProxy *>();
        QVERIFY(filter);
        filter->eventFilter(&e, &event);
    };
    drop({});
    QCOMPARE(e.undoStack()->count(), 0);
    drop({QUrl::fromLocalFile(f.svg), QUrl::fromLocalFile(f.png)});
    QCOMPARE(e.undoStack()->count(), 1);
    // Two lines are the SVG's shapes; the PNG, second in the list, would give 200.
    QTRY_COMPARE(eventCount(e.pictureTextForTest()), 2);
    // The same file again is no new choice.
    drop({QUrl::fromLocalFile(f.svg)});
    QCOMPARE(e.undoStack()->count(), 1);
}

void TestPictureEditDialog::generatedLinesParse()
{
    QList<SubCtx::SubtitleDialog> dialogs;
    // Four lines, of which two count: the first has a lower-case prefix, an unreadable end time
    // and a comma in its text. The Comment line and the one that stops after the style are left
    // out. The last one is complete with an empty text.
    const QString text = QStringLiteral("dialogue:3,0:00:01.500,bad,Default,,0,0,0,,{\\p1}m 0 0 l 1, 2{\\p0}\r\n"
                                        "Comment:0,0:00:00.00,0:00:01.00,Default,,0,0,0,,x\n\n"
                                        "Dialogue:1,0:00:00.000,0:00:01.000,Default\n"
                                        "Dialogue:2,00:00:00.000,00:00:02.000,Top,who,1,2,3,fx,\n");
    QVERIFY(AssPictureEditDialog::parseNoTextDialogs(text, dialogs));
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs[0].attributes.value(QStringLiteral("Layer")).toString(), QStringLiteral("3"));
    QCOMPARE(dialogs[0].start, 1500);
    // The unreadable time "bad" becomes 0 and does not reject the line.
    QCOMPARE(dialogs[0].end, 0);
    // Nine commas separate the fields, and those after them belong to the text, so "l 1, 2" stays
    // whole. The line break is not part of it.
    QCOMPARE(dialogs[0].text.original, QStringLiteral("{\\p1}m 0 0 l 1, 2{\\p0}"));
    QCOMPARE(dialogs[1].attributes.value(QStringLiteral("Style")).toString(), QStringLiteral("Top"));
    QCOMPARE(dialogs[1].attributes.value(QStringLiteral("Name")).toString(), QStringLiteral("who"));
    QCOMPARE(dialogs[1].attributes.value(QStringLiteral("MarginV")).toString(), QStringLiteral("3"));
    QCOMPARE(dialogs[1].attributes.value(QStringLiteral("Effect")).toString(), QStringLiteral("fx"));
    QCOMPARE(dialogs[1].end, 2000);
    QCOMPARE(dialogs[1].text.original, QString());
}

void TestPictureEditDialog::playResFallsBack_data()
{
    QTest::addColumn<QString>("playResX");
    QTest::addColumn<QString>("playResY");
    QTest::addColumn<QRect>("box"); // the 200 x 200 box at (0, 0) in a 384 x 288 placement
    // Without a usable script size one script pixel is one widget pixel, so the box keeps its 200
    // x 200.
    QTest::newRow("missing") << QString() << QString() << QRect(0, 0, 200, 200);
    QTest::newRow("zero") << "0" << "0" << QRect(0, 0, 200, 200);
    // A negative number counts as unusable, just like a word.
    QTest::newRow("not a number") << "wide" << "-5" << QRect(0, 0, 200, 200);
    // 384 / 768 and 288 / 576 are both 0.5, so 200 script pixels become 100.
    QTest::newRow("twice the placement") << "768" << "576" << QRect(0, 0, 100, 100);
}

void TestPictureEditDialog::playResFallsBack()
{
    QFETCH(QString, playResX);
    QFETCH(QString, playResY);
    QFETCH(QRect, box);
    Fixture f;
    SubCtx::SubtitleData document;
    document.type = SubCtx::Ass;
    // A null string stands for a missing entry, so no key is inserted at all; "0" does insert one.
    if (!playResX.isNull()) {
        document.scriptInfo.insert(QStringLiteral("PlayResX"), playResX);
        document.scriptInfo.insert(QStringLiteral("PlayResY"), playResY);
    }
    f.editor->setSubtitleData(document);
    // The placement gets its size after the script is set, so the rectangle must be worked out
    // from the current size when it is asked for.
    f.placement()->setFixedSize(384, 288);
    QCOMPARE(f.editor->getBackgroundRect(), box);
}

QTEST_MAIN(TestPictureEditDialog)
#include "tst_pictureeditdialog.moc"
