#pragma once

#include <QString>

// The compression queue with rows in every state (a short real run over
// lavfi clips, one broken, one stopped) and its task dialog.
bool queueWindows(const QString &folder);
