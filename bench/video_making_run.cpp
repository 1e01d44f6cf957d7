// The video making tab as a user drives it, as a whole process:
//   burnin VIDEO SUBTITLE OUTPUT ARGS_FILE
//       the tab shown with the two files (as quick video making fills it),
//       from the click on "start making" to its closing line; prints the
//       milliseconds and writes the ffmpeg arguments it ran, NUL-separated,
//       into ARGS_FILE, so that the same line can be run by hand;
//   typing VIDEO
//       the video path typed one character every 30 ms; prints the longest
//       time the window could not answer, until the last probe has landed;
//   statistics FOLDER
//       the statistics window computing the videos of FOLDER, from the click
//       on its button to the last row; prints "MS STALL_MS";
//   faststart FILE
//       the fast-start window rewriting FILE, from the click on Process to
//       the end of the batch; prints the milliseconds.
// The side of bench/compare.d/video-making.sh.
#include "Media/FFmpegWork.h"
#include "StallMeter.h"
#include "VideoMakingPage/VideoMakingPage.h"
#include "VideoToolPage/SmallTools/StatisticsDialog.h"
#include "VideoToolPage/SmallTools/VideoFastStartDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

int burnIn(QApplication &app, VideoMakingPage &page, char **argv)
{
    const QString argumentsFile = QString::fromLocal8Bit(argv[5]);
    page.simpleMake(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QElapsedTimer clock;
    int result = 1;
    QObject::connect(page.ffmpegWork(), &FFmpegWork::finished, &app,
                     [&](int exitCode, QProcess::ExitStatus status) {
                         std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
                         QFile file(argumentsFile);
                         if (file.open(QIODevice::WriteOnly)) {
                             for (const QString &argument : page.ffmpegWork()->arguments())
                                 file.write(argument.toLocal8Bit() + '\0');
                         }
                         result = exitCode == 0 && status == QProcess::NormalExit && file.error() == QFile::NoError
                                      ? 0
                                      : 1;
                         app.quit();
                     });
    auto *wait = new QTimer(&app);
    QObject::connect(wait, &QTimer::timeout, &app, [&, wait] {
        if (page.isProbing())
            return;
        wait->stop();
        page.findChild<QRadioButton *>(QStringLiteral("crfCheck"))->click();
        page.findChild<QLineEdit *>(QStringLiteral("outputEdit"))->setText(QString::fromLocal8Bit(argv[4]));
        clock.start();
        page.findChild<QPushButton *>(QStringLiteral("startMakingButton"))->click();
    });
    wait->start(10);
    app.exec();
    return result;
}

int typing(QApplication &app, VideoMakingPage &page, const QString &video)
{
    StallMeter meter;
    auto *edit = page.findChild<QLineEdit *>(QStringLiteral("videoPathEdit"));
    auto *keys = new QTimer(&app);
    int typed = 0;
    QObject::connect(keys, &QTimer::timeout, &app, [&, keys] {
        if (typed < video.size()) {
            edit->setText(video.left(++typed));
            return;
        }
        if (page.isProbing())
            return;
        keys->stop();
        meter.stop();
        std::printf("%lld\n", static_cast<long long>(meter.longestMs()));
        app.quit();
    });
    // After the window's first paint, which is no part of typing.
    QTimer::singleShot(300, &app, [&meter, keys] {
        meter.start();
        keys->start(30);
    });
    app.exec();
    return page.videoMediaInfo().value(MediaTool::Width).toInt() > 0 ? 0 : 1;
}

int statistics(QApplication &app, const QString &folder)
{
    StatisticsDialog dialog;
    dialog.show();
    dialog.addVideoDir(folder);
    StallMeter meter;
    QElapsedTimer clock;
    QObject::connect(&dialog, &StatisticsDialog::videoStatisticsComputed, &app, [&] {
        meter.stop();
        std::printf("%lld %lld\n", static_cast<long long>(clock.elapsed()), static_cast<long long>(meter.longestMs()));
        app.quit();
    });
    QTimer::singleShot(0, &app, [&] {
        meter.start();
        clock.start();
        dialog.findChild<QPushButton *>(QStringLiteral("videoStatisticsButton"))->click();
    });
    app.exec();
    return 0;
}

int fastStart(QApplication &app, const QString &file)
{
    VideoFastStartDialog dialog;
    dialog.show();
    dialog.addFile(file);
    QElapsedTimer clock;
    int result = 1;
    QObject::connect(&dialog, &VideoFastStartDialog::batchFinished, &app, [&](const QStringList &failed) {
        std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
        result = failed.isEmpty() ? 0 : 1;
        app.quit();
    });
    QTimer::singleShot(0, &app, [&] {
        clock.start();
        dialog.findChild<QPushButton *>(QStringLiteral("processButton"))->click();
    });
    app.exec();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool burn = argc == 6 && std::strcmp(argv[1], "burnin") == 0;
    const bool type = argc == 3 && std::strcmp(argv[1], "typing") == 0;
    if (argc == 3 && std::strcmp(argv[1], "statistics") == 0)
        return statistics(app, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "faststart") == 0)
        return fastStart(app, QString::fromLocal8Bit(argv[2]));
    if (!burn && !type) {
        std::fprintf(stderr, "usage: video_making_run burnin VIDEO SUBTITLE OUTPUT ARGS_FILE | typing VIDEO | "
                             "statistics FOLDER | faststart FILE\n");
        return 2;
    }
    VideoMakingPage page;
    page.resize(1340, 700);
    page.show();
    return burn ? burnIn(app, page, argv) : typing(app, page, QString::fromLocal8Bit(argv[2]));
}
