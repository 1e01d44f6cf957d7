#pragma once

#include <QString>

// The editing page's parameter and tool dialogs, each as the page opens it,
// into FOLDER/dialog_*.png; false when one could not be written.
bool pageDialogs(const QString &folder);
