// encoder_job_run MODE CLIP SUBTITLE OUT — one video job of the encoder
// engine, for bench/compare.d/encoder.sh. The job burns the subtitle into the
// clip and scales it to 640x360 (ABR, 800 kbit/s video, 128 kbit/s audio):
//   job | two-pass    runs it through FFmpegWork (one or two passes) and
//                     exits 0 only after finished(0, NormalExit); OUT is the
//                     output file
//   print-job | print-two-pass
//                     writes the argument lists FFmpegWork would run into
//                     OUT.1 (and OUT.2), one NUL-ended argument each, for
//                     the same run by hand; the pass log is OUT.passlog
//   start-stall       the longest GUI-thread stall from start() to the first
//                     progress, in ms ("stall-ms N")
//   progress-stall    three jobs at once writing into three log views; the
//                     longest stall from the first start to the last end
#include "Core/AfterFirstPaint.h"
#include "Media/FFmpegContext.h"
#include "Media/FFmpegWork.h"
#include "StallMeter.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>

#include <cstdio>

namespace {

FFmpegContext::Params jobFor(const QString &clip, const QString &subtitle, const QString &output, bool twoPass)
{
    FFmpegContext::Params params;
    params.inputs = {{clip, subtitle}};
    params.outputFile = output;
    params.encodeMode = twoPass ? FFmpegContext::TwoPass : FFmpegContext::Abr;
    params.preset = QStringLiteral("veryfast");
    params.videoBitRate = 800000;
    params.audioBitRate = 128000;
    params.videoWidth = 640;
    params.videoHeight = 360;
    return params;
}

bool writeArguments(const QString &path, QStringList arguments, const QString &passLog)
{
    if (!passLog.isEmpty()) {
        const int output = arguments.lastIndexOf(QStringLiteral("-y"));
        arguments.insert(output, passLog);
        arguments.insert(output, QStringLiteral("-passlogfile"));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &argument : qAsConst(arguments)) {
        file.write(argument.toUtf8());
        file.write("", 1);
    }
    return file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: encoder_job_run MODE CLIP SUBTITLE OUT\n");
        return 2;
    }
    const QString mode = args.at(1);
    const QString clip = args.at(2);
    const QString subtitle = args.at(3);
    const QString out = args.at(4);

    if (mode.startsWith(QLatin1String("print-"))) {
        FFmpegContext::Params params = jobFor(clip, subtitle, out, mode == QLatin1String("print-two-pass"));
        const QString passLog = params.encodeMode == FFmpegContext::TwoPass ? out + QStringLiteral(".passlog") : QString();
        if (!writeArguments(out + QStringLiteral(".1"), FFmpegContext::generateArguments(params), passLog))
            return 1;
        if (params.encodeMode == FFmpegContext::TwoPass) {
            params.pass = 1;
            if (!writeArguments(out + QStringLiteral(".2"), FFmpegContext::generateArguments(params), passLog))
                return 1;
        }
        return 0;
    }

    if (mode == QLatin1String("job") || mode == QLatin1String("two-pass")) {
        FFmpegWork work;
        work.setParams(jobFor(clip, subtitle, out, mode == QLatin1String("two-pass")));
        // Each round writes over the last one's output, as a user who said Yes.
        work.setConfirmedOutputs({out});
        int result = 1;
        QObject::connect(&work, &FFmpegWork::finished, &app, [&](int code, QProcess::ExitStatus status) {
            result = code == 0 && status == QProcess::NormalExit ? 0 : 1;
            if (result != 0)
                std::fprintf(stderr, "%s\n", qPrintable(work.failureReason() + work.output().right(2000)));
            app.quit();
        });
        work.start();
        app.exec();
        return result;
    }

    if (mode == QLatin1String("start-stall")) {
        FFmpegWork work;
        work.setParams(jobFor(clip, subtitle, out, false));
        work.setConfirmedOutputs({out});
        StallMeter meter(2);
        QObject::connect(&work, &FFmpegWork::progressed, &app, [&] {
            meter.stop();
            work.stop();
        });
        QObject::connect(&work, &FFmpegWork::finished, &app, &QCoreApplication::quit);
        meter.start();
        work.start();
        app.exec();
        std::printf("stall-ms %lld\n", static_cast<long long>(meter.longestMs()));
        return 0;
    }

    if (mode == QLatin1String("progress-stall")) {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        QList<FFmpegWork *> works;
        int running = 0;
        StallMeter meter(2);
        for (int i = 0; i < 3; ++i) {
            auto *log = new QPlainTextEdit(&window);
            log->setReadOnly(true);
            layout->addWidget(log);
            auto *work = new FFmpegWork(&window);
            const QString output = QStringLiteral("%1.%2.mp4").arg(out).arg(i);
            work->setParams(jobFor(clip, subtitle, output, false));
            work->setConfirmedOutputs({output});
            QObject::connect(work, &FFmpegWork::outputed, log,
                             [log](FFmpegWork::OutputType, const QString &text) { log->appendPlainText(text); });
            QObject::connect(work, &FFmpegWork::progressed, log, [log, work](float fraction) {
                log->appendPlainText(QStringLiteral("%1% %2").arg(double(fraction) * 100, 0, 'f', 1)
                                         .arg(work->leftTime().toString(QStringLiteral("hh:mm:ss"))));
            });
            QObject::connect(work, &FFmpegWork::finished, &app, [&] {
                if (--running == 0) {
                    meter.stop();
                    app.quit();
                }
            });
            works << work;
        }
        window.resize(1200, 400);
        // The window's own first paint is not the jobs' stall.
        AfterFirstPaint::call(&window, [&] {
            meter.start();
            for (FFmpegWork *work : qAsConst(works)) {
                ++running;
                work->start();
            }
        });
        window.show();
        app.exec();
        std::printf("stall-ms %lld\n", static_cast<long long>(meter.longestMs()));
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", qPrintable(mode));
    return 2;
}
