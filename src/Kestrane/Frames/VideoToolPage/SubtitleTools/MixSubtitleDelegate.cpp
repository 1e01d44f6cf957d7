/*
 * Paints table cells whose index belongs directly to a MixSubtitleModel, choosing for each cell
 * between the stock item painting and its own. No state is kept from one cell to the next: the
 * row's tag and the column pick the route, and an own-drawn cell gets its panel from the style
 * first and its text afterwards.
 */
#include "MixSubtitleDelegate.h"

#include "MixSubtitleModel.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace {

const QColor &tagColour()
{
    static const QColor colour(QStringLiteral("#4affff"));
    return colour;
}

const QPixmap &tagPixmap()
{
    // Built when a tagged index cell is first painted, because a QPixmap needs the application
    // object to exist already.
    static const QPixmap pixmap(QStringLiteral(":/icons/tag_icon.png"));
    return pixmap;
}

} // namespace

MixSubtitleDelegate::MixSubtitleDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void MixSubtitleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    copy.state &= ~QStyle::State_HasFocus;

    // An index that comes from a proxy model fails this cast and gets the standard painting.
    const auto *model = qobject_cast<const MixSubtitleModel *>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, copy, index);
        return;
    }
    const bool tagged = model->tag(index.row()) == 1;
    const bool subtitleColumn = index.column() == MixSubtitleModel::SubtitleColumn;
    if (!tagged && !subtitleColumn) {
        QStyledItemDelegate::paint(painter, copy, index);
        return;
    }

    QStyle *style = copy.widget ? copy.widget->style() : QApplication::style();
    // The panel primitive draws background and selection but no text, so the text drawn below does
    // not appear twice.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &copy, painter, copy.widget);
    painter->save();
    const QString text = copy.text;
    const int flags = int(copy.displayAlignment);
    if (tagged) {
        painter->setPen(tagColour());
        QRect bounds;
        painter->drawText(copy.rect, flags, text, &bounds);
        if (index.column() == MixSubtitleModel::IndexColumn && !tagPixmap().isNull()) {
            const QPixmap &icon = tagPixmap();
            // The icon's centre lies 12 pixels left of the drawn text, not of the cell: with
            // bounds.left() at 40 and an icon 16 wide, x is 40 - 12 - 8 = 20.
            const int x = bounds.left() - 12 - icon.width() / 2;
            const int y = (copy.rect.top() + copy.rect.bottom()) / 2 - icon.height() / 2;
            painter->drawPixmap(x, y, icon);
        }
    } else {
        QPalette::ColorGroup group = QPalette::Disabled;
        if (copy.state & QStyle::State_Enabled)
            group = (copy.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->setPen(copy.palette.color(group, (copy.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
        const QStringList parts = text.split(QLatin1Char('\n'));
        if (parts.size() < 2) {
            painter->drawText(copy.rect, flags, text);
        } else {
            // One line in each half of the cell; a third line would not fit.
            QRect upper = copy.rect;
            upper.setBottom(copy.rect.top() + copy.rect.height() / 2);
            QRect lower = copy.rect;
            // For a cell with top 0 and height 40, both halves meet at y = 20.
            lower.setTop(upper.bottom());
            painter->drawText(upper, flags, parts.at(0));
            painter->drawText(lower, flags, parts.at(1));
        }
    }
    painter->restore();
}
