#pragma once

#include <QString>

// The video making tab before a run (a subtitle asking for a font the
// system lacks) and after a burn-in of a clip made by ffmpeg, into
// FOLDER/videomaking_*.png; false when one could not be written.
bool videoMakingWindows(const QString &folder);
