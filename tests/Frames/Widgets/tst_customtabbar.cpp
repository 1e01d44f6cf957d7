/*
 * Tests CustomTabBar through its public calls and signals: which tab is current after adding and
 * removing, how the width is shared out, and how the single close button moves between tabs. The
 * helper tabs() turns the bar's TabButton children into a list in screen order, so that a position
 * in it can be compared with a tab index. Signal spies are mostly attached after the setup, which
 * keeps its signals out of the counts. Each test builds its own bar on the stack, so no state
 * passes from one to the next.
 */
#include "Widgets/CustomTabBar.h"
#include "Widgets/TabButton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestCustomTabBar : public QObject
{
    Q_OBJECT

private slots:
    void firstTabIsCurrentAtOnce();
    void widthsFillTheBar();
    void removeMovesSelection_data();
    void removeMovesSelection();
    void outOfRangeIgnored();
    void closeButtonReportsItsTab();
    void dataTravelsWithTheTab();

private:
    // Child order need not match the order on screen, so the tabs are sorted by x. Hidden children
    // are left out, and a child of a bar that is not shown counts as hidden: call show() first or
    // the list is empty.
    static QList<TabButton *> tabs(CustomTabBar &bar)
    {
        QList<TabButton *> list;
        for (TabButton *tab : bar.findChildren<TabButton *>()) {
            if (tab->isVisible())
                list << tab;
        }
        std::sort(list.begin(), list.end(), [](TabButton *a, TabButton *b) { return a->x() < b->x(); });
        return list;
    }
};

void TestCustomTabBar::firstTabIsCurrentAtOnce()
{
    CustomTabBar bar;
    QSignalSpy changed(&bar, &CustomTabBar::currentTabChanged);
    QCOMPARE(bar.addTab(QStringLiteral("one"), QPixmap()), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0);
    QCOMPARE(bar.addTab(QStringLiteral("two"), QPixmap()), 1);
    QCOMPARE(changed.count(), 1);
    // A repeated choice must stay silent. The count remains 1 here and rises to 2 with the real
    // change below.
    bar.setCurrentIndex(0); // already current
    QCOMPARE(changed.count(), 1);
    bar.setCurrentIndex(1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(bar.currentIndex(), 1);
}

void TestCustomTabBar::widthsFillTheBar()
{
    CustomTabBar bar;
    bar.resize(100, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    for (int i = 0; i < 3; ++i)
        bar.addTab(QString::number(i), QPixmap());
    const QList<TabButton *> list = tabs(bar);
    QCOMPARE(list.size(), 3);
    // 100 / 3 gives 33 for each tab, and the last one also takes the remainder: 100 - 2 * 33 = 34,
    // starting at x = 66.
    QCOMPARE(list.at(0)->width(), 33);
    QCOMPARE(list.at(1)->width(), 33);
    QCOMPARE(list.at(2)->width(), 34);
    QCOMPARE(list.at(2)->x(), 66);
    QCOMPARE(list.at(0)->height(), 30);
    bar.resize(200, 30);
    // The same sum after a resize: 200 / 3 is 66, which leaves 200 - 2 * 66 = 68 for the last tab.
    QCOMPARE(tabs(bar).at(2)->width(), 68);
}

void TestCustomTabBar::removeMovesSelection_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("signalCount");
    // With the tabs a, b and c, removing b at index 1 lets c slide into index 1 and become
    // current, with one signal.
    QTest::newRow("current in the middle") << 1 << 1 << QStringLiteral("c") << 1;
    // No tab follows c, so the selection falls back to b.
    QTest::newRow("current last") << 2 << 2 << QStringLiteral("b") << 1;
    // Removing a tab that is not current can still move the selection: a is current, b is removed,
    // and c ends up current with one signal.
    QTest::newRow("other tab takes the place") << 0 << 1 << QStringLiteral("c") << 1;
    // Here c stays current while its index drops from 2 to 1, and no signal tells of the new
    // index. A receiver that stores the index must allow for this.
    QTest::newRow("tab after the current") << 2 << 1 << QStringLiteral("c") << 0;
}

void TestCustomTabBar::removeMovesSelection()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(QString, expectedTitle);
    QFETCH(int, signalCount);
    CustomTabBar bar;
    bar.resize(300, 30);
    bar.show();
    for (const char *title : {"a", "b", "c"})
        bar.addTab(QString::fromLatin1(title), QPixmap());
    bar.setCurrentIndex(current);
    // Attached after setCurrentIndex(), so that just the signals of the removal are counted.
    QSignalSpy changed(&bar, &CustomTabBar::currentTabChanged);
    bar.removeTab(removed);
    QCOMPARE(bar.count(), 2);
    QCOMPARE(changed.count(), signalCount);
    const QList<TabButton *> list = tabs(bar);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(bar.currentIndex())->text(), expectedTitle);
    QVERIFY(list.at(bar.currentIndex())->isChecked());
}

void TestCustomTabBar::outOfRangeIgnored()
{
    CustomTabBar bar;
    bar.addTab(QStringLiteral("only"), QPixmap());
    QSignalSpy changed(&bar, &CustomTabBar::currentTabChanged);
    // With one tab, -1 and 1 are the nearest indexes outside the valid range on either side.
    bar.removeTab(-1);
    bar.removeTab(1);
    bar.setCurrentIndex(5);
    bar.setTabText(3, QStringLiteral("x"));
    bar.setTabData(-2, 7);
    QCOMPARE(bar.count(), 1);
    QVERIFY(!bar.tabData(1).isValid());
    QVERIFY(!bar.tabData(-1).isValid());
    QCOMPARE(changed.count(), 0);
    bar.removeTab(0);
    QCOMPARE(bar.count(), 0);
    // An empty bar has no current tab, which is expressed as -1.
    QCOMPARE(bar.currentIndex(), -1);
}

void TestCustomTabBar::closeButtonReportsItsTab()
{
    CustomTabBar bar;
    bar.resize(300, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *close = bar.findChild<QPushButton *>(QStringLiteral("closeButton"));
    QVERIFY(close);
    QSignalSpy closeRequested(&bar, &CustomTabBar::tabCloseRequested);
    // Before any tab it sits on the bar and reports -1.
    close->click();
    // takeFirst() also empties the spy, so the next check reads its own signal and not this one.
    QCOMPARE(closeRequested.takeFirst().at(0).toInt(), -1);

    bar.addTab(QStringLiteral("a"), QPixmap());
    bar.addTab(QStringLiteral("b"), QPixmap());
    TabButton *second = tabs(bar).at(1);
    // The event is sent by hand, so the test does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(second, &enter);
    QCOMPARE(close->parentWidget(), second);
    QVERIFY(close->isVisible());
    // The 25 in the formula is taken as the button's height. For a tab 30 high the integer
    // division gives (30 - 25) / 2 = 2.
    QCOMPARE(close->pos(), QPoint(5, (second->height() - 25) / 2));
    close->click();
    QCOMPARE(closeRequested.takeFirst().at(0).toInt(), 1);
    QCOMPARE(bar.count(), 2); // the receiver decides

    bar.removeTab(1);
    // A Qt parent deletes its children, so the button has to be back on the bar before its tab is
    // destroyed, or it would go with it.
    QCOMPARE(close->parentWidget(), &bar);
    QVERIFY(!close->isVisible());
}

void TestCustomTabBar::dataTravelsWithTheTab()
{
    CustomTabBar bar;
    for (int i = 0; i < 3; ++i) {
        const int index = bar.addTab(QString::number(i), QPixmap());
        bar.setTabData(index, i * 10);
    }
    bar.removeTab(0);
    // The tabs held 0, 10 and 20. After the first is gone, 10 and 20 are found one index lower.
    QCOMPARE(bar.tabData(0).toInt(), 10);
    QCOMPARE(bar.tabData(1).toInt(), 20);
}

QTEST_MAIN(TestCustomTabBar)
#include "tst_customtabbar.moc"
