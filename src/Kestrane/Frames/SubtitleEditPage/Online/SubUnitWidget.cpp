/*
 * Draws one card and reports presses on it. The profile fills two labels, and the selected flag is
 * mirrored into a dynamic property for the style sheet to read. Presses are caught by an event
 * filter on the inner frame and leave as a signal; the card does not select itself, its owner has
 * to call back.
 */
#include "SubUnitWidget.h"
#include "ui_SubUnitWidget.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

SubUnitWidget::SubUnitWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::SubUnitWidget>())
{
    ui->setupUi(this);
    // The frame receives the mouse events that land on it, so the card has to watch it from
    // outside.
    ui->subUnitFrame->installEventFilter(this);
}

SubUnitWidget::~SubUnitWidget() = default;

void SubUnitWidget::setProfile(const Profile &profile)
{
    m_currentProfile = profile;
    ui->progressLabel->setText(profile.extra.isEmpty() ? profile.name : profile.name + QStringLiteral(" / ") + profile.extra);
    ui->userLabel->setText(profile.label);
}

void SubUnitWidget::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setProperty("selected", selected);
    // The selector reads a dynamic property: the style looks again only
    // when asked to.
    for (QWidget *widget : {static_cast<QWidget *>(ui->subUnitFrame), static_cast<QWidget *>(ui->progressLabel)}) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
    update();
}

bool SubUnitWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button counts, and the event is passed on rather than swallowed.
    if (watched == ui->subUnitFrame && event->type() == QEvent::MouseButtonPress)
        emit pressed();
    return QWidget::eventFilter(watched, event);
}

void SubUnitWidget::paintEvent(QPaintEvent *event)
{
    // A plain QWidget subclass draws no style-sheet background by itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
