/*
 * Checks the undo commands behind visual editing on a real QUndoStack. The mask and picture
 * commands give values back to an editor through callback interfaces, and a recording editor logs
 * what arrives. The editor has made its change before the command is pushed, so the redo that
 * push() triggers must hand back nothing, while later undos and redos must. Gesture commands work
 * on a subtitle table instead: they write the text when pushed, and commits of one drag merge into
 * a single step.
 */
#include "ModelTestSupport.h"
#include "SubtitleTableModel.h"

#include "AddAssPictureCommand.h"
#include "AddNewLinesCommand.h"
#include "AssGestureCommand.h"
#include "EditAssMaskCommand.h"
#include "EditAssPictureCommand.h"
#include "EditorCommitCommand.h"
#include "SortCommand.h"

#include <QTableView>
#include <QTest>
#include <QUndoStack>

namespace {

// An editor standing in for the mask and picture editors: it records every
// value handed back, as its controls would show them.
struct Editor : AssMaskCommandCallBack, AssPictureCommandCallBack
{
    // The log in order of arrival. Tests compare it whole, so an extra, missing or misplaced call
    // fails.
    QStringList calls;
    bool background = false;

    void updateMaskParam(const AssMaskCommand_Data &d) override
    {
        // The colour is written with its alpha first, so QColor(255, 0, 0, 128) reads #80ff0000
        // and a lost transparency would show.
        calls << QStringLiteral("mask %1-%2 %3 %4,%5 %6x%7")
                     .arg(d.startTime).arg(d.endTime).arg(d.color.name(QColor::HexArgb))
                     .arg(d.left).arg(d.top).arg(d.width).arg(d.height);
    }
    bool isAddBackground() override { return background; }
    void AddBackground(bool on) override
    {
        // Changes the flag and logs the call. A test that sets the flag directly plays the user's
        // own click, which leaves no entry.
        background = on;
        calls << QStringLiteral("background %1").arg(on ? "on" : "off");
    }
    void AddPicture(const QString &path) override
    {
        calls << (path.isEmpty() ? QStringLiteral("no picture") : QStringLiteral("picture ") + path);
    }
    void updateBackgroundParam(const AssPictureCommand_BackgroundData &d) override
    {
        // QRect's right and bottom are inclusive: a box at 10,10 of 100 by 50 is logged as
        // 10,10,109,59.
        calls << QStringLiteral("box %1,%2,%3,%4 %5")
                     .arg(d.rect.left()).arg(d.rect.top()).arg(d.rect.right()).arg(d.rect.bottom())
                     .arg(d.color.name(QColor::HexArgb));
    }
    void updatePictureParam(const AssPictureCommand_PictureData &d) override
    {
        calls << QStringLiteral("settings %1 %2 %3 %4,%5")
                     .arg(d.precision).arg(d.horizontalZoom).arg(d.verticalZoom).arg(d.left).arg(d.top);
    }
    void updateBackgroundAndPictureParam(const AssPictureCommand_BackgroundAndPictureData &d) override
    {
        calls << QStringLiteral("time %1-%2").arg(d.startTime).arg(d.endTime);
    }
};

// A subtitle table loaded from a fixture, with the view and the undo stack that the commands work
// on.
struct Page
{
    Page()
    {
        model.load(readFixture(QStringLiteral("comments.ass")));
        view.setModel(&model);
        // Taken from the loaded model and not from the fixture's bytes, so later comparisons see
        // only what the commands changed and not differences made by writing the file back.
        original = writeBack(model);
    }
    // One commit of the editor into `row`: the text as the drag left it.
    void commit(int row, const QString &text, int gesture)
    {
        // Starts from the row's present data and replaces only the text, so times, style and the
        // other fields pass through unchanged.
        SubCtx::SubtitleDialog dialog = model.dialogData(row);
        dialog.text.original = text;
        // The stack takes ownership, runs the command at once and may merge it into the one on
        // top, so the pointer must not be kept.
        stack.push(new AssGestureCommand(&view, row, dialog, gesture));
    }
    // Members are destroyed in reverse order: first the stack with its commands, then the view
    // they point to, then the model. Moving the stack above the view would break that.
    SubtitleTableModel model;
    QTableView view;
    QUndoStack stack;
    QString original;
};

} // namespace

class TestVisualEditCommands : public QObject
{
    Q_OBJECT
private slots:
    void maskStepsUndoAndRedo();
    void pictureSteps_data();
    void pictureSteps();
    void pictureFileAndBackgroundSwitch();
    void gestureIsOneStep();
    void gesturesSplitByNumberRowAndOtherCommands();
};

// Pushes two mask changes and walks back and forth over them, checking that undo returns the older
// value of each pair and redo the newer.
void TestVisualEditCommands::maskStepsUndoAndRedo()
{
    Editor editor;
    QUndoStack stack;
    const AssMaskCommand_Data first{0, 5000, QColor(255, 0, 0, 128), 10, 20, 300, 200};
    const AssMaskCommand_Data second{0, 6000, QColor(255, 0, 0, 128), 10, 20, 300, 200};
    const AssMaskCommand_Data third{0, 6000, QColor(0, 0, 255), 40, 20, 300, 100};
    // Each pair is the value before and after. The new value of the first step is the old value of
    // the second, as with two edits in a row.
    for (const auto &step : {std::make_pair(first, second), std::make_pair(second, third)}) {
        auto *command = new EditAssMaskCommand(&editor);
        command->setMaskData(step.first, step.second);
        stack.push(command);
    }
    // The editor applied both changes itself: pushing hands nothing back.
    QVERIFY(editor.calls.isEmpty());
    QCOMPARE(stack.count(), 2);
    stack.undo();
    stack.undo();
    stack.redo();
    stack.redo();
    stack.undo();
    // The walk is undo to second, undo to first, redo to second, redo to third, undo to second.
    // Only the third value is blue, which shows as #ff0000ff.
    QCOMPARE(editor.calls, (QStringList{"mask 0-6000 #80ff0000 10,20 300x200", "mask 0-5000 #80ff0000 10,20 300x200",
                                        "mask 0-6000 #80ff0000 10,20 300x200", "mask 0-6000 #ff0000ff 40,20 300x100",
                                        "mask 0-6000 #80ff0000 10,20 300x200"}));
}

void TestVisualEditCommands::pictureSteps_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("redone");
    QTest::newRow("settings") << int(EditAssPictureCommand::PictureSettings) << "settings 3 100 100 0,0"
                              << "settings 5 150 80 12,34";
    // The right edge is 20 + 200 - 1 = 219 and the bottom 10 + 50 - 1 = 59.
    QTest::newRow("background") << int(EditAssPictureCommand::Background) << "box 10,10,109,59 #ff000000"
                                << "box 20,10,219,59 #80ffffff";
    QTest::newRow("time") << int(EditAssPictureCommand::DisplayTime) << "time 0-1000" << "time 500-2500";
}

// Runs one mode at a time. The mode is fixed when the command is made and decides which of the
// three callbacks it uses.
void TestVisualEditCommands::pictureSteps()
{
    QFETCH(int, mode);
    QFETCH(QString, undone);
    QFETCH(QString, redone);
    Editor editor;
    QUndoStack stack;
    auto *command = new EditAssPictureCommand(&editor, EditAssPictureCommand::EditMode(mode));
    // Every snapshot is filled; only the mode's own is handed back.
    command->setPictureData({3, 100, 100, 0, 0}, {5, 150, 80, 12, 34});
    command->setBackgroundData({QRect(10, 10, 100, 50), Qt::black}, {QRect(20, 10, 200, 50), QColor(255, 255, 255, 128)});
    command->setBackgroundAndPictureData({0, 1000}, {500, 2500});
    stack.push(command);
    QVERIFY(editor.calls.isEmpty());
    // The middle call shows that only the redo done by push() is silent; a redo after an undo does
    // hand the new value back.
    stack.undo();
    stack.redo();
    stack.undo();
    QCOMPARE(editor.calls, (QStringList{undone, redone, undone}));
}

void TestVisualEditCommands::pictureFileAndBackgroundSwitch()
{
    Editor editor;
    QUndoStack stack;
    auto *chosen = new AddAssPictureCommand(&editor, AddAssPictureCommand::PictureFile);
    // An empty old path stands for no picture, and undo has to hand it back as such to clear the
    // editor.
    chosen->oldPicturePath = QString();
    chosen->newPicturePath = QStringLiteral("/tmp/logo.png");
    stack.push(chosen);
    // Made while the box was off; the editor then turns it on.
    auto *switched = new AddAssPictureCommand(&editor, AddAssPictureCommand::BackgroundSwitch);
    // Set directly, as the editor does by itself, so the log stays empty until the first undo.
    editor.background = true;
    stack.push(switched);
    QVERIFY(editor.calls.isEmpty());
    QCOMPARE(stack.count(), 2);
    stack.undo();
    QVERIFY(!editor.background);
    stack.undo();
    stack.redo();
    stack.redo();
    QVERIFY(editor.background);
    // Undo runs backwards, the switch first and then the picture; redo runs forwards, the picture
    // first and then the switch.
    QCOMPARE(editor.calls,
             (QStringList{"background off", "no picture", "picture /tmp/logo.png", "background on"}));
}

// Five commits with the same row and gesture number, x from 100 to 140, must leave one command
// that holds the last text and still undoes to the text before the first.
void TestVisualEditCommands::gestureIsOneStep()
{
    Page page;
    const QString before = page.model.dialogData(3).text.original;
    // Each text is built from the untouched line, so the position tag is replaced at each commit
    // and does not pile up.
    for (int x = 100; x <= 140; x += 10)
        page.commit(3, QStringLiteral("{\\pos(%1,200)}").arg(x) + before, 1);
    QCOMPARE(page.stack.count(), 1);
    QCOMPARE(page.model.dialogData(3).text.original, QStringLiteral("{\\pos(140,200)}") + before);
    page.stack.undo();
    QCOMPARE(writeBack(page.model), page.original);
    page.stack.redo();
    QCOMPARE(page.model.dialogData(3).text.original, QStringLiteral("{\\pos(140,200)}") + before);
}

// Counts the steps while the gesture number, the row or the command on top changes. The count goes
// 1 after a and b, 2 after c, 3 after d, 4 after e, 5 after f, 6 after the inserted line, and 7
// after g and h.
void TestVisualEditCommands::gesturesSplitByNumberRowAndOtherCommands()
{
    Page page;
    page.commit(1, QStringLiteral("a"), 1);
    page.commit(1, QStringLiteral("b"), 1);
    page.commit(1, QStringLiteral("c"), 2); // the next drag
    QCOMPARE(page.stack.count(), 2);
    page.commit(2, QStringLiteral("d"), 2); // same number, another line
    QCOMPARE(page.stack.count(), 3);
    // Typing into the same line with the same count is a step of its own.
    SubCtx::SubtitleDialog typed = page.model.dialogData(2);
    typed.text.original = QStringLiteral("e");
    page.stack.push(new EditorCommitCommand(&page.view, 2, typed, 2));
    // Same row and number as "d", but the typed commit now lies on top, and a command can merge
    // only with the top of the stack.
    page.commit(2, QStringLiteral("f"), 2);
    QCOMPARE(page.stack.count(), 5);
    // Lines inserted above end the gesture's merging, and the row's id
    // follows the line to its new number.
    page.stack.push(new AddNewLinesCommand(&page.view, 0, {testLine(0, 500, QStringLiteral("mask"))}));
    // The line inserted at 0 moved row 2 down to row 3, so this edits the same line as "f". It is
    // a new step, and "h" then merges into it.
    page.commit(3, QStringLiteral("g"), 2);
    QCOMPARE(page.stack.count(), 7);
    page.commit(3, QStringLiteral("h"), 2);
    QCOMPARE(page.stack.count(), 7);
    QCOMPARE(page.model.dialogData(3).text.original, QStringLiteral("h"));
    // Undoing all seven steps crosses the inserted line, so each command must find its own line
    // again for the file to come out as it was loaded.
    while (page.stack.canUndo())
        page.stack.undo();
    QCOMPARE(writeBack(page.model), page.original);
}

QTEST_MAIN(TestVisualEditCommands)
#include "tst_visualeditcommands.moc"
