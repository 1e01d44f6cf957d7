/*
 * Keeps a table of frames sorted by time and answers where a time falls and which time lies some
 * frames or key frames away. Times are stored relative to the start time, which is subtracted on
 * insertion, so setFormat() has to come before insertFrameInfo(). The lookups go through
 * binarySearch(), and the stepping methods return -1 when there is no frame to go to.
 */
#include "VideoFrameInfo.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// Key-frame steps move past a key frame the player already stands on.
constexpr double kKeyFrameMargin = 0.01;
}

VideoFrameInfo::VideoFrameInfo(QObject *parent)
    : QObject(parent)
{
}

void VideoFrameInfo::clear()
{
    m_frames.clear();
    m_startTime = 0;
    m_totalFrameNum = 0;
    m_currentFrameNum = 0;
}

void VideoFrameInfo::setFormat(double start, double duration)
{
    m_startTime = start;
    m_duration = duration;
    qDebug().noquote() << "Start Time:" << QString::number(start, 'g', 6)
                       << "Duration:" << QString::number(duration, 'g', 6);
}

void VideoFrameInfo::insertFrameInfo(StuFrameInfo record)
{
    record.orderTime -= m_startTime;
    // Packets arrive almost in presentation order, so the walk from the end
    // is short and the table stays sorted without a separate sort.
    int i = int(m_frames.size()) - 1;
    // A frame with a time already present is dropped, so times stay unique and strictly rising.
    for (; i >= 0; --i) {
        const double t = m_frames.at(i).orderTime;
        if (t == record.orderTime)
            return;
        if (t < record.orderTime)
            break;
    }
    // The loop stops on the last earlier frame, or at -1 when there is none. Inserting 3 into 1,
    // 2, 4 stops at index 1 and inserts at 2.
    m_frames.insert(m_frames.begin() + (i + 1), record);
}

int VideoFrameInfo::binarySearch(double time) const
{
    const int n = int(m_frames.size());
    // NaN compares false with everything, so without this test the search would answer frame 0.
    if (n == 0 || std::isnan(time))
        return -1;
    const auto first = m_frames.cbegin();
    const auto at = std::lower_bound(first, m_frames.cend(), time,
                                     [](const StuFrameInfo &frame, double t) { return frame.orderTime < t; });
    if (at == first)
        return 0;
    if (at == m_frames.cend())
        return n - 1;
    // The nearer of the frames on either side; a tie takes the earlier one.
    const int after = int(at - first);
    const int before = after - 1;
    const double a = m_frames[size_t(before)].orderTime;
    const double b = m_frames[size_t(after)].orderTime;
    // Between frames at 1.0 and 1.5, time 1.25 gives the first and 1.3 the second.
    return (time - a > b - time) ? after : before;
}

void VideoFrameInfo::setCurrentFrameTime(double time)
{
    // With no match the previous frame number stays.
    const int index = binarySearch(time);
    if (index != -1)
        m_currentFrameNum = index;
}

QString VideoFrameInfo::getCurrentFrameText() const
{
    if (m_totalFrameNum > 0)
        return QStringLiteral("%1/%2").arg(m_currentFrameNum).arg(m_totalFrameNum);
    return QStringLiteral("000000/000000");
}

double VideoFrameInfo::getForwardOneFrameTime(double time) const
{
    return getForwardFramesTime(time, 1);
}

double VideoFrameInfo::getBackwardOneFrameTime(double time) const
{
    return getBackwardFramesTime(time, 1);
}

double VideoFrameInfo::getForwardFramesTime(double time, int n) const
{
    const int i = binarySearch(time);
    if (i < 0)
        return -1;
    // Added in 64 bits so that a large n cannot overflow; a step past either end gives -1 instead
    // of stopping at the last frame.
    const qint64 target = qint64(i) + n;
    if (target < 0 || target >= qint64(m_frames.size()))
        return -1;
    return m_frames.at(int(target)).orderTime;
}

double VideoFrameInfo::getBackwardFramesTime(double time, int n) const
{
    const int i = binarySearch(time);
    if (i < 0)
        return -1;
    const qint64 target = qint64(i) - n;
    if (target < 0 || target >= qint64(m_frames.size()))
        return -1;
    return m_frames.at(int(target)).orderTime;
}

double VideoFrameInfo::getForwardOneKeyFrameTime(double time) const
{
    const int i = binarySearch(time);
    if (i < 0)
        return -1;
    // Starts at the nearest frame itself, as it may still lie ahead: from 1.98 a key frame at 2.0
    // is taken, from 1.995 it is too close and the search goes on.
    for (int j = i; j < int(m_frames.size()); ++j) {
        const StuFrameInfo &f = m_frames.at(j);
        if (f.key && f.orderTime - time >= kKeyFrameMargin)
            return f.orderTime;
    }
    return -1;
}

double VideoFrameInfo::getBackwardOneKeyFrameTime(double time) const
{
    const int i = binarySearch(time);
    if (i < 0)
        return -1;
    // The mirror case: from 2.02 a key frame at 2.0 is taken, from 2.005 an earlier one is sought.
    for (int j = i; j >= 0; --j) {
        const StuFrameInfo &f = m_frames.at(j);
        if (f.key && time - f.orderTime >= kKeyFrameMargin)
            return f.orderTime;
    }
    return -1;
}
