#pragma once

#include <QString>

// The batch task creation dialog with rows, its sub task editor, the task
// cloud files dialog and the upload dialog in both modes, filled from the
// fake service, into FOLDER/*.png; false when one could not be written.
bool cloudDialogs(const QString &folder);
