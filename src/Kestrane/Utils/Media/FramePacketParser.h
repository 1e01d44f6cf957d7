#pragma once

#include <QByteArray>

class VideoFrameInfo;

// Reads ffprobe's default-form packet listing ("[PACKET]" ... "[/PACKET]"
// blocks with pts_time, dts_time and flags) as it arrives in pieces, and
// puts one record per packet into a frame table. A block split across two
// pieces is handled once, when its end arrives.
class FramePacketParser
{
public:
    explicit FramePacketParser(VideoFrameInfo *frameInfo) : m_frameInfo(frameInfo) {}

    // Handles every block the piece completes. Returns the order time (seconds,
    // before the start-time adjustment) of the last block it handled, or -1
    // when it completed none.
    double feed(const QByteArray &piece);

    // Blocks seen, empty ones included.
    qint64 packetCount() const { return m_packetCount; }
    // Bytes of an unfinished block still waiting for its end.
    int pendingBytes() const { return m_pending.size(); }

private:
    void handleBlock(const char *begin, const char *end, double &orderTime);

    VideoFrameInfo *m_frameInfo;
    QByteArray m_pending;
    qint64 m_packetCount = 0;
};
