#pragma once

#include <QString>

// The fast-start and MKV-to-MP4 windows after runs over clips made by
// ffmpeg, into FOLDER/smalltools_*.png; false when one could not be written.
bool smallToolWindows(const QString &folder);
