#pragma once

#include <QString>

// The picture-to-ASS editor over a gradient frame, once with an SVG and once
// with a raster picture and its shaded box, into FOLDER/picture_edit_*.png;
// false when one could not be written.
bool pictureEditWindows(const QString &folder);
