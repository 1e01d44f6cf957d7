#pragma once

#include "SubUnitWidget.h"

#include <QList>
#include <QScrollArea>

// The horizontal strip of sub-unit cards with a single selection. The cards
// belong to the strip's inner widget; clear deletes them.
class SubUnitContainer : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int CardWidth = 100;
    static constexpr int CardHeight = 50;

    explicit SubUnitContainer(QWidget *parent = nullptr);

    // Once, before the first card: the inner widget and its row layout.
    void init();
    // Removes every card and forgets the selection, without a signal.
    void clear();
    // Appends an unselected card.
    void addSubUnitWidget(const SubUnitWidget::Profile &profile);
    QList<SubUnitWidget *> subUnitWidgets() const;
    // `widget` must be a card of this strip. Signals once when the selection changes.
    void selectSubUnitWidget(SubUnitWidget *widget);
    SubUnitWidget *selectedSubUnitWidget() const { return m_selectedWidget; }

signals:
    void subUnitWidgetSelectionChanged();

public slots:
    void onSubUnitWidgetPressed();

private:
    SubUnitWidget *m_selectedWidget = nullptr;
};
