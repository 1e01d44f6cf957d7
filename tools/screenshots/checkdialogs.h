#pragma once

#include <QString>

// The quality-check windows (the check window on both tabs with hits, the
// contents editor, the reversed-lines list, the consistency check and the
// highlighted words) into FOLDER/checks_*.png; false
// when one could not be written.
bool checkDialogs(const QString &folder);
