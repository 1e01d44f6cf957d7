#pragma once

#include <QString>

// The file transfer tab with both sides and lists filled from a store of
// made-up tasks, and the transfer notices, into FOLDER/*.png; false when one
// could not be written.
bool transferWindows(const QString &folder);
