/*
 * Drives a real, shown SubtitleEditPage through its widgets, shortcuts, menus, signals and command
 * table, and compares what the page shows and stores afterwards. Qt Test calls init before each
 * test and cleanup after it, so a test starts from reset settings and a new page with an empty
 * table and undo stack. Input mostly enters as a key press, click, drop or PageActionTable call,
 * and results are read back from the table model, the undo stack or widget properties. Key tests
 * count PageActionTable::triggered to prove that one press runs one command. Tests that may open
 * modal dialogs first create an answerer object, because a modal dialog would otherwise block the
 * test function inside its own event loop.
 */
#include "../PageTestMain.h"
#include "MainWindow.h"
#include "ModifySubtitleCommand.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Player/PageFrameKeys.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Shell/PageCommandHandlers.h"
#include "SubtitleEditPage/Player/PlayerControlDialog.h"
#include "SubtitleEditPage/Shell/PagePaneWiring.h"
#include "SubtitleEditPage/Shell/PageStateRules.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "SubtitleEditPage/LanguageTools/PageServiceTexts.h"
#include "SubtitleEditPage/LanguageTools/PageCloudTermBases.h"
#include "SubtitleEditPage/Editing/PageTableNavigation.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "SubtitleEditPage/LanguageTools/ChineseConversionDialog.h"
#include "TermBase/ConflictTermsDialog.h"
#include "TermBase/MatchedTermDialog.h"
#include "TextEdits/DialogTextEdit.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "Widgets/VolumeWidget.h"
#include "../ModalAnswerer.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QShortcut>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

namespace {

// Object names that buildsEveryNamedWidget looks up with findChild. Many of them are also passed
// to requireChild in the tests below, so renaming a widget on the page breaks both this list and
// the tests that use the name. The entries must match the object names exactly, odd spellings such
// as projectInfoLable included.
const char *const kObjectNames[] = {
    "toolFrame", "projectGroup", "subtitleGroup", "cloudGroup", "toolGroup",
    "frame_2", "frame", "usernameLabel", "loginOutButton", "userImageButton", "mainSplitter",
    "leftSplitter", "videoFrame", "versionHeaderFrame", "offlineTaskLabel", "snapshotCombo",
    "videoPlayer", "videoTracker", "playerControlFrame", "frame_6", "frame_7", "videoTimeEdit",
    "videoFrameEdit", "frame_8", "stopButton", "dec3sButton", "dec1sButton", "playPauseButton",
    "add1sButton", "add3sButton", "playControlButton", "alignCurrentButton", "alignAfterButton",
    "alignAllButton", "fillStartTimeButton", "fillEndTimeButton", "fontButton",
    "videoAutoSeekButton", "dialogTrackButton", "volumeButton", "partsOperateFrame",
    "subUnitContainer", "scrollAreaWidgetContents_3", "subtitleEditFrame", "frame_4",
    "queryWordsButton", "selTextTransCheck", "chineseConversionButton", "addToTermsButton",
    "aiTransButton", "machineTransButton", "machineTransBatchButton", "completeTransButton",
    "dialogEditorFrame", "dialogTextFrame", "upDialogEdit", "dialogTextSplitter", "downDialogEdit",
    "dialogFlipFrame", "upDialogTitle", "dialogFlipButton", "downDialogTitle", "frame_3", "label",
    "fromEdit", "label_2", "toEdit", "abLoopButton", "prevDialogButton", "nextDialogButton",
    "rightFrame", "neckFrame", "filePathFrame", "unloadSubtitleFileButton", "label_subtitle_path",
    "unloadVideoFileButton", "label_video_path", "rapidVideoMakeFrame", "styleTemplateLabel",
    "assTemplateCombo", "rapidVideoMakeButton", "groupTabFrame", "editGroupButton",
    "operateGroupButton", "toolGroupButton", "axisButton", "smartCorrectButton", "smartBaseButton",
    "label_5", "filterCombo", "subButtonGroupStack", "subEditPage", "newLinesButton",
    "removeLinesButton", "swapLinesButton", "clearOriginalButton", "clearTranslationButton",
    "addContentButton", "tagButton", "cancelTagButton", "findButton", "findNextButton",
    "replaceButton", "locateDialogButton", "locateByIndexButton", "ccProcessButton",
    "subOperatePage", "mergeSingleButton", "mergeMultiButton", "removeLineBreaksButton",
    "alignVideoTimeButton", "adjustRowSpacingButton", "mergeIdenticalButton", "offsetTimeButton",
    "extendTimeButton", "splitButton", "fpsButton", "subToolPage", "styleManagerButton",
    "styleSettingButton", "clearAssCodeButton", "videoMaskEditButton", "imageToAssButton",
    "styleSettingHelpButton", "axisPage", "axisFrame", "axisContainer", "frame_5",
    "axisHScaleSlider", "axisVScaleSlider", "axisToolFrame", "axisPrevDialogButton",
    "axisNextDialogButton", "playRangeButton", "stopPlayRangeButton", "playBeforeLeftBarButton",
    "playAfterRightBarButton", "playAfterLeftBarButton", "playBeforeRightBarButton",
    "playFromLeftBarToEndButton", "advanceLeftBarButton", "delayRightBarButton",
    "locateAxisFlagButton", "submitCurDlgBlockButton", "addDialogForSelectedWaves",
    "switchWavesOrSpectrumButton", "absorbButton", "wavesLabel", "smartCorrectPage",
    "timelineCheckButton", "contentCheckButton", "spellingCheckButton", "wordsHighlightButton",
    "consistencyCheckButton", "termsCheckButton", "smartBasePage", "loadCloudTermBasesButton",
    "loadLocalTermBasesButton", "createLocalTermBaseButton", "extractPlaceholdersButton",
    "replacePlaceholdersButton", "manageCloudTermBasesButton", "showMatchedTermButton", "workStack",
    "subtitleTablePage", "subtitleTable", "termBasePage", "termBaseSplitter", "frame_9", "label_3",
    "termBaseList", "frame_10", "addTermButton", "editTermButton", "removeTermButton",
    "cloudTermBaseMoreButton", "termKeywordEdit", "searchTermButton", "resetSearchTermButton",
    "termsTable", "statusFrame", "projectInfoLable", "countDescButton", "wordsCountLabel",
    "statusMsgLabel", "aiStatusLabel", "newProjectToolButton", "openProjectToolButton",
    "saveProjectToolButton", "undoToolButton", "redoToolButton", "removeProjectToolButton",
    "openSubtitleToolButton", "appendSubtitleToolButton", "openTextToolButton",
    "viewSubtitleToolButton", "openVideoToolButton", "closeVideoToolButton", "myTaskToolButton",
    "createTasksToolButton", "cloudInfoToolButton", "cloudFileToolButton",
    "exportVersionsToolButton", "subtitlePartitionToolButton", "helpToolButton",
    "unitConversionToolButton", "customerServiceToolButton",
};

SubCtx::SubtitleData document(int count, const QList<int> &taggedRows = {})
{
    SubCtx::SubtitleData data;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.text.original = QStringLiteral("line %1").arg(i);
        dialog.text.translation = QStringLiteral("行 %1").arg(i);
        // Row numbers in taggedRows are zero-based and get tag 1; the remaining rows get 0. A
        // number at or beyond count has no effect, because only rows that are built are looked up.
        dialog.tag = taggedRows.contains(i) ? 1 : 0;
        data.dialogs.append(dialog);
    }
    return data;
}

} // namespace

// One page per test is kept in m_page, created by init and destroyed by cleanup. A test may
// therefore leave the page in any state, but whatever it changes outside the page, such as a
// message handler or a URL handler, it has to put back itself.
class TestSubtitleEditPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant, and PageActionTable::triggered carries a
        // SettingKey. The type has to be registered before the first spy is made, otherwise the
        // tests could not read the key back from a recorded signal.
        qRegisterMetaType<GlobalSettings::SettingKey>();
        }
    void init();
    void cleanup();
    void buildsEveryNamedWidget();
    void startsWithNothingOpen();
    void toolWindowsWaitForFirstUse();
    void undoRedoButtonsFollowTheStack();
    void stateRulesDriveControls_data();
    void stateRulesDriveControls();
    void everyShortcutReachesItsHandler();
    void changedShortcutAppliesAtOnce();
    void doubleBindingKeepsTheFirst();
    void tooltipsShowTheKeys();
    void keysWithoutCommandAndEmptyKeys();
    void textEditorKeepsTypingKeys();
    void tagAndRowNavigation();
    void menusCarryTheKeys();
    void playSubtitleTimeKeyLoopsFirst();
    void contextMenuRebuildsOnce();
    void tabsSwitchPagesAndTimelineRoom();
    void timelineFollowsTableAndSliders();
    void copyCurrentTime_data();
    void copyCurrentTime();
    void volumeTipsAndMute();
    void mainWindowCollapsesTheRibbon();
    void chooseDropped_data();
    void chooseDropped();
    void droppedFilesOpenByKind();
    void pathLabelsRevealOrAsk();
    void emptyPlayerAsksForAFile();
    void playerOptionsShowTheRenderCopyAgain();
    void timelineLengthensToTheVideo();
    void timelineLineButtonsCommitAndMove();
    void missedHandlerNameWarns();

private:
    // Owned by the test object between init and cleanup, and null outside that span.
    SubtitleEditPage *m_page = nullptr;
    // Temporary folder shared by the tests of one run and removed together with the test object.
    // It serves as user data folder and as the place of subtitle paths such as keys.srt, so
    // commands that write files stay out of the real user folders.
    QTemporaryDir m_home;
};

// The settings are reset before the page is constructed, since the page takes its shortcuts,
// tooltips and editor order from them. A binding changed by one test would otherwise still be in
// force in the next.
void TestSubtitleEditPage::init()
{
    GlobalSettings::instance()->resetSettings();
    m_page = new SubtitleEditPage;
    m_page->resize(1400, 860);
    m_page->show();
    QApplication::setActiveWindow(m_page);
    // Shortcuts and focus checks need an active window, and activation arrives asynchronously from
    // the window system. Without this wait the first simulated keys of a test could be sent to a
    // page that does not have the focus yet.
    QVERIFY(QTest::qWaitForWindowActive(m_page));
}

void TestSubtitleEditPage::cleanup()
{
    // Deleting the page also deletes its child widgets and dialogs, so a window opened by one test
    // cannot be found by the next. The pointer is cleared afterwards so that it does not dangle
    // between tests.
    delete m_page;
    m_page = nullptr;
}

void TestSubtitleEditPage::buildsEveryNamedWidget()
{
    // The missing names are collected first and checked once, so a single failing run lists all of
    // them instead of stopping at the first.
    QStringList missing;
    for (const char *name : kObjectNames)
        if (!m_page->findChild<QWidget *>(QLatin1String(name)))
            missing << QLatin1String(name);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    QCOMPARE(m_page->objectName(), QStringLiteral("SubtitleEditPage"));
    // The form's texts are the page's own; the player fields start at zero.
    QCOMPARE(requireChild<QLineEdit>(m_page, "videoTimeEdit")->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
    QCOMPARE(requireChild<QLineEdit>(m_page, "videoFrameEdit")->text(), QStringLiteral("000000/000000"));
    QCOMPARE(requireChild<QAbstractButton>(m_page, "editGroupButton")->text(), QStringLiteral("Edit"));
    QCOMPARE(requireChild<QAbstractButton>(m_page, "absorbButton")->toolTip(), QStringLiteral("Absorb switch"));
    QVERIFY(!requireChild<QWidget>(m_page, "fontButton")->isVisible());
    // Every present command row has a handler; the table knows no other rows.
    for (const PageActionTable::Row &row : PageActionTable::allRows())
        QVERIFY2(m_page->actions()->hasKey(row.key), row.handler);
}

// Each window goes through three checks: no dialog of its class exists before the first use,
// exactly one exists after it, and a second use yields the same object. A command that built a new
// dialog on each call would fail the last check with two entries in the list.
void TestSubtitleEditPage::toolWindowsWaitForFirstUse()
{
    // The page's tool windows cost its start nothing: each is made when it
    // is first needed, once.
    const struct {
        const char *className;
        // Opens the window in the way the page does. The three command entries return nullptr
        // because invoke gives no dialog back; the three accessors return the dialog, so that the
        // returned pointer can be compared with the child that was found.
        std::function<QObject *()> open;
    } windows[] = {
        {"FindReplaceDialog", [this] { m_page->actions()->invoke("on_findButton_clicked"); return nullptr; }},
        {"UnitConversionDialog", [this] { m_page->actions()->invoke("onUnitConvClicked"); return nullptr; }},
        {"TermsCheckDialog", [this] { m_page->actions()->invoke("on_termsCheckButton_clicked"); return nullptr; }},
        {"ConflictTermsDialog", [this] { return m_page->cloudTermBases()->conflictTermsDialog(); }},
        {"MatchedTermDialog", [this] { return m_page->termBases()->matchedTermDialog(); }},
        {"ChineseConversionDialog", [this] { return m_page->serviceTexts()->chineseConversionDialog(); }},
    };
    // Finds dialogs by exact class name through the meta object, so a derived dialog class would
    // not count as a match. Only descendants of the page are searched, which means that a dialog
    // created without the page as an ancestor counts as not built.
    const auto built = [this](const char *className) {
        QList<QDialog *> found;
        for (QDialog *dialog : m_page->findChildren<QDialog *>())
            if (qstrcmp(dialog->metaObject()->className(), className) == 0)
                found << dialog;
        return found;
    };
    // This pass is complete before the first window is opened. Merged into the loop below, it
    // could no longer tell that opening one window had also built another one ahead of its use.
    for (const auto &window : windows)
        QVERIFY2(built(window.className).isEmpty(), window.className);
    for (const auto &window : windows) {
        QObject *given = window.open();
        const QList<QDialog *> made = built(window.className);
        QVERIFY2(made.size() == 1, window.className);
        if (given)
            QCOMPARE(given, made.first());
        window.open();
        QVERIFY2(built(window.className) == made, window.className);
        // Hidden, not deleted: the dialog stays a child of the page but no longer covers it or
        // takes the focus while the next window is opened.
        made.first()->hide();
    }
}

// Fixes the state before any file is opened: placeholder paths, zero word counts, the first page
// in both stacks, snapping on in the button as well as in the timeline panel, and neither a
// modified project nor a pending backup.
void TestSubtitleEditPage::startsWithNothingOpen()
{
    auto *subtitlePath = requireChild<QLabel>(m_page, "label_subtitle_path");
    QCOMPARE(subtitlePath->text(), QStringLiteral("<subtitle empty>"));
    QCOMPARE(requireChild<QLabel>(m_page, "label_video_path")->text(), QStringLiteral("<video empty>"));
    QCOMPARE(requireChild<QLabel>(m_page, "wordsCountLabel")->text(),
             QStringLiteral("Total original: 0 / Total translation: 0"));
    QCOMPARE(requireChild<QStackedWidget>(m_page, "subButtonGroupStack")->currentIndex(), 0);
    QCOMPARE(requireChild<QStackedWidget>(m_page, "workStack")->currentIndex(), 0);
    QVERIFY(requireChild<QAbstractButton>(m_page, "absorbButton")->isChecked());
    // The button's checked state and the panel's own flag are two separate values. Checking both
    // shows that they agree from the start, before a click has had a chance to synchronise them.
    QVERIFY(requireChild<AxisContainer>(m_page, "axisContainer")->panel()->isAdsorbEnabled());
    QVERIFY(!requireChild<QWidget>(m_page, "unloadSubtitleFileButton")->isVisible());
    QVERIFY(!m_page->projectModified());
    QVERIFY(!m_page->backupPending());
}

// Walks one command through push, undo, redo, setClean and clear, and checks both buttons and the
// clean flag on the way. Enabled buttons depend on the position in the stack, whereas the clean
// flag depends on the position last marked as saved.
void TestSubtitleEditPage::undoRedoButtonsFollowTheStack()
{
    auto *undo = requireChild<QToolButton>(m_page, "undoToolButton");
    auto *redo = requireChild<QToolButton>(m_page, "redoToolButton");
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    SubtitleTableView *table = m_page->table();
    table->loadSubtitle(document(3));
    SubCtx::SubtitleDialog changed = table->subtitleModel()->dialogData(1);
    changed.text.translation = QStringLiteral("changed");
    // QUndoStack::push runs the command's redo at once, so the model already holds "changed" after
    // this line. The row list and the list of new lines belong together by position: row 1
    // receives the single line given.
    m_page->undoStack()->push(new ModifySubtitleCommand(table, {1}, {changed}));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QVERIFY(!m_page->undoStack()->isClean());
    // The page's own (translated) texts stay once the stack has commands;
    // the stack's built-in "Undo"/"Redo" would be shown untranslated.
    QCOMPARE(undo->defaultAction()->text(), QStringLiteral("undo"));

    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(table->subtitleModel()->dialogData(1).text.translation, QStringLiteral("行 1"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    // Undoing the only command brings the stack back to index 0, which is its initial clean
    // position, so the document counts as unmodified again although a redo is available.
    QVERIFY(m_page->undoStack()->isClean());
    QCOMPARE(redo->defaultAction()->text(), QStringLiteral("redo"));

    QTest::mouseClick(redo, Qt::LeftButton);
    QCOMPARE(table->subtitleModel()->dialogData(1).text.translation, QStringLiteral("changed"));
    // Marks index 1 as the clean position, as saving would. The command remains on the stack, so
    // undo has to stay enabled even though the stack reports clean.
    m_page->undoStack()->setClean();
    QVERIFY(m_page->undoStack()->isClean());
    QVERIFY(undo->isEnabled());

    // A new document empties the stack; both buttons go grey again.
    m_page->undoStack()->clear();
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
}

// One row per situation with the expected value of each control group. The test reads a column for
// more than one widget: trackerEnabled covers the tracker and the stop, forward and play buttons,
// and editorsReadOnly covers the upper editor and the end time field.
void TestSubtitleEditPage::stateRulesDriveControls_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("unloadSubtitleVisible");
    QTest::addColumn<bool>("unloadVideoVisible");
    QTest::addColumn<bool>("offlineLabelVisible");
    QTest::addColumn<bool>("editorsReadOnly");
    QTest::addColumn<bool>("seekKeysEnabled");
    QTest::addColumn<bool>("sortKeysEnabled");
    QTest::addColumn<bool>("trackerEnabled");
    QTest::newRow("no file") << "none" << false << false << true << false << false << true << false;
    QTest::newRow("file open") << "subtitle" << true << false << true << false << false << true << false;
    QTest::newRow("video open") << "video" << true << true << true << false << true << true << true;
    // In both cloud rows no local file is open, so the unload buttons stay hidden and the seek
    // keys stay off. The two rows differ only in the version: an older one makes the editors
    // read-only and disables sorting.
    QTest::newRow("cloud task, working version") << "cloud-working" << false << false << false << false << false << true << false;
    QTest::newRow("cloud task, older version") << "cloud-old" << false << false << false << true << false << false << false;
}

// Puts the page into the situation named by the data row, then compares widgets and command states
// with the row's columns. Nothing is refreshed by hand in between, so the setters themselves must
// cause the rules to be applied.
void TestSubtitleEditPage::stateRulesDriveControls()
{
    QFETCH(QString, situation);
    // The "video" situation opens the subtitle as well, which is why its row expects both unload
    // buttons. The capital suffix of a.SRT matters for the template check further down, which must
    // accept it like srt.
    if (situation == QLatin1String("subtitle") || situation == QLatin1String("video"))
        m_page->setCurrentSubtitleFile(QStringLiteral("/tmp/a.SRT"));
    if (situation == QLatin1String("video"))
        m_page->setCurrentVideoFile(QStringLiteral("/tmp/a.mp4"));
    if (situation.startsWith(QLatin1String("cloud")))
        m_page->setOnlineTask(17, false, situation == QLatin1String("cloud-working"));

    QTEST(requireChild<QWidget>(m_page, "unloadSubtitleFileButton")->isVisible(), "unloadSubtitleVisible");
    QTEST(requireChild<QWidget>(m_page, "unloadVideoFileButton")->isVisible(), "unloadVideoVisible");
    QTEST(requireChild<QWidget>(m_page, "offlineTaskLabel")->isVisible(), "offlineLabelVisible");
    QTEST(requireChild<QPlainTextEdit>(m_page, "upDialogEdit")->isReadOnly(), "editorsReadOnly");
    QTEST(requireChild<QLineEdit>(m_page, "toEdit")->isReadOnly(), "editorsReadOnly");
    // The command's state in the action table and that of its QShortcut objects are checked
    // separately. If only the first changed, the key would still fire, or would stay dead, in
    // contradiction to the table.
    QTEST(m_page->actions()->isEnabled(GlobalSettings::ForwardOneSecond), "seekKeysEnabled");
    for (QShortcut *shortcut : m_page->actions()->shortcutObjects(GlobalSettings::ForwardOneSecond))
        QTEST(shortcut->isEnabled(), "seekKeysEnabled");
    QTEST(m_page->actions()->isEnabled(GlobalSettings::SortByStartTime), "sortKeysEnabled");
    QTEST(requireChild<QWidget>(m_page, "videoTracker")->isEnabled(), "trackerEnabled");
    QTEST(requireChild<QWidget>(m_page, "stopButton")->isEnabled(), "trackerEnabled");
    QTEST(requireChild<QWidget>(m_page, "add3sButton")->isEnabled(), "trackerEnabled");
    // Play and pause need a video.
    QTEST(requireChild<QWidget>(m_page, "playPauseButton")->isEnabled(), "trackerEnabled");
    QCOMPARE(requireChild<QWidget>(m_page, "snapshotCombo")->isVisible(), situation.startsWith(QLatin1String("cloud")));
    QCOMPARE(requireChild<QWidget>(m_page, "subtitleContextMenu")->isEnabled(), situation != QLatin1String("cloud-old"));
    // The style template needs an SRT subtitle, whatever the case of its suffix.
    QCOMPARE(requireChild<QWidget>(m_page, "assTemplateCombo")->isEnabled(),
             situation == QLatin1String("subtitle") || situation == QLatin1String("video"));

    // Playing shows in the play button; the rule itself is a function of the state.
    PageState playing = m_page->queryState();
    playing.hasVideo = true;
    playing.isPlaying = true;
    QVERIFY(PageStateRules::ruleFor(QStringLiteral("playPauseButton"), PageStateRules::Enabled, playing));
    // A widget name without a rule yields false, the same value as a rule that says no. The found
    // flag tells these two cases apart.
    bool found = false;
    QVERIFY(!PageStateRules::ruleFor(QStringLiteral("noSuchWidget"), PageStateRules::Enabled, playing, &found));
    QVERIFY(!found);
}

// Presses each sequence of each command in the table and demands exactly one triggered signal that
// carries the right key. At the end the set of reached keys must equal the set of rows, so a
// command that was skipped or misrouted shows up there.
void TestSubtitleEditPage::everyShortcutReachesItsHandler()
{
    // With a video the player commands are live; their player calls do
    // nothing while nothing is loaded. Every question a command asks is
    // refused, every file dialog cancelled.
    auto *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::UserDataPath, m_home.path());
    m_page->setCurrentSubtitleFile(m_home.filePath(QStringLiteral("keys.srt")));
    m_page->setCurrentVideoFile(QStringLiteral("/tmp/none.mp4"));
    m_page->table()->loadSubtitle(document(8, {3}));
    m_page->table()->selectRow(2);
    // Has to exist before the first key is pressed, because commands that ask a question open
    // modal dialogs. Without it the first such command would stop the loop inside the dialog.
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    QSignalSpy ran(m_page->actions(), &PageActionTable::triggered);
    // Remembers which top-level windows existed before any command ran. The loop below hides only
    // windows that appeared later, so windows which belong to the setup are left alone.
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    const QSet<QWidget *> windowsBefore(topLevels.cbegin(), topLevels.cend());

    // Commands without a default key get a free one, so that every row is pressed.
    int spare = 0;
    // Commands with an empty setting are given a sequence counted up from one: the first gets
    // Ctrl+Alt+Shift+F1, the second Ctrl+Alt+Shift+F2. Counting keeps these from colliding with
    // each other. Held frame keys are left out, as they have no shortcut object to bind.
    for (GlobalSettings::SettingKey key : m_page->actions()->keys())
        if (!PageActionTable::isHeldFrameKey(key) && settings->setting(key).isEmpty())
            settings->setSetting(key, QStringLiteral("Ctrl+Alt+Shift+F%1").arg(++spare));
    QVERIFY(spare > 0);

    QSet<GlobalSettings::SettingKey> reached;
    for (GlobalSettings::SettingKey key : m_page->actions()->keys()) {
        if (PageActionTable::isHeldFrameKey(key)) {
            // Held keys take the frame-key road: no shortcut object, the handler by trigger.
            QVERIFY(m_page->actions()->shortcutObjects(key).isEmpty());
            // The spy is emptied before each trigger or press, so the expected count is 1 each
            // time and a late or doubled signal is noticed at the command that caused it.
            ran.clear();
            QVERIFY(m_page->actions()->trigger(key));
            QCOMPARE(ran.count(), 1);
            reached << key;
            continue;
        }
        const QStringList parts = PageActionTable::sequenceTexts(key);
        QVERIFY2(!parts.isEmpty(), qPrintable(QString::number(key)));
        // One setting can hold several sequences separated by semicolons, for instance "Ctrl+T;T".
        // Each part is pressed on its own, since one working alternative says nothing about the
        // other.
        for (const QString &part : parts) {
            if (part.isEmpty())
                continue;
            const QKeySequence sequence = QKeySequence::fromString(part, QKeySequence::PortableText);
            // Windows a command opened (find, player control, notices) go; the page is active again.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window != m_page && window->isVisible() && !windowsBefore.contains(window))
                    window->hide();
            // The command before may have taken the activation to another window. Shortcuts of the
            // page fire only while its window is active, so the activation is renewed and awaited
            // before each press.
            QApplication::setActiveWindow(m_page);
            QVERIFY(QTest::qWaitForWindowActive(m_page));
            // Earlier commands can delete or replace lines and leave no current row. Selecting row
            // 0 gives the next command a line to work on, provided the table has any.
            if (m_page->table()->currentRow() < 0 && m_page->table()->subtitleModel()->rowCount() > 0)
                m_page->table()->selectRow(0);
            // Single-letter keys such as T must be pressed with the focus on the table. In a text
            // editor they would be typed instead of running their command.
            m_page->table()->setFocus();
            ran.clear();
            QTest::keySequence(m_page->window(), sequence);
            QVERIFY2(ran.count() == 1, qPrintable(part + QStringLiteral(" enabled %1 video '%2' shortcuts %3 focus %4")
                .arg(m_page->actions()->isEnabled(key)).arg(m_page->currentVideoFile())
                .arg(m_page->actions()->shortcutObjects(key).size())
                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())));
            QCOMPARE(ran.first().first().value<GlobalSettings::SettingKey>(), key);
            reached << key;
        }
    }
    QSet<GlobalSettings::SettingKey> rows;
    for (const PageActionTable::Row &row : PageActionTable::allRows())
        rows << row.key;
    // Comparing the sets finds errors in both directions: a row whose key was never reached, and a
    // reached key that has no row.
    QCOMPARE(reached, rows);
    // The commands that ask (save name, close, delete, dialogs) were answered.
    QVERIFY(!answerer.answered().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

// Covers three effects of a settings change, with no restart or explicit refresh: the new sequence
// fires, the button's tooltip follows, and the replaced sequence no longer does anything.
void TestSubtitleEditPage::changedShortcutAppliesAtOnce()
{
    auto *settings = GlobalSettings::instance();
    QSignalSpy ran(m_page->actions(), &PageActionTable::triggered);
    settings->setSetting(GlobalSettings::FocusSubtitleTable, QStringLiteral("Ctrl+Shift+K"));
    // One sequence in the setting gives one shortcut object. Two here would mean that the object
    // of the previous binding had survived the change.
    QCOMPARE(m_page->actions()->shortcutObjects(GlobalSettings::FocusSubtitleTable).size(), 1);
    QTest::keySequence(m_page->window(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    QCOMPARE(ran.count(), 1);
    QVERIFY(m_page->table()->hasFocus());

    settings->setSetting(GlobalSettings::StopVideo, QStringLiteral("Ctrl+Alt+Q"));
    QCOMPARE(requireChild<QWidget>(m_page, "stopButton")->toolTip(),
             QStringLiteral("stop (") + QKeySequence(QStringLiteral("Ctrl+Alt+Q")).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // An empty value removes the binding altogether: the bracketed key disappears from the tooltip
    // together with its leading space, and no shortcut object remains.
    settings->setSetting(GlobalSettings::StopVideo, QString());
    QCOMPARE(requireChild<QWidget>(m_page, "stopButton")->toolTip(), QStringLiteral("stop"));
    QVERIFY(m_page->actions()->shortcutObjects(GlobalSettings::StopVideo).isEmpty());

    // The old sequence stops at once.
    ran.clear();
    settings->setSetting(GlobalSettings::FocusSubtitleTable, QStringLiteral("Ctrl+Shift+J"));
    QTest::keySequence(m_page->window(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    QCOMPARE(ran.count(), 0);
    QTest::keySequence(m_page->window(), QKeySequence(QStringLiteral("Ctrl+Shift+J")));
    QCOMPARE(ran.count(), 1);
}

// Two enabled QShortcut objects with the same sequence make Qt report an ambiguous activation
// instead of activating either. The page therefore keeps the first owner of a sequence and refuses
// the second, and this test follows the refusal, the warning and the later takeover.
void TestSubtitleEditPage::doubleBindingKeepsTheFirst()
{
    auto *settings = GlobalSettings::instance();
    QSignalSpy ran(m_page->actions(), &PageActionTable::triggered);
    // Undo holds Ctrl+Z; giving it to the focus key too is reported and ignored.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Ctrl\\+Z of FocusSubtitleTable is already bound to Undo")));
    settings->setSetting(GlobalSettings::FocusSubtitleTable, QStringLiteral("Ctrl+Z;Ctrl+Shift+K"));
    // Of the two sequences in the value only Ctrl+Shift+K gets an object. The refusal concerns the
    // single occupied sequence, not the whole setting.
    QCOMPARE(m_page->actions()->shortcutObjects(GlobalSettings::FocusSubtitleTable).size(), 1);
    QTest::keySequence(m_page->window(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(ran.count(), 1);
    QCOMPARE(ran.first().first().value<GlobalSettings::SettingKey>(), GlobalSettings::Undo);

    // Twice in one value: one object.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already bound to VolumeUp")));
    // The duplicate is refused even though both sequences belong to the same key, so the warning
    // names VolumeUp as the holder. The ignoreMessage call has to come before the change, because
    // the warning is issued while the setting is applied, and the test fails if it never comes.
    settings->setSetting(GlobalSettings::VolumeUp, QStringLiteral("Alt+Up;Alt+Up"));
    QCOMPARE(m_page->actions()->shortcutObjects(GlobalSettings::VolumeUp).size(), 1);

    // When Undo gives Ctrl+Z up, the refused key takes it.
    settings->setSetting(GlobalSettings::Undo, QStringLiteral("Ctrl+Alt+Z"));
    // No new value was given to FocusSubtitleTable, so its binding must have been worked out again
    // when Undo changed. Applying only the changed key would leave Ctrl+Z without any owner.
    ran.clear();
    QTest::keySequence(m_page->window(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(ran.count(), 1);
    QCOMPARE(ran.first().first().value<GlobalSettings::SettingKey>(), GlobalSettings::FocusSubtitleTable);
}

// Checks the pattern "text (keys)" with the default bindings, then again after settings were
// changed. Several sequences are joined by a semicolon without a space.
void TestSubtitleEditPage::tooltipsShowTheKeys()
{
    // Settings hold sequences in portable text, whereas tooltips show the platform's own notation.
    // Converting the expected value the same way lets the test pass on platforms that write
    // modifiers differently.
    const auto native = [](const char *portable) {
        return QKeySequence::fromString(QLatin1String(portable), QKeySequence::PortableText)
            .toString(QKeySequence::NativeText);
    };
    QCOMPARE(requireChild<QWidget>(m_page, "stopButton")->toolTip(), QStringLiteral("stop (%1)").arg(native("Alt+S")));
    QCOMPARE(requireChild<QWidget>(m_page, "dec3sButton")->toolTip(), QStringLiteral("back 3s (%1)").arg(native("Ctrl+Left")));
    QCOMPARE(requireChild<QWidget>(m_page, "prevDialogButton")->toolTip(), QStringLiteral("Previous dialog (%1)").arg(native("Alt+[")));
    QCOMPARE(requireChild<QWidget>(m_page, "tagButton")->toolTip(),
             QStringLiteral("Tag (%1;%2)").arg(native("Ctrl+T"), native("T")));
    // A button whose command has no row yet keeps its plain text.
    QCOMPARE(requireChild<QWidget>(m_page, "timelineCheckButton")->toolTip(), QStringLiteral("Timeline check"));
    // Buttons whose commands the page has are enabled.
    QVERIFY(requireChild<QWidget>(m_page, "imageToAssButton")->isEnabled());
    QVERIFY(requireChild<QWidget>(m_page, "videoMaskEditButton")->isEnabled());
    QVERIFY(requireChild<QWidget>(m_page, "machineTransButton")->isEnabled());
    QVERIFY(requireChild<QWidget>(m_page, "queryWordsButton")->isEnabled());
    QVERIFY(requireChild<QWidget>(m_page, "findButton")->isEnabled());

    // The tips follow the settings at once: a cleared key shows the bare
    // text, a second sequence is listed after the first.
    auto *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::Find, QString());
    QCOMPARE(requireChild<QWidget>(m_page, "findButton")->toolTip(), QStringLiteral("Find"));
    settings->setSetting(GlobalSettings::FindNext, QStringLiteral("F3;Ctrl+Alt+G"));
    QCOMPARE(requireChild<QWidget>(m_page, "findNextButton")->toolTip(),
             QStringLiteral("Find next (%1;%2)").arg(native("F3"), native("Ctrl+Alt+G")));
}

// Separates three ways in which a key can do nothing: the setting has no command behind it, the
// command is a frame key handled without shortcut objects, or the user has emptied the binding. In
// the last case the command itself must still be reachable by its button.
void TestSubtitleEditPage::keysWithoutCommandAndEmptyKeys()
{
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    m_page->setCurrentSubtitleFile(m_home.filePath(QStringLiteral("keys.srt")));
    SubtitleTableView *table = m_page->table();
    table->loadSubtitle(document(4));
    table->selectRow(1);
    table->setFocus();
    QSignalSpy ran(m_page->actions(), &PageActionTable::triggered);

    // The name list has a key but no command: its sequence does nothing.
    QVERIFY(!m_page->actions()->hasKey(GlobalSettings::NameList));
    QTest::keySequence(m_page, QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    QCOMPARE(ran.count(), 0);
    // Frame keys never get shortcut objects, whatever their setting.
    QVERIFY(m_page->actions()->shortcutObjects(GlobalSettings::ForwardOneFrame).isEmpty());

    // With Tag emptied neither of its keys tags; the button still does.
    GlobalSettings::instance()->setSetting(GlobalSettings::Tag, QString());
    QVERIFY(m_page->actions()->shortcutObjects(GlobalSettings::Tag).isEmpty());
    QTest::keySequence(m_page, QKeySequence(QStringLiteral("Ctrl+T")));
    QTest::keyClick(table, Qt::Key_T);
    QCOMPARE(ran.count(), 0);
    QCOMPARE(table->subtitleModel()->tag(1), 0);
    QTest::mouseClick(requireChild<QAbstractButton>(m_page, "tagButton"), Qt::LeftButton);
    // The tag set by the click proves that the command was alive all along and that only its keys
    // were gone. Row 1 is the row selected above.
    QVERIFY(table->subtitleModel()->tag(1) != 0);
    QVERIFY(answerer.answered().isEmpty());
}

// In Qt a focused text widget can claim a key through the ShortcutOverride event before a shortcut
// gets it. The test makes sure that this holds for keys which are also bound to commands, since
// otherwise typing a T would tag a line and Del would remove one.
void TestSubtitleEditPage::textEditorKeepsTypingKeys()
{
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    m_page->setCurrentSubtitleFile(m_home.filePath(QStringLiteral("keys.srt")));
    SubtitleTableView *table = m_page->table();
    table->loadSubtitle(document(4));
    table->selectRow(1);
    auto *editor = requireChild<QPlainTextEdit>(m_page, "upDialogEdit");
    QVERIFY(!editor->isReadOnly());
    editor->setFocus();
    // Focus may arrive only after further events have been processed, hence the retrying check.
    // Keys sent too early would test the table instead of the editor.
    QTRY_VERIFY(editor->hasFocus());
    editor->moveCursor(QTextCursor::End);
    const int rows = table->subtitleModel()->rowCount();
    QSignalSpy ran(m_page->actions(), &PageActionTable::triggered);

    // Printable keys, Del and the arrows type and move in the editor; the
    // commands bound to them (tag, fill start, remove, seek) stay still.
    const QString before = editor->toPlainText();
    QTest::keyClick(editor, Qt::Key_T);
    QTest::keyClick(editor, Qt::Key_W);
    QCOMPARE(editor->toPlainText(), before + QStringLiteral("tw"));
    // After "tw" the cursor stands at the end; Left moves it between t and w, and Del then removes
    // the w. The text ends in "t", which shows that both keys acted on the text and not on the
    // player or the table.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->toPlainText(), before + QStringLiteral("t"));
    QCOMPARE(ran.count(), 0);
    QCOMPARE(table->subtitleModel()->rowCount(), rows);
    QCOMPARE(table->subtitleModel()->tag(1), 0);

    // A command key with a modifier the editor does not type still runs.
    QTest::keySequence(m_page, QKeySequence(QStringLiteral("Ctrl+T")));
    QCOMPARE(ran.count(), 1);
    QVERIFY(answerer.answered().isEmpty());
}

// Tag navigation does not wrap around. With tags on rows 2 and 7 the path from row 0 is 2, 7, 7
// forwards and then 2, 2 backwards. Stepping to the previous line likewise stops at row 0.
void TestSubtitleEditPage::tagAndRowNavigation()
{
    SubtitleTableView *table = m_page->table();
    table->loadSubtitle(document(10, {2, 7}));
    PageActionTable *actions = m_page->actions();
    table->selectRow(0);
    QVERIFY(actions->trigger(GlobalSettings::NextTag));
    QCOMPARE(table->currentRow(), 2);
    QVERIFY(actions->trigger(GlobalSettings::NextTag));
    QCOMPARE(table->currentRow(), 7);
    actions->trigger(GlobalSettings::NextTag);
    QCOMPARE(table->currentRow(), 7);
    actions->trigger(GlobalSettings::LastTag);
    QCOMPARE(table->currentRow(), 2);
    actions->trigger(GlobalSettings::LastTag);
    QCOMPARE(table->currentRow(), 2);
    actions->trigger(GlobalSettings::PrevDialog);
    QCOMPARE(table->currentRow(), 1);
    table->selectSingleRow(0);
    // At the first row the command must leave the selection as it was, not just the current row,
    // so the selected rows are compared as well.
    const QList<int> selected = table->selectedRows();
    actions->trigger(GlobalSettings::PrevDialog);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->selectedRows(), selected);

    // The focus keys follow which editor holds the translation.
    GlobalSettings::instance()->setSetting(GlobalSettings::TranslationEditUp, QStringLiteral("1"));
    QCOMPARE(m_page->translationDialogEdit(), requireChild<DialogTextEdit>(m_page, "upDialogEdit"));
    actions->trigger(GlobalSettings::FocusOriginalEdit);
    QVERIFY(requireChild<QWidget>(m_page, "downDialogEdit")->hasFocus());
    GlobalSettings::instance()->setSetting(GlobalSettings::TranslationEditUp, QStringLiteral("0"));
    actions->trigger(GlobalSettings::FocusTranslationEdit);
    QVERIFY(requireChild<QWidget>(m_page, "downDialogEdit")->hasFocus());
}

// Gathers the entries of the table's context menu and of the player's menu, and checks that each
// offered command occurs once across both menus, shows its first key and runs the same command as
// that key.
void TestSubtitleEditPage::menusCarryTheKeys()
{
    using K = GlobalSettings;
    // The commands the table's context menu and the player's menu offer.
    const QList<K::SettingKey> menuKeys = {
        K::Tag, K::CancelTag, K::NewBefore, K::NewAfter, K::InsertMultiLines, K::Delete,
        K::MergeDialogs, K::MoveTime, K::SplitSubtitle, K::CCProcess, K::ClearTime, K::ClearContent,
        K::SortByStartTime, K::SortByEndTime, K::SortByContent, K::NextTag, K::LastTag,
        K::GotoSubtitleStartTime, K::GotoSubtitleEndTime, K::PlaySubtitleTime, K::StopSubtitleTime,
        K::IncSpeed10, K::DecSpeed10, K::PlayerDoubleSpeed, K::PlayerHalveSpeed, K::PlayerNormalSpeed,
    };
    // Maps a setting key, stored as an int in the action's data, to the actions that carry it. A
    // list is kept per key so that a command entered twice is seen as size 2 and not overwritten.
    QMap<int, QList<QAction *>> entries;
    // Descends into submenus by calling itself, which is why it is a std::function captured by
    // reference and not a plain lambda. Actions without data, such as separators, are passed over.
    const std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->menu())
                walk(action->menu());
            else if (action->data().isValid())
                entries[action->data().toInt()] << action;
        }
    };
    walk(m_page->subtitleContextMenu());
    walk(m_page->player()->menu());
    for (K::SettingKey key : menuKeys) {
        const QList<QAction *> found = entries.value(key);
        // A command without a row has no entry; every other has one.
        QCOMPARE(found.size(), m_page->actions()->hasKey(key) ? 1 : 0);
        if (found.isEmpty())
            continue;
        // A menu entry can display only one shortcut, so the first sequence of the setting is the
        // one expected: for "Ctrl+T;T" that is Ctrl+T.
        const QStringList parts = PageActionTable::sequenceTexts(key);
        QCOMPARE(found.first()->shortcut(), QKeySequence::fromString(parts.first(), QKeySequence::PortableText));
    }
    // Guards against a walk that found almost nothing. With 26 keys in the list, at least 25
    // different commands must have entries.
    QVERIFY(entries.size() >= menuKeys.size() - 1);

    // An entry runs its command like its key.
    m_page->table()->loadSubtitle(document(5, {3}));
    m_page->table()->selectRow(0);
    QSignalSpy ran(m_page->actions(), &PageActionTable::triggered);
    entries.value(K::NextTag).first()->trigger();
    QCOMPARE(ran.count(), 1);
    QCOMPARE(m_page->table()->currentRow(), 3);
}

// The same key has two meanings depending on the loop button: with the loop off it switches it on,
// with the loop on it plays again and must not toggle it off. The count of 3 confirms that each of
// the three presses ran a command.
void TestSubtitleEditPage::playSubtitleTimeKeyLoopsFirst()
{
    m_page->setCurrentVideoFile(QStringLiteral("/tmp/none.mp4"));
    m_page->table()->loadSubtitle(document(3));
    m_page->table()->selectRow(1);
    m_page->table()->setFocus();
    auto *loop = requireChild<QAbstractButton>(m_page, "abLoopButton");
    QVERIFY(!loop->isChecked());
    QSignalSpy ran(m_page->actions(), &PageActionTable::triggered);
    // The first press turns the loop on, the second plays the line again
    // and leaves it on; the stop key turns it off.
    QTest::keySequence(m_page, QKeySequence(QStringLiteral("Ctrl+P")));
    QVERIFY(loop->isChecked());
    QTest::keySequence(m_page, QKeySequence(QStringLiteral("Ctrl+P")));
    QVERIFY(loop->isChecked());
    QTest::keySequence(m_page, QKeySequence(QStringLiteral("Shift+P")));
    QVERIFY(!loop->isChecked());
    QCOMPARE(ran.count(), 3);
}

// Rebuilding must replace the table menu instead of adding to it. The entry texts are taken before
// and after and have to be identical, order included.
void TestSubtitleEditPage::contextMenuRebuildsOnce()
{
    // Records the titles of submenus as well as their entries, in the order of display, so an
    // entry that moves to another submenu changes the list too.
    const auto entries = [this] {
        QStringList texts;
        const std::function<void(QMenu *)> walk = [&](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                texts << action->text();
                if (action->menu())
                    walk(action->menu());
            }
        };
        walk(m_page->subtitleContextMenu());
        return texts;
    };
    const QStringList before = entries();
    QVERIFY(before.contains(QStringLiteral("&NextTag")));
    QVERIFY(before.contains(QStringLiteral("Scroll lock")));
    // The visual line editor's entry closes the table menu.
    QCOMPARE(before.last(), QStringLiteral("Ass Show"));
    const int playerEntries = m_page->player()->menu()->actions().size();
    QMenu *old = m_page->subtitleContextMenu();

    // Called twice on purpose: leftovers of a rebuild accumulate, so a duplicate entry or a second
    // player submenu becomes visible at the latest after the second call.
    m_page->onShortcutsApplied();
    m_page->onShortcutsApplied();
    QVERIFY(m_page->subtitleContextMenu() != old);
    QCOMPARE(entries(), before);
    QCOMPARE(m_page->player()->menu()->actions().size(), playerEntries);

    // An entry shows the key's first sequence and still runs with none.
    GlobalSettings::instance()->setSetting(GlobalSettings::NextTag, QString());
    QAction *nextTag = nullptr;
    // The entry is looked up again by its text after the setting has changed. An action fetched
    // earlier could belong to a menu that the change has replaced.
    for (QAction *action : m_page->subtitleContextMenu()->findChildren<QAction *>())
        if (action->text() == QLatin1String("&NextTag"))
            nextTag = action;
    QVERIFY(nextTag);
    QVERIFY(nextTag->shortcut().isEmpty());
    m_page->table()->loadSubtitle(document(4, {3}));
    m_page->table()->selectRow(0);
    nextTag->trigger();
    QCOMPARE(m_page->table()->currentRow(), 3);
}

// Checks how the tab buttons drive two stacks at once: subButtonGroupStack shows the tools of the
// tab, while workStack switches between the subtitle table (0) and the term base page (1). The
// timeline page takes up height only while its own tab is chosen.
void TestSubtitleEditPage::tabsSwitchPagesAndTimelineRoom()
{
    auto *stack = requireChild<QStackedWidget>(m_page, "subButtonGroupStack");
    auto *work = requireChild<QStackedWidget>(m_page, "workStack");
    auto *edit = requireChild<QAbstractButton>(m_page, "editGroupButton");
    auto *axis = requireChild<QAbstractButton>(m_page, "axisButton");
    auto *base = requireChild<QAbstractButton>(m_page, "smartBaseButton");
    QCOMPARE(requireChild<QWidget>(m_page, "axisPage")->height(), 0);

    QTest::mouseClick(axis, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 3);
    QVERIFY(!edit->isChecked());
    // The height follows from a layout pass that may run after the click has been handled, so this
    // comparison retries. The 290 belongs to the whole page, of which the frame takes 250.
    QTRY_COMPARE(requireChild<QWidget>(m_page, "axisPage")->height(), 290);
    QCOMPARE(requireChild<QWidget>(m_page, "axisFrame")->height(), 250);

    QTest::mouseClick(base, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 5);
    QCOMPARE(work->currentIndex(), 1);
    // The maximum height is checked here, not the current one, because it is this limit that keeps
    // the hidden page from claiming room in the stack.
    QCOMPARE(requireChild<QWidget>(m_page, "axisPage")->maximumHeight(), 0);

    // Clicking the checked tab again hides the tool stack; the work page stays.
    QTest::mouseClick(base, Qt::LeftButton);
    QVERIFY(!stack->isVisible());
    QCOMPARE(work->currentIndex(), 1);
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(stack->isVisible());
    QCOMPARE(work->currentIndex(), 0);
}

// The timeline holds its own blocks, built from the table's lines. The test changes a line through
// the undo stack and watches the block follow, then checks that sliders and container scales are
// tied together.
void TestSubtitleEditPage::timelineFollowsTableAndSliders()
{
    AxisContainer *container = requireChild<AxisContainer>(m_page, "axisContainer");
    AxisPanel *panel = container->panel();
    SubtitleTableView *table = m_page->table();
    table->loadSubtitle(document(6));
    QCOMPARE(panel->dialogBlockCount(), 6);

    // A block dragged on the timeline comes back as one undoable change.
    SubCtx::SubtitleDialog moved = table->subtitleModel()->dialogData(2);
    moved.start += 100;
    // Gives the start of the block that covers a time, or -1 when the time falls into a gap. Since
    // blocks are only probed by time, the probe must lie inside the line both before and after the
    // move.
    const auto startAt = [panel](int ms) {
        const AxisPanel::DialogBlock *block = panel->findDialogBlockByTime(ms);
        return block ? block->start : -1;
    };
    m_page->undoStack()->push(new ModifySubtitleCommand(table, {2}, {moved}));
    QTRY_COMPARE(startAt(4150), 4100);
    m_page->undoStack()->undo();
    QTRY_COMPARE(startAt(4150), 4000);

    auto *hSlider = requireChild<QSlider>(m_page, "axisHScaleSlider");
    auto *vSlider = requireChild<QSlider>(m_page, "axisVScaleSlider");
    QCOMPARE(hSlider->minimum(), 2);
    QCOMPARE(hSlider->maximum(), 8);
    QCOMPARE(vSlider->minimum(), 10);
    QCOMPARE(vSlider->maximum(), 40);
    // The horizontal scale is ten times the slider value, and the link works both ways: scale 60
    // sets the slider to 6, and slider 3 gives scale 30. The range 2 to 8 thus stands for scales
    // from 20 to 80.
    container->setHorizontalScale(60);
    QCOMPARE(hSlider->value(), 6);
    QCOMPARE(container->horizontalScale(), 60.0f);
    hSlider->setValue(3);
    QCOMPARE(container->horizontalScale(), 30.0f);
    // The vertical slider holds ten times the scale, the reverse of the horizontal one. Its value
    // 25 gives 2.5, which lets an integer slider reach steps of a tenth.
    vSlider->setValue(25);
    QCOMPARE(container->verticalScale(), 2.5f);

    // Unchecking the absorb button turns snapping off.
    QTest::mouseClick(requireChild<QAbstractButton>(m_page, "absorbButton"), Qt::LeftButton);
    QVERIFY(!panel->isAdsorbEnabled());
}

// The field normally shows position and length separated by a slash, and only the part before the
// slash is copied. Without a slash the whole text is taken, stripped of the spaces around it.
void TestSubtitleEditPage::copyCurrentTime_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("copied");
    QTest::newRow("time and length") << "00:01:02,500/00:10:00,000" << "00:01:02,500";
    QTest::newRow("no slash") << "  00:00:03,000  " << "00:00:03,000";
}

void TestSubtitleEditPage::copyCurrentTime()
{
    QFETCH(QString, field);
    QFETCH(QString, copied);
    requireChild<QLineEdit>(m_page, "videoTimeEdit")->setText(field);
    // The menu has no accessor used here, so it is found by the text of its entry. The first
    // action of that menu is triggered, which means the copy entry has to stay in first place.
    QMenu *menu = nullptr;
    for (QMenu *candidate : m_page->findChildren<QMenu *>())
        for (QAction *action : candidate->actions())
            if (action->text() == QLatin1String("copy current time"))
                menu = candidate;
    QVERIFY(menu);
    menu->actions().first()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

// The player's signal and the volume widget are two ends of one value. A signal with 299 updates
// the tooltip and the widget, so a following step down must arrive at 298.
void TestSubtitleEditPage::volumeTipsAndMute()
{
    VolumeWidget *volume = m_page->volumeWidget();
    auto *button = requireChild<QWidget>(m_page, "volumeButton");
    QVERIFY(!volume->isVisible());
    emit m_page->player()->volumeChanged(300);
    QCOMPARE(button->toolTip(), QStringLiteral("volume: 300%"));
    // One below 300 the tooltip carries the hint that the volume can still be raised; at 300 the
    // hint is absent. The two signals check both sides of this limit.
    emit m_page->player()->volumeChanged(299);
    QCOMPARE(button->toolTip(), QStringLiteral("volume: 299% Press the upper key head to continue to increase"));
    QVERIFY(m_page->actions()->trigger(GlobalSettings::VolumeDown));
    QCOMPARE(volume->volume(), 298);
    // A step down from 1 reaches 0, which sets the button's mute property, and the next step up
    // clears it again. The property is thus derived from the volume, with no separate mute command
    // involved.
    volume->setVolume(1);
    m_page->actions()->trigger(GlobalSettings::VolumeDown);
    QCOMPARE(button->property("mute").toBool(), true);
    m_page->actions()->trigger(GlobalSettings::VolumeUp);
    QCOMPARE(button->property("mute").toBool(), false);
}

// Uses a MainWindow with a page of its own, so the page in m_page plays no part here. The collapse
// button belongs to the window while the ribbon it hides belongs to the page, and this connection
// is what is being tested.
void TestSubtitleEditPage::mainWindowCollapsesTheRibbon()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *page = window.findChild<SubtitleEditPage *>();
    auto *collapse = window.findChild<QPushButton *>(QStringLiteral("collapseButton"));
    QVERIFY(page && collapse);
    QWidget *ribbon = requireChild<QWidget>(page, "toolFrame");
    QVERIFY(ribbon->isVisible());
    QTest::mouseClick(collapse, Qt::LeftButton);
    QVERIFY(!ribbon->isVisible());
    QTest::mouseClick(collapse, Qt::LeftButton);
    QVERIFY(ribbon->isVisible());
    // The page asks the window for another tab through its signal.
    emit page->switchTab(2);
    QCOMPARE(window.findChild<QTabWidget *>()->currentIndex(), 2);
}



// The first file of each kind in the order of the drop is chosen. Audio counts as media like
// video, txt counts as a subtitle, the case of the suffix does not matter, and files of other
// kinds are skipped wherever they stand in the list.
void TestSubtitleEditPage::chooseDropped_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("video, srt, second video") << QStringList{"/d/a.mp4", "/d/b.srt", "/d/c.mkv"} << "/d/a.mp4" << "/d/b.srt";
    QTest::newRow("audio and two subtitles") << QStringList{"/d/s.mp3", "/d/b.ass", "/d/a.srt"} << "/d/s.mp3" << "/d/b.ass";
    QTest::newRow("text in capitals") << QStringList{"/d/x.docx", "/d/NOTES.TXT"} << "" << "/d/NOTES.TXT";
    QTest::newRow("nothing we open") << QStringList{"/d/x.docx", "/d/y.zip"} << "" << "";
}

void TestSubtitleEditPage::chooseDropped()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, media);
    QFETCH(QString, subtitle);
    // Both results start with a wrong value. When a drop contains no file of a kind, chooseDropped
    // has to write an empty string and must not leave the caller's old text in place.
    QString chosenMedia = QStringLiteral("stale");
    QString chosenSubtitle = QStringLiteral("stale");
    PageOpenRequests::chooseDropped(paths, &chosenMedia, &chosenSubtitle);
    QCOMPARE(chosenMedia, media);
    QCOMPARE(chosenSubtitle, subtitle);
}

namespace {

// Writes an SRT file with a single cue from 1 s to 2.5 s, in UTF-8 with CRLF line ends, and
// returns its path. If the file cannot be opened an empty string comes back, which the callers'
// path comparisons would then show.
QString writeSrt(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,500\r\n%1\r\n\r\n").arg(text).toUtf8());
    return path;
}

// Sends the two events of a drag and drop directly to the widget. sendEvent delivers
// synchronously, so the page has finished handling the drop when this returns, and the mime data
// on the stack lives long enough for both events.
void dropOn(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The toolkit hands a drop to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// While it lives, answers every modal dialog that comes up: a file dialog
// with the next of `files` (an empty one cancels), any other dialog (the
// text preview of an opened file) with OK. Records what it answered.
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(QStringList files) : m_files(std::move(files))
    {
        // A modal dialog runs its own event loop, and timers keep firing inside it, which is how
        // this poll reaches a dialog while the test function is still waiting. The functor form of
        // connect works without Q_OBJECT.
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A dialog stays the active modal widget for a moment after it was answered, so it is
            // remembered to avoid a second answer. For the same reason a dialog object that is
            // shown again is not answered anew while it remains the last one.
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            if (auto *fileDialog = qobject_cast<QFileDialog *>(dialog)) {
                answered << QStringLiteral("file");
                // When the list has run out the answer is an empty name, which cancels. An
                // unexpected extra file dialog therefore ends quietly but still appears in the
                // record of answers.
                const QString file = m_files.isEmpty() ? QString() : m_files.takeFirst();
                if (file.isEmpty()) {
                    fileDialog->reject();
                    return;
                }
                chooseFileIn(fileDialog, file);
            } else {
                answered << QString::fromLatin1(dialog->metaObject()->className());
            }
            dialog->accept();
        });
        m_poll.start(20);
    }
    QStringList answered;

private:
    QStringList m_files;
    QTimer m_poll;
    // QPointer becomes null when the dialog is deleted. With a plain pointer, a new dialog
    // allocated at the same address would be taken for the one already answered and would block
    // the test.
    QPointer<QDialog> m_last;
};

// Receives the URLs that would otherwise open in the desktop's file manager. QDesktopServices
// calls its handler by method name, so open has to be a slot of a class with Q_OBJECT.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// Drops an unsupported file ahead of two subtitles, so the choice has to skip the first entry and
// then keep first.srt over second.srt. The single loaded row shows that the second file was not
// appended.
void TestSubtitleEditPage::droppedFilesOpenByKind()
{
    QTemporaryDir dir;
    const QString first = writeSrt(dir, QStringLiteral("first.srt"), QStringLiteral("dropped line"));
    const QString second = writeSrt(dir, QStringLiteral("second.srt"), QStringLiteral("other line"));
    QFile other(dir.filePath(QStringLiteral("notes.docx")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    // Takes no file names, because a drop already names its file. It is needed for the text
    // preview, which it confirms with OK.
    DialogAnswerer answerer({});
    dropOn(m_page, {other.fileName(), first, second});
    QCOMPARE(m_page->currentSubtitleFile(), first);
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 1);
    // The file has one language, and the page may place such text in either field of the line. The
    // check accepts both and only requires that the dropped text arrived.
    QVERIFY(m_page->table()->subtitleModel()->dialogData(0).text.original.contains(QStringLiteral("dropped line"))
            || m_page->table()->subtitleModel()->dialogData(0).text.translation.contains(QStringLiteral("dropped line")));

    // A cloud task's lines come from the task: a dropped subtitle is ignored.
    m_page->setOnlineTask(7, false, true);
    dropOn(m_page, {second});
    QCOMPARE(m_page->currentSubtitleFile(), first);
}

// A path label acts in two ways: with a file open it reveals the containing folder, and with none
// it opens the file dialog. The expected URL is the folder /media/clips, not the clip itself.
void TestSubtitleEditPage::pathLabelsRevealOrAsk()
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    m_page->setCurrentVideoFile(QStringLiteral("/media/clips/clip.mp4"));
    QTest::mouseClick(requireChild<QWidget>(m_page, "label_video_path"), Qt::LeftButton);
    // The handler refers to a local object, so it is removed before that object goes out of scope.
    // It is also removed before the comparison, because a failing QCOMPARE returns from the test
    // at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/media/clips"))});

    // With no subtitle open the label asks for one.
    DialogAnswerer answerer({QString()});
    QTest::mouseClick(requireChild<QWidget>(m_page, "label_subtitle_path"), Qt::LeftButton);
    QCOMPARE(answerer.answered, QStringList{QStringLiteral("file")});
    QVERIFY(m_page->currentSubtitleFile().isEmpty());
}

void TestSubtitleEditPage::emptyPlayerAsksForAFile()
{
    QTemporaryDir dir;
    const QString path = writeSrt(dir, QStringLiteral("picked.srt"), QStringLiteral("picked line"));
    // The answers are used up in order: the first request is cancelled, the second gets the
    // written file.
    DialogAnswerer answerer({QString(), path});
    emit m_page->player()->openFile();
    QCOMPARE(answerer.answered, QStringList{QStringLiteral("file")});
    QVERIFY(m_page->currentSubtitleFile().isEmpty());

    // Picked: opened as a subtitle, through its text preview.
    emit m_page->player()->openFile();
    // Three answers in total: the cancelled file dialog, the second file dialog, and the text
    // preview that follows the choice. The preview is recorded under its class name, and the file
    // counts as open only after it is confirmed.
    QCOMPARE(answerer.answered.size(), 3);
    QCOMPARE(answerer.answered.at(1), QStringLiteral("file"));
    QCOMPARE(m_page->currentSubtitleFile(), path);
    QCOMPARE(m_page->table()->subtitleModel()->rowCount(), 1);
}

// Switching subtitle rendering off and on again has to hand the player the rendered copy from
// SubtitleSafetyFiles, not leave it without a file.
void TestSubtitleEditPage::playerOptionsShowTheRenderCopyAgain()
{
    auto *handlers = m_page->findChild<PageCommandHandlers *>();
    QVERIFY(handlers);
    QCheckBox *disable = handlers->playerControlDialog()->disableSubtitleRenderCheckBox();
    MpvWidget *mpv = m_page->player()->mpv();
    // Starts from an empty subtitle path, so the path seen at the end can only have been set by
    // unchecking the box.
    mpv->setSubtitleFile(QString());
    disable->setChecked(true);
    QCOMPARE(mpv->subtitleFile(), QString());
    disable->setChecked(false);
    QCOMPARE(mpv->subtitleFile(), SubtitleSafetyFiles::renderedSubtitlePath());
}

// The timeline length may grow but not shrink. It rises by 600000 to fit a longer medium, keeps
// that value when 1000 is asked for, and is also left alone by a videoLoaded signal for a video
// that the player has not loaded.
void TestSubtitleEditPage::timelineLengthensToTheVideo()
{
    AxisPanel *panel = requireChild<AxisContainer>(m_page, "axisContainer")->panel();
    const int start = panel->timeLength();
    m_page->paneWiring()->fitTimelineToMedia(start + 600000);
    QCOMPARE(panel->timeLength(), start + 600000);
    // A shorter video leaves the lines placed beyond it reachable.
    m_page->paneWiring()->fitTimelineToMedia(1000);
    QCOMPARE(panel->timeLength(), start + 600000);
    // A video whose facts have not come leaves it too.
    emit m_page->videoLoaded(QStringLiteral("/media/clip.mp4"));
    QCOMPARE(panel->timeLength(), start + 600000);
}

// The timeline's own line buttons reach the page's line commands: the
// editors' texts go into their row, then the current row moves.
void TestSubtitleEditPage::timelineLineButtonsCommitAndMove()
{
    SubtitleTableView *table = m_page->table();
    table->loadSubtitle(document(3));
    table->selectSingleRow(1);
    auto *original = m_page->originalDialogEdit();
    // The text is put into the editor without any explicit commit, so until the button is clicked
    // it exists only there and not in the model.
    original->setPlainText(QStringLiteral("typed on line 1"));
    requireChild<QAbstractButton>(m_page, "axisNextDialogButton")->click();
    QCOMPARE(table->currentRow(), 2);
    // The text must be in row 1, the row it was typed for, although row 2 is current by now. If
    // the move came first, the text would be written to the wrong row or replaced by the text of
    // the next line.
    QCOMPARE(table->subtitleModel()->dialogData(1).text.original, QStringLiteral("typed on line 1"));

    // The same check in the other direction: the text goes into row 2 and the current row returns
    // to 1, so committing does not depend on which way the move goes.
    m_page->originalDialogEdit()->setPlainText(QStringLiteral("typed on line 2"));
    requireChild<QAbstractButton>(m_page, "axisPrevDialogButton")->click();
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(table->subtitleModel()->dialogData(2).text.original, QStringLiteral("typed on line 2"));
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture a local list, so the list is
// reached through this pointer. It is null except while missedHandlerNameWarns is collecting.
QStringList *g_warnings = nullptr;
// Keeps warnings only; messages of other types are dropped while this handler is installed. The
// null check makes it harmless when no list has been set.
void collectWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && g_warnings)
        g_warnings->append(message);
}
} // namespace

// A name that finds no handler says so, and the guard every page test
// installs turns that warning into a failure.
void TestSubtitleEditPage::missedHandlerNameWarns()
{
    QStringList warnings;
    g_warnings = &warnings;
    // Installing a handler returns the previous one, which here is the guard. It is kept so that
    // it can be put back straight after the single call under observation.
    const QtMessageHandler guard = qInstallMessageHandler(collectWarning);
    const bool ran = m_page->actions()->invoke("noSuchHandler");
    // The guard is restored and the pointer cleared before any check is made. A failing check
    // returns from the function at once, which would otherwise leave the collector installed with
    // a pointer to a destroyed list.
    qInstallMessageHandler(guard);
    g_warnings = nullptr;
    QVERIFY(!ran);
    QCOMPARE(warnings, QStringList{QStringLiteral("no page handler noSuchHandler")});

    // With the guard active again, the same call has to fail the test. The expectation must be
    // stated before the call, since it applies to the failure that comes next, and Continue lets
    // the function run on to its end.
    QEXPECT_FAIL("", "the guard fails the test on the warning", Continue);
    m_page->actions()->invoke("noSuchHandler");
}

// The moc output included after this line is needed because the classes with Q_OBJECT, the test
// class and UrlRecorder, are defined in a source file and not in a header. Without it their meta
// objects would be missing at link time.
KESTRANE_PAGE_TEST_MAIN(TestSubtitleEditPage)
#include "tst_subtitleeditpage.moc"
