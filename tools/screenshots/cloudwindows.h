#pragma once

#include <QString>

// The editing page with a cloud task open (its part cards and version box),
// the word lookup window and the task video choice, against the stand-in
// service, into FOLDER/cloud_*.png; false when one could not be written.
bool cloudWindows(const QString &folder);
