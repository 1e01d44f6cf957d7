/*
 * Drives the subtitle table view with real key and mouse events and checks its selection, sort
 * requests, row heights, locking and painted pixels. init() shows a fresh view before each test
 * and cleanup() deletes it, while readFixture() and numberedDocument() supply the rows. A header
 * click yields a sort request as a signal; where rows have to move, the test itself pushes a
 * SortCommand on an undo stack. Painting is judged by searching grabbed images for known colours
 * or by recording the regions painted. GlobalSettings outlives each view, so a changed setting has
 * to be put back.
 */
#include "SubtitleTable/SubtitleTableView.h"

#include "SubtitleTable/SubtitleTableDelegate.h"
#include "Core/GlobalSettings.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Subtitle/SubtitleParserBase.h"
#include "SortCommand.h"
#include "SubtitleTableModel.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <memory>

// sortRequested carries a Qt::SortOrder, and the spies store signal arguments as QVariant, which
// needs the type declared.
Q_DECLARE_METATYPE(Qt::SortOrder)

namespace {

// The text colour of tagged rows and the frame colour of the current row. A search for it
// therefore has to keep away from whichever of the two is not meant.
const QRgb SignalColor = qRgb(0x4a, 0xff, 0xff);
// highlights() expects this colour for highlight type 1 and the next one for type 2.
const QRgb FirstHighlight = qRgb(0xff, 0xff, 0x31);
const QRgb SecondHighlight = qRgb(0xfb, 0xac, 0x38);

// The bilingual fixture: Chinese translation over English original.
SubCtx::SubtitleData readFixture(const QString &name)
{
    QFile file(QStringLiteral(KESTRANE_TEST_DATA "/data/") + name);
    // qFatal ends the whole run. QVERIFY is no help here, as it leaves the function with a plain
    // return and this one has to return a value.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    // The parser from the factory is owned here and freed on return.
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(SubCtx::Srt));
    parser->setSubtitleTranslation(GlobalSettings::instance()->translation);
    SubCtx::SubtitleData data;
    if (!parser->parse(QString::fromUtf8(file.readAll()), data))
        qFatal("fixture %s unreadable", qPrintable(name));
    return data;
}

// Row i starts at i seconds and lasts 800 ms, so the rows are in time order with gaps of 200 ms:
// row 3 runs from 3000 to 3800. Each side has one line, which gives all rows the same height.
// Tests rely on the texts "行 i" and "line i".
SubCtx::SubtitleData numberedDocument(int count)
{
    SubCtx::SubtitleData data;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 1000;
        dialog.end = i * 1000 + 800;
        dialog.text.translation = QStringLiteral("行 %1").arg(i);
        dialog.text.original = QStringLiteral("line %1").arg(i);
        data.dialogs.append(dialog);
    }
    return data;
}

// Whether a colour shows anywhere inside a rectangle of the image.
bool hasColor(const QImage &image, const QRect &rect, QRgb color)
{
    // The intersection keeps pixel() within the image. For a rectangle wholly outside it is empty,
    // the loops do not run and the answer is false.
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The mask drops the alpha byte, so only red, green and blue are compared.
            if ((image.pixel(x, y) & 0xffffff) == (color & 0xffffff))
                return true;
        }
    }
    return false;
}

// Answers the pop-up of the char-count header with the keys given.
// The timer fires inside the menu's own loop; it waits on until the menu shows.
void answerPopup(const QList<Qt::Key> &keys)
{
    // Has to be armed before the click that opens the menu, because that click does not return
    // until the menu closes. The keys are captured by copy, since the caller's list may be gone
    // when the timer fires.
    QTimer::singleShot(20, [keys] {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup) {
            answerPopup(keys);
            return;
        }
        for (Qt::Key key : keys)
            QTest::keyClick(popup, key);
    });
}

} // namespace

// QtTest runs the private slots in the order declared, with init() and cleanup() around each of
// them and around each data row. A slot ending in _data fills the table for the slot of the same
// name.
class TestSubtitleTableView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnTextsAndHeader();
    void rowHeights();
    void rowHeightsFollowEditsInsertionsAndSorts();
    void headerClicksRequestSorts();
    void charCountHeaderMenu();
    void sortByHeaderReordersRows();
    void selection();
    void homeAndEndKeys_data();
    void homeAndEndKeys();
    void arrowsStayInTheRow();
    void currentRowIsMarked();
    void rowChangeRepaintsOnlyThatRow();
    void lockAndUnlock();
    void scrollLockStopsAtTheEnd();
    void highlights_data();
    void highlights();
    void taggedRowShowsNoHighlight();
    void currentRowFrameFollowsVisualOrder();
    void clearKeepsNothing();
    void headerLabelsAreNeverCut();
    void editorCommitReportsTheText();
    void otherModelsPaintAsDefault();

private:
    // Grabs the viewport without the headers, so at a device pixel ratio of 1 the image has the
    // same coordinates as the rectangles from cell().
    QImage shot() const { return m_view->viewport()->grab().toImage(); }
    // In viewport coordinates, so the result is out of date once the view scrolls, a section moves
    // or a row changes height.
    QRect cell(int row, int column) const { return m_view->visualRect(m_view->model()->index(row, column)); }
    void clickHeader(int column);

    // Has no parent; init() creates it and cleanup() deletes it.
    SubtitleTableView *m_view = nullptr;
};

void TestSubtitleTableView::init()
{
    m_view = new SubtitleTableView;
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->verticalHeader()->hide();
    // The ten design widths checked in columnTextsAndHeader() add up to 1275, so 1800 leaves room
    // for all columns, even somewhat widened ones, to be clicked and grabbed without scrolling.
    m_view->resize(1800, 400);
    m_view->show();
    // Geometry and painting are only settled once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

// QtTest calls this after a failed test too, so the next one does not inherit its view.
void TestSubtitleTableView::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

// Clicks the middle of a section, clear of the resize handles at its edges. With columns 0 and 1
// at 80 and 120 wide, column 1 is hit at x = 80 + 120 / 2 = 140. The event goes to the header's
// viewport, the widget that takes the mouse in a scroll area.
void TestSubtitleTableView::clickHeader(int column)
{
    QHeaderView *header = m_view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestSubtitleTableView::columnTextsAndHeader()
{
    m_view->loadSubtitle(readFixture(QStringLiteral("bilingual_three_heights.srt")));
    QAbstractItemModel *model = m_view->model();
    QCOMPARE(model, m_view->subtitleModel());
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), 10);

    const QStringList labels = {"index", "from", "to", "subtitle", "char count", "word speed",
                                "style", "duration", "next spacing", "line count"};
    const QList<int> widths = {80, 120, 120, 510, 80, 70, 90, 65, 70, 70};
    for (int column = 0; column < 10; ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), labels.at(column));
        // The design's width, or more where this font needs it for the label.
        QCOMPARE(m_view->columnWidth(column),
                 qMax(widths.at(column), m_view->horizontalHeader()->sectionSizeHint(column)));
    }

    QStringList row0;
    for (int column = 0; column < 10; ++column)
        row0 << model->index(0, column).data().toString();
    // Cells with two values put the translation first. The counts are 4 and 10 characters; over
    // 2.5 seconds that is 1.6 and 4 a second, shown as 1 and 4 with the fraction dropped. The
    // spacing is the next start less this end, 4,000 - 3,500 = 500, and for row 1 it is 2,000 -
    // 6,000 = -4,000.
    QCOMPARE(row0, (QStringList{"1", "00:00:01,000", "00:00:03,500", "你好世界\nHelloWorld", "4\n10", "1\n4",
                                "Default", "2,500", "500", "2"}));
    // The line of one side shows one count, one speed line and a line count of 1.
    QCOMPARE(model->index(2, 3).data().toString(), QStringLiteral("只有一行"));
    QCOMPARE(model->index(2, 9).data().toString(), QStringLiteral("1"));
    // It starts before the line above ends: negative spacing; the last row shows 0.
    QCOMPARE(model->index(1, 8).data().toString(), QStringLiteral("-4,000"));
    QCOMPARE(model->index(3, 8).data().toString(), QStringLiteral("0"));

    // Nothing is editable in place, whatever the edit triggers.
    m_view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int column = 0; column < 10; ++column)
        QVERIFY(!(model->flags(model->index(0, column)) & Qt::ItemIsEditable));

    // Loading selects the first row.
    QCOMPARE(m_view->currentRow(), 0);
    QCOMPARE(m_view->selectedRows(), QList<int>{0});

    SubCtx::SubtitleData written;
    m_view->outputSubtitleData(written);
    QCOMPARE(written.dialogs.size(), 4);
    // The line break inside one side has to survive the way from the file through the model and
    // out again.
    QCOMPARE(written.dialogs.at(1).text.original, QStringLiteral("Second line\nand its second half"));
}

// The heights fit 25 pixels a line, counted over both sides, with a floor of two lines: three
// lines give 3 x 25 = 75.
void TestSubtitleTableView::rowHeights()
{
    m_view->loadSubtitle(readFixture(QStringLiteral("bilingual_three_heights.srt")));
    QCOMPARE(m_view->rowHeight(0), 50); // one line each side
    QCOMPARE(m_view->rowHeight(1), 75); // three lines in all
    QCOMPARE(m_view->rowHeight(2), 50); // one line: still two high
    QCOMPARE(m_view->rowHeight(3), 50);
}

void TestSubtitleTableView::rowHeightsFollowEditsInsertionsAndSorts()
{
    m_view->loadSubtitle(readFixture(QStringLiteral("bilingual_three_heights.srt")));
    SubtitleTableModel *model = m_view->subtitleModel();

    SubCtx::SubtitleDialog longer = model->dialogData(0);
    // With the one translation line this makes four lines, so the row has to grow from 50 to 4 x
    // 25 = 100.
    longer.text.original = QStringLiteral("one\ntwo\nthree");
    model->updateDialogData(0, longer);
    QCOMPARE(m_view->rowHeight(0), 100);

    // A removed row that comes back (undo of a removal) keeps its height.
    const SubCtx::SubtitleDialog removed = model->dialogData(1);
    QVERIFY(model->removeDialogs(1, 1));
    // The row below has moved up into the gap and brought its own 50 along.
    QCOMPARE(m_view->rowHeight(1), 50);
    QVERIFY(model->insertDialogData(1, removed));
    QCOMPARE(m_view->rowHeight(1), 75);

    // Sorting by end time descending: row heights go with their lines.
    QUndoStack stack;
    // The push sorts at once, so the order can be read straight after it. The stack owns the
    // command.
    stack.push(new SortCommand(m_view, SubtitleTableModel::ToColumn, Qt::DescendingOrder));
    QStringList order;
    for (int row = 0; row < model->rowCount(); ++row)
        order << model->index(row, 2).data().toString();
    QCOMPARE(order, (QStringList{"00:00:09,000", "00:00:06,000", "00:00:03,500", "00:00:02,500"}));
    // The old rows now stand in the order 3, 1, 0, 2, so the edited row with its 100 comes third.
    QCOMPARE(m_view->rowHeight(0), 50);
    QCOMPARE(m_view->rowHeight(1), 75);
    QCOMPARE(m_view->rowHeight(2), 100);
    QCOMPARE(m_view->rowHeight(3), 50);
    stack.undo();
    QCOMPARE(m_view->rowHeight(0), 100);
    QCOMPARE(m_view->rowHeight(1), 75);
    QCOMPARE(m_view->rowHeight(2), 50);

    // A fresh load starts from the rows' own heights again.
    m_view->loadSubtitle(numberedDocument(3));
    // Row 0 was 100 high a moment ago; a height kept by row number would show up here.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(m_view->rowHeight(row), 50);
}

void TestSubtitleTableView::headerClicksRequestSorts()
{
    m_view->loadSubtitle(numberedDocument(5));
    // Registered before the spy is made, as the spy looks up the argument types when it is
    // constructed.
    qRegisterMetaType<Qt::SortOrder>();
    QSignalSpy requested(m_view, &SubtitleTableView::sortRequested);

    // A repeated column flips the order and a new column starts ascending. Clicks and
    // sortByColumn() share that memory: the click on column 2 asks for ascending, so the call
    // after it asks for descending.
    clickHeader(1);
    clickHeader(1);
    clickHeader(2);
    m_view->sortByColumn(2);
    m_view->sortByColumn(3);
    QCOMPARE(requested.count(), 5);
    const QList<QPair<int, Qt::SortOrder>> expected = {{1, Qt::AscendingOrder}, {1, Qt::DescendingOrder},
                                                       {2, Qt::AscendingOrder}, {2, Qt::DescendingOrder},
                                                       {3, Qt::AscendingOrder}};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(requested.at(i).at(0).toInt(), expected.at(i).first);
        QCOMPARE(requested.at(i).at(1).value<Qt::SortOrder>(), expected.at(i).second);
    }

    requested.clear();
    // Columns 0 and 5 request nothing even while sorting is enabled. Once it is disabled, neither
    // a click on column 1 nor a direct call gets through.
    clickHeader(0);
    clickHeader(5);
    m_view->setSortEnabled(false);
    clickHeader(1);
    m_view->sortByColumn(7);
    QCOMPARE(requested.count(), 0);
    m_view->setSortEnabled(true);
    clickHeader(7);
    QCOMPARE(requested.count(), 1);
}

void TestSubtitleTableView::charCountHeaderMenu()
{
    m_view->loadSubtitle(numberedDocument(5));
    qRegisterMetaType<Qt::SortOrder>();
    QSignalSpy requested(m_view, &SubtitleTableView::sortRequested);

    // The translation entry comes first in the menu and the original entry second, so the number
    // of Down presses picks the side.
    const QList<Qt::Key> translation = {Qt::Key_Down, Qt::Key_Return};
    const QList<Qt::Key> original = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return};
    for (const QList<Qt::Key> &keys : {translation, translation, translation, original}) {
        answerPopup(keys);
        clickHeader(4);
    }
    // Escape closes the menu without a request, which is why five clicks give four signals.
    answerPopup({Qt::Key_Escape});
    clickHeader(4);

    QCOMPARE(requested.count(), 4);
    // Translation three times gives ascending, then descending twice: the third choice does not
    // flip back. The first choice of original starts ascending. All four requests name column 4,
    // so the column alone does not tell the sides apart.
    const QList<Qt::SortOrder> orders = {Qt::AscendingOrder, Qt::DescendingOrder, Qt::DescendingOrder,
                                         Qt::AscendingOrder};
    for (int i = 0; i < orders.size(); ++i) {
        QCOMPARE(requested.at(i).at(0).toInt(), 4);
        QCOMPARE(requested.at(i).at(1).value<Qt::SortOrder>(), orders.at(i));
    }
}

void TestSubtitleTableView::sortByHeaderReordersRows()
{
    m_view->loadSubtitle(readFixture(QStringLiteral("bilingual_three_heights.srt")));
    QUndoStack stack;
    // The stack is the context object, so the connection ends with it and the lambda cannot run
    // with a dangling reference once this function has returned.
    connect(m_view, &SubtitleTableView::sortRequested, &stack, [this, &stack](int column, Qt::SortOrder order) {
        stack.push(new SortCommand(m_view, column, order));
    });
    // Reads any column from top to bottom as the model gives it now.
    auto firstColumn = [this](int column) {
        QStringList texts;
        for (int row = 0; row < m_view->model()->rowCount(); ++row)
            texts << m_view->model()->index(row, column).data().toString();
        return texts;
    };

    clickHeader(1);
    QCOMPARE(firstColumn(1), (QStringList{"00:00:01,000", "00:00:02,000", "00:00:04,000", "00:00:07,000"}));
    // The index column shows the new positions.
    QCOMPARE(firstColumn(0), (QStringList{"1", "2", "3", "4"}));
    clickHeader(1);
    QCOMPARE(firstColumn(1), (QStringList{"00:00:07,000", "00:00:04,000", "00:00:02,000", "00:00:01,000"}));
    // The three-line row starts at 4,000 and is second in descending order, so its height has
    // moved with it.
    QCOMPARE(m_view->rowHeight(1), 75);
    // Each click pushed one command, so two undos lead back to the file's order, where 4,000
    // stands before 2,000.
    stack.undo();
    stack.undo();
    QCOMPARE(firstColumn(1), (QStringList{"00:00:01,000", "00:00:04,000", "00:00:02,000", "00:00:07,000"}));
}

void TestSubtitleTableView::selection()
{
    m_view->loadSubtitle(numberedDocument(10));
    // The ends may come in either order, and both are included.
    m_view->selectRows(7, 3);
    QList<int> rows = m_view->selectedRows();
    // Sorted first, so that the check does not depend on the order in which rows are reported.
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, (QList<int>{3, 4, 5, 6, 7}));

    // Hidden rows (a page filter) are not reported.
    m_view->setRowHidden(5, true);
    rows = m_view->selectedRows();
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, (QList<int>{3, 4, 6, 7}));
    m_view->setRowHidden(5, false);

    // A range that leaves rows 0 to 9 is not clipped: it selects nothing, and the rows 3 to 7
    // selected before are dropped as well.
    m_view->selectRows(2, 40);
    QVERIFY(m_view->selectedRows().isEmpty());
    m_view->selectRows(-1, 2);
    QVERIFY(m_view->selectedRows().isEmpty());

    m_view->selectSingleRow(6);
    QCOMPARE(m_view->selectedRows(), QList<int>{6});
    QCOMPARE(m_view->currentRow(), 6);
    // Selecting a single row must leave the mode from init() as it was, or the user could no
    // longer select several rows.
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::ExtendedSelection);

    m_view->scrollToRow(0, QAbstractItemView::PositionAtTop);
    QCOMPARE(m_view->verticalScrollBar()->value(), 0);
}

void TestSubtitleTableView::homeAndEndKeys_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("selected");

    // A current of -1 stands for no current row. Plain End picks row 9 even then, but Shift needs
    // a row to extend from and selects nothing without one. From row 7, Shift+End takes 7, 8 and
    // 9, the current row included.
    QTest::newRow("home") << 4 << int(Qt::Key_Home) << int(Qt::NoModifier) << QList<int>{0};
    QTest::newRow("end") << 4 << int(Qt::Key_End) << int(Qt::NoModifier) << QList<int>{9};
    QTest::newRow("shift home") << 3 << int(Qt::Key_Home) << int(Qt::ShiftModifier) << QList<int>{0, 1, 2, 3};
    QTest::newRow("shift end") << 7 << int(Qt::Key_End) << int(Qt::ShiftModifier) << QList<int>{7, 8, 9};
    QTest::newRow("shift end without current") << -1 << int(Qt::Key_End) << int(Qt::ShiftModifier) << QList<int>{};
    QTest::newRow("end without current") << -1 << int(Qt::Key_End) << int(Qt::NoModifier) << QList<int>{9};
    QTest::newRow("ctrl end does nothing") << 4 << int(Qt::Key_End) << int(Qt::ControlModifier) << QList<int>{4};
}

void TestSubtitleTableView::homeAndEndKeys()
{
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, selected);

    m_view->loadSubtitle(numberedDocument(10));
    if (current >= 0) {
        m_view->selectSingleRow(current);
    } else {
        // Loading made row 0 current. clear() drops the current index along with the selection,
        // where clearSelection() would leave it in place.
        m_view->selectionModel()->clear();
    }
    QTest::keyClick(m_view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QList<int> rows = m_view->selectedRows();
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, selected);
}

void TestSubtitleTableView::arrowsStayInTheRow()
{
    m_view->loadSubtitle(numberedDocument(10));
    m_view->setCurrentIndex(m_view->model()->index(2, 3));
    QTest::keyClick(m_view, Qt::Key_Right);
    QTest::keyClick(m_view, Qt::Key_Left);
    QCOMPARE(m_view->currentIndex().column(), 3);
    QTest::keyClick(m_view, Qt::Key_Down);
    QCOMPARE(m_view->currentRow(), 3);
}

void TestSubtitleTableView::currentRowIsMarked()
{
    m_view->loadSubtitle(numberedDocument(10));
    SubtitleTableModel *model = m_view->subtitleModel();
    // Made after the load, which selects row 0, so that only the changes below are counted.
    QSignalSpy changed(m_view, &SubtitleTableView::curDialogChanged);
    m_view->selectSingleRow(4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toInt(), 4);
    QVERIFY(model->isCurrent(4));
    QVERIFY(!model->isCurrent(0));
    // This leaves the selection alone, so the signal with -1 and the lost mark come from the
    // current index going away.
    m_view->selectionModel()->clearCurrentIndex();
    QCOMPARE(changed.last().at(0).toInt(), -1);
    QVERIFY(!model->isCurrent(4));
}

namespace {

// Collects the regions the watched widget paints.
class PaintRecorder : public QObject
{
public:
    // The union of all paint events since the last reset, in the watched widget's coordinates, as
    // cell() gives them.
    QRegion painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // The base class returns false, so the event goes on and the widget still paints.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Moving the current row and editing a row repaint those rows only: the
// model reports a row's change over all its columns, and a repaint of the
// whole viewport per key press is what makes a long table slow.
void TestSubtitleTableView::rowChangeRepaintsOnlyThatRow()
{
    m_view->loadSubtitle(numberedDocument(200));
    m_view->selectSingleRow(5);
    m_view->setFocus();
    // Paints still pending from the load, the selection and the focus change have to be done
    // before the recorder is installed, or they would count as part of the key press.
    QCoreApplication::processEvents();
    // Measured before the key press, so the comparison holds as long as the move does not scroll.
    const QRect rows5and6 = cell(5, 0).united(cell(6, m_view->model()->columnCount() - 1));
    const int rowHeight = cell(5, 0).height();
    // The viewport has to be much taller than two rows, or a full repaint would look like a
    // correct one.
    QVERIFY(m_view->viewport()->height() > 4 * rowHeight);

    PaintRecorder recorder;
    m_view->viewport()->installEventFilter(&recorder);
    QTest::keyClick(m_view, Qt::Key_Down);
    QCOMPARE(m_view->currentRow(), 6);
    // Paint events arrive later through the event loop. This waits for the first, and the call
    // below lets the others that are due follow before the region is judged.
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QCoreApplication::processEvents();
    QVERIFY2(rows5and6.contains(recorder.painted.boundingRect()),
             qPrintable(QStringLiteral("painted %1 px high, rows 5 and 6 are %2")
                            .arg(recorder.painted.boundingRect().height())
                            .arg(rows5and6.height())));

    // Starts afresh, so that the paints of the key press do not count for the edit.
    recorder.painted = QRegion();
    SubCtx::SubtitleDialog edited = m_view->subtitleModel()->dialogData(3);
    edited.text.original += QStringLiteral(" changed");
    m_view->subtitleModel()->updateDialogData(3, edited);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QCoreApplication::processEvents();
    // The row above shows the spacing to this one and is told too.
    const QRect rows2and3 = cell(2, 0).united(cell(3, m_view->model()->columnCount() - 1));
    QVERIFY(rows2and3.contains(recorder.painted.boundingRect()));
    m_view->viewport()->removeEventFilter(&recorder);
}

void TestSubtitleTableView::lockAndUnlock()
{
    m_view->loadSubtitle(numberedDocument(3));
    auto *frame = m_view->findChild<QWidget *>(QStringLiteral("lockMsgFrame"));
    QVERIFY(frame);
    QVERIFY(frame->isHidden());
    m_view->setLockText(QStringLiteral("AI translating..."));
    m_view->lock();
    // Locks are not counted: the single unlock() below ends both.
    m_view->lock();
    QVERIFY(m_view->isLocked());
    QVERIFY(!m_view->isEnabled());
    QVERIFY(frame->isVisible());
    // The overlay covers the whole view, header included, not just the viewport.
    QCOMPARE(frame->geometry(), m_view->rect());
    // Locked: the rows are not painted, only the overlay shows.
    const QImage locked = shot();
    // Row 0 is current after the load, so its frame would show in this colour if the rows were
    // painted.
    QVERIFY(!hasColor(locked, cell(0, 0), SignalColor));
    m_view->unlock();
    QVERIFY(!m_view->isLocked());
    QVERIFY(m_view->isEnabled());
    QVERIFY(frame->isHidden());

    m_view->lock();
    m_view->loadSubtitle(numberedDocument(2)); // a load always unlocks
    QVERIFY(!m_view->isLocked());
}

void TestSubtitleTableView::scrollLockStopsAtTheEnd()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::SubtitleTableScrollLock, QStringLiteral("1"));
    m_view->loadSubtitle(numberedDocument(300));
    m_view->selectSingleRow(150);
    // With the scroll lock on, a row in the middle of the document leaves the bar somewhere
    // between its two ends.
    const int value = m_view->verticalScrollBar()->value();
    QVERIFY(value > 0);
    QVERIFY(value < m_view->verticalScrollBar()->maximum());
    m_view->selectSingleRow(299);
    // The last row has nothing below it to scroll to, so the bar has to stop at its maximum.
    QCOMPARE(m_view->verticalScrollBar()->value(), m_view->verticalScrollBar()->maximum());
    // The setting is global and would otherwise stay on for the tests that follow.
    GlobalSettings::instance()->setSetting(GlobalSettings::SubtitleTableScrollLock, QStringLiteral("0"));
    m_view->selectSingleRow(0);
    QCOMPARE(m_view->verticalScrollBar()->value(), 0);
}

void TestSubtitleTableView::highlights_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("inTranslation");
    QTest::addColumn<bool>("inOriginal");

    // Scope 1 searches the translation, 2 the original and 3 both. In the row for both scopes, "o"
    // occurs in HelloWorld but not in 你好世界, so only the lower side is coloured.
    QTest::newRow("translation keyword, translation scope") << "世界" << 1 << 1 << true << false;
    QTest::newRow("original keyword, translation scope") << "Hello" << 1 << 1 << false << false;
    QTest::newRow("original keyword, original scope") << "Hello" << 2 << 2 << false << true;
    QTest::newRow("both scopes") << "o" << 3 << 2 << false << true;
    QTest::newRow("no match") << "absent" << 3 << 1 << false << false;
}

void TestSubtitleTableView::highlights()
{
    QFETCH(QString, keyword);
    QFETCH(int, scope);
    QFETCH(int, type);
    QFETCH(bool, inTranslation);
    QFETCH(bool, inOriginal);

    m_view->loadSubtitle(readFixture(QStringLiteral("bilingual_three_heights.srt")));
    // Moves the current row away from row 0, which the load made current, so that row 0 is painted
    // without the frame.
    m_view->selectSingleRow(3);
    HighlightHelper::HighlightCondition condition;
    condition.keywords = QStringList{keyword};
    condition.matchScope = scope;
    condition.highlightType = type;
    m_view->setHighlight({condition});
    const QRgb color = type == 1 ? FirstHighlight : SecondHighlight;

    const QRect subtitle = cell(0, SubtitleTableModel::SubtitleColumn);
    // Row 0 has one line on each side, so the translation lies in the upper half of the cell and
    // the original in the lower. The outermost pixel rows are left out of both.
    const QRect top(subtitle.left(), subtitle.top() + 1, subtitle.width(), subtitle.height() / 2 - 1);
    const QRect bottom(subtitle.left(), subtitle.top() + subtitle.height() / 2, subtitle.width(),
                       subtitle.height() / 2 - 1);
    const QImage image = shot();
    QCOMPARE(hasColor(image, top, color), inTranslation);
    QCOMPARE(hasColor(image, bottom, color), inOriginal);
    // Only the subtitle column is highlighted.
    QVERIFY(!hasColor(image, cell(0, SubtitleTableModel::StyleColumn), color));

    m_view->resetHighlight();
    QVERIFY(!hasColor(shot(), subtitle, color));
}

void TestSubtitleTableView::taggedRowShowsNoHighlight()
{
    m_view->loadSubtitle(readFixture(QStringLiteral("bilingual_three_heights.srt")));
    m_view->selectSingleRow(3);
    HighlightHelper::HighlightCondition condition;
    condition.keywords = QStringList{QStringLiteral("世界")};
    condition.matchScope = 3;
    condition.highlightType = 1;
    m_view->setHighlight({condition});
    // These two checks show that the highlight is there and the signal colour is not, so the
    // changes after setTag() can only come from the tag.
    QVERIFY(hasColor(shot(), cell(0, 3), FirstHighlight));
    QVERIFY(!hasColor(shot(), cell(0, 0), SignalColor));

    m_view->subtitleModel()->setTag(0, 1);
    const QImage image = shot();
    QVERIFY(!hasColor(image, cell(0, 3), FirstHighlight));
    // Signal-coloured text, and the tag icon left of the number.
    QVERIFY(hasColor(image, cell(0, 3), SignalColor));
    const QRect index = cell(0, 0);
    // Stops 4 pixels short of the middle, 80 / 2 - 4 = 36 in a cell 80 wide, to find the icon and
    // not the number.
    QVERIFY(hasColor(image, QRect(index.left(), index.top(), index.width() / 2 - 4, index.height()), SignalColor));
}

void TestSubtitleTableView::currentRowFrameFollowsVisualOrder()
{
    m_view->loadSubtitle(readFixture(QStringLiteral("bilingual_three_heights.srt")));
    m_view->selectSingleRow(2);
    // True only if the whole outermost pixel column of the cell has the signal colour. Two pixels
    // or so at each end are skipped, where the horizontal frame lines run.
    auto frameEdge = [](const QImage &image, const QRect &rect, bool left) {
        const int x = left ? rect.left() : rect.right();
        for (int y = rect.top() + 2; y < rect.bottom() - 2; ++y) {
            if ((image.pixel(x, y) & 0xffffff) != (SignalColor & 0xffffff))
                return false;
        }
        return true;
    };
    QImage image = shot();
    const QRect style = cell(2, SubtitleTableModel::StyleColumn);
    // The top and bottom lines run through the cells inside the row too, while the side lines
    // belong to the outer cells alone.
    QCOMPARE(image.pixel(style.center().x(), style.top()) & 0xffffff, SignalColor & 0xffffff);
    QCOMPARE(image.pixel(style.center().x(), style.bottom()) & 0xffffff, SignalColor & 0xffffff);
    QVERIFY(frameEdge(image, cell(2, 0), true));
    QVERIFY(!frameEdge(image, cell(2, 3), true));
    QVERIFY(frameEdge(image, cell(2, 9), false));
    // Other rows carry no frame.
    QVERIFY(!frameEdge(image, cell(1, 0), true));

    // moveSection() takes visual positions; nothing has been moved yet, so the column number
    // serves as one. Column 3 then stands leftmost and has to take over the left edge from column
    // 0.
    m_view->horizontalHeader()->moveSection(SubtitleTableModel::SubtitleColumn, 0);
    image = shot();
    QVERIFY(frameEdge(image, cell(2, 3), true));
    QVERIFY(!frameEdge(image, cell(2, 0), true));
}

void TestSubtitleTableView::clearKeepsNothing()
{
    m_view->setStartIndex(10);
    m_view->loadSubtitle(numberedDocument(3));
    QCOMPARE(m_view->model()->index(0, 0).data().toString(), QStringLiteral("10"));
    // Both spies start after the load, so they count only what clear() does: one removal covering
    // all three rows, and no model reset.
    QSignalSpy reset(m_view->model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(m_view->model(), &QAbstractItemModel::rowsRemoved);
    m_view->clear();
    QCOMPARE(m_view->model()->rowCount(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(removed.count(), 1);
    // The start index of 10 goes with the rows, so the next document counts from 1 again.
    QCOMPARE(m_view->subtitleModel()->startIndex(), 1);
    QCOMPARE(m_view->currentRow(), -1);
}

void TestSubtitleTableView::headerLabelsAreNeverCut()
{
    // Uses a view of its own, because the larger header font has to be in place before the first
    // show, when the columns are fitted to their labels.
    SubtitleTableView view;
    view.setStyleSheet(QStringLiteral("QHeaderView::section { font-size: 22px; }"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView *header = view.horizontalHeader();
    bool widened = false;
    for (int column = 0; column < header->count(); ++column) {
        QVERIFY(view.columnWidth(column) >= header->sectionSizeHint(column));
        widened = widened || view.columnWidth(column) > 120;
    }
    QVERIFY(widened);
    // Only once: the user's own width is kept over a later show.
    view.setColumnWidth(8, 40);
    // At 40 the column is narrower than its label needs, so a second fitting on show would be
    // noticed.
    view.hide();
    view.show();
    QCOMPARE(view.columnWidth(8), 40);
}

void TestSubtitleTableView::editorCommitReportsTheText()
{
    m_view->loadSubtitle(numberedDocument(5));
    m_view->selectSingleRow(2);
    QSignalSpy committed(m_view, &SubtitleTableView::dialogTextCommitted);
    QAbstractItemDelegate *delegate = m_view->itemDelegate();
    // The delegate is asked directly, since the cells are not editable and the view would open no
    // editor. The QPointer turns null if the editor is deleted on the way, which keeps the delete
    // at the end valid.
    QPointer<QWidget> editor =
        delegate->createEditor(m_view->viewport(), QStyleOptionViewItem(), m_view->model()->index(2, 3));
    auto *text = qobject_cast<QPlainTextEdit *>(editor.data());
    QVERIFY(text);
    text->setPlainText(QStringLiteral("edited line"));
    // A view does this when it opens an editor; without it the delegate would not see the keys.
    editor->installEventFilter(delegate);

    // Return alone belongs to the text and commits nothing; Ctrl+Return commits.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(committed.count(), 0);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(committed.at(0).at(0).toInt(), 2);
    QCOMPARE(committed.at(0).at(1).toString(), text->toPlainText());
    // setPlainText() leaves the cursor at the start, so the plain Return put its line break before
    // the text. That is why only the end is compared.
    QVERIFY(text->toPlainText().endsWith(QStringLiteral("edited line")));
    // The model is never written by the view.
    QCOMPARE(m_view->model()->index(2, 3).data().toString(), QStringLiteral("行 2\nline 2"));
    delete editor;
}

void TestSubtitleTableView::otherModelsPaintAsDefault()
{
    // Declared before the view, so it is destroyed after it. The model owns the items set below.
    QStandardItemModel model(3, 2);
    for (int row = 0; row < 3; ++row) {
        model.setItem(row, 0, new QStandardItem(QStringLiteral("project %1").arg(row)));
        model.setItem(row, 1, new QStandardItem(QStringLiteral("line one\nline two")));
    }
    QTableView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectRow(1);
    // Without focus frames, as the subtitle delegate never draws one.
    view.clearFocus();
    // The picture drawn by the default delegate is the reference. Nothing but the delegate may
    // change between the two grabs, or the comparison would mean nothing.
    const QImage plain = view.viewport()->grab().toImage();
    SubtitleTableDelegate delegate;
    delegate.setTableView(&view);
    // The view does not take ownership of the delegate, so it can live on the stack.
    view.setItemDelegate(&delegate);
    QCOMPARE(view.viewport()->grab().toImage(), plain);
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSubtitleTableView)
#include "tst_subtitletableview.moc"
