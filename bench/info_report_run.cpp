// The media information page's two reports of one file, as a user gets them:
// the page shown, the file set, until the summary and the full report are on
// it. Prints "REPORT-MS STALL-MS": the time from the file to the reports and
// the longest the window's event loop could not answer meanwhile.
#include "StallMeter.h"

#include "Media/Core.h"
#include "VideoToolPage/Streams/VideoInfoPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MediaInfoLibrary::useUtf8CharacterTypes();
    if (argc < 2) {
        std::fprintf(stderr, "usage: info_report_run MEDIA_FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    VideoInfoPage page;
    page.show();
    StallMeter stalls;
    QElapsedTimer clock;
    QObject::connect(&page, &VideoInfoPage::reportsShown, &app, [&] {
        const qint64 ms = clock.elapsed();
        stalls.stop();
        std::printf("%lld %lld\n", static_cast<long long>(ms), static_cast<long long>(stalls.longestMs()));
        app.quit();
    });
    QTimer::singleShot(0, &app, [&] {
        stalls.start();
        clock.start();
        page.setVideoPath(path);
    });
    return app.exec();
}
