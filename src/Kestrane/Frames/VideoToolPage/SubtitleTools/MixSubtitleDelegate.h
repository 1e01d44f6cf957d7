#pragma once

#include <QStyledItemDelegate>

// Paints the rows of the compare-and-mix side tables: a tagged row in one
// light cyan with the tag icon left of its index, and an untagged row's
// subtitle cell as at most two lines, one in each half of the cell. Other
// models are painted as the standard delegate does, without a focus frame.
class MixSubtitleDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit MixSubtitleDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
