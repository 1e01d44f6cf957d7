#pragma once

#include "WatermarkMaskEdit.h"

#include <QList>
#include <QPoint>
#include <QRect>

// The ordered rectangles of the logo-removal mask and the current one. The
// manager owns the rectangles; list order is creation order, which decides
// hit-test priority (earlier wins) and drawing order (later on top).
class WatermarkMaskEditManager
{
public:
    WatermarkMaskEditManager() = default;
    ~WatermarkMaskEditManager();
    WatermarkMaskEditManager(const WatermarkMaskEditManager &) = delete;
    WatermarkMaskEditManager &operator=(const WatermarkMaskEditManager &) = delete;

    bool isPicture() const { return m_picture; }
    void setPicture(bool picture) { m_picture = picture; }

    // A rectangle with every default but the edit rectangle, appended and made current.
    WatermarkMaskEdit *createWatermarkMaskEdit(const QRect &editRect);
    // What the user draws: as createWatermarkMaskEdit, and it takes the place
    // of a placeholder still in the list.
    WatermarkMaskEdit *drawWatermarkMaskEdit(const QRect &editRect);
    // The first rectangle containing the point, or null.
    WatermarkMaskEdit *getWatermarkMaskEdit(const QPoint &point) const;
    // Stores the rectangle at the index; leaves the out-parameter alone outside the list.
    void getWatermarkMaskEdit(int index, WatermarkMaskEdit **edit) const;
    int getCount() const { return int(m_edits.size()); }
    QList<WatermarkMaskEdit *> edits() const { return m_edits; }

    WatermarkMaskEdit *getCurrentMaskEdit() const { return m_current; }
    void setCurrentMaskEdit(WatermarkMaskEdit *edit) { m_current = edit; }

    // Any rectangle's close zone holds the point, whether its cross is drawn or not.
    bool isOnCloseButton(const QPoint &point) const;
    // Destroys the first rectangle whose close zone holds the point and makes
    // the first remaining one current (null when none is left).
    void delWatermarkMaskEdit(const QPoint &point);
    // Takes the pointer out of the list without destroying it; the current
    // rectangle stays as it was.
    void delWatermarkMaskEdit(WatermarkMaskEdit *edit);
    // Destroys the current rectangle and makes the first remaining one current.
    void delCurrentWatermarkMaskEdit();
    // Clears every hover flag, then sets the given rectangle's to the value.
    void setWatermarkMaskEditHover(WatermarkMaskEdit *edit, bool hover);
    // Destroys every rectangle and leaves one with all defaults, current, a placeholder.
    WatermarkMaskEdit *reset();

private:
    void destroy(int index);

    QList<WatermarkMaskEdit *> m_edits;
    WatermarkMaskEdit *m_current = nullptr;
    bool m_picture = false;
};
