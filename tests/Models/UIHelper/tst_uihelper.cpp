/*
 * Exercises the UIHelper functions that read, set and scroll the selection of a table view, and
 * the one that deletes selected items of a list widget. init() and cleanup() run around every test
 * function and every data row, so each starts with a fresh 200-row model and view and with nothing
 * selected.
 */
#include "UIHelper.h"

#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// addColumn() and QFETCH carry values by metatype, so the list type has to be declared to Qt.
Q_DECLARE_METATYPE(QList<UIHelper::RowRange>)

class TestUIHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void currentRow();
    void selectRanges_data();
    void selectRanges();
    void rangesFromRows();
    void selectRowAndScroll();
    void removeSelectedListItems();

private:
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

void TestUIHelper::init()
{
    m_model = new QStandardItemModel(200, 4);
    m_view = new QTableView;
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->resize(400, 200);
}

void TestUIHelper::cleanup()
{
    // Neither object has a parent, so both are deleted here, the view before the model it shows.
    delete m_view;
    delete m_model;
}

void TestUIHelper::currentRow()
{
    QCOMPARE(UIHelper::currentRowOfTableView(m_view), -1);
    m_view->setCurrentIndex(m_model->index(6, 2));
    QCOMPARE(UIHelper::currentRowOfTableView(m_view), 6);
}

void TestUIHelper::selectRanges_data()
{
    QTest::addColumn<QList<UIHelper::RowRange>>("ranges");
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("empty clears") << QList<UIHelper::RowRange>{} << QList<int>{};
    QTest::newRow("two ranges") << QList<UIHelper::RowRange>{{2, 4}, {7, 7}} << QList<int>{2, 3, 4, 7};
    // Rows end at 199, so 198 to 900 shrinks to 198 and 199.
    QTest::newRow("range past the rows is clipped") << QList<UIHelper::RowRange>{{1, 1}, {198, 900}} << QList<int>{1, 198, 199};
}

void TestUIHelper::selectRanges()
{
    QFETCH(QList<UIHelper::RowRange>, ranges);
    QFETCH(QList<int>, rows);

    // Row 0 is selected beforehand, so the helper has to replace the selection and not add to it;
    // with no ranges nothing may remain.
    m_view->selectionModel()->select(m_model->index(0, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    UIHelper::selectRangesForView(m_view, ranges);
    QList<int> selected = UIHelper::selectedRowsOfTableView(m_view);
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, rows);
    // Whole rows, all columns, and nothing else.
    QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), rows.size() * m_model->columnCount());
}

void TestUIHelper::rangesFromRows()
{
    const QList<UIHelper::RowRange> ranges = UIHelper::selectionRangesFromRowsOfView(m_view, {5, 3});
    QCOMPARE(ranges, (QList<UIHelper::RowRange>{{5, 5}, {3, 3}}));
}

void TestUIHelper::selectRowAndScroll()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // Rows 1 to 3 must drop out again when row 120 is selected.
    UIHelper::selectRangesForView(m_view, {{1, 3}});
    UIHelper::selectRowForTableView(m_view, 120);
    QCOMPARE(UIHelper::selectedRowsOfTableView(m_view), QList<int>{120});
    QCOMPARE(UIHelper::currentRowOfTableView(m_view), 120);

    // Back to the top, so that row 150 is out of sight and the next call has to bring it in.
    m_view->scrollToTop();
    UIHelper::scrollToRowForView(m_view, 150);
    const QRect shown = m_view->visualRect(m_model->index(150, 0));
    QVERIFY(m_view->viewport()->rect().contains(shown));
}

void TestUIHelper::removeSelectedListItems()
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    for (const char *text : {"one", "two", "three", "four", "five"})
        list.addItem(QString::fromLatin1(text));
    list.item(0)->setSelected(true);
    list.item(2)->setSelected(true);
    // Removing item 0 shifts item 2 to index 1, so deleting by the old indexes in ascending order
    // would take "four" and leave "three".
    UIHelper::removeSelectedItemsForListWidget(&list);
    QStringList left;
    for (int i = 0; i < list.count(); ++i)
        left << list.item(i)->text();
    QCOMPARE(left, (QStringList{"two", "four", "five"}));
}

QTEST_MAIN(TestUIHelper)
#include "tst_uihelper.moc"
