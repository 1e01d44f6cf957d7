/*
 * Sets up an editor dialog that works on a real table, and gives tests the mouse, text and frame
 * helpers to drive it. Script text is built first, parsed into subtitle data and loaded into the
 * page; the host then hands the page's table, undo stack, renderer and screenshot to the dialog.
 * Mouse helpers take overlay coordinates, which equal script coordinates because the overlay is
 * fixed to the script's size. Open the editor on a row before using the mouse helpers, since they
 * need the dialog's native window.
 */
#pragma once

// The visual line editor over a real subtitle table and undo stack, as the
// page gives them, with a real renderer on the render thread.
#include "AssShow/AssShowDialog.h"
#include "AssShow/AssShowTableHost.h"
#include "AssShow/GLWidget.h"
#include "Frames/SubtitleEditPage/PageTestSupport.h"
#include "Renderer/PreviewRenderer.h"
#include "Subtitle/AssTagModel.h"
#include "Subtitle/SubtitleFileIO.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QWindow>

#include <memory>

namespace AssShowTest {

// Has to match the PlayRes lines that script() writes by default, or overlay pixels and script
// units drift apart.
const QSize kPlayRes(384, 288);

// An ASS script of the given events ("Dialogue: ..." lines) at 384 x 288 with
// the pinned font, no border and no shadow, so pixels can be compared.
inline QString script(const QStringList &events, const QString &scriptInfo = QStringLiteral("PlayResX: 384\nPlayResY: 288\n"))
{
    return QStringLiteral("[Script Info]\nScriptType: v4.00+\n") + scriptInfo
           + QStringLiteral(
               "\n[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
               "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
               "Alignment, MarginL, MarginR, MarginV, Encoding\n"
               "Style: Default,DejaVu Sans,40,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,"
               "2,10,10,10,1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n")
           + events.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

inline QString dialogue(const QString &text, const QString &start = QStringLiteral("0:00:00.00"),
                        const QString &end = QStringLiteral("0:00:05.00"))
{
    // The three values go in with one arg() call, so a "%1" inside the event text stays as it is;
    // chained calls would replace it.
    return QStringLiteral("Dialogue: 0,%1,%2,Default,,0,0,0,,%3").arg(start, end, text);
}

inline SubCtx::SubtitleData readAss(const QString &text)
{
    // Parsing uses the global translation settings, the same ones Editor::text() reads lines back
    // with.
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(SubCtx::Ass));
    parser->setSubtitleTranslation(GlobalSettings::instance()->translation);
    SubCtx::SubtitleData data;
    if (!parser->parse(text, data))
        qFatal("unreadable test script");
    return data;
}

// The whole document as the renderer would read it from the page's file.
inline QString wholeScript(const SubtitleTableView &view)
{
    SubCtx::SubtitleData data;
    view.outputSubtitleData(data);
    // The first three bytes, the length of a UTF-8 byte order mark, are cut before decoding.
    return QString::fromUtf8(SubtitleFileIO::subtitleBytes(data, GlobalSettings::instance()->translation).mid(3));
}

inline QImage renderScript(const QString &text, int ms, const QImage &background = QImage())
{
    PreviewRenderer::Job job;
    job.script = text;
    job.frameSize = kPlayRes;
    // Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5 s, where an integer division
    // would give 1.
    job.seconds = ms / 1000.0;
    if (background.isNull()) {
        job.background = QImage(kPlayRes, QImage::Format_RGB32);
        job.background.fill(Qt::black);
    } else {
        job.background = background;
    }
    return PreviewRenderer::renderBlocking(job).convertToFormat(QImage::Format_RGB32);
}

// Members are destroyed from the last to the first, so the dialog goes before the host, and the
// host before the renderer and page it points into. Keep that order. The screenshot callback
// captures this, so an Editor must stay where it was built.
struct Editor
{
    PageFixture page;
    PreviewRenderer renderer;
    QImage shot;
    std::unique_ptr<AssShowTableHost> host;
    std::unique_ptr<AssShowDialog> dialog;
    GLWidget *overlay = nullptr;
    QPlainTextEdit *textBox = nullptr;

    explicit Editor(const QStringList &events, const QImage &screenshot = QImage())
        : shot(screenshot.isNull() ? blackShot() : screenshot)
    {
        page.view.loadSubtitle(readAss(script(events)));
        // Tests count steps from an empty stack, whatever loading left on it.
        page.stack.clear();
        AssShowTableHost::Parts parts;
        parts.table = &page.view;
        parts.undoStack = &page.stack;
        parts.renderer = &renderer;
        // Read at each call, so a test can assign another image to shot later on.
        parts.screenshot = [this] { return shot; };
        host = std::make_unique<AssShowTableHost>(parts);
        dialog = std::make_unique<AssShowDialog>(host.get());
        overlay = dialog->findChild<GLWidget *>(QStringLiteral("openGLWidget"));
        textBox = dialog->findChild<QPlainTextEdit *>(QStringLiteral("textEdit"));
        // Script and widget pixels agree: the overlay is the script's size.
        overlay->setFixedSize(kPlayRes);
        QObject::connect(dialog.get(), &AssShowDialog::tryUndo, &page.stack, &QUndoStack::undo);
        QObject::connect(dialog.get(), &AssShowDialog::tryRedo, &page.stack, &QUndoStack::redo);
        dialog->setSubtitleModel();
    }

    static QImage blackShot()
    {
        QImage image(kPlayRes, QImage::Format_RGB32);
        image.fill(Qt::black);
        return image;
    }

    // Shows the dialog with `row` loaded, as the page opens it.
    bool open(int row)
    {
        page.setCurrent(row);
        dialog->show();
        dialog->setCurrentRow(row);
        return QTest::qWaitForWindowExposed(dialog.get());
    }

    QString text(int row) const
    {
        return AssTagModel::lineText(page.line(row), GlobalSettings::instance()->translation.translationFirst);
    }
    QString shownText() const { return textBox->toPlainText(); }
    void placeCursor(int position)
    {
        // textCursor() returns a copy; the new position takes effect only when it is set back.
        QTextCursor cursor = textBox->textCursor();
        cursor.setPosition(position);
        textBox->setTextCursor(cursor);
    }

    QWindow *window() const { return dialog->windowHandle(); }
    // Events go to the dialog's window, so that Qt finds the widget under the mouse itself;
    // overlay points are therefore mapped to the dialog first.
    QPoint at(const QPoint &p) const { return overlay->mapTo(dialog.get(), p); }
    void press(const QPoint &p) { QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at(p)); }
    void move(const QPoint &p) { QTest::mouseMove(window(), at(p)); }
    void release(const QPoint &p) { QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at(p)); }
    void drag(const QList<QPoint> &path)
    {
        // The path needs at least one point. A single point gives a press and release with no move
        // between them.
        move(path.first());
        press(path.first());
        for (int i = 1; i < path.size(); ++i)
            move(path.at(i));
        release(path.last());
    }

    // Waits for the next frame put under the handles.
    QImage nextFrame()
    {
        // Only frames shown after this call count. A null image means that none came within five
        // seconds.
        QSignalSpy shown(dialog.get(), &AssShowDialog::frameShown);
        if (!shown.wait(5000))
            return QImage();
        return overlay->backgroundImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace AssShowTest
