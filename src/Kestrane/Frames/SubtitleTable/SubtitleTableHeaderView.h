#pragma once

#include <QHeaderView>

// Horizontal header of the subtitle table: clickable sections (the view turns
// clicks into sort requests), movable by the user, with a thin separator
// between sections.
class SubtitleTableHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit SubtitleTableHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
