#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class TabButton;

// A strip of equally wide tabs that always share the whole width (no
// scrolling, no reordering), one checked at a time, with one close button
// that moves to the tab under the mouse. Each tab can carry one QVariant.
// Indexes outside 0..count()-1 are ignored by every operation.
class CustomTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit CustomTabBar(QWidget *parent = nullptr);

    // The first tab is checked at once, so currentTabChanged(0) is emitted
    // before this returns.
    int addTab(const QString &text, const QPixmap &pixmap);
    void removeTab(int index);
    int count() const { return m_tabs.size(); }
    int currentIndex() const;
    void setTabText(int index, const QString &text);
    void setCurrentIndex(int index);
    QVariant tabData(int index) const;
    void setTabData(int index, const QVariant &data);
    int indexOfTabButton(TabButton *button) const;

signals:
    void currentTabChanged(int index);
    // The bar does not remove the tab; the receiver decides.
    void tabCloseRequested(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onTabButtonToggled(QAbstractButton *button, bool checked);

private:
    bool validIndex(int index) const { return index >= 0 && index < m_tabs.size(); }
    void layoutTabs();

    QButtonGroup *m_group;
    QList<TabButton *> m_tabs;
    TabButton *m_currentTab = nullptr;
    QPushButton *m_closeButton;
};
