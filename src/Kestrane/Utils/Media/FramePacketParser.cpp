#include "FramePacketParser.h"

#include "Media/VideoFrameInfo.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

const char BlockStart[] = "[PACKET]";
const char BlockEnd[] = "[/PACKET]";
constexpr int BlockStartLength = sizeof(BlockStart) - 1;
constexpr int BlockEndLength = sizeof(BlockEnd) - 1;

const char *findText(const char *begin, const char *end, const char *text, int length)
{
    if (end - begin < length)
        return nullptr;
    const void *found = memmem(begin, size_t(end - begin), text, size_t(length));
    return static_cast<const char *>(found);
}

// The value of "key=" up to the end of its line; "N/A" and other non-numbers
// read as 0.
double numberAfter(const char *begin, const char *end, const char *key, int keyLength)
{
    const char *at = findText(begin, end, key, keyLength);
    if (!at)
        return 0;
    at += keyLength;
    const char *lineEnd = at;
    while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
        ++lineEnd;
    while (at < lineEnd && (*at == ' ' || *at == '\t'))
        ++at;
    // from_chars: no copy per number and no dependence on the C locale,
    // which the application object sets from the environment.
    double value = 0;
    const std::from_chars_result result = std::from_chars(at, lineEnd, value);
    // "nan" and "inf" parse too, but no packet has such a time; kept, one
    // would break the order of the frame table.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    for (const char *rest = result.ptr; rest < lineEnd; ++rest) {
        if (*rest != ' ' && *rest != '\t')
            return 0;
    }
    return value;
}

} // namespace

double FramePacketParser::feed(const QByteArray &piece)
{
    m_pending.append(piece);
    const char *data = m_pending.constData();
    const char *end = data + m_pending.size();
    const char *cursor = data;
    double lastOrderTime = -1;
    for (;;) {
        const char *start = findText(cursor, end, BlockStart, BlockStartLength);
        if (!start) {
            // Nothing but a possible partial marker remains worth keeping.
            cursor = end - qMin<qint64>(end - cursor, BlockStartLength - 1);
            break;
        }
        const char *blockEnd = findText(start + BlockStartLength, end, BlockEnd, BlockEndLength);
        if (!blockEnd) {
            cursor = start;
            break;
        }
        handleBlock(start + BlockStartLength, blockEnd, lastOrderTime);
        cursor = blockEnd + BlockEndLength;
    }
    m_pending.remove(0, int(cursor - data));
    return lastOrderTime;
}

void FramePacketParser::handleBlock(const char *begin, const char *end, double &orderTime)
{
    ++m_packetCount;
    bool empty = true;
    for (const char *c = begin; c < end; ++c) {
        if (*c != '\n' && *c != '\r' && *c != ' ' && *c != '\t') {
            empty = false;
            break;
        }
    }
    if (empty)
        return;

    StuFrameInfo record;
    record.ptsTime = numberAfter(begin, end, "pts_time=", 9);
    record.dtsTime = numberAfter(begin, end, "dts_time=", 9);
    const char *flags = findText(begin, end, "flags=", 6);
    if (flags && end - flags >= 8)
        record.key = (flags[6] == 'K' || flags[6] == 'k') && flags[7] == '_';
    if (record.ptsTime > 0)
        record.orderTime = record.ptsTime;
    else if (record.dtsTime > 0)
        record.orderTime = record.dtsTime;
    else
        record.orderTime = record.ptsTime;
    orderTime = record.orderTime;
    m_frameInfo->insertFrameInfo(record);
}
