#pragma once

#include <QString>

// The visual editor's handle overlay over a rendered line, once per mode,
// into FOLDER/overlay_*.png; false when one could not be written.
bool overlayWindows(const QString &folder);
