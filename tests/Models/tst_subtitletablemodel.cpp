/*
 * Exercises a table model of subtitle lines through its public calls: loading and output, editing,
 * row identity, cell texts, sorting, lookup by time, and the placing of comment lines on
 * write-back. The test methods build their own model, fill it with loadLines() or a fixture, act
 * on it, then compare cells, ids or recorded signals, so no state passes from one test to the
 * next. Two kinds of row reference run through the checks: positions, which shift with inserts,
 * removals and sorts, and ids, which stay with a line. Lookup by time needs its index built first,
 * either at once or by a delayed rebuild that depends on a running event loop.
 */
#include "ModelTestSupport.h"
#include "SubtitleTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using SubCtx::SubtitleDialog;

namespace {

// With these settings a two-text cell shows the translation above the original, so the expected
// strings in columnTexts_data() put translation values first. Changing them here breaks those
// rows.
SubtitleTextSettings englishPair()
{
    SubtitleTextSettings settings;
    settings.translation = {Common::English, Common::English, true};
    return settings;
}

// toString() turns an invalid QVariant into an empty string, so a comparison with "" cannot tell a
// missing value from an empty text. Tests that care about the difference call data() and isValid()
// themselves.
QString cell(const SubtitleTableModel &model, int row, int column, int role = Qt::DisplayRole)
{
    return model.data(model.index(row, column), role).toString();
}

// The times are in milliseconds and leave a 1000 ms gap between lines, so a moment such as 3500
// falls in "two" alone and 5500 in "three" alone.
QList<SubtitleDialog> threeLines()
{
    return {testLine(1000, 2000, "one"), testLine(3000, 4000, "two"), testLine(5000, 6000, "three")};
}

// Goes through load(), the same entry the fixtures use, so lines already in the model are replaced
// rather than added to. Apart from type and dialogs, the data keeps its default values.
void loadLines(SubtitleTableModel &model, const QList<SubtitleDialog> &lines, int type = SubCtx::Srt)
{
    SubCtx::SubtitleData data;
    data.type = type;
    data.dialogs = lines;
    model.load(data);
}

} // namespace

// Qt Test runs the private slots as test functions, except that columnTexts_data() supplies the
// rows for columnTexts(). That pairing rests on the _data suffix, so the two must be renamed
// together.
class TestSubtitleTableModel : public QObject
{
    Q_OBJECT

private slots:
    void loadAndOutputKeepLinesAndType();
    void emphasisTagsAreRemovedOnLoad();
    void attributesChangeTypeButNotRows();
    void updateSignalsAfterTextsChanged();
    void tagRepaintsWithoutUpdateSignal();
    void insertLeavesIndexTextsUntilReindex();
    void clearRemovesRowsWithRemovalSignals();
    void outOfRangeRowsAreRefused();
    void rowIdsAreStableAndUnique();
    void columnTexts_data();
    void columnTexts();
    void spacingFollowsRemoval();
    void charCountSortOrderSequence();
    void sortIsStableAndKeepsIds();
    void performingRowsByTime();
    void staleTimeIndexRowsAreNotUsed();
    void textSettingsArriveAsValue();
    void noCellIsEditable();
    void commentsFollowTheirLines();
    void modelPassesTheToolkitChecks();
};

// A round trip: what load() takes in, output() must give back, including the line ids and the
// parts that have no row, such as styles, extra sections and comment events.
void TestSubtitleTableModel::loadAndOutputKeepLinesAndType()
{
    SubtitleTableModel model;
    const SubCtx::SubtitleData data = readFixture("comments.ass");
    model.load(data);
    QCOMPARE(model.rowCount(), data.dialogs.size());
    for (int r = 0; r < model.rowCount(); ++r)
        QCOMPARE(cell(model, r, 0), QString::number(r + 1));
    SubCtx::SubtitleData out;
    model.output(out);
    // The cast is needed because type is held as an int and QCOMPARE wants both sides to have the
    // same type.
    QCOMPARE(out.type, int(SubCtx::Ass));
    QCOMPARE(out.dialogs.size(), data.dialogs.size());
    for (int r = 0; r < out.dialogs.size(); ++r) {
        QCOMPARE(out.dialogs.at(r).text.original, data.dialogs.at(r).text.original);
        QCOMPARE(out.dialogs.at(r).id, data.dialogs.at(r).id);
    }
    QCOMPARE(out.extraSections.size(), data.extraSections.size());
    QCOMPARE(out.commentEvents.size(), data.commentEvents.size());
    QCOMPARE(out.styles.size(), 2);
}

void TestSubtitleTableModel::emphasisTagsAreRemovedOnLoad()
{
    SubtitleTableModel model;
    // Mixed case in the opening and closing tags shows that matching ignores case, and the second
    // text shows that translations are stripped as well as originals.
    loadLines(model, {testLine(0, 1000, "a <EM>big</Em> deal", "<em>x</em>")});
    QCOMPARE(model.dialogData(0).text.original, QString("a big deal"));
    QCOMPARE(model.dialogData(0).text.translation, QString("x"));
}

void TestSubtitleTableModel::attributesChangeTypeButNotRows()
{
    SubtitleTableModel model;
    loadLines(model, threeLines());
    // Taking the current attributes and changing one value keeps the others as they were. Setting
    // them back must switch the output type while the three rows stay in place.
    SubCtx::SubtitleData attributes = model.subtitleAttributes();
    attributes.type = SubCtx::Ass;
    model.setSubtitleAttributes(attributes);
    SubCtx::SubtitleData out;
    model.output(out);
    QCOMPARE(out.type, int(SubCtx::Ass));
    QCOMPARE(out.dialogs.size(), 3);
    QCOMPARE(out.dialogs.at(2).text.original, QString("three"));
}

void TestSubtitleTableModel::updateSignalsAfterTextsChanged()
{
    SubtitleTableModel model;
    model.setTextSettings(englishPair());
    loadLines(model, threeLines());
    const quint64 id = model.rowId(1);
    QString seenText;
    int oldStart = -1;
    // The cell is read inside the handler, not after the call, because the order is what matters:
    // listeners must already find the new text in the model when the signal arrives. The old line
    // comes along as an argument since it can no longer be read from the row.
    connect(&model, &SubtitleModelBase::dialogDataUpdated, this,
            [&](int row, const SubtitleDialog &oldDialog, const SubtitleDialog &) {
                seenText = cell(model, row, SubtitleTableModel::SubtitleColumn);
                oldStart = oldDialog.start;
            });
    SubtitleDialog changed = testLine(3100, 4000, "TWO");
    model.updateDialogData(1, changed);
    // No line break precedes "TWO" although the settings put translations first: an empty
    // translation adds no blank line to the subtitle cell.
    QCOMPARE(seenText, QString("TWO"));
    QCOMPARE(oldStart, 3000);
    QCOMPARE(model.rowId(1), id); // the row keeps its identity
}

// A tag is a mark on the row, not an edit of the line. Views must repaint, so dataChanged is
// expected once, but listeners for edited lines must hear nothing.
void TestSubtitleTableModel::tagRepaintsWithoutUpdateSignal()
{
    SubtitleTableModel model;
    loadLines(model, threeLines());
    QSignalSpy updated(&model, &SubtitleModelBase::dialogDataUpdated);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setTag(2, 1);
    QCOMPARE(model.tag(2), 1);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
    // The bottom-right index has to reach the last column, otherwise a view would repaint only
    // part of the tagged row.
    QCOMPARE(changed.at(0).at(1).toModelIndex().column(), SubtitleTableModel::ColumnCount - 1);
    QVERIFY(model.data(model.index(2, 5), SubtitleModelBase::RepaintStampRole).isValid());
    // Marking comes after the signal counts have been compared, so any repaint it causes cannot
    // disturb them.
    model.markCurrent(0, true);
    QVERIFY(model.isCurrent(0));
    QCOMPARE(model.data(model.index(0, 0), SubtitleModelBase::CurrentRole).toBool(), true);
    QVERIFY(!model.isCurrent(1));
}

void TestSubtitleTableModel::insertLeavesIndexTextsUntilReindex()
{
    SubtitleTableModel model;
    loadLines(model, threeLines());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.insertDialogData(0, testLine(0, 500, "zero")));
    QCOMPARE(model.rowCount(), 4);
    // Inserting at row 0 pushes the old rows down, which changes their computed numbers. The
    // explicit reindex(0) tells views to read column 0 again for rows 0 to 3.
    model.reindex(0);
    bool indexColumnSignalled = false;
    // Looks for one matching signal among those recorded instead of fixing their number, because
    // the insertion may send dataChanged for other cells too.
    for (const QList<QVariant> &args : changed) {
        if (args.at(0).toModelIndex().column() == 0 && args.at(0).toModelIndex().row() == 0
            && args.at(1).toModelIndex().row() == 3)
            indexColumnSignalled = true;
    }
    QVERIFY(indexColumnSignalled);
    QCOMPARE(cell(model, 3, 0), QString("4"));
    QVERIFY(model.insertDialogData(4, testLine(9000, 9500, "last")));
    // The model holds five rows by now, so 5 would be the append position and 6 leaves a gap. The
    // earlier insert at 4 was accepted because it equalled the row count.
    QVERIFY(!model.insertDialogData(6, testLine(9000, 9500, "beyond")));
    QCOMPARE(model.rowCount(), 5);
}

void TestSubtitleTableModel::clearRemovesRowsWithRemovalSignals()
{
    SubtitleTableModel model;
    // Set before loading so that the later check can show the start index surviving clearItems(),
    // unlike the type, which falls back to Srt, and the document parts, which are emptied.
    model.setStartIndex(5);
    model.load(readFixture("comments.ass"));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clearItems();
    QCOMPARE(removed.count(), 1);
    // rowsRemoved carries the parent, the first row and the last row. First 0 and last 6 mean that
    // all seven rows went in one step, and the unused modelReset shows that views get a removal
    // they can follow.
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(removed.at(0).at(2).toInt(), 6);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.startIndex(), 5);
    SubCtx::SubtitleData out;
    model.output(out);
    QCOMPARE(out.type, int(SubCtx::Srt));
    QVERIFY(out.dialogs.isEmpty());
    QVERIFY(out.commentEvents.isEmpty());
    QVERIFY(out.extraSections.isEmpty());
    QVERIFY(out.styles.isEmpty());
    // Loading over a document removes the old rows the same way.
    model.load(readFixture("plain.srt"));
    // Drops what was recorded so far, so that the count covers just the replacement of a loaded
    // document by another load.
    removed.clear();
    model.load(readFixture("plain.srt"));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(reset.count(), 0);
}

void TestSubtitleTableModel::outOfRangeRowsAreRefused()
{
    SubtitleTableModel model;
    loadLines(model, threeLines());
    // The values are one below the range, the first position past three rows, and one far outside.
    // Reads give empty, 0 or invalid results, and writes must leave the model as it was, which the
    // checks after the loop confirm.
    for (const int row : {-1, 3, 100}) {
        QCOMPARE(model.dialogData(row).text.original, QString());
        QCOMPARE(model.rowId(row), quint64(0));
        QCOMPARE(model.tag(row), 0);
        model.setTag(row, 1);
        model.markCurrent(row, true);
        QVERIFY(!model.isCurrent(row));
        model.updateDialogData(row, testLine(0, 1, "x"));
        model.forceRepaint(row);
        QVERIFY(!model.removeDialogs(row, 1));
        QVERIFY(!model.data(model.index(row, 3)).isValid());
    }
    // Row 2 exists, but a count of 2 would run past the end. The whole request is refused, not cut
    // down to the one row that is there.
    QVERIFY(!model.removeDialogs(2, 2));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.dialogData(2).text.original, QString("three"));
}

void TestSubtitleTableModel::rowIdsAreStableAndUnique()
{
    SubtitleTableModel model;
    loadLines(model, threeLines());
    const quint64 first = model.rowId(0);
    const quint64 third = model.rowId(2);
    // Zero is kept free as the answer for "no such row": rowId() returns it outside the range and
    // rowOf(0) gives -1, so a real line must not carry it.
    QVERIFY(first != 0 && third != 0 && first != third);
    // A copy of a row inserted as a new line gets an id of its own.
    QVERIFY(model.insertDialogData(0, model.dialogData(2)));
    // The copied line still holds the id of its source, which is in use, so the insert has to give
    // it a new one. The source moves from row 2 to row 3 and is still found by its old id.
    QVERIFY(model.rowId(0) != third);
    QCOMPARE(model.rowOf(third), 3);
    QCOMPARE(model.rowOf(first), 1);
    // A line put back after its removal comes back with its id.
    const SubtitleDialog removed = model.dialogData(3);
    QVERIFY(model.removeDialogs(3, 1));
    QCOMPARE(model.rowOf(third), -1);
    // The id is free again after the removal, so this insert keeps it. Code that remembers lines
    // by id can therefore find them again after a removal is taken back.
    QVERIFY(model.insertDialogData(1, removed));
    QCOMPARE(model.rowOf(third), 1);
    QCOMPARE(model.rowOf(first), 2);
    QCOMPARE(model.rowOf(0), -1);
    // Ids are not compared by operator==.
    SubtitleDialog copy = removed;
    copy.id = 12345;
    QVERIFY(copy == removed);
}

// Columns are given as plain numbers, so these rows depend on the column order of the model and
// must follow if it changes.
void TestSubtitleTableModel::columnTexts_data()
{
    QTest::addColumn<SubtitleDialog>("dialog");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    const SubtitleDialog bilingual = testLine(1000, 3500, "abcdefghij", "abcd");
    QTest::newRow("from") << bilingual << 1 << "00:00:01,000";
    QTest::newRow("to") << bilingual << 2 << "00:00:03,500";
    QTest::newRow("subtitle, translation first") << bilingual << 3 << "abcd\nabcdefghij";
    QTest::newRow("char counts per line") << bilingual << 4 << "4\n10";
    // The line lasts 2.5 seconds. Four translation characters give 1.6 per second, cut to 1, and
    // ten original characters give exactly 4.
    QTest::newRow("speeds, truncated") << bilingual << 5 << "1\n4";
    QTest::newRow("duration") << bilingual << 7 << "2,500";
    QTest::newRow("line count") << bilingual << 9 << "2";
    QTest::newRow("style") << bilingual << 6 << "Default";
    // Five characters in 1 ms would be 5000 per second, so that part is left blank. The 0 before
    // the line break belongs to the empty translation, which stands first.
    QTest::newRow("fast line shows no speed") << testLine(0, 1, "abcde") << 5 << "0\n";
    // Start and end are equal, so there is no duration to divide by and the cell stays empty.
    QTest::newRow("no time, no speed") << testLine(5000, 5000, "abc") << 5 << "";
    QTest::newRow("no time, zero duration") << testLine(5000, 5000, "abc") << 7 << "0";
    QTest::newRow("long duration grouped") << testLine(0, 12345000, "a") << 7 << "12,345,000";
    QTest::newRow("last row spacing") << testLine(0, 1000, "a") << 8 << "0";
    // 90,000,000 ms is 25 hours. The hour part keeps counting past 24 instead of wrapping to a new
    // day.
    QTest::newRow("day and more") << testLine(90000000, 90000001, "a") << 1 << "25:00:00,000";
}

void TestSubtitleTableModel::columnTexts()
{
    QFETCH(SubtitleDialog, dialog);
    QFETCH(int, column);
    QFETCH(QString, text);
    SubtitleTableModel model;
    model.setTextSettings(englishPair());
    loadLines(model, {dialog});
    QCOMPARE(cell(model, 0, column), text);
    const int alignment = model.data(model.index(0, column), Qt::TextAlignmentRole).toInt();
    // 132 is Qt::AlignCenter, 128 for vertical plus 4 for horizontal. The subtitle column expects
    // 0, which toInt() also gives when the model returns no alignment at all.
    QCOMPARE(alignment, column == 3 ? 0 : 132);
}

void TestSubtitleTableModel::spacingFollowsRemoval()
{
    SubtitleTableModel model;
    loadLines(model, {testLine(0, 1000, "a"), testLine(800, 2000, "b"), testLine(2500, 3000, "c")});
    // Spacing is the next line's start minus this line's end: 800 - 1000 = -200, negative when
    // lines overlap. Once "b" is gone, "c" is next and the result is 2500 - 1000 = 1500.
    QCOMPARE(cell(model, 0, 8), QString("-200"));
    // The sort key is the bare number, since a grouped text such as "1,500" would not sort by
    // value.
    QCOMPARE(model.data(model.index(0, 8), SubtitleModelBase::SortKeyRole).toInt(), -200);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.removeDialogs(1, 1));
    QCOMPARE(cell(model, 0, 8), QString("1,500"));
    bool spacingSignalled = false;
    // The removed row was 1, yet the cell that changes is in row 0. Without a signal for it, a
    // view would go on showing the old spacing.
    for (const QList<QVariant> &args : changed)
        spacingSignalled |= args.at(0).toModelIndex() == model.index(0, 8);
    QVERIFY(spacingSignalled);
}

void TestSubtitleTableModel::charCountSortOrderSequence()
{
    SubtitleTableModel model;
    model.setTextSettings(englishPair());
    loadLines(model, {testLine(0, 1, "aaa", "b"), testLine(2, 3, "a", "bbb")});
    // A cell in this column holds two counts, so there is no sort key until prepareCharCountSort()
    // has chosen which of them to use.
    QVERIFY(!model.data(model.index(0, 4), SubtitleModelBase::SortKeyRole).isValid());
    // The result tells whether the same scope was already chosen by the call before: false at
    // first, true on repeats, false again after a switch to the other scope. The third call shows
    // that it does not simply alternate.
    QCOMPARE(model.prepareCharCountSort(SubCtx::TranslationScope), false);
    // Row 1 holds "a" and "bbb", so its key is 3 under the translation scope and 1 under the
    // original scope.
    QCOMPARE(model.data(model.index(1, 4), SubtitleModelBase::SortKeyRole).toInt(), 3);
    QCOMPARE(model.prepareCharCountSort(SubCtx::TranslationScope), true);
    QCOMPARE(model.prepareCharCountSort(SubCtx::TranslationScope), true);
    QCOMPARE(model.prepareCharCountSort(SubCtx::OriginalScope), false);
    QCOMPARE(model.data(model.index(1, 4), SubtitleModelBase::SortKeyRole).toInt(), 1);
    QCOMPARE(model.data(model.index(0, 4), SubtitleModelBase::OriginalCountRole).toInt(), 3);
    QCOMPARE(model.data(model.index(0, 4), SubtitleModelBase::TranslationCountRole).toInt(), 1);
}

void TestSubtitleTableModel::sortIsStableAndKeepsIds()
{
    SubtitleTableModel model;
    model.load(readFixture("plain.srt"));
    // The ids in loaded order serve twice: to show where lines went after the sort, and as the
    // argument that brings the order back.
    const QVector<quint64> before = model.rowIds();
    QList<QAbstractItemModel::LayoutChangeHint> hints;
    connect(&model, &QAbstractItemModel::layoutChanged, this,
            [&hints](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                hints << hint;
            });
    model.sort(SubtitleTableModel::FromColumn, Qt::DescendingOrder);
    // Exactly one layout change is expected, with the vertical hint, which tells views that rows
    // moved while columns stayed.
    QCOMPARE(hints, QList<QAbstractItemModel::LayoutChangeHint>({QAbstractItemModel::VerticalSortHint}));
    QStringList starts;
    for (int r = 0; r < model.rowCount(); ++r)
        starts << cell(model, r, 1);
    QCOMPARE(starts.first(), QString("00:01:00,000"));
    // The two lines starting at 10 s keep their order.
    QCOMPARE(model.rowId(1), before.at(5));
    QCOMPARE(model.rowId(2), before.at(6));
    // Row 1 reports 5, its position before the sort, so a view can carry per-row state over to the
    // new place.
    QCOMPARE(model.data(model.index(1, 0), SubtitleModelBase::PositionBeforeSortRole).toInt(), 5);
    // The index column shows the new positions.
    QCOMPARE(cell(model, 0, 0), QString("1"));
    // Unsortable columns leave the order alone.
    const QVector<quint64> sorted = model.rowIds();
    model.sort(SubtitleTableModel::WordSpeedColumn);
    QCOMPARE(model.rowIds(), sorted);
    model.restoreRowOrder(before);
    QCOMPARE(model.rowIds(), before);
}

void TestSubtitleTableModel::performingRowsByTime()
{
    SubtitleTableModel model;
    loadLines(model, {testLine(5000, 6000, "late"), testLine(0, 100000, "long"), testLine(1000, 2000, "a"),
                      testLine(1500, 3000, "b")});
    // Builds the time index now instead of waiting for the delayed rebuild. Despite the name, the
    // rows stay where they are: "late" is still row 0 in the lookups below.
    model.sortDialogsImmediately();
    // A line counts from its start up to, but not including, its end. At 1000 "a" has begun, at
    // 1999 it is still on, and at 2000 it is gone.
    QCOMPARE(model.listPerformingRowsByTime(1000), QList<int>({1, 2}));
    QCOMPARE(model.listPerformingRowsByTime(1999), QList<int>({1, 2, 3}));
    QCOMPARE(model.listPerformingRowsByTime(2000), QList<int>({1, 3}));
    // Results are ordered by start time, not by row: "long" starts at 0 and comes before "late" at
    // 5000, although its row number is higher.
    QCOMPARE(model.listPerformingRowsByTime(5500), QList<int>({1, 0}));
    QCOMPARE(model.listPerformingRowsByTime(100000), QList<int>());
    QCOMPARE(model.listPerformingRowsByTime(-1), QList<int>());
}

void TestSubtitleTableModel::staleTimeIndexRowsAreNotUsed()
{
    SubtitleTableModel model;
    loadLines(model, threeLines());
    model.sortDialogsImmediately();
    // Within the 100 ms before the index is rebuilt, rows moved and went.
    QVERIFY(model.removeDialogs(0, 2));
    // The index was built when "three" was row 2. The lookup must give its present row, 0, and at
    // 3500 must leave out the removed "two" rather than return whichever row has taken its place.
    QCOMPARE(model.listPerformingRowsByTime(5500), QList<int>({0}));
    QCOMPARE(model.listPerformingRowsByTime(3500), QList<int>());
    QVERIFY(model.insertDialogData(0, testLine(100, 200, "new")));
    QCOMPARE(model.listPerformingRowsByTime(5500), QList<int>({1}));
    // The delayed rebuild comes by itself.
    QTRY_COMPARE(model.listPerformingRowsByTime(150), QList<int>({0}));
}

void TestSubtitleTableModel::textSettingsArriveAsValue()
{
    SubtitleTableModel model;
    SubtitleTextSettings settings = englishPair();
    model.setTextSettings(settings);
    loadLines(model, {testLine(0, 1000, "abcd", "你好世界")});
    QCOMPARE(cell(model, 0, 3), QString("你好世界\nabcd"));
    QSignalSpy told(&model, &SubtitleModelBase::textSettingsChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    settings.translation = {Common::English, Common::Chinese, false};
    settings.otherCharsPerCount = 4;
    model.setTextSettings(settings);
    QCOMPARE(told.count(), 1);
    // One signal covers the change of settings, so views refresh once, not once for each affected
    // column.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cell(model, 0, 3), QString("abcd\n你好世界"));
    // Both counts are 4, so this check says nothing about their order. The subtitle cell above is
    // what shows that the original now comes first.
    QCOMPARE(cell(model, 0, 4), QString("4\n4"));
    // Setting equal values again must send no further signal, which spares listeners needless
    // work.
    model.setTextSettings(settings);
    QCOMPARE(told.count(), 1);
}

void TestSubtitleTableModel::noCellIsEditable()
{
    SubtitleTableModel model;
    loadLines(model, threeLines());
    for (int column = 0; column < model.columnCount(); ++column)
        QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
    // The invalid index stands for the table itself. It has to accept drops so that something can
    // be dropped between rows or below the last one.
    QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    QVERIFY(!model.setData(model.index(0, 3), "x"));
}

void TestSubtitleTableModel::commentsFollowTheirLines()
{
    SubtitleTableModel model;
    model.load(readFixture("comments.ass"));
    const QString text = writeBack(model);
    // The expected text runs across the line break, so contains() proves that the comment stands
    // directly before its line, not merely somewhere above it.
    QVERIFY(text.contains("Comment: 0,0:00:05.00,0:00:06.00,Default,Notes,0,0,0,,Check the third line\r\n"
                          "Dialogue: 0,0:00:05.00,0:00:07.00,Default,tag"));
    // Sorted the other way round, the comment still stands before its line.
    model.sort(SubtitleTableModel::FromColumn, Qt::DescendingOrder);
    QString sorted = writeBack(model);
    QVERIFY(sorted.contains("Check the third line\r\nDialogue: 0,0:00:05.00,0:00:07.00"));
    QVERIFY(sorted.contains("Before the fifth\r\nDialogue: 1,0:00:09.00"));
    QVERIFY(sorted.contains("Seventh line\r\nDialogue: 0,0:00:11.00"));
    // A comment whose line goes stays before the line that followed it.
    const int third = model.rowOf(model.rowIds().at(4));
    // Override tags in braces stay in the text, unlike the em tags that are removed on load.
    QCOMPARE(model.dialogData(third).text.original, QString("{\\i1}Third{\\i0} line"));
    const SubtitleDialog thirdLine = model.dialogData(third);
    QVERIFY(model.removeDialogs(third, 1));
    sorted = writeBack(model);
    QVERIFY(sorted.contains("Check the third line\r\nDialogue: 0,0:00:03.00"));
    // And when that line goes too, before the one after it; as the lines
    // come back, the comment moves back with them.
    const SubtitleDialog sign = model.dialogData(third);
    QVERIFY(model.removeDialogs(third, 1));
    QVERIFY(writeBack(model).contains("Check the third line\r\nDialogue: 0,0:00:01.00"));
    // The lines go back in the reverse order of their removal, at the same row. The comment must
    // follow first "sign" and then thirdLine, so its tie to removed lines has to outlast their
    // absence.
    QVERIFY(model.insertDialogData(third, sign));
    QVERIFY(writeBack(model).contains("Check the third line\r\nDialogue: 0,0:00:03.00"));
    QVERIFY(model.insertDialogData(third, thirdLine));
    QVERIFY(writeBack(model).contains("Check the third line\r\nDialogue: 0,0:00:05.00"));
    // The last line's comment, with nothing after it, goes last.
    QVERIFY(model.removeDialogs(model.rowCount() - 1, 1));
    QVERIFY(writeBack(model).contains("{\\k$kdur}!syl.text!\r\nComment: 0,0:01:00.00"));
}

void TestSubtitleTableModel::modelPassesTheToolkitChecks()
{
    SubtitleTableModel model;
    // Attached while the model is still empty, so that it checks the signals of the load and all
    // later steps. The QtTest mode turns a broken model rule into an ordinary test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The index column is computed from the row, so the tester's look at
    // column 0 across a removal or insertion in the middle does not apply:
    // rows change at the end here.
    model.load(readFixture("plain.srt"));
    model.sort(3);
    model.insertDialogs(model.rowCount(), threeLines());
    model.removeDialogs(model.rowCount() - 2, 2);
    model.clearItems();
}

// Supplies main() with an application object, which the delayed index rebuild needs for its
// events. The moc include after it is required because the Q_OBJECT class is declared in a source
// file, not in a header.
QTEST_MAIN(TestSubtitleTableModel)
#include "tst_subtitletablemodel.moc"
