// guard_crash_runner OUTPUT gui|pool
// Writes OUTPUT through OutputGuard with a long ffmpeg run, started by the
// runner from the GUI thread or from a pool thread that waits for it, prints
// "running" once the child is under way, and runs until it is killed.
#include "Core/ProgramLocator.h"
#include "Media/OutputGuard.h"
#include "Media/ProcessRunner.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QtConcurrent>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    const QString output = arguments.at(1);
    const bool fromPool = arguments.at(2) == QLatin1String("pool");

    OutputGuard guard;
    QString error;
    // Ten minutes of frames read at their own pace: the run lasts until killed.
    if (!guard.prepare({"-hide_banner", "-re", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=600", "-c:v",
                        "mpeg4", "-f", "mp4", "-y", output},
                       &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    const QString ffmpeg = ProgramLocator::find(QStringLiteral("ffmpeg"));
    ProcessRunner runner;
    if (fromPool) {
        QtConcurrent::run([ffmpeg, run = guard.arguments()] {
            ProcessRunner::runAndWait(ffmpeg, run, QProcessEnvironment(), 30000, 3600000);
        });
    } else if (!runner.start(ffmpeg, guard.arguments())) {
        return 4;
    }
    std::printf("running\n");
    std::fflush(stdout);
    return app.exec();
}
