#pragma once

#include <QString>

// The export dialogs, the batch conversion window, the toolbox tab and the
// timeline with the waveform and the spectrogram its strip drew, into
// FOLDER/export_*.png; false when one could not be written.
bool exportWindows(const QString &folder);
