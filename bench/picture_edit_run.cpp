// The window's side of bench/compare.d/picture-ass.sh: the picture editor
// while the user works in it.
//
//   picture_edit_run drag FILE.svg   the longest stall of the event loop, in
//                                    ms, while the SVG is dragged for 2 s
//   picture_edit_run load FILE.png   the longest stall of the event loop, in
//                                    ms, from the choice of the picture to
//                                    its text shown (and 300 ms after)
//   picture_edit_run insert FOLDER   wall ms from OK on a 192 x 144 picture to
//                                    its 27,648 lines shown in the editing
//                                    page's table of 100,000 lines
#include "StallMeter.h"

#include "AssPicture/AssPictureEditDialog.h"
#include "AssPicture/ConvertPicToAssEditWidget.h"
#include "Core/GlobalSettings.h"
#include "Picture/PictureAssText.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/AssTools/PagePictureToAss.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <functional>

namespace {

// Turns the event loop until `done` holds or `timeoutMs` passed.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    // Polled from a 1 ms timer inside a nested loop, so repaints, timers and queued results are
    // still delivered while the caller waits. A condition that never holds, like `return false`,
    // makes the call a plain wait of timeoutMs.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(1);
    // A condition that already holds skips the loop, and no event is handled.
    if (!done())
        loop.exec();
    // Asked once more, so the caller learns whether the condition holds, not why the loop ended.
    return done();
}

// `buttons` is the state after the event, as in Qt's own mouse events: a release passes
// Qt::NoButton, and a move carries the held button there while naming none as its cause. sendEvent
// runs the handlers before it returns, so the event can live on the stack.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, w->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The moves come from a timer in the same event loop that is being measured, so a slow handler
// also delays the moves after it. The second number printed is the count of moves, about 200 at
// best for 2 s at 10 ms; a much lower one tells of stalls too.
int drag(const QString &svg)
{
    AssPictureEditDialog editor;
    editor.setSubtitleData(PictureAssText::emptyScript(1920, 1080));
    QImage shot(1920, 1080, QImage::Format_RGB32);
    shot.fill(QColor(30, 50, 80));
    editor.setVideoScreenshot(shot);
    ConvertPicToAssEditWidget *placement = editor.placementWidget();
    // A third of the 1920 x 1080 frame, fixed so that the dialog's layout can't change the size
    // between runs.
    placement->setFixedSize(640, 360);
    editor.show();
    editor.choosePictureFile(svg);
    if (!runUntil([&] { return !editor.pictureTextForTest().isEmpty(); }, 60000)) {
        std::fprintf(stderr, "no text for %s\n", qPrintable(svg));
        return 1;
    }
    runUntil([] { return false; }, 300);
    // Read only once the picture is loaded; the press, the moves and the release are all placed
    // relative to this centre.
    const QPoint start = editor.getImageRect().center();
    StallMeter meter;
    meter.start();
    sendMouse(placement, QEvent::MouseButtonPress, start, Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    QTimer mover;
    int step = 0;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        ++step;
        // Back and forth over 60 pixels, as a hand would.
        const int dx = (step / 60) % 2 ? 60 - step % 60 : step % 60;
        // Offsets count from the start, not from the last position: step 45 gives dx 45, step 60
        // gives 60, step 75 gives 45 again and step 120 is back at 0. The vertical offset is a
        // third of that, 20 at most.
        sendMouse(placement, QEvent::MouseMove, start + QPoint(dx, dx / 3), Qt::LeftButton);
    });
    mover.start(10);
    runUntil([&] { return clock.elapsed() >= 2000; }, 3000);
    mover.stop();
    sendMouse(placement, QEvent::MouseButtonRelease, start + QPoint(7, 2), Qt::NoButton);
    // What the drag's last step left running still counts.
    runUntil([] { return false; }, 300);
    meter.stop();
    std::printf("%lld %d\n", meter.longestMs(), step);
    return 0;
}

// The meter starts before choosePictureFile, so work done inside that call counts as well as what
// follows in the event loop. The second number printed is 1 if the editor holds an image at the
// end, else 0.
int load(const QString &png)
{
    AssPictureEditDialog editor;
    editor.setSubtitleData(PictureAssText::emptyScript(1920, 1080));
    QImage shot(1920, 1080, QImage::Format_RGB32);
    shot.fill(QColor(30, 50, 80));
    editor.setVideoScreenshot(shot);
    editor.placementWidget()->setFixedSize(640, 360);
    editor.show();
    // Lets the first showing of the window pass, so its cost isn't taken for a stall of the
    // loading.
    runUntil([] { return false; }, 300);
    StallMeter meter;
    meter.start();
    editor.choosePictureFile(png);
    if (!runUntil([&] { return !editor.pictureTextForTest().isEmpty(); }, 60000)) {
        std::fprintf(stderr, "no text for %s: %s\n", qPrintable(png), qPrintable(editor.problemText()));
        return 1;
    }
    // The picture is drawn in the placement after its text came.
    runUntil([] { return false; }, 300);
    meter.stop();
    std::printf("%lld %d\n", meter.longestMs(), editor.isHasImage() ? 1 : 0);
    return 0;
}

// Returns the path of the script, or an empty string if the file can't be opened or takes fewer
// bytes than given. The file is closed on return, so the caller can load it at once.
QString writeDocument(const QString &folder)
{
    QByteArray text = "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
                      "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
                      "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
                      "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                      "Style: Default,DejaVu Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,"
                      "0,1,2,0,2,5,5,15,1\n\n[Events]\n"
                      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    for (int i = 0; i < 100000; ++i) {
        // One line every two seconds. Start and end share hour, minute and second and differ only
        // in .00 and .50, so the end never needs a carry: i = 1830 gives s = 3660 and 1:01:00.00
        // to 1:01:00.50.
        const int s = i * 2;
        text += QStringLiteral("Dialogue: 0,%1:%2:%3.00,%1:%2:%4.50,Default,,0,0,0,,Line %5 of the film\n")
                    .arg(s / 3600)
                    .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(s % 60, 2, 10, QLatin1Char('0'))
                    .arg(s % 60, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .toUtf8();
    }
    const QString path = QDir(folder).filePath(QStringLiteral("film.ass"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

// Only the way from the click on OK to the painted rows is timed; loading the document and
// converting the picture are finished before. A failed step returns 1 and prints no time.
int insert(const QString &folder)
{
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, QDir(folder).filePath("user data"));
    const QString document = writeDocument(folder);
    QImage picture(192, 144, QImage::Format_ARGB32);
    // Red follows x and green follows y, so no two pixels share a colour and there is no run of
    // equal pixels to join into one line.
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 192; ++x)
            picture.setPixel(x, y, qRgba(x, y, 255 - x, 255));
    const QString png = QDir(folder).filePath(QStringLiteral("picture.png"));
    if (document.isEmpty() || !picture.save(png))
        return 1;
    SubtitleEditPage page;
    page.resize(1366, 768);
    page.show();
    if (!page.findChild<PageFileCommands *>()->files()->loadSubtitleFromFile(document, QString(), nullptr))
        return 1;
    SubtitleTableView *table = page.table();
    table->selectRow(50000);
    runUntil([] { return false; }, 300);
    if (!page.actions()->invoke("on_imageToAssButton_clicked"))
        return 1;
    AssPictureEditDialog *editor = page.pictureToAss()->assPictureEditDialog();
    editor->choosePictureFile(png);
    if (!runUntil([&] { return !editor->pictureTextForTest().isEmpty(); }, 30000))
        return 1;
    runUntil([] { return false; }, 300);
    QElapsedTimer clock;
    clock.start();
    editor->findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
    // The insert shows as one command on the undo stack. If the click has already done all the
    // work, this returns at once.
    const bool inserted = runUntil([&] { return page.undoStack()->count() == 1; }, 60000);
    // The rows are there once the table has painted them.
    table->viewport()->repaint();
    // repaint() paints before it returns, where update() would only schedule it, so the painting
    // is within this time.
    const qint64 ms = clock.elapsed();
    // One line per pixel, 192 x 144 = 27,648; with another total the time would be that of a
    // different insert.
    if (!inserted || table->subtitleModel()->rowCount() != 100000 + 27648) {
        std::fprintf(stderr, "picture-insert: %d rows\n", table->subtitleModel()->rowCount());
        return 1;
    }
    std::printf("%lld %d\n", ms, table->subtitleModel()->rowCount() - 100000);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Checked after QApplication has taken its own options, such as -platform, out of argc and
    // argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_edit_run drag FILE.svg | load FILE.png | insert FOLDER\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("drag"))
        return drag(path);
    if (mode == QLatin1String("load"))
        return load(path);
    if (mode == QLatin1String("insert"))
        return insert(path);
    return 2;
}
