#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

// The picture editor's conversions between its values in script pixels and
// the placement widget's rectangles in widget pixels. Widths and heights use
// the vertical factor on both axes, so a picture keeps its shape when the
// preview's aspect differs from the script's.
namespace PicturePlacementGeometry {

// The picture's position and scales as the editor's spin boxes hold them.
struct PictureValues {
    int left = 0;
    int top = 0;
    int horizontalScale = 100; // percent
    int verticalScale = 100;   // percent
};

// The box as the editor's spin boxes hold it.
struct BoxValues {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A raster picture's size fitted into 192 x 144, not truncated; unchanged when it fits.
QSizeF fittedRasterSize(const QSize &source);

QRect imageRect(const PictureValues &v, const QSizeF &baseSize, const QSize &widget, const QSize &playRes);
QRect boxRect(const BoxValues &v, const QSize &widget, const QSize &playRes);

// A dragged rectangle back into values. `scaleBase` is the SVG's own size or
// the working image's size; when either side is 0 the scales are 100.
PictureValues pictureFromRect(const QRect &r, const QSize &scaleBase, const QSize &widget, const QSize &playRes);
BoxValues boxFromRect(const QRect &r, const QSize &widget, const QSize &playRes);

// The editor's hit area: the rectangle grown by 4 pixels, edges included.
bool isNear(const QRect &r, const QPoint &p);

} // namespace PicturePlacementGeometry
