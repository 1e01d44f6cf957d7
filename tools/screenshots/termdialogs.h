#pragma once

#include <QString>

// The term dialogs, the matched-terms window and the small text tools, each
// filled as a user meets it, into FOLDER/term_*.png; false when one could not
// be written.
bool termDialogs(const QString &folder);
