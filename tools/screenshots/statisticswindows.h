#pragma once

#include <QString>

// The statistics tool with its tables filled from clips made by ffmpeg, and
// the charged-rule dialog, into FOLDER/statistics_*.png; false when one could
// not be written.
bool statisticsWindows(const QString &folder);
