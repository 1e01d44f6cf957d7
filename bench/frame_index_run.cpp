// frame_index_run VIDEO: builds the frame table of the video through the
// editing page's frame index dialog and prints how long it took, how many
// frames it found and the longest time the event loop was held meanwhile.
#include "Media/VideoFrameInfo.h"
#include "StallMeter.h"
#include "SubtitleEditPage/Player/LoadFrameInfoProgressDialog.h"

#include <QApplication>
#include <QElapsedTimer>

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
    StallMeter stalls;
    stalls.start();
    LoadFrameInfoProgressDialog dialog(&table);
    dialog.exec();
    std::printf("index_ms=%lld frames=%d loaded=%d max_stall_ms=%lld\n", clock.elapsed(), table.frameCount(),
                dialog.frameInfoLoaded, stalls.longestMs());
    return dialog.frameInfoLoaded == 1 ? 0 : 1;
}
