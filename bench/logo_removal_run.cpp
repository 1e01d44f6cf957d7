// The logo-removal window's side of compare.d/logo-removal.sh, as a user
// meets it under Xvfb with the real player:
//   logo_removal_run run CLIP OUTPUT  the clip opened, paused, one rectangle
//       over the first second to the end, Start clicked; prints
//       "RUN-MS OPEN-STALL-MS": the click to the end line, and the longest the
//       window could not answer while the clip opened (probe and screenshot).
//   logo_removal_run drag PICTURE     the mask editor at 960 x 540 over the
//       picture, a rectangle dragged by 60 mouse moves; prints the median
//       milliseconds from a move to the editor repainted.
#include "StallMeter.h"

#include "RoruRidero/RoruRidero.h"
#include "VideoWatermarkRemovePage/VideoWatermarkMaskEditWidget.h"
#include "VideoWatermarkRemovePage/VideoWatermarkRemovePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int runRemoval(QApplication &app, const QString &clip, const QString &output)
{
    VideoWatermarkRemovePage page;
    page.show();
    StallMeter stalls;
    QElapsedTimer clock;
    qint64 openStall = 0;
    QObject::connect(&page, &VideoWatermarkRemovePage::mediaInfoApplied, &app, [&] {
        openStall = stalls.longestMs();
        stalls.stop();
        // A paused player leaves the machine to ffmpeg, as a user would.
        auto *player = page.findChild<RoruRidero *>(QStringLiteral("videoPlayer"));
        if (player && !player->isPaused())
            player->pause();
        WatermarkMaskEdit *edit = page.maskEditor()->getWatermarkMaskEdit();
        edit->setOriginRect(QRect(1100, 40, 120, 60));
        edit->clearTimeSlices();
        edit->addTimeSlice(QStringLiteral("00:00:01,000"), QStringLiteral("00:59:00,000"));
        page.findChild<QLineEdit *>(QStringLiteral("outputPathEdit"))->setText(output);
        QTimer::singleShot(500, &app, [&] {
            clock.start();
            page.findChild<QPushButton *>(QStringLiteral("startRemoveWatermark"))->click();
        });
    });
    QObject::connect(&page, &VideoWatermarkRemovePage::runFinished, &app, [&](int code) {
        std::printf("%lld %lld\n", static_cast<long long>(clock.elapsed()), static_cast<long long>(openStall));
        app.exit(code == 0 ? 0 : 1);
    });
    QTimer::singleShot(200, &app, [&] {
        stalls.start();
        page.setVideoPath(clip);
    });
    return app.exec();
}

int dragRepaint(const QString &picture)
{
    VideoWatermarkMaskEditWidget editor;
    editor.setFixedSize(960, 540);
    editor.resetMaskEditManager();
    editor.getWatermarkMaskEdit()->setEditRect(QRect(100, 100, 200, 120));
    editor.setImage(picture);
    editor.show();
    QApplication::processEvents();
    auto send = [&editor](QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, editor.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&editor, &event);
    };
    send(QEvent::MouseMove, {200, 160}, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {200, 160}, Qt::LeftButton, Qt::LeftButton);
    std::vector<qint64> times;
    QElapsedTimer clock;
    for (int i = 1; i <= 60; ++i) {
        clock.start();
        send(QEvent::MouseMove, {200 + i * 5, 160 + i * 2}, Qt::NoButton, Qt::LeftButton);
        editor.repaint();
        times.push_back(clock.nsecsElapsed());
    }
    send(QEvent::MouseButtonRelease, {500, 280}, Qt::LeftButton, Qt::NoButton);
    std::sort(times.begin(), times.end());
    std::printf("%.2f\n", double(times[times.size() / 2]) / 1e6);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("run") && argc > 3)
        return runRemoval(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (mode == QLatin1String("drag") && argc > 2)
        return dragRepaint(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: logo_removal_run run CLIP OUTPUT | drag PICTURE\n");
    return 2;
}
