#pragma once

#include <QString>

// The concatenation queue with its task and input dialogs, the mux window and
// the subtitle joining window, filled as in use, into FOLDER/concat_*.png;
// false when one could not be written.
bool concatWindows(const QString &folder);
