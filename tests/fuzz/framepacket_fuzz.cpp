// Any bytes as ffprobe's packet listing, fed whole and again in pieces of a
// size the first byte picks: both feeds make the same frame table and count
// the same blocks, the table stays strictly ascending by order time with
// finite times, and the frame steps of the table answer a stored time or -1.
#include "Media/FramePacketParser.h"
#include "Media/VideoFrameInfo.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameRecord(const StuFrameInfo &a, const StuFrameInfo &b)
{
    return a.orderTime == b.orderTime && a.ptsTime == b.ptsTime && a.dtsTime == b.dtsTime && a.key == b.key;
}

bool isStored(const VideoFrameInfo &table, double time)
{
    if (time == -1)
        return true;
    const int index = table.binarySearch(time);
    return index >= 0 && table.frameAt(index).orderTime == time;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int pieceSize = 1 + data[0] % 64;
    const QByteArray listing(reinterpret_cast<const char *>(data + 1), int(size - 1));

    VideoFrameInfo whole;
    FramePacketParser wholeParser(&whole);
    wholeParser.feed(listing);

    VideoFrameInfo pieces;
    FramePacketParser piecesParser(&pieces);
    for (int at = 0; at < listing.size(); at += pieceSize)
        piecesParser.feed(listing.mid(at, pieceSize));

    check(wholeParser.packetCount() == piecesParser.packetCount());
    check(wholeParser.pendingBytes() == piecesParser.pendingBytes());
    check(whole.frameCount() == pieces.frameCount());
    check(whole.frameCount() <= wholeParser.packetCount());
    for (int i = 0; i < whole.frameCount(); ++i) {
        const StuFrameInfo &record = whole.frameAt(i);
        check(sameRecord(record, pieces.frameAt(i)));
        check(std::isfinite(record.orderTime) && std::isfinite(record.ptsTime) && std::isfinite(record.dtsTime));
        if (i > 0)
            check(whole.frameAt(i - 1).orderTime < record.orderTime);
    }

    for (int i = 0; i < whole.frameCount(); i += 1 + whole.frameCount() / 8) {
        const double time = whole.frameAt(i).orderTime;
        check(whole.binarySearch(time) == i);
        check(isStored(whole, whole.getForwardOneFrameTime(time)));
        check(isStored(whole, whole.getBackwardOneFrameTime(time)));
        check(isStored(whole, whole.getForwardOneKeyFrameTime(time)));
        check(isStored(whole, whole.getBackwardOneKeyFrameTime(time)));
        check(isStored(whole, whole.getForwardFramesTime(time, 5)));
    }
    return 0;
}
