#pragma once

#include <QString>

// The settings page (each section), its dialogs, the start page (each list),
// the project list, the system-message pop-up and the line pop-up editor,
// into FOLDER/settings_*.png and FOLDER/start_*.png; false when one could
// not be written.
bool settingWindows(const QString &folder);
