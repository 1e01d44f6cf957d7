#pragma once

#include <QString>

// The login window and the online pages tab with three tabs and the
// logged-in header, against the stand-in service, into FOLDER/*.png; false
// when one could not be written.
bool onlineWindows(const QString &folder);
