/*
 * Converts stateless values between script pixels and widget pixels in both directions. Results
 * going to the widget are truncated and those coming back are rounded, so a round trip can shift a
 * value: at a factor of 1/3, left 100 becomes 33 and returns as 99.
 */
#include "PicturePlacementGeometry.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace PicturePlacementGeometry {

namespace {

// Held within int: a large picture at a large zoom over a tiny script
// would otherwise pass what a rectangle can hold.
int toInt(double v)
{
    constexpr double bound = 1 << 30;
    // NaN is caught first, since clamping would let it through and its conversion to int is
    // undefined.
    return int(std::isnan(v) ? 0 : std::clamp(v, -bound, bound));
}

int cut(double v)
{
    return toInt(std::trunc(v));
}

int rounded(double v)
{
    // Gives 3 for 2.5, but -2 for both -2.5 and -2.7.
    return toInt(std::trunc(v + 0.5));
}

} // namespace

QSizeF fittedRasterSize(const QSize &source)
{
    const double w = source.width(), h = source.height();
    if (w <= 192 && h <= 144)
        return QSizeF(w, h);
    // The larger ratio makes both sides fit: 1920 x 1080 gives 10 and 7.5, so the result is 192 x
    // 108.
    const double f = std::max(w / 192.0, h / 144.0);
    return QSizeF(w / f, h / f);
}

QRect imageRect(const PictureValues &v, const QSizeF &baseSize, const QSize &widget, const QSize &playRes)
{
    // Guards the divisions below; an unset script size gives an empty rectangle.
    if (playRes.width() <= 0 || playRes.height() <= 0)
        return QRect();
    const double sx = double(widget.width()) / playRes.width();
    const double sy = double(widget.height()) / playRes.height();
    return QRect(cut(v.left * sx), cut(v.top * sy), cut(v.horizontalScale * (baseSize.width() * sy) / 100.0),
                 cut(v.verticalScale * (sy * baseSize.height()) / 100.0));
}

QRect boxRect(const BoxValues &v, const QSize &widget, const QSize &playRes)
{
    if (playRes.width() <= 0 || playRes.height() <= 0)
        return QRect();
    const double sx = double(widget.width()) / playRes.width();
    const double sy = double(widget.height()) / playRes.height();
    return QRect(cut(v.left * sx), cut(v.top * sy), cut(v.width * sy), cut(v.height * sy));
}

namespace {

// A widget rectangle in script pixels: position by each axis's factor, size
// by the vertical one; all rounded half up and cut toward zero.
BoxValues toScript(const QRect &r, const QSize &widget, const QSize &playRes)
{
    BoxValues v;
    if (widget.width() <= 0 || widget.height() <= 0)
        return v;
    const double toX = double(playRes.width()) / widget.width();
    const double toY = double(playRes.height()) / widget.height();
    v.left = rounded(r.x() * toX);
    v.top = rounded(r.y() * toY);
    v.width = rounded(r.width() * toY);
    v.height = rounded(r.height() * toY);
    return v;
}

} // namespace

PictureValues pictureFromRect(const QRect &r, const QSize &scaleBase, const QSize &widget, const QSize &playRes)
{
    const BoxValues s = toScript(r, widget, playRes);
    PictureValues v;
    v.left = s.left;
    v.top = s.top;
    if (scaleBase.width() != 0 && scaleBase.height() != 0) {
        // A script width of 100 over a base of 192 is 52.08, stored as 52 percent.
        v.horizontalScale = cut(s.width * 100.0 / scaleBase.width());
        v.verticalScale = cut(s.height * 100.0 / scaleBase.height());
    }
    return v;
}

BoxValues boxFromRect(const QRect &r, const QSize &widget, const QSize &playRes)
{
    return toScript(r, widget, playRes);
}

bool isNear(const QRect &r, const QPoint &p)
{
    // A left of 10 and a right of 29 accept x from 6 to 33. An empty QRect() still grows to -4..3
    // on both axes, so the item's presence has to be checked separately.
    return r.adjusted(-4, -4, 4, 4).contains(p);
}

} // namespace PicturePlacementGeometry
