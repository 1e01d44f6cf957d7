#pragma once

#include <QPoint>
#include <QRect>

// What the placement widget asks of the picture editor. The widget keeps no
// geometry of its own: the editor owns the picture's and the box's values in
// script pixels and answers in widget pixels (rectangles inclusive of both
// edges), so the spin boxes, the undo steps and the mouse never disagree.
class PicturePlacementHost
{
public:
    virtual ~PicturePlacementHost() = default;

    virtual bool isHasImage() const = 0;
    virtual bool isHasBackground() const = 0;
    virtual QRect getImageRect() const = 0;
    virtual QRect getBackgroundRect() const = 0;
    // Each rectangle grown by 4 pixels on every side; false when the item is absent.
    virtual bool isOnImage(const QPoint &p) const = 0;
    virtual bool isOnBackground(const QPoint &p) const = 0;
    // A new rectangle during a drag; no undo step yet.
    virtual void updateImageRect(const QRect &r) = 0;
    virtual void updateBackgroundRect(const QRect &r) = 0;
    // A drag that changed something has ended: one undo step for the whole drag.
    virtual void updatePictureOperator() = 0;
    virtual void updateBackgroundOperator() = 0;
};
