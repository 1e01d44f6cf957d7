#pragma once

#include <QString>

// The job option dialogs (overlay picture, advanced output options, AviSynth
// filters, advertisement) into FOLDER/joboptions_*.png; false when one
// could not be written.
bool jobOptionWindows(const QString &folder);
