/*
 * Lets the user click and drag header sections, and draws a short line over each one's right edge.
 */
#include "SubtitleTable/SubtitleTableHeaderView.h"

#include <QPainter>

namespace {

const QColor SeparatorColor(0x38, 0x38, 0x38);
// The separator leaves this much of the section's height free above and below.
constexpr int SeparatorInset = 10;

} // namespace

SubtitleTableHeaderView::SubtitleTableHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // A plain QHeaderView starts with both off; without this, sectionClicked is never emitted.
    setSectionsClickable(true);
    setSectionsMovable(true);
}

void SubtitleTableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->save();
    painter->setPen(SeparatorColor);
    // With top 0 and bottom 29 the line runs from 10 to 19.
    painter->drawLine(rect.right(), rect.top() + SeparatorInset, rect.right(), rect.bottom() - SeparatorInset);
    painter->restore();
}
