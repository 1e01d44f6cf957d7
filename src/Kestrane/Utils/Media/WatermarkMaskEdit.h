#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>

// One rectangle of the logo-removal mask: the area in pixels of the video
// frame (origin), the same area in pixels of the editing widget (edit), the
// snapshot a drag is computed from (old) and the time slices during which it
// is cleaned, as "hh:mm:ss,zzz" texts. Owned by WatermarkMaskEditManager.
class WatermarkMaskEdit
{
public:
    // Which part of the rectangle lay under the mouse at the last hover test.
    enum EditMode {
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomRight = 4,
        Top = 5,
        Bottom = 6,
        Left = 7,
        Right = 8,
        Move = 9,
        Outside = 10
    };

    QRect getOriginRect() const { return m_originRect; }
    void setOriginRect(const QRect &rect) { m_originRect = rect; }
    QRect getEditRect() const { return m_editRect; }
    void setEditRect(const QRect &rect) { m_editRect = rect; }
    QRect getOldRect() const { return m_oldRect; }
    // Takes the snapshot of the edit rectangle that the next drag starts from.
    void getOldEditRect() { m_oldRect = m_editRect; }

    // Works out the mode for a widget point, keeps it for the next drag and returns it.
    int getEditMode(const QPoint &point);
    int editMode() const { return m_editMode; }
    // The old rectangle with the sides of the kept mode moved by the distance
    // from the press point to the position; not normalised.
    QRect getUpdateRect(const QPoint &position, const QPoint &pressPoint) const;
    bool isOnMaskRect(const QPoint &point) const { return m_editRect.contains(point); }
    // The close zone: right - 20 .. right - 10 and top + 5 .. top + 15, edges included.
    bool isOnCloseBotton(const QPoint &point) const;

    bool isHover() const { return m_hover; }
    void setHover(bool hover) { m_hover = hover; }

    // The rectangle a file starts with only shows where a mark would go: until
    // the user moves, resizes or times it, the first one drawn takes its place.
    bool isPlaceholder() const { return m_placeholder; }
    void setPlaceholder(bool placeholder) { m_placeholder = placeholder; }

    // Indices outside 0 .. count - 1 leave everything as it is.
    void addTimeSlice(const QString &start, const QString &end);
    int getTimeSliceCount() const { return int(m_timeSlices.size()); }
    void getTimeSlice(int index, QPair<QString, QString> &slice) const;
    void updateTimeSlice(int index, const QString &start, const QString &end);
    void delTimeSlice(int index);
    void clearTimeSlices() { m_timeSlices.clear(); }
    QList<QPair<QString, QString>> timeSlices() const { return m_timeSlices; }

private:
    QRect m_originRect{1, 1, 100, 100};
    QRect m_editRect;
    QRect m_oldRect;
    QList<QPair<QString, QString>> m_timeSlices;
    bool m_hover = false;
    bool m_placeholder = false;
    int m_editMode = Outside;
};
