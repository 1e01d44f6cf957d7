#pragma once

#include <QString>

// The mask editor over a frame with a half-transparent mask, and the same
// while a new rectangle is dragged, into FOLDER/mask_*.png; false when one
// could not be written.
bool maskWindows(const QString &folder);
