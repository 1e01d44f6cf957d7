#pragma once

#include <QString>

// The path fields of the toolbox windows. A path that exists passes; a
// missing one passes only as an output file to make, in a folder that
// exists (empty or not).
namespace ToolPathCheck {

enum Result { Passed = 0, Empty = 1, Missing = 2, Invalid = 3 };

Result check(const QString &path, bool isOutput);
// An output folder to write into: it must exist, empty or not.
Result checkFolder(const QString &path);

// A typed relative path is taken from the video's folder, not from the
// program's current one, which the user never sees.
QString resolved(const QString &path, const QString &videoPath);

} // namespace ToolPathCheck
