#pragma once

#include <QString>

// Machine and AI translation, Chinese conversion, the cloud term-base
// chooser, the conflict dialogs and the work area with cloud cards.
bool translateWindows(const QString &folder);
