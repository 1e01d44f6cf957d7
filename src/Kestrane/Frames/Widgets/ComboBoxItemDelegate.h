#pragma once

#include <QStyledItemDelegate>

namespace Common {

// Paints drop-down rows without the "show decoration selected" flag, so that
// the style sheet's item rules, not the style, colour the chosen row.
class ComboBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain(option);
        plain.showDecorationSelected = false;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

} // namespace Common
