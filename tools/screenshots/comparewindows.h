#pragma once

#include <QString>

// The compare-and-mix window with two loaded sides, its row text editor,
// the toolbox tab with its tiles and the spelling check with findings from
// the service's stand-in, into FOLDER/compare_*.png; false when one could
// not be written.
bool compareWindows(const QString &folder);
