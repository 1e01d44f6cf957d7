#pragma once

#include <QString>

// Free functions of the player.
namespace Util {

// A time in whole seconds as clock text shaped by the total length: "h:mm:ss"
// from an hour on, "mm:ss" from a minute on, "0:ss" below. A time of 24 hours
// or more, or a negative one, is no time of day and gives an empty text.
QString FormatTime(int time, int totalTime);

} // namespace Util
