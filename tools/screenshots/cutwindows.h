#pragma once

#include <QString>

// The cutting window empty, and with a clip made by ffmpeg divided into
// three parts and cut by copying, into FOLDER/videocut_*.png; false when one
// could not be written.
bool cutWindows(const QString &folder);
