/*
 * Tests the undoable edit commands of the subtitle table. Table bundles a model, a view and an
 * undo stack and turns short texts such as "merge 0,1 1" into commands. The sequence tests push
 * many steps, keep the written document and require undo and redo to reproduce it exactly; the
 * random ones draw their steps from fixed seeds. The remaining slots pin down single commands: how
 * rows are numbered, which line ids survive, what goes into a text history, and which rows are
 * selected afterwards.
 */
#include "ModelTestSupport.h"
#include "SubtitleTableModel.h"

#include "AddNewLinesCommand.h"
#include "AppendSubtitlesCommand.h"
#include "CCProcessCommand.h"
#include "MergeSubtitleCommand.h"
#include "ModifySubtitleCommand.h"
#include "RemoveLinesCommand.h"
#include "SortCommand.h"
#include "SplitSubtitleCommand.h"
#include "TagCommand.h"
#include "UIHelper.h"

#include <QSet>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <algorithm>

using SubCtx::SubtitleDialog;
using SubCtx::SubtitleText;

Q_DECLARE_METATYPE(SubCtx::SubtitleText)

namespace {

// "1,3" gives {1, 3}. Empty parts are skipped, and a part that is no number becomes 0, as toInt()
// answers on failure.
QList<int> parseRows(const QString &text)
{
    QList<int> rows;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        rows << part.toInt();
    return rows;
}

// Sorted because the order in which a selection lists its rows depends on how it was made; the
// tests compare the set of rows.
QList<int> sortedSelection(QTableView &view)
{
    QList<int> rows = UIHelper::selectedRowsOfTableView(&view);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A table, its view and its undo stack, with the edits of the tests written
// as short steps ("remove 1,3", "sort 3 desc").
struct Table
{
    // The language pair is used three times: to read the fixture, in the model's text settings,
    // and later for appended fixtures. The settings are put in place before load(), so the
    // document arrives in a model that already knows its languages.
    explicit Table(const QString &fixture)
        : pair{Common::English, Common::Chinese, true}
    {
        SubtitleTextSettings settings;
        settings.translation = pair;
        model.setTextSettings(settings);
        model.load(readFixture(fixture, pair));
        view.setModel(&model);
    }

    void select(const QList<int> &rows)
    {
        if (rows.isEmpty())
            return;
        // Each row becomes a range of its own, so "3,5,4" selects three ranges and the rows need
        // not be sorted or adjacent.
        QList<UIHelper::RowRange> ranges = UIHelper::selectionRangesFromRowsOfView(&view, rows);
        UIHelper::selectRangesForView(&view, ranges);
        // NoUpdate moves the current index without touching the selection just made; the first row
        // listed becomes the current one.
        view.selectionModel()->setCurrentIndex(model.index(rows.first(), 0), QItemSelectionModel::NoUpdate);
    }

    // Pushes one step; answers the rows the user had selected for it.
    QUndoCommand *command(const QString &step)
    {
        // A step is a verb, then its rows, column or file, then a count, mode or other value. The
        // command is built here and handed back; push() puts it on the stack.
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.at(0);
        // For append the second word is a file name and for sort a column number; the list parsed
        // from it is not used in those branches.
        const QList<int> rows = words.size() > 1 ? parseRows(words.at(1)) : QList<int>();
        if (verb == "add") {
            QList<SubtitleDialog> lines;
            for (int i = 0; i < words.at(2).toInt(); ++i)
                lines << testLine(500 + i, 700 + i, QStringLiteral("added %1").arg(i));
            return new AddNewLinesCommand(&view, rows.first(), lines);
        }
        // value(2) gives an empty string when the third word is left out, so "append plain.srt"
        // means not to replace styles.
        if (verb == "append")
            return new AppendSubtitlesCommand(&view, readFixture(words.at(1), pair), words.value(2) == "replace");
        if (verb == "merge")
            return new MergeSubtitleCommand(&view, rows, words.at(2).toInt());
        // Changes a time, a text and an attribute at once, so an undo that brings back just one
        // kind of field shows up in the comparison.
        if (verb == "modify") {
            QList<SubtitleDialog> lines;
            for (const int row : rows) {
                SubtitleDialog dialog = model.dialogData(row);
                dialog.start += 10;
                dialog.text.original += QStringLiteral(" (edited)");
                dialog.attributes.insert(QStringLiteral("Style"), QStringLiteral("Sign"));
                lines << dialog;
            }
            return new ModifySubtitleCommand(&view, rows, lines);
        }
        if (verb == "remove")
            return new RemoveLinesCommand(&view, rows);
        if (verb == "sort")
            return new SortCommand(&view, words.at(1).toInt(),
                                   words.at(2) == "desc" ? Qt::DescendingOrder : Qt::AscendingOrder);
        if (verb == "split") {
            const SubtitleDialog whole = model.dialogData(rows.first());
            QList<SubtitleDialog> parts;
            const int count = words.at(2).toInt();
            for (int i = 0; i < count; ++i) {
                SubtitleDialog part = whole;
                // The end of part i uses the same integer formula as the start of part i + 1, so
                // the parts meet without gaps whatever the rounding. A line lasting 1000 cut in
                // three gives 0-333, 333-666 and 666-1000. Each part is a copy of the whole line,
                // id included.
                part.start = whole.start + (whole.end - whole.start) * i / count;
                part.end = whole.start + (whole.end - whole.start) * (i + 1) / count;
                part.text.original = whole.text.original + QStringLiteral(" part %1").arg(i);
                parts << part;
            }
            return new SplitSubtitleCommand(&view, rows.first(), parts);
        }
        if (verb == "tag")
            return new TagCommand(&view, rows, words.at(2).toInt());
        if (verb == "cc")
            return new CCProcessCommand(&view, CCProcessCommand::ProcessOption());
        // Aborts the run, so a misspelt step cannot pass as an edit that did nothing.
        qFatal("unknown step %s", qPrintable(step));
        return nullptr;
    }

    // Selects the step's rows first, as a user would, then pushes, which runs the command at once.
    // For append and sort the second word names no rows, so the selection stays as it is.
    void push(const QString &step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.size() > 1 && words.at(0) != "append" && words.at(0) != "sort")
            select(parseRows(words.at(1)));
        stack.push(command(step));
    }

    // The order of the members matters. The constructor needs the pair before anything else, and
    // since destruction runs backwards the stack goes first, with the commands that were given the
    // view's address, then the view, then the model.
    SubCtx::SubtitleTranslation pair;
    SubtitleTableModel model;
    QTableView view;
    QUndoStack stack;
};

} // namespace

// Slots ending in _data supply the rows for the test of the same name; every test builds its own
// tables, so none depends on the order in which they run.
class TestSubtitleEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void undoRedoSequences_data();
    void undoRedoSequences();
    void randomSequences_data();
    void randomSequences();
    void modifyHistory_data();
    void modifyHistory();
    void modifyUndoRestoresWholeDialogsAndSelects();
    void modifyAgreesWithRowByRowUpdates_data();
    void modifyAgreesWithRowByRowUpdates();
    void mergeRows_data();
    void mergeRows();
    void mergeUndoRestoresRowsAndCurrent();
    void mergeWithoutModeIsRefused();
    void removeTakesTheRowsAsNumbered();
    void sortUndoAfterRecreatedRows();
    void appendStyles_data();
    void appendStyles();
    void splitAndUndo();
    void tagAndUndo();
    void addLinesSelectsAndUndoes();
    void selectionHelpers();
};

void TestSubtitleEditCommands::undoRedoSequences_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("steps");

    // Row numbers refer to the table as it stands when the step runs. With the 8 rows of
    // plain.srt: two removed leave 6, three added make 9, the merge 8, the split 10, the append
    // 18, the merge of three rows 16 and the last removal 15.
    const QStringList everyCommand = {"remove 1,3", "add 2 3", "merge 0,1 1", "modify 2,4", "sort 3 asc",
                                      "split 1 3", "tag 0,2 1", "append plain.srt", "sort 1 desc",
                                      "merge 3,5,4 2", "remove 0", "tag 1 0"};
    for (const char *fixture : {"plain.srt", "bilingual.srt", "comments.ass"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: every command").arg(fixture))) << fixture << everyCommand;
        QTest::newRow(qPrintable(QStringLiteral("%1: sorts and removals").arg(fixture)))
            << fixture << QStringList{"sort 7 desc", "remove 0,2,4", "sort 3 desc", "add 0 2", "sort 8 asc",
                                      "remove 1", "sort 9 desc"};
        QTest::newRow(qPrintable(QStringLiteral("%1: clean-up between edits").arg(fixture)))
            << fixture << QStringList{"modify 0", "cc", "remove 1", "sort 2 desc", "cc", "merge 0,1 1"};
    }
    // The appended script is in another format than the table, which checks that styles coming
    // from it can be undone and redone as well.
    QTest::newRow("ass: append a script with styles")
        << "plain.srt" << QStringList{"append comments.ass replace", "remove 2,9", "sort 6 asc"};
}

void TestSubtitleEditCommands::undoRedoSequences()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, steps);
    Table table(fixture);
    // Holds one more entry than there are steps: states.at(i) is the document before step i and
    // states.at(i + 1) the one after it.
    QStringList states = {writeBack(table.model)};
    QList<QList<int>> selections;
    QList<int> currents;
    for (const QString &step : qAsConst(steps)) {
        table.push(step);
        states << writeBack(table.model);
        // A step that leaves the document alone would make the undo checks below meaningless. Tag
        // and sort are exempt, as a sort, for one, finds nothing to move when the rows already
        // stand in order.
        QVERIFY2(states.last() != states.at(states.size() - 2) || step.startsWith("tag")
                     || step.startsWith("sort"),
                 qPrintable(step + " changed nothing"));
        selections << sortedSelection(table.view);
        currents << UIHelper::currentRowOfTableView(&table.view);
    }
    // Step by step back: each state comes back byte for byte.
    for (int i = steps.size() - 1; i >= 0; --i) {
        table.stack.undo();
        QCOMPARE(writeBack(table.model), states.at(i));
    }
    // And forward again, with the selection each step made.
    for (int i = 0; i < steps.size(); ++i) {
        table.stack.redo();
        QCOMPARE(writeBack(table.model), states.at(i + 1));
        // These commands are expected to set the current row themselves. For the others it came
        // from the selection that Table::push() made beforehand, which the stack's redo() does not
        // repeat.
        if (steps.at(i).startsWith("add") || steps.at(i).startsWith("split") || steps.at(i).startsWith("merge")
            || steps.at(i).startsWith("append") || steps.at(i).startsWith("cc"))
            QCOMPARE(currents.at(i), UIHelper::currentRowOfTableView(&table.view));
    }
    // Jumps over the whole history in one call each way, in addition to the single steps above.
    table.stack.setIndex(0);
    QCOMPARE(writeBack(table.model), states.first());
    table.stack.setIndex(steps.size());
    QCOMPARE(writeBack(table.model), states.last());
}

// Steps drawn from a fixed seed over whatever rows the table has by then.
QStringList randomSteps(quint32 seed, int count, Table &table)
{
    QStringList steps;
    // Answers a number from 0 to below - 1. Unsigned arithmetic wraps by definition, so a seed
    // gives the same series on every platform. The shift drops the low bits, which vary least in
    // such a generator, and keeps the value within int; qMax() avoids a modulo by zero when there
    // are no rows.
    const auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(qMax(below, 1)));
    };
    // Draws 1 to atMost rows and drops repeats, so fewer may come out than were drawn. The order
    // is left as drawn, which also tests unsorted rows.
    const auto someRows = [&](int atMost) {
        QStringList rows;
        const int n = 1 + next(atMost);
        for (int i = 0; i < n; ++i)
            rows << QString::number(next(table.model.rowCount()));
        rows.removeDuplicates();
        return rows.join(QLatin1Char(','));
    };
    for (int i = 0; i < count; ++i) {
        const int rowCount = table.model.rowCount();
        QString step;
        // With fewer than 3 rows the step is an add, so the table grows again before anything is
        // merged, split or removed. Even an empty table works: next(1) is 0, which adds at row 0.
        switch (rowCount < 3 ? 1 : next(10)) {
        case 0: step = QStringLiteral("remove ") + someRows(3); break;
        // rowCount itself may be drawn, which adds behind the last row.
        case 1: step = QStringLiteral("add %1 %2").arg(next(rowCount + 1)).arg(1 + next(3)); break;
        // The first row is drawn from all but the last and the second is the last, so the two
        // differ: with 5 rows, one of 0 to 3 and then 4. The mode runs from 1 to 3, never 0.
        case 2: step = QStringLiteral("merge %1,%2 %3").arg(next(rowCount - 1)).arg(rowCount - 1).arg(1 + next(3)); break;
        case 3: step = QStringLiteral("modify ") + someRows(4); break;
        case 4: step = QStringLiteral("sort %1 %2").arg(next(10)).arg(next(2) ? "asc" : "desc"); break;
        case 5: step = QStringLiteral("split %1 %2").arg(next(rowCount)).arg(2 + next(2)); break;
        case 6: step = QStringLiteral("tag %1 %2").arg(someRows(3)).arg(next(2)); break;
        case 7: step = QStringLiteral("append bilingual.srt"); break;
        case 8: step = next(4) == 0 ? QStringLiteral("cc") : QStringLiteral("remove ") + someRows(2); break;
        default: step = QStringLiteral("sort 3 desc"); break;
        }
        // Pushed at once, because the next round draws its rows from the table this step leaves
        // behind.
        table.push(step);
        steps << step;
    }
    return steps;
}

void TestSubtitleEditCommands::randomSequences_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<quint32>("seed");
    for (const char *fixture : {"plain.srt", "bilingual.srt", "comments.ass"}) {
        for (const quint32 seed : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QStringLiteral("%1, seed %2").arg(fixture).arg(seed))) << fixture << seed;
    }
}

void TestSubtitleEditCommands::randomSequences()
{
    QFETCH(QString, fixture);
    QFETCH(quint32, seed);
    Table table(fixture);
    const QString loaded = writeBack(table.model);
    const QStringList steps = randomSteps(seed, 30, table);
    const QString edited = writeBack(table.model);
    // Undoes all 30 steps together. On failure the list of steps is printed, so that the sequence
    // can be pushed again by hand.
    table.stack.setIndex(0);
    QVERIFY2(writeBack(table.model) == loaded, qPrintable(steps.join(QStringLiteral("; "))));
    table.stack.setIndex(table.stack.count());
    QVERIFY2(writeBack(table.model) == edited, qPrintable(steps.join(QStringLiteral("; "))));
}

void TestSubtitleEditCommands::modifyHistory_data()
{
    QTest::addColumn<QList<SubtitleText>>("history");
    QTest::addColumn<SubtitleText>("text");
    QTest::addColumn<QList<SubtitleText>>("expected");

    const SubtitleText next{"Hello there, friend", "hi"};
    QTest::newRow("empty history, even unchanged") << QList<SubtitleText>() << next << QList<SubtitleText>{next};
    // The first field is the translation, the second the original. An entry gives way when its
    // original begins the new translation: "Hello" begins "Hello there, friend", so the first
    // entry is replaced in place and the other four stay.
    const QList<SubtitleText> five = {{"a", "Hello"}, {"b", "x"}, {"c", "y"}, {"d", "z"}, {"e", "w"}};
    QTest::newRow("newest begins the translation")
        << five << next << QList<SubtitleText>{next, {"b", "x"}, {"c", "y"}, {"d", "z"}, {"e", "w"}};
    // Nothing here begins "Other", so the new text goes to the front and the sixth entry, the
    // oldest, falls off the end.
    QTest::newRow("no entry begins it: oldest dropped")
        << five << SubtitleText{"Other", "o"}
        << QList<SubtitleText>{{"Other", "o"}, {"a", "Hello"}, {"b", "x"}, {"c", "y"}, {"d", "z"}};
    // Every text begins with the empty string, so an empty original would match anything; it is
    // passed over and the next entry is replaced instead.
    QTest::newRow("empty originals are never overwritten")
        << QList<SubtitleText>{{"kept", ""}, {"old", "Hello"}} << next
        << QList<SubtitleText>{{"kept", ""}, next};
}

void TestSubtitleEditCommands::modifyHistory()
{
    QFETCH(QList<SubtitleText>, history);
    QFETCH(SubtitleText, text);
    QFETCH(QList<SubtitleText>, expected);
    const QList<SubtitleText> result = ModifySubtitleCommand::nextHistory(history, text);
    // A failed QCOMPARE leaves the function, so the loop below cannot run past the end of the
    // expected list.
    QCOMPARE(result.size(), expected.size());
    for (int i = 0; i < result.size(); ++i) {
        QCOMPARE(result.at(i).translation, expected.at(i).translation);
        QCOMPARE(result.at(i).original, expected.at(i).original);
    }
}

void TestSubtitleEditCommands::modifyUndoRestoresWholeDialogsAndSelects()
{
    Table table("plain.srt");
    SubtitleDialog before = table.model.dialogData(4);
    // One entry is put in beforehand, so the edit makes two of it in row 4, while row 6 starts
    // without a history and gets its first.
    before.textHistory = {{"t", "o"}};
    table.model.updateDialogData(4, before);
    table.push("modify 4,6");
    QCOMPARE(table.model.dialogData(4).textHistory.size(), 2);
    QCOMPARE(table.model.dialogData(6).textHistory.size(), 1);
    // Cleared so that the selection checked below can come from undo alone.
    table.view.clearSelection();
    table.stack.undo();
    QCOMPARE(table.model.dialogData(4).textHistory.size(), 1);
    QCOMPARE(table.model.dialogData(4).start, before.start);
    QCOMPARE(table.model.dialogData(4).attributes, before.attributes);
    QCOMPARE(sortedSelection(table.view), QList<int>({4, 6}));
}

// Everything a row shows and keeps: each column's text, the counts and the
// text history, so that two models can be compared beyond the written file.
QStringList rowStates(const SubtitleTableModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.data(model.index(row, column)).toString();
        // The two counts are read through their own roles, since the text of the cell need not
        // show each of them separately.
        const QModelIndex counts = model.index(row, SubtitleTableModel::CharCountColumn);
        cells << model.data(counts, SubtitleModelBase::TranslationCountRole).toString()
              << model.data(counts, SubtitleModelBase::OriginalCountRole).toString();
        for (const SubtitleText &entry : model.dialogRef(row).textHistory)
            cells << entry.translation + QLatin1Char('|') + entry.original;
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

void TestSubtitleEditCommands::modifyAgreesWithRowByRowUpdates_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("change");

    QTest::newRow("times only, every row") << "0,1,2,3,4,5" << "shift";
    QTest::newRow("times only, rows out of order") << "4,1,3" << "shift";
    QTest::newRow("texts, some rows") << "1,3,5" << "text";
    QTest::newRow("texts to more lines") << "0,5" << "lines";
    // Both edits of row 2 are built from the loaded line, so the later one decides the text, but
    // each of them passes through the history.
    QTest::newRow("a row listed twice") << "2,4,2" << "text";
    QTest::newRow("a row listed twice, times") << "5,5" << "shift";
}

// One command over many rows gives what updating them one at a time gives,
// in every column and in each row's history; undo brings back the loaded
// state and redo the edited one, and the views hear of every row touched.
void TestSubtitleEditCommands::modifyAgreesWithRowByRowUpdates()
{
    QFETCH(QString, rows);
    QFETCH(QString, change);
    const QList<int> rowList = parseRows(rows);
    Table bulk("bilingual.srt");
    Table single("bilingual.srt");
    const QStringList loaded = rowStates(bulk.model);
    const QString loadedFile = writeBack(bulk.model);

    QList<SubtitleDialog> lines;
    for (int i = 0; i < rowList.size(); ++i) {
        // All edits are taken from the loaded state before either table changes. The shift grows
        // with the position in the list: for "5,5" the first edit moves the times by 1500 and the
        // second by 3000, and the second is what remains.
        SubtitleDialog dialog = bulk.model.dialogData(rowList.at(i));
        if (change == "shift") {
            dialog.start += 1500 * (i + 1);
            dialog.end += 1500 * (i + 1);
        } else if (change == "lines") {
            dialog.text.translation += QStringLiteral("\n第二行\n第三行");
        } else {
            dialog.text.original = QStringLiteral("changed %1 ").arg(i) + dialog.text.original;
        }
        lines << dialog;
    }
    for (int i = 0; i < rowList.size(); ++i) {
        SubtitleDialog dialog = lines.at(i);
        // The history is taken from the table as it stands now, not from the prepared line, so a
        // row listed twice builds its second history on the first.
        dialog.textHistory = ModifySubtitleCommand::nextHistory(single.model.dialogRef(rowList.at(i)).textHistory,
                                                                dialog.text);
        single.model.updateDialogData(rowList.at(i), dialog);
    }

    QSet<int> told;
    // Connected before the push, as the push already runs the command and sends the signals.
    connect(&bulk.model, &QAbstractItemModel::dataChanged, this,
            [&told](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    told.insert(row);
            });
    bulk.stack.push(new ModifySubtitleCommand(&bulk.view, rowList, lines));
    const QStringList edited = rowStates(single.model);
    QCOMPARE(rowStates(bulk.model), edited);
    QCOMPARE(writeBack(bulk.model), writeBack(single.model));
    for (const int row : rowList) {
        QVERIFY2(told.contains(row), qPrintable(QString::number(row)));
        // The spacing of the row above depends on the changed row too, so that row must be
        // announced as well; row 0 has none above it.
        if (row > 0)
            QVERIFY2(told.contains(row - 1), qPrintable(QStringLiteral("spacing of %1").arg(row - 1)));
    }

    // The second round checks that undo and redo leave the command fit to be run again.
    for (int round = 0; round < 2; ++round) {
        bulk.stack.undo();
        QCOMPARE(rowStates(bulk.model), loaded);
        QCOMPARE(writeBack(bulk.model), loadedFile);
        bulk.stack.redo();
        QCOMPARE(rowStates(bulk.model), edited);
    }
}

void TestSubtitleEditCommands::mergeRows_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");

    // Chinese pieces are joined without a blank, English ones with it; the language of each text
    // decides, so the English original is "a b" in either case. Mode 1 makes one line, mode 2
    // keeps a line per row, and with both bits set one line wins.
    QTest::newRow("one line, Chinese") << int(Common::Chinese) << 1 << "你好世界" << "a b";
    QTest::newRow("one line, English") << int(Common::English) << 1 << "你好 世界" << "a b";
    QTest::newRow("several lines") << int(Common::Chinese) << 2 << "你好\n世界" << "a\nb";
    QTest::newRow("both bits: one line") << int(Common::Chinese) << 3 << "你好世界" << "a b";
}

void TestSubtitleEditCommands::mergeRows()
{
    QFETCH(int, translationLanguage);
    QFETCH(int, mode);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    SubtitleTableModel model;
    SubtitleTextSettings settings;
    settings.translation = {Common::English, translationLanguage, true};
    model.setTextSettings(settings);
    SubCtx::SubtitleData data;
    for (int i = 0; i < 7; ++i)
        data.dialogs << testLine(i * 1000, i * 1000 + 500, QStringLiteral("line %1").arg(i));
    data.dialogs[2] = testLine(2000, 2100, "a", "你好");
    data.dialogs[3] = testLine(1500, 2500, "", "");
    data.dialogs[5] = testLine(5000, 9000, "b", "世界");
    model.load(data);
    QTableView view;
    view.setModel(&model);
    QUndoStack stack;
    // The rows are given out of order, yet the texts are joined in table order and the merged line
    // stands at the lowest row, 2. Seven rows less three plus one make five.
    stack.push(new MergeSubtitleCommand(&view, {5, 2, 3}, mode));
    QCOMPARE(model.rowCount(), 5);
    const SubtitleDialog merged = model.dialogData(2);
    QCOMPARE(merged.start, 1500);
    QCOMPARE(merged.end, 9000);
    QCOMPARE(merged.text.translation, translation);
    QCOMPARE(merged.text.original, original);
    QCOMPARE(model.dialogData(3).text.original, QString("line 4"));
    QCOMPARE(sortedSelection(view), QList<int>({2}));
}

void TestSubtitleEditCommands::mergeUndoRestoresRowsAndCurrent()
{
    Table table("plain.srt");
    const QVector<quint64> ids = table.model.rowIds();
    // Row 6 is not part of the merge, so undo has to return to where the user was and not to the
    // merged rows.
    table.view.selectionModel()->setCurrentIndex(table.model.index(6, 0), QItemSelectionModel::ClearAndSelect);
    table.stack.push(new MergeSubtitleCommand(&table.view, {5, 2, 3}, 1));
    QCOMPARE(table.model.rowCount(), 6);
    // The merged line goes on under the id of the lowest row, and undo brings the other ids back
    // as well instead of giving out new ones.
    QCOMPARE(table.model.rowId(2), ids.at(2));
    table.stack.undo();
    QCOMPARE(table.model.rowIds(), ids);
    QCOMPARE(UIHelper::currentRowOfTableView(&table.view), 6);
    QCOMPARE(sortedSelection(table.view), QList<int>({6}));
}

void TestSubtitleEditCommands::mergeWithoutModeIsRefused()
{
#ifdef QT_NO_DEBUG
    Table table("plain.srt");
    const QString before = writeBack(table.model);
    auto *command = new MergeSubtitleCommand(&table.view, {0, 1}, 0);
    // A command without a mode is marked invalid. It may still be pushed, and then neither its
    // redo nor its undo changes the document.
    QVERIFY(!command->isValid());
    table.stack.push(command);
    QCOMPARE(writeBack(table.model), before);
    table.stack.undo();
    QCOMPARE(writeBack(table.model), before);
#else
    QSKIP("a merge without a mode bit asserts in debug builds");
#endif
}

void TestSubtitleEditCommands::removeTakesTheRowsAsNumbered()
{
    Table table("plain.srt");
    const SubtitleDialog third = table.model.dialogData(3);
    const SubtitleDialog eighth = table.model.dialogData(7);
    const SubtitleDialog fifth = table.model.dialogData(4);
    // Both numbers refer to the table before the command: taking out row 3 must not shift what 7
    // means. Afterwards the line from row 4 stands at 3, and rowOf() answers -1 for the ids that
    // are gone.
    table.stack.push(new RemoveLinesCommand(&table.view, {7, 3}));
    QCOMPARE(table.model.rowCount(), 6);
    QCOMPARE(table.model.rowOf(third.id), -1);
    QCOMPARE(table.model.rowOf(eighth.id), -1);
    QCOMPARE(table.model.rowOf(fifth.id), 3);
    table.view.clearSelection();
    table.stack.undo();
    QCOMPARE(table.model.rowOf(third.id), 3);
    QCOMPARE(table.model.rowOf(eighth.id), 7);
    QCOMPARE(sortedSelection(table.view), QList<int>({3, 7}));
}

void TestSubtitleEditCommands::sortUndoAfterRecreatedRows()
{
    // Rows put back by undoing a removal are the same lines, so undoing the
    // sort before it puts them back where they stood, equal keys included.
    Table table("plain.srt");
    const QVector<quint64> ids = table.model.rowIds();
    const QString before = writeBack(table.model);
    table.stack.push(new SortCommand(&table.view, SubtitleTableModel::FromColumn, Qt::DescendingOrder));
    table.stack.push(new RemoveLinesCommand(&table.view, {0, 1, 2}));
    table.stack.undo();
    table.stack.undo();
    QCOMPARE(table.model.rowIds(), ids);
    QCOMPARE(writeBack(table.model), before);
    table.stack.redo();
    // Just the sort has been redone, so the latest start stands on top. The first column shows the
    // row's number, which belongs to the position and does not travel with the line.
    QCOMPARE(table.model.dialogData(0).start, 60000);
    QCOMPARE(table.model.data(table.model.index(0, 0)).toString(), QString("1"));
}

void TestSubtitleEditCommands::appendStyles_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("keep the table's style") << false;
    QTest::newRow("take the document's style") << true;
}

void TestSubtitleEditCommands::appendStyles()
{
    QFETCH(bool, replace);
    Table table("comments.ass");
    const QList<SubCtx::SubtitleStyle> styles = table.model.subtitleAttributes().styles;
    SubCtx::SubtitleData other = readFixture("comments.ass");
    // The same fixture is appended with one style altered and one new, so a name that exists on
    // both sides and a name known to one side are both covered.
    other.styles[0].attributes.insert("Fontsize", "99");
    SubCtx::SubtitleStyle extra;
    extra.attributes.insert("Name", "Extra");
    other.styles << extra;
    const int rows = table.model.rowCount();
    table.stack.push(new AppendSubtitlesCommand(&table.view, other, replace));
    QCOMPARE(table.model.rowCount(), rows + other.dialogs.size());
    QCOMPARE(UIHelper::currentRowOfTableView(&table.view), rows);
    const QList<SubCtx::SubtitleStyle> joined = table.model.subtitleAttributes().styles;
    // Styles are matched by name: the two that both sides share are not doubled, and "Extra" is
    // added at the end. The replace flag decides whose "Default" counts, size 99 from the document
    // or 60 from the table.
    QCOMPARE(joined.size(), 3);
    QCOMPARE(joined.at(0).attributes.value("Name").toString(), QString("Default"));
    QCOMPARE(joined.at(0).attributes.value("Fontsize").toString(), QString(replace ? "99" : "60"));
    QCOMPARE(joined.at(2).attributes.value("Name").toString(), QString("Extra"));
    table.stack.undo();
    QCOMPARE(table.model.rowCount(), rows);
    QCOMPARE(table.model.subtitleAttributes().styles.size(), styles.size());
    QCOMPARE(table.model.subtitleAttributes().styles.at(0).attributes, styles.at(0).attributes);
    // The current row was the first appended one, which is gone now, so it moves to the last row
    // left.
    QCOMPARE(UIHelper::currentRowOfTableView(&table.view), rows - 1);
}

void TestSubtitleEditCommands::splitAndUndo()
{
    Table table("plain.srt");
    const SubtitleDialog whole = table.model.dialogData(4);
    table.push("split 4 3");
    QCOMPARE(table.model.rowCount(), 10);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(table.model.dialogData(4 + i).text.original, whole.text.original + QStringLiteral(" part %1").arg(i));
    // All three parts were copies with the same id. The first keeps it and the next gets another,
    // so ids stay unique and one still leads to the original line.
    QCOMPARE(table.model.rowId(4), whole.id);
    QVERIFY(table.model.rowId(5) != whole.id);
    QCOMPARE(sortedSelection(table.view), QList<int>({4}));
    table.stack.undo();
    QCOMPARE(table.model.rowCount(), 8);
    QCOMPARE(table.model.dialogData(4).text.original, whole.text.original);
    QCOMPARE(table.model.rowId(4), whole.id);
    QCOMPARE(sortedSelection(table.view), QList<int>({4}));
}

void TestSubtitleEditCommands::tagAndUndo()
{
    Table table("comments.ass");
    QCOMPARE(table.model.tag(2), 1);
    // Row 1 already has tag 0 and row 2 has 1, so undo must give each row its own former value
    // back and not one value to both.
    table.push("tag 1,2 0");
    QCOMPARE(table.model.tag(1), 0);
    QCOMPARE(table.model.tag(2), 0);
    table.view.clearSelection();
    table.stack.undo();
    QCOMPARE(table.model.tag(1), 0);
    QCOMPARE(table.model.tag(2), 1);
    QCOMPARE(sortedSelection(table.view), QList<int>({1, 2}));
}

void TestSubtitleEditCommands::addLinesSelectsAndUndoes()
{
    Table table("plain.srt");
    table.push("add 2 3");
    QCOMPARE(table.model.rowCount(), 11);
    QCOMPARE(table.model.dialogData(2).text.original, QString("added 0"));
    QCOMPARE(table.model.dialogData(4).text.original, QString("added 2"));
    // Rows behind the insertion are numbered anew: the last of 11 shows "11".
    QCOMPARE(table.model.data(table.model.index(10, 0)).toString(), QString("11"));
    QCOMPARE(sortedSelection(table.view), QList<int>({2}));
    const quint64 added = table.model.rowId(3);
    table.stack.undo();
    QCOMPARE(table.model.rowCount(), 8);
    QCOMPARE(sortedSelection(table.view), QList<int>({2}));
    table.stack.redo();
    // Redo brings the line back under the id it had before, so commands that remember lines by id
    // can still find it.
    QCOMPARE(table.model.rowId(3), added);
}

void TestSubtitleEditCommands::selectionHelpers()
{
    Table table("plain.srt");
    QCOMPARE(UIHelper::currentRowOfTableView(&table.view), -1);
    QCOMPARE(UIHelper::selectionRangesFromRowsOfView(&table.view, {5, 3}),
             QList<UIHelper::RowRange>({{5, 5}, {3, 3}}));
    UIHelper::selectRangesForView(&table.view, {{2, 4}, {7, 7}});
    QCOMPARE(sortedSelection(table.view), QList<int>({2, 3, 4, 7}));
    // The view of Table is not set to select whole rows, so the helper itself has to cover every
    // column of the four rows.
    QCOMPARE(table.view.selectionModel()->selectedIndexes().size(), 4 * SubtitleTableModel::ColumnCount);
    UIHelper::selectRangesForView(&table.view, {});
    QVERIFY(sortedSelection(table.view).isEmpty());
}

// Creates an application object first, without which the table views could not be built.
QTEST_MAIN(TestSubtitleEditCommands)
#include "tst_subtitleeditcommands.moc"
