#pragma once

#include <QString>

// The replace-audio and audio-to-video windows after a real run each.
bool audioToolWindows(const QString &folder);
