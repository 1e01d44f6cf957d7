/*
 * Places a list of child widgets by hand, without a QLayout. A change of margins, spacing, list or
 * size, and each show, runs doLayout, which derives the positions from the current width and then
 * fixes the height to match.
 */
#include "FlowContainer.h"

#include <QLayout>

FlowContainer::FlowContainer(QWidget *parent)
    : QWidget(parent)
{
}

void FlowContainer::setMargins(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    doLayout();
}

void FlowContainer::setSpacing(int horizontal, int vertical)
{
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    doLayout();
}

void FlowContainer::addWidget(QWidget *widget)
{
    // Re-parenting hides a widget; one the caller did not hide stays shown.
    const bool hiddenByCaller = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(this);
    if (!hiddenByCaller)
        widget->show();
    m_widgets.append(widget);
    doLayout();
}

void FlowContainer::relayout()
{
    QLayout *formLayout = layout();
    if (!formLayout)
        return;
    // Gathered first because the layout's items die with it, while the widgets live on as
    // children. Spacers and nested layouts have no widget and are passed over.
    QList<QWidget *> taken;
    for (int i = 0; i < formLayout->count(); ++i) {
        if (QWidget *widget = formLayout->itemAt(i)->widget())
            taken.append(widget);
    }
    delete formLayout;
    for (QWidget *widget : taken)
        addWidget(widget);
    doLayout();
}

void FlowContainer::doLayout()
{
    int x = m_left;
    int y = m_top;
    int total = 0;
    const int width = this->width();
    for (int i = 0; i < m_widgets.size(); ++i) {
        QWidget *widget = m_widgets.at(i);
        if (widget->isHidden())
            continue;
        widget->resize(widget->sizeHint());
        widget->move(x, y);
        // With the default margins and spacing and a width of 200, a first widget 100 wide leaves
        // x at 108; a next one 90 wide would end at 108 + 90 + 5 = 203, so it wraps.
        x += widget->width() + m_horizontalSpacing;
        total = y + widget->height() + m_bottom;
        // The wrap is decided by the next widget's width, visible or not.
        if (i + 1 < m_widgets.size() && x + m_widgets.at(i + 1)->width() + m_right > width) {
            x = m_left;
            y += widget->height() + m_verticalSpacing;
        }
    }
    // A hidden container keeps the height 0 from hideEvent. Fixing the height can bring another
    // resizeEvent, which ends there because the same width gives the same total.
    if (isVisible())
        setFixedHeight(total);
}

void FlowContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    doLayout();
}

void FlowContainer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    doLayout();
}

void FlowContainer::hideEvent(QHideEvent *event)
{
    setFixedHeight(0);
    QWidget::hideEvent(event);
}
