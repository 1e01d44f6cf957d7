#pragma once

#include <QString>

// The toolbox tab in the main window and the toolbox's own windows in use,
// into FOLDER/toolbox_*.png; false when one could not be written.
bool toolboxWindows(const QString &folder);
