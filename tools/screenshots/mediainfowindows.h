#pragma once

#include <QString>

// The media information window with the reports of an interlaced clip made
// by ffmpeg, and the toolbox tab with its tiles, into FOLDER/mediainfo_*.png;
// false when one could not be written.
bool mediaInfoWindows(const QString &folder);
