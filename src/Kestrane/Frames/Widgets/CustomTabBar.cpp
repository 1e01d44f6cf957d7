/*
 * Lays out checkable buttons as tabs of equal width, with m_tabs giving their order and indexes.
 * Clicks, setCurrentIndex, addTab and removeTab all select through setChecked; the group unchecks
 * the old tab and onTabButtonToggled announces the new one. A single close button is shared by
 * moving it into the tab under the mouse.
 */
#include "CustomTabBar.h"

#include "TabButton.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {
const char TabDataProperty[] = "TabData";
}

CustomTabBar::CustomTabBar(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_closeButton(new QPushButton(this))
{
    connect(m_group, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled),
            this, &CustomTabBar::onTabButtonToggled);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(25, 25);
    // The close button's parent is the tab it was last shown on. The bar only reports the request;
    // the receiver decides whether to call removeTab.
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        emit tabCloseRequested(indexOfTabButton(qobject_cast<TabButton *>(m_closeButton->parentWidget())));
    });
}

int CustomTabBar::addTab(const QString &text, const QPixmap &pixmap)
{
    auto *button = new TabButton(this);
    button->show();
    button->setCheckable(true);
    button->installEventFilter(this);
    // A tab is selected when the mouse button goes down, not on release.
    connect(button, &QPushButton::pressed, button, [button] { button->setChecked(true); });
    button->setText(text);
    button->setPixmap(pixmap);
    m_tabs.append(button);
    m_group->addButton(button);
    layoutTabs();
    // The first tab selects itself, so currentTabChanged(0) is emitted before addTab returns and
    // before the caller can set its data.
    if (m_tabs.size() == 1)
        button->setChecked(true);
    return m_tabs.size() - 1;
}

void CustomTabBar::removeTab(int index)
{
    if (!validIndex(index))
        return;
    TabButton *button = m_tabs.takeAt(index);
    m_group->removeButton(button);
    // The shared close button must leave the tab, or it would be destroyed along with it.
    if (m_closeButton->parentWidget() == button) {
        m_closeButton->setParent(this);
        m_closeButton->hide();
    }
    button->hide();
    // Deferred, since the removal may be running inside the close button's click.
    button->deleteLater();
    if (m_currentTab == button)
        m_currentTab = nullptr;
    // The tab that moved into the gap is checked, or the last one: of three tabs, removing index 1
    // checks the old third, removing index 2 checks the second.
    if (!m_tabs.isEmpty())
        m_tabs.at(qMin(index, m_tabs.size() - 1))->setChecked(true);
    layoutTabs();
}

int CustomTabBar::currentIndex() const
{
    return m_tabs.indexOf(m_currentTab);
}

void CustomTabBar::setTabText(int index, const QString &text)
{
    if (validIndex(index))
        m_tabs.at(index)->setText(text);
}

void CustomTabBar::setCurrentIndex(int index)
{
    if (validIndex(index))
        m_tabs.at(index)->setChecked(true);
}

QVariant CustomTabBar::tabData(int index) const
{
    return validIndex(index) ? m_tabs.at(index)->property(TabDataProperty) : QVariant();
}

void CustomTabBar::setTabData(int index, const QVariant &value)
{
    // Kept on the button itself, so the data follows its tab when indexes shift.
    if (validIndex(index))
        m_tabs.at(index)->setProperty(TabDataProperty, value);
}

int CustomTabBar::indexOfTabButton(TabButton *button) const
{
    return button ? m_tabs.indexOf(button) : -1;
}

void CustomTabBar::onTabButtonToggled(QAbstractButton *button, bool checked)
{
    // A switch toggles two buttons; only the newly checked one counts.
    if (!checked)
        return;
    auto *tab = static_cast<TabButton *>(button);
    if (tab == m_currentTab)
        return;
    // Receivers still see the previous tab as current.
    emit currentTabChanged(indexOfTabButton(tab));
    m_currentTab = tab;
}

void CustomTabBar::layoutTabs()
{
    const int n = m_tabs.size();
    if (n == 0)
        return;
    const int tabWidth = width() / n;
    for (int i = 0; i < n; ++i) {
        // The last tab takes the rounding remainder: 100 pixels for three tabs give 33, 33 and 34.
        const int w = (i == n - 1) ? width() - tabWidth * (n - 1) : tabWidth;
        m_tabs.at(i)->setGeometry(i * tabWidth, 0, w, height());
    }
}

bool CustomTabBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        auto *tab = qobject_cast<TabButton *>(watched);
        if (tab && m_tabs.contains(tab)) {
            m_closeButton->setParent(tab);
            // setParent hides a widget, so it has to be shown again.
            m_closeButton->show();
            m_closeButton->move(5, (tab->height() - m_closeButton->height()) / 2);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CustomTabBar::leaveEvent(QEvent *event)
{
    m_closeButton->hide();
    QWidget::leaveEvent(event);
}

void CustomTabBar::paintEvent(QPaintEvent *)
{
    // Lets style sheet rules for CustomTabBar paint its background.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CustomTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTabs();
}
