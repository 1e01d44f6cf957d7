#pragma once

#include <QString>

class QWidget;

// The save dialog of the file dialog's static getSaveFileName, except that a
// name typed without a suffix takes the suffix of the chosen filter (the
// first pattern of "TBX 术语库 (*.tbx)" gives ".tbx"; a filter of "*.*" adds
// none). The dialog itself adds it, so its question before replacing an
// existing file is about the name that will be written. Empty when cancelled.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filters);

// The suffix, without its dot, that a name filter's first pattern names;
// empty for a wildcard such as "*" or "*.*".
QString nameFilterSuffix(const QString &nameFilter);
