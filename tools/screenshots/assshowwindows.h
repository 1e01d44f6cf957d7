#pragma once

#include <QString>

// The visual line editor over a rendered line, into FOLDER/assshow.png;
// false when it could not be written.
bool assShowWindows(const QString &folder);
