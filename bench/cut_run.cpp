// cut_run CLIP PARTS [play] — the cutting window's side of
// bench/compare.d/toolbox.sh, under Xvfb. The window opens the clip, divides
// it evenly into PARTS parts and cuts them by stream copy; with "play" the
// video plays all the while. Prints "CUT-MS STALL-MS": from the click on
// "start cut" to the result line, and the longest the window's event loop
// could not answer meanwhile. The parts land beside the clip.
#include "StallMeter.h"

#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "VideoToolPage/Cutting/VideoCutPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: cut_run CLIP PARTS [play]\n");
        return 2;
    }
    const QString clip = QString::fromLocal8Bit(argv[1]);
    const int parts = QString::fromLatin1(argv[2]).toInt();
    const bool play = argc > 3 && QLatin1String(argv[3]) == QLatin1String("play");

    VideoCutPage page;
    auto *player = page.findChild<RoruRidero *>(QStringLiteral("videoPlayer"));
    player->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    player->setHwDecEnabled(false);
    page.show();

    StallMeter stalls;
    QElapsedTimer clock;
    auto startCut = [&] {
        page.findChild<QSpinBox *>(QStringLiteral("sliceSpinBox"))->setValue(parts);
        page.findChild<QPushButton *>(QStringLiteral("divideButton"))->click();
        page.findChild<QCheckBox *>(QStringLiteral("transcodeCheckBox"))->setChecked(false);
        stalls.start();
        clock.start();
        page.findChild<QPushButton *>(QStringLiteral("startCutButton"))->click();
    };
    QObject::connect(&page, &VideoCutPage::cutFinished, &app, [&](int exitCode) {
        const qint64 ms = clock.elapsed();
        stalls.stop();
        if (exitCode != 0) {
            std::fprintf(stderr, "the cut failed with %d\n", exitCode);
            app.exit(1);
            return;
        }
        std::printf("%lld %lld\n", static_cast<long long>(ms), static_cast<long long>(stalls.longestMs()));
        app.quit();
    });
    bool probed = false;
    bool playing = false;
    auto startWhenReady = [&] {
        if (!probed || (play && !playing))
            return;
        probed = false; // once
        QTimer::singleShot(play ? 500 : 0, &app, startCut);
    };
    QObject::connect(&page, &VideoCutPage::videoProbed, &app, [&](const QString &, bool ok) {
        if (!ok) {
            std::fprintf(stderr, "the clip could not be probed\n");
            app.exit(1);
            return;
        }
        probed = true;
        startWhenReady();
    });
    QObject::connect(player, &RoruRidero::played, &app, [&] {
        if (!play || playing)
            return;
        if (player->isPaused())
            page.findChild<QPushButton *>(QStringLiteral("playPauseButton"))->click();
        playing = true;
        startWhenReady();
    });
    QTimer::singleShot(0, &app, [&] { page.setVideoPath(clip); });
    return app.exec();
}
