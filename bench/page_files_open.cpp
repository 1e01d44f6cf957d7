// page_files_open FILE [--save]: opens a subtitle file the way the editing
// page does (text preview's detection and decoding, reading, parsing, bidi
// fix, table model in a shown 1920 x 1080 table view, render copy, archive,
// word count), runs the event loop until it first goes idle with the rows
// painted and the words counted, waits
// for the background writes of the open and exits without teardown. With --save it then edits one line and saves the whole document,
// printing the time the save took. The open comparison times this whole
// process beside the peers opening the same file.
#include "AddNewLinesCommand.h"
#include "StartUp.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Files/TextFilePreviewDialog.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <cstdlib>

namespace {

// The preview as OK would leave it, without waiting for a click.
class AcceptingQuestions : public PageFileQuestions
{
public:
    Answer ask(const QString &, bool) override { return No; }
    void tell(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool preview(const QString &path, bool disabled, Preview &out) override
    {
        TextFilePreviewDialog dialog(path);
        dialog.setLanguageOptionsDisabled(disabled);
        out.codecName = QStringLiteral("UTF-8");
        out.translation = dialog.selectedSubtitleTranslation();
        out.content = dialog.fileContent();
        out.decoded = dialog.contentDecoded();
        return true;
    }
};

class PaintWatcher : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    // Raster-only windows, as the program starts its own (no OpenGL driver).
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: page_files_open FILE [--save]\n");
        return 2;
    }
    const bool save = arguments.contains(QStringLiteral("--save"));
    StartUp::installLook(app);
    SubtitleTableView view;
    view.resize(1920, 1080);
    QUndoStack stack;
    AcceptingQuestions questions;
    PageSubtitleFiles files(&view, &stack, &questions);
    view.show();
    if (!files.openSubtitle(arguments.at(1))) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const qint64 openMs = clock.elapsed();
    PaintWatcher watcher;
    view.viewport()->installEventFilter(&watcher);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, [&]() {
        if (!watcher.painted || files.isCountingWords())
            return;
        const qint64 idleMs = clock.elapsed();
        // The peers are stopped once idle, with no teardown counted; ours
        // counts all its work, the background writes of the open included,
        // and then leaves without tearing 100,000 rows down.
        files.safetyFiles()->waitForBackgroundWrites();
        std::printf("rows=%d open_ms=%lld idle_ms=%lld written_ms=%lld\n", view.subtitleModel()->rowCount(), openMs,
                    idleMs, clock.elapsed());
        if (save) {
            SubCtx::SubtitleDialog line = view.subtitleModel()->dialogData(0);
            line.text.original += QStringLiteral(" (edited)");
            stack.push(new AddNewLinesCommand(&view, 0, {line}));
            // The open's render copy and archive are still being written in
            // the background; the save would wait for them, which is not its cost.
            files.safetyFiles()->waitForBackgroundWrites();
            QElapsedTimer saving;
            saving.start();
            const bool saved = files.saveSubtitleToLocal();
            std::printf("save_ms=%lld saved=%d\n", saving.elapsed(), int(saved));
        }
        std::fflush(stdout);
        std::_Exit(0);
    });
    return app.exec();
}
