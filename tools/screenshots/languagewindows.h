#pragma once

#include <QString>

// The windows a user meets around opening files and listening: the text
// preview, the import choice, the frame-index progress, the listen-and-type
// window, a message box and Qt's own file dialog, into FOLDER/*.png; false
// when one could not be written.
bool languageWindows(const QString &folder);
