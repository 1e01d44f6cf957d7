#pragma once

#include <QObject>
#include <QString>
#include <vector>

// One video packet of the frame table; times in seconds.
struct StuFrameInfo {
    double orderTime = 0; // presentation time counted from the stream start, once stored
    double ptsTime = 0;   // as ffprobe printed it
    double dtsTime = 0;   // as ffprobe printed it
    bool key = false;
};

// The frame table of the video open in a player: one record per packet,
// ascending by order time with no two equal. Answers exact frame, n-frame and
// key-frame step targets; every step answers -1 when there is no such frame.
// All times are seconds. GUI thread only.
class VideoFrameInfo : public QObject
{
    Q_OBJECT

public:
    explicit VideoFrameInfo(QObject *parent = nullptr);

    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString getFileName() const { return m_fileName; }

    // Removes every record; file name and duration stay.
    void clear();
    void setFormat(double start, double duration);
    double getStartTime() const { return m_startTime; }
    double getDuration() const { return m_duration; }

    // The record's order time holds the packet's presentation time; the start
    // time is subtracted here, so call setFormat first. Packets arriving in
    // order are appended at once; a duplicate of a stored time is dropped.
    void insertFrameInfo(StuFrameInfo record);
    void setTotalFrameNum(int total) { m_totalFrameNum = total; }
    bool isHasFrameInfo() const { return !m_frames.empty(); }
    int frameCount() const { return int(m_frames.size()); }
    const StuFrameInfo &frameAt(int index) const { return m_frames.at(index); }

    // Index of the frame for a time; -1 for an empty table or a time that is
    // not a number.
    int binarySearch(double time) const;
    void setCurrentFrameTime(double time);
    QString getCurrentFrameText() const;

    double getForwardOneFrameTime(double time) const;
    double getBackwardOneFrameTime(double time) const;
    double getForwardFramesTime(double time, int n) const;
    double getBackwardFramesTime(double time, int n) const;
    double getForwardOneKeyFrameTime(double time) const;
    double getBackwardOneKeyFrameTime(double time) const;

private:
    std::vector<StuFrameInfo> m_frames;
    QString m_fileName;
    int m_totalFrameNum = 0;
    int m_currentFrameNum = 0;
    double m_startTime = 0;
    double m_duration = 0;
};
