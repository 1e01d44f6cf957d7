/*
 * Stacks a row of tool buttons above a title label. Buttons and separators go to the end of the
 * same row, so the order of the calls is their order on screen.
 */
#include "RibbonButtonGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

RibbonButtonGroup::RibbonButtonGroup(QWidget *parent, const QString &title)
    : QFrame(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_buttonRow(new QHBoxLayout)
    , m_titleLabel(new QLabel(this))
{
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(0);
    m_mainLayout->addLayout(m_buttonRow);
    // A hidden widget takes no room in a layout, so the buttons get the full height.
    m_titleLabel->hide();
    m_mainLayout->addWidget(m_titleLabel);
    m_titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setGroupTitle(title);
}

void RibbonButtonGroup::setGroupTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

QToolButton *RibbonButtonGroup::addToolButton(const QString &text, const QPixmap &pixmap)
{
    auto *button = new QToolButton(this);
    button->setFixedHeight(48);
    button->setText(text);
    button->setIcon(QIcon(pixmap));
    // Draws the pixmap at its own size instead of the style's default icon size.
    button->setIconSize(pixmap.size());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Maximum makes the size hint the widest a button gets, so spare width does not stretch it.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    button->setFocusPolicy(Qt::StrongFocus);
    m_buttonRow->addWidget(button);
    return button;
}

void RibbonButtonGroup::addSeparator()
{
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("_ribbon_splitter"));
    line->setFixedWidth(1);
    m_buttonRow->addWidget(line);
}
