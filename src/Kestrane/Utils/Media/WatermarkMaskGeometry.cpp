/*
 * Scales rectangles between video and editor pixels, each axis with its own factor, and checks
 * them against the frame border. Both conversions first require four positive sizes, which also
 * keeps the divisions from meeting a zero.
 */
#include "WatermarkMaskGeometry.h"

namespace {

int rounded(double value)
{
    return int(value + 0.5);
}

bool usable(const QSize &video, const QSize &editor)
{
    return video.width() > 0 && video.height() > 0 && editor.width() > 0 && editor.height() > 0;
}

} // namespace

QRect WatermarkMaskGeometry::toVideo(const QRect &editRect, const QSize &video, const QSize &editor)
{
    if (!usable(video, editor))
        return QRect();
    // The cast comes before the division, as int division would drop the fraction. Video width
    // 1920 and editor width 960 give 2.0, so left 10 and width 50 become 20 and 100.
    const double sx = double(video.width()) / editor.width();
    const double sy = double(video.height()) / editor.height();
    return QRect(rounded(editRect.left() * sx), rounded(editRect.top() * sy), rounded(editRect.width() * sx),
                 rounded(editRect.height() * sy));
}

QRect WatermarkMaskGeometry::toEditor(const QRect &originRect, const QSize &video, const QSize &editor)
{
    if (!usable(video, editor))
        return QRect();
    const double kx = double(editor.width()) / video.width();
    const double ky = double(editor.height()) / video.height();
    const int left = int(originRect.left() * kx);
    const int top = int(originRect.top() * ky);
    // The right side is inclusive, hence the - 1: left 101 and width 99 at factor 0.5 give left
    // 50, width 49 and right 98.
    const int right = left + int(originRect.width() * kx) - 1;
    const int bottom = top + int(originRect.height() * ky) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
}

bool WatermarkMaskGeometry::fitsFrame(const QRect &originRect, const QSize &video)
{
    // For a video width of 1920, left 1 passes with width 1917 and fails with 1918. A null
    // rectangle fails too, since its left is 0.
    return originRect.left() >= 1 && originRect.top() >= 1
           && originRect.left() + originRect.width() <= video.width() - 2
           && originRect.top() + originRect.height() <= video.height() - 2;
}
