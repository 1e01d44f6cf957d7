#pragma once

#include <QString>

// The box over a "not found" answer of the stand-in service, its text with
// markup and a link shown as plain text, into FOLDER/*.png; false when it
// could not be written.
bool serviceWindows(const QString &folder);
