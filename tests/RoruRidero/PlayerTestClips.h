#pragma once

#include "Media/VideoFrameInfo.h"

#include <QString>
#include <QStringList>

// Short media clips made with ffmpeg in a folder of the test's own, and the
// helpers the player tests share. The clips carry testsrc with the frame
// number burnt in and a sine tone; key frames every second.
namespace PlayerTestClips {

struct Clips {
    QString fps25;       // 4 s, 25 fps
    QString fps2997;     // 4 s, 30000/1001 fps
    QString vfr;         // 3 s, frames at 40 ms and 120 ms gaps
    QString audioOnly;   // 3 s sine tone
    QString subtitle;    // ASS file: a red box over the upper left quarter for the whole clip
};

// Makes the clips under folder; an empty text on success, else the reason.
QString makeClips(const QString &folder, Clips *clips);

// The frame table of the clip's first video stream, read with ffprobe as the
// indexing dialog does; false with the reason in *error.
bool readFrameTable(const QString &clip, VideoFrameInfo *table, QString *error);

// Software OpenGL and a quiet libmpv for every player test; call before the
// application object exists.
void prepareEnvironment();

} // namespace PlayerTestClips
