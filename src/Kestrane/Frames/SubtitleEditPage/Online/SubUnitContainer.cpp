/*
 * Keeps a row of fixed-size cards in a scroll area and lets one of them be selected. Adding a card
 * builds the row on demand, wires the card's press signal back here and widens the inner widget so
 * that the area has something to scroll. A press and a direct call end in the same selection step,
 * which turns the old card off before the new one on. Clearing deletes the cards and drops the
 * pointer to the selected one.
 */
#include "SubUnitContainer.h"

#include <QHBoxLayout>

SubUnitContainer::SubUnitContainer(QWidget *parent)
    : QScrollArea(parent)
{
}

void SubUnitContainer::init()
{
    // The form's own inner widget is kept when it has no layout yet.
    QWidget *inner = widget();
    if (!inner || inner->layout()) {
        inner = new QWidget;
        setWidget(inner);
    }
    // setWidget makes the inner widget paint the palette's light window
    // colour; the strip's dark ground (its style sheet) must show through.
    inner->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(inner);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(10);
}

void SubUnitContainer::clear()
{
    if (!widget() || !widget()->layout())
        return;
    QLayout *layout = widget()->layout();
    // takeAt hands over the item, and deleting an item leaves its widget alive, so card and item
    // each need their own delete.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (auto *card = qobject_cast<SubUnitWidget *>(item->widget()))
            delete card;
        delete item;
    }
    m_selectedWidget = nullptr;
}

void SubUnitContainer::addSubUnitWidget(const SubUnitWidget::Profile &profile)
{
    if (!widget() || !widget()->layout())
        init();
    auto *card = new SubUnitWidget(widget());
    card->setProfile(profile);
    card->setFixedSize(CardWidth, CardHeight);
    card->show();
    connect(card, &SubUnitWidget::pressed, this, &SubUnitContainer::onSubUnitWidgetPressed);
    QLayout *layout = widget()->layout();
    layout->addWidget(card);
    const int n = layout->count();
    const QMargins margins = layout->contentsMargins();
    // Three cards give 3 * 100 + 2 * 10 + 10 + 10 = 340 pixels.
    widget()->setFixedWidth(n * CardWidth + (n - 1) * layout->spacing() + margins.left() + margins.right());
}

QList<SubUnitWidget *> SubUnitContainer::subUnitWidgets() const
{
    QList<SubUnitWidget *> cards;
    if (!widget() || !widget()->layout())
        return cards;
    QLayout *layout = widget()->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto *card = qobject_cast<SubUnitWidget *>(layout->itemAt(i)->widget()))
            cards << card;
    return cards;
}

void SubUnitContainer::selectSubUnitWidget(SubUnitWidget *widget)
{
    // A second press on the selected card ends here, so no signal goes out.
    if (!widget || widget == m_selectedWidget)
        return;
    if (m_selectedWidget)
        m_selectedWidget->setSelected(false);
    m_selectedWidget = widget;
    widget->setSelected(true);
    emit subUnitWidgetSelectionChanged();
}

void SubUnitContainer::onSubUnitWidgetPressed()
{
    if (auto *card = qobject_cast<SubUnitWidget *>(sender()))
        selectSubUnitWidget(card);
}
