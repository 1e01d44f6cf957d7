#pragma once

#include <QString>

// Finds the command-line tools the program starts (ffmpeg, ffprobe, ffplay …).
// Every start of such a tool asks here, so a test can put its own fake
// programs in front by prepending a folder to PATH.
class ProgramLocator
{
public:
    // The tool beside the running executable when it is there and executable,
    // else the first match on PATH. When neither exists the bare name is
    // returned, so the start fails with the process's own "not found" error.
    static QString find(const QString &name);
};
