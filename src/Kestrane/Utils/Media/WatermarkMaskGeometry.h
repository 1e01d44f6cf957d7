#pragma once

#include <QRect>
#include <QSize>

// The one place where the logo-removal rectangles pass between pixels of the
// video frame and pixels of the mask editor. Rectangles have inclusive right
// and bottom sides. Sizes that are not positive (no frame size known yet, an
// editor not laid out) give a null rectangle: nothing is placed then.
class WatermarkMaskGeometry
{
public:
    WatermarkMaskGeometry() = delete;

    // Editor to frame: each of left, top, width and height scaled and rounded half up.
    static QRect toVideo(const QRect &editRect, const QSize &video, const QSize &editor);
    // Frame to editor: left, top, width and height scaled and truncated, normalised.
    static QRect toEditor(const QRect &originRect, const QSize &video, const QSize &editor);
    // The rectangle keeps off the frame's outer pixel rows and columns:
    // left and top at least 1, left + width and top + height at most size - 2.
    static bool fitsFrame(const QRect &originRect, const QSize &video);
};
