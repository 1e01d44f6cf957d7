#pragma once

#include <QString>

// The logo-removal window over a clip made by ffmpeg, in play mode, in edit
// mode with two rectangles drawn, and with its log column, into
// FOLDER/watermark_*.png; false when one could not be written.
bool watermarkWindows(const QString &folder);
