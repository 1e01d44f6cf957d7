/*
 * Drives a real subtitle model, table view, undo stack and timeline container, joined by a
 * TimelineBlockSync, and checks that a change on one side reaches the others. Rows and blocks are
 * matched through the model's row id, which serves as the block key, so the checks hold after
 * sorting, removing and reloading. Edits enter through the model, through mouse events sent to the
 * panel, or through a split, and the tests read the result back from rows, blocks and the undo
 * stack. Mouse positions assume 50 px per second, so one pixel is 20 ms.
 */
#include "TimelineTestSupport.h"

#include "SubtitleTableModel.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"
#include "Timeline/TimelineBlockSync.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

using namespace TimelineTest;

namespace {

// Each line lasts 2000 ms and is followed by a gap of 1000 ms. With the default start, three lines
// are 1000-3000, 4000-6000 and 7000-9000, the times that the literal numbers in the tests rely on.
// Zero lines give an empty document.
SubCtx::SubtitleData document(int lines, int firstStart = 1000)
{
    SubCtx::SubtitleData data;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = firstStart + i * 3000;
        dialog.end = dialog.start + 2000;
        dialog.text.original = QStringLiteral("line %1").arg(i + 1);
        data.dialogs << dialog;
    }
    return data;
}

// `button` is the one that caused the event and `buttons` those held down afterwards, so a move
// names no button and a release passes an empty `buttons`. The event is delivered before sendEvent
// returns, so callers can check its effects at once and it can live on the stack.
void send(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
          Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestTimelineBlockSync : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each of its data rows, so
    // every case starts with an empty model and undo stack.
    void init();
    void cleanup();
    void blocksFollowRows();
    void loadTwiceKeepsOneBlockPerRow_data();
    void loadTwiceKeepsOneBlockPerRow();
    void dragIsOneUndoableCommand_data();
    void dragIsOneUndoableCommand();
    void dragAfterSortChangesTheRightRow();
    void selectionBothWays();
    void splitAtTime_data();
    void splitAtTime();
    void splitMenuSplitsAtTheFlag();

private:
    AxisPanel *panel() const { return m_container->panel(); }
    // Every row has a block with its id and times, and there are no others.
    void verifyBlocksMatchRows() const;

    SubtitleTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QUndoStack *m_stack = nullptr;
    AxisContainer *m_container = nullptr;
    TimelineBlockSync *m_sync = nullptr;
};

void TestTimelineBlockSync::init()
{
    m_model = new SubtitleTableModel;
    m_view = new QTableView;
    m_view->setModel(m_model);
    m_stack = new QUndoStack;
    m_container = new AxisContainer;
    m_container->resize(1000, 250);
    // Takes the other four objects, so it has to be created last.
    m_sync = new TimelineBlockSync(m_model, m_view, m_stack, m_container);
    m_container->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_container));
}

void TestTimelineBlockSync::cleanup()
{
    // Reverse order of creation: the sync goes before the objects it was given, and the view
    // before the model it shows, which setModel() did not hand over to it.
    delete m_sync;
    delete m_container;
    delete m_stack;
    delete m_view;
    delete m_model;
}

// Equal counts together with a block found under each row's id leave no room for a stray block. A
// failed check returns from this helper alone; the calling test carries on but is still reported
// as failed.
void TestTimelineBlockSync::verifyBlocksMatchRows() const
{
    QCOMPARE(panel()->dialogBlockCount(), m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const AxisPanel::DialogBlock *block = panel()->findDialogBlockByKey(qint64(m_model->rowId(row)));
        QVERIFY2(block, qPrintable(QStringLiteral("row %1 has no block").arg(row)));
        QCOMPARE(block->start, m_model->dialogRef(row).start);
        QCOMPARE(block->end, m_model->dialogRef(row).end);
    }
}

void TestTimelineBlockSync::blocksFollowRows()
{
    m_model->load(document(4));
    verifyBlocksMatchRows();
    QCOMPARE(panel()->findDialogBlockByKey(qint64(m_model->rowId(0)))->text,
             m_model->displayedDialogText(m_model->dialogRef(0)));

    // The id has to be read before the removal, because afterwards row 1 is a different line.
    const qint64 removed = qint64(m_model->rowId(1));
    QVERIFY(m_model->removeDialogs(1, 2));
    QVERIFY(!panel()->findDialogBlockByKey(removed));
    verifyBlocksMatchRows();

    // Goes in at row 1 although it starts at 50000, later than the other lines, so row order and
    // time order differ here.
    QVERIFY(m_model->insertDialogData(1, document(1, 50000).dialogs.first()));
    verifyBlocksMatchRows();

    SubCtx::SubtitleDialog changed = m_model->dialogData(0);
    changed.start = 200;
    changed.end = 900;
    m_model->updateDialogData(0, changed);
    verifyBlocksMatchRows();

    m_model->clearItems();
    QCOMPARE(panel()->dialogBlockCount(), 0);
}

void TestTimelineBlockSync::loadTwiceKeepsOneBlockPerRow_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("same size") << 50 << 50;
    QTest::newRow("fewer") << 50 << 7;
    QTest::newRow("more") << 7 << 50;
    QTest::newRow("to empty") << 10 << 0;
}

void TestTimelineBlockSync::loadTwiceKeepsOneBlockPerRow()
{
    QFETCH(int, first);
    QFETCH(int, second);
    m_model->load(document(first));
    const QVector<quint64> oldIds = m_model->rowIds();
    // Starting at 700 instead of 1000 gives each row new times, so a block left over from the
    // first load would fail the time check even when both loads have the same size.
    m_model->load(document(second, 700));
    verifyBlocksMatchRows();
    for (quint64 id : oldIds) {
        // An id may live on after the second load; just those the model no longer knows must have
        // lost their block.
        if (m_model->rowOf(id) < 0)
            QVERIFY(!panel()->findDialogBlockByKey(qint64(id)));
    }
}

void TestTimelineBlockSync::dragIsOneUndoableCommand_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");
    // Row 1 is 4000-6000: x 200-300 at 50 px/s.
    QTest::newRow("start edge") << QPoint(200, 60) << QPoint(190, 60) << 3800 << 6000;
    // 20 px to the right is 400 ms, so the end goes from 6000 to 6400 and the start stays.
    QTest::newRow("end edge") << QPoint(300, 60) << QPoint(320, 60) << 4000 << 6400;
    QTest::newRow("whole block") << QPoint(250, 60) << QPoint(265, 60) << 4300 << 6300;
    // 240 px to the left would be 4800 ms and put the start at -800. It stops at 0 and the block
    // keeps its length of 2000 ms.
    QTest::newRow("whole block to before 0") << QPoint(250, 60) << QPoint(10, 60) << 0 << 2000;
}

void TestTimelineBlockSync::dragIsOneUndoableCommand()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    m_model->load(document(3));
    QCOMPARE(m_model->dialogRef(1).start, 4000);

    send(panel(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // Several moves on the way: still one step.
    send(panel(), QEvent::MouseMove, (press + release) / 2, Qt::LeftButton);
    send(panel(), QEvent::MouseMove, release, Qt::LeftButton);
    send(panel(), QEvent::MouseButtonRelease, release, Qt::NoButton, Qt::LeftButton);

    // Loading the document adds nothing to the stack, so the single command is the drag.
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(m_model->dialogRef(1).start, newStart);
    QCOMPARE(m_model->dialogRef(1).end, newEnd);
    QCOMPARE(m_model->dialogRef(1).text.original, QStringLiteral("line 2"));
    verifyBlocksMatchRows();

    m_stack->undo();
    QCOMPARE(m_model->dialogRef(1).start, 4000);
    QCOMPARE(m_model->dialogRef(1).end, 6000);
    verifyBlocksMatchRows();

    m_stack->redo();
    QCOMPARE(m_model->dialogRef(1).start, newStart);
    verifyBlocksMatchRows();
}

void TestTimelineBlockSync::dragAfterSortChangesTheRightRow()
{
    SubCtx::SubtitleData data = document(3);
    data.dialogs[0].start = 20000; // "line 1" sorts last by start
    data.dialogs[0].end = 21000;
    m_model->load(data);
    m_model->sort(SubtitleTableModel::FromColumn);
    QCOMPARE(m_model->dialogRef(2).text.original, QStringLiteral("line 1"));
    verifyBlocksMatchRows();
    // Drag "line 1" (x 1000-1050) by its end.
    send(panel(), QEvent::MouseButtonPress, QPoint(1050, 60), Qt::LeftButton, Qt::LeftButton);
    send(panel(), QEvent::MouseMove, QPoint(1100, 60), Qt::LeftButton);
    send(panel(), QEvent::MouseButtonRelease, QPoint(1100, 60), Qt::NoButton, Qt::LeftButton);
    // 50 px is 1000 ms, so 21000 becomes 22000. The next two checks would catch an edit that went
    // to a row number from before the sort.
    QCOMPARE(m_model->dialogRef(2).end, 22000);
    QCOMPARE(m_model->dialogRef(0).end, 6000);
    QCOMPARE(m_model->dialogRef(1).end, 9000);
}

void TestTimelineBlockSync::selectionBothWays()
{
    // Row 30 starts at 91000 ms, x 4550, far outside the container's 1000 px, so it can be in view
    // only after scrolling.
    m_model->load(document(40));
    // The timeline selects a block (double-click): its row becomes current.
    send(panel(), QEvent::MouseButtonDblClick, QPoint(250, 60), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_view->currentIndex().row(), 1);
    // The table's current row selects its block and scrolls it into view.
    m_view->setCurrentIndex(m_model->index(30, 0));
    QCOMPARE(panel()->selectedDialogBlock(), panel()->findDialogBlockByKey(qint64(m_model->rowId(30))));
    const int x = panel()->mapTimeToPos(m_model->dialogRef(30).start);
    const int scroll = m_container->horizontalScrollBar()->value();
    QVERIFY(scroll <= x && x <= scroll + m_container->viewport()->width());
}

QTEST_MAIN(TestTimelineBlockSync)
#include "tst_timelineblocksync.moc"

void TestTimelineBlockSync::splitAtTime_data()
{
    // Lines at 1000-3000, 4000-6000, 7000-9000.
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("row"); // -1: nothing splits
    QTest::newRow("inside the second line") << 5000 << 1;
    QTest::newRow("one after the start") << 1001 << 0;
    // The smallest second half: the line becomes 7000-8999 and 9000-9000.
    QTest::newRow("one before the end") << 8999 << 2;
    // A split needs a time strictly inside a line, so both its start and its end are refused.
    QTest::newRow("on the start") << 4000 << -1;
    QTest::newRow("on the end") << 6000 << -1;
    QTest::newRow("between lines") << 3500 << -1;
    QTest::newRow("no flag") << -1 << -1;
}

void TestTimelineBlockSync::splitAtTime()
{
    QFETCH(int, ms);
    QFETCH(int, row);
    m_model->load(document(3));
    // Copied before the split changes the row; with -1 there is no row to read.
    const SubCtx::SubtitleDialog before = row >= 0 ? m_model->dialogData(row) : SubCtx::SubtitleDialog();
    QCOMPARE(m_sync->splitDialogAt(ms), row >= 0);
    if (row < 0) {
        QCOMPARE(m_model->rowCount(), 3);
        QCOMPARE(m_stack->count(), 0);
        return;
    }
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->dialogRef(row).start, before.start);
    QCOMPARE(m_model->dialogRef(row).end, ms);
    // The halves share no millisecond: splitting 4000-6000 at 5000 gives 4000-5000 and 5001-6000.
    QCOMPARE(m_model->dialogRef(row + 1).start, ms + 1);
    QCOMPARE(m_model->dialogRef(row + 1).end, before.end);
    QCOMPARE(m_model->dialogRef(row + 1).text.original, before.text.original);
    verifyBlocksMatchRows();
    m_stack->undo();
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->dialogRef(row).end, before.end);
    verifyBlocksMatchRows();
}

void TestTimelineBlockSync::splitMenuSplitsAtTheFlag()
{
    m_model->load(document(3));
    panel()->setFlagTime(2000);
    QString offered;
    // Queued before the menu is requested, because the menu runs its own event loop inside the
    // emit below and this callback fires there. Without a popup `offered` stays empty and the
    // comparison after the emit fails.
    QTimer::singleShot(0, this, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        offered = menu->actions().value(0) ? menu->actions().first()->text() : QString();
        if (!menu->actions().isEmpty())
            menu->actions().first()->trigger();
        // Ends the menu's loop, so that the emit can return.
        menu->close();
    });
    // x 10 is 200 ms, outside every line, so the split at 2000 has to come from the flag and not
    // from the clicked position.
    emit panel()->customContextMenuRequested(QPoint(10, 10));
    QCOMPARE(offered, QStringLiteral("Split dialog"));
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->dialogRef(0).end, 2000);
    QCOMPARE(m_model->dialogRef(1).start, 2001);

    // With the flag outside every line no menu comes up.
    panel()->setFlagTime(3500);
    // 3500 lies in the gap between 3000 and 4000. No callback is queued this time to close a menu.
    emit panel()->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(m_model->rowCount(), 4);
}
