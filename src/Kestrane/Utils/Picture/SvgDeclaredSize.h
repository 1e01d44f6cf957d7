#pragma once

#include <QSizeF>
#include <QString>

// The size an SVG file declares on its root element, in pixels: width and
// height with their units, else the viewBox. Read with our own XML reader
// under the converter's bounds, so nothing decodes or rasterises the
// picture, whatever size it declares or whatever files it names. An empty
// size when it declares none (the picture is then shown at 100 %); `error`
// says why a file could not be read.
QSizeF svgDeclaredSize(const QString &path, QString *error = nullptr);

// One length of SVG in pixels ("12", "12px", "1in", "2.5mm"...); a negative
// value when it is no absolute length (a percentage, an unknown unit).
double svgLengthInPixels(const char *text);
