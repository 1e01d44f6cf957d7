#pragma once

#include <QString>

// The ASS style dialogs with their rendered previews, into
// FOLDER/dialog_*.png; false when one could not be written.
bool assStyleDialogs(const QString &folder);
