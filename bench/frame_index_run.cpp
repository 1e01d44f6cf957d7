// frame_index_run VIDEO: builds the frame table of the video through the
// editing page's frame index dialog and prints how long it took, how many
// frames it found and the longest time the event loop was held meanwhile.
#include "Media/VideoFrameInfo.h"
#include "SubtitleEditPage/LoadFrameInfoProgressDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_index_run VIDEO\n");
        return 2;
    }
    VideoFrameInfo table;
    table.setFileName(QString::fromLocal8Bit(argv[1]));
    QElapsedTimer clock;
    clock.start();
    // A 5 ms tick: the longest gap between two ticks is the longest time the
    // window could not have answered.
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&]() {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    tick.start();
    LoadFrameInfoProgressDialog dialog(&table);
    dialog.exec();
    std::printf("index_ms=%lld frames=%d loaded=%d max_stall_ms=%lld\n", clock.elapsed(), table.frameCount(),
                dialog.frameInfoLoaded, longest);
    return dialog.frameInfoLoaded == 1 ? 0 : 1;
}
