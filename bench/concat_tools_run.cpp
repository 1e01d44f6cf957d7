// concat_tools_run MODE ARGS... — the concatenation, mux and joining windows
// as whole processes, for bench/compare.d/concat.sh:
//   concat OUT SUBTITLE CLIP...   one task of the clips (the first with the
//                                 subtitle) run through the queue window;
//                                 exits 0 only after "Compress completed"
//   print-concat OUT SUBTITLE CLIP...
//                                 the engine's argument list of that task into
//                                 OUT.args, one NUL-ended argument each
//   mux OUT VIDEO AUDIO           the mux window: the video and the audio
//                                 delayed by 1500 ms into OUT (MKV)
//   print-mux OUT VIDEO AUDIO     its argument list into OUT.args
//   open COUNT CLIP               a stored task of COUNT inputs opened for
//                                 Modify: "open-ms N" until the dialog is painted
//   join COUNT OUT SUBTITLE CLIP  COUNT rows joined into OUT, a "%1" in CLIP
//                                 replaced by the row number: "join-ms N" from
//                                 the click to the written file, "stall-ms M"
//                                 the longest GUI stall of the join's own work
//                                 (the save dialog's time left out)
#include "Core/AfterFirstPaint.h"
#include "Media/FFmpegContext.h"
#include "Media/FFmpegWork.h"
#include "StallMeter.h"
#include "VideoToolPage/MediaJoin/MergeSubtitleDialog.h"
#include "VideoToolPage/MediaJoin/VideoConcatDialog.h"
#include "VideoToolPage/MediaJoin/VideoConcatTaskDialog.h"
#include "VideoToolPage/MediaJoin/VideoMuxDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

FFmpegContext::Params concatTask(const QString &output, const QString &subtitle, const QStringList &clips)
{
    FFmpegContext::Params params;
    for (int i = 0; i < clips.size(); ++i)
        params.inputs.append({clips.at(i), i == 0 ? subtitle : QString()});
    params.outputFile = output;
    params.preset = QStringLiteral("veryfast");
    params.videoBitRate = 800000;
    params.audioBitRate = 128000;
    params.videoWidth = 640;
    params.videoHeight = 360;
    params.watermarks = {FFmpegContext::Watermark()};
    return params;
}

bool saveArguments(const QString &path, const QStringList &arguments)
{
    QByteArray bytes;
    for (const QString &argument : arguments)
        bytes += argument.toUtf8() + '\0';
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Waits for the engine's end; 0 only for a clean one.
int runUntilFinished(QApplication &app, FFmpegWork *work)
{
    int result = 1;
    QObject::connect(work, &FFmpegWork::finished, &app, [&](int code, QProcess::ExitStatus status) {
        result = code == 0 && status == QProcess::NormalExit ? 0 : 1;
        if (result != 0)
            std::fprintf(stderr, "%s\n", qPrintable(work->failureReason() + work->output().right(2000)));
        app.quit();
    });
    app.exec();
    return result;
}

VideoMuxDialog *muxWindow(const QString &output, const QString &video, const QString &audio)
{
    auto *dialog = new VideoMuxDialog;
    dialog->setInputVideoFile(video);
    dialog->addAudioFile(audio);
    dialog->setAudioOffset(0, 1500);
    dialog->findChild<QLineEdit *>(QStringLiteral("outputEdit"))->setText(output);
    return dialog;
}

int join(QApplication &app, int count, const QString &output, const QString &subtitle, const QString &clip)
{
    MergeSubtitleDialog dialog;
    for (int i = 0; i < count; ++i) {
        dialog.findChild<QLineEdit *>(QStringLiteral("subtitleFileEdit"))->setText(subtitle);
        dialog.findChild<QLineEdit *>(QStringLiteral("videoFileEdit"))
            ->setText(clip.contains(QLatin1String("%1")) ? clip.arg(i) : clip);
        dialog.findChild<QPushButton *>(QStringLiteral("addButton"))->click();
    }
    StallMeter meter(2);
    QElapsedTimer clock;
    qint64 dialogMs = 0;
    // The save dialog stands for the user: its own showing is not the join's.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, &app, [&] {
        auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!files || !files->isVisible())
            return;
        answer.stop();
        meter.stop();
        QElapsedTimer shown;
        shown.start();
        files->selectFile(output);
        static_cast<QDialog *>(files)->accept();
        dialogMs = shown.elapsed();
    });
    bool written = false;
    QObject::connect(&dialog, &MergeSubtitleDialog::mergeEnded, &app, [&](bool ok) {
        written = ok;
        app.quit();
    });
    AfterFirstPaint::call(&dialog, [&] {
        clock.start();
        meter.start();
        answer.start();
        dialog.findChild<QPushButton *>(QStringLiteral("mergeButton"))->click();
    });
    dialog.show();
    app.exec();
    if (!written)
        return 1;
    std::printf("join-ms %lld\nstall-ms %lld\n", static_cast<long long>(clock.elapsed() - dialogMs),
                static_cast<long long>(meter.longestMs()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (args.size() >= 5 && (mode == QLatin1String("concat") || mode == QLatin1String("print-concat"))) {
        const FFmpegContext::Params task = concatTask(args.at(2), args.at(3), args.mid(4));
        if (mode == QLatin1String("print-concat"))
            return saveArguments(args.at(2) + QStringLiteral(".args"), FFmpegContext::generateArguments(task)) ? 0 : 1;
        VideoConcatDialog dialog;
        dialog.addTask(task);
        dialog.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
        return runUntilFinished(app, dialog.findChild<FFmpegWork *>());
    }
    if (args.size() == 5 && (mode == QLatin1String("mux") || mode == QLatin1String("print-mux"))) {
        std::unique_ptr<VideoMuxDialog> dialog(muxWindow(args.at(2), args.at(3), args.at(4)));
        if (mode == QLatin1String("print-mux"))
            return saveArguments(args.at(2) + QStringLiteral(".args"), dialog->muxArguments()) ? 0 : 1;
        dialog->findChild<QPushButton *>(QStringLiteral("startMuxButton"))->click();
        return runUntilFinished(app, dialog->findChild<FFmpegWork *>());
    }
    if (args.size() == 4 && mode == QLatin1String("open")) {
        QStringList clips;
        for (int i = 0; i < args.at(2).toInt(); ++i)
            clips << args.at(3);
        const FFmpegContext::Params stored = concatTask(QStringLiteral("/tmp/out.mp4"), QString(), clips);
        QElapsedTimer clock;
        clock.start();
        VideoConcatTaskDialog dialog;
        dialog.presetTaskParams(stored);
        AfterFirstPaint::call(&dialog, [&] {
            std::printf("open-ms %lld\n", static_cast<long long>(clock.elapsed()));
            app.quit();
        });
        dialog.show();
        app.exec();
        return 0;
    }
    if (args.size() == 6 && mode == QLatin1String("join"))
        return join(app, args.at(2).toInt(), args.at(3), args.at(4), args.at(5));
    std::fprintf(stderr, "usage: concat_tools_run concat|print-concat|mux|print-mux|open|join ...\n");
    return 2;
}
