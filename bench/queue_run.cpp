// The compression queue's side of compare.d/queue.sh.
//
//   queue_run run FOLDER      every clip of FOLDER ("*.mp4", outputs aside)
//                             dropped on the queue window and compressed
//                             with the window's default options; prints
//                             "stall-ms N", the longest GUI-thread stall from
//                             the window's first paint to the run's end
//   queue_run print-args FOLDER
//                             writes the argument list of each clip's job,
//                             as the queue builds it, into CLIP.args, one
//                             NUL-ended argument each, for the same run by hand
//   queue_run add-dir FOLDER  "Add dir" with pairing over FOLDER; "ms N"
//   queue_run drop FOLDER     every video of FOLDER dropped at once; "ms N"
#include "CompressionQueue/CompressionQueueDialog.h"
#include "Core/AfterFirstPaint.h"
#include "Core/FileHelper.h"
#include "Media/CompressionJobs.h"
#include "StallMeter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace {

QStringList clipsOf(const QString &folder)
{
    QStringList clips;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (!name.contains(QLatin1String("_compressed")))
            clips << QDir(folder).filePath(name);
    }
    return clips;
}

int printArguments(const QString &folder)
{
    FFmpegContext::Params queue;
    queue.watermarks = {FFmpegContext::Watermark()};
    for (const QString &clip : clipsOf(folder)) {
        FFmpegContext::Params task;
        task.inputs = {qMakePair(clip, QString())};
        task.outputFile = QFileInfo(clip).path() + QLatin1Char('/') + QFileInfo(clip).completeBaseName()
                          + QStringLiteral("_compressed.mp4");
        const FFmpegContext::Params job = CompressionJobs::jobFor(task, queue, true, true, MediaTool::mediaInfo(clip));
        QFile list(clip + QStringLiteral(".args"));
        if (!list.open(QIODevice::WriteOnly))
            return 1;
        for (const QString &argument : FFmpegContext::generateArguments(job))
            list.write(argument.toUtf8() + '\0');
    }
    return 0;
}

int timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    std::printf("ms %lld\n", static_cast<long long>(clock.elapsed()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: queue_run run|print-args|add-dir|drop FOLDER\n");
        return 2;
    }
    const QString mode = arguments.at(1);
    const QString folder = QFileInfo(arguments.at(2)).absoluteFilePath();
    if (mode == QLatin1String("print-args"))
        return printArguments(folder);

    CompressionQueueDialog dialog;
    if (mode == QLatin1String("add-dir"))
        return timed([&] { dialog.addFolder(folder, true); });
    if (mode == QLatin1String("drop")) {
        QStringList videos;
        for (const QFileInfo &info : FileHelper::enumFilesRecursively(folder, {})) {
            if (FileHelper::isVideoFile(info.absoluteFilePath()))
                videos << info.absoluteFilePath();
        }
        return timed([&] { dialog.addDroppedFiles(videos); });
    }
    if (mode != QLatin1String("run"))
        return 2;

    dialog.addDroppedFiles(clipsOf(folder));
    dialog.show();
    StallMeter stall;
    int failed = 0;
    QObject::connect(&dialog, &CompressionQueueDialog::taskFinished, [&failed](quint64, int state) {
        if (state != CompressionTask::Completed)
            ++failed;
    });
    QObject::connect(&dialog, &CompressionQueueDialog::runEnded, &app, [&] {
        stall.stop();
        std::printf("stall-ms %lld\n", static_cast<long long>(stall.longestMs()));
        app.exit(failed == 0 ? 0 : 1);
    });
    // From the window's first paint on: its fonts and first layout are no
    // part of the run.
    AfterFirstPaint::call(&dialog, [&] {
        stall.start();
        dialog.findChild<QPushButton *>(QStringLiteral("startCompressButton"))->click();
    });
    return app.exec();
}
