/*
 * Builds the subtitle editing page and joins the parts that do its work: it creates them,
 * registers their handlers with the action table and connects their signals to each other or
 * passes them on as its own. It holds the facts the parts share, such as the current subtitle,
 * video, project id and modified flag. A change of file, project, login or play state ends in
 * updateUiForState(), which takes one PageState and hands it to the control rules, the actions and
 * the timers. Construction order matters, because many parts are given pointers to earlier ones.
 */
#include "SubtitleEditPage.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Online/PageCloudTask.h"
#include "SubtitleEditPage/Online/PageVideoChoice.h"
#include "SubtitleEditPage/Online/PageCloudCommands.h"
#include "SubtitleEditPage/LanguageTools/PageWordLookup.h"
#include "SubtitleEditPage/LanguageTools/PagePlaceholders.h"
#include "ui_SubtitleEditPage.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Linguist/LanguageHelper.h"
#include "PageActionTable.h"
#include "SubtitleEditPage/Editing/PageEditorEvents.h"
#include "SubtitleEditPage/Player/PageFrameKeys.h"
#include "PageMenus.h"
#include "SubtitleEditPage/Editing/PageLinePopup.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/Online/PageTransferResults.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "StartPage/StartPageDialog.h"
#include "SubtitleEditPage/Player/PageVideoFile.h"
#include "PagePaneWiring.h"
#include "SubtitleEditPage/Player/PagePlayerKeys.h"
#include "PageStateRules.h"
#include "SubtitleEditPage/Editing/PageTableNavigation.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "Network/WebSocketClient.h"
#include "SubtitleEditPage/LanguageTools/PageCloudTermBases.h"
#include "SubtitleEditPage/LanguageTools/PageTermTools.h"
#include "TermsTableModel.h"
#include "SubtitleEditPage/LanguageTools/PageServiceTexts.h"
#include "SubtitleEditPage/Online/PageAiTranslation.h"
#include "PageTimers.h"
#include "SubtitleEditPage/Files/PageToolCommands.h"
#include "SubtitleEditPage/Files/PageExportCommands.h"
#include "SubtitleEditPage/Files/PageRapidVideoMake.h"
#include "SubtitleEditPage/Player/PageTimelineFeed.h"
#include "Widgets/MessageWidget.h"
#include "SubtitleEditPage/AssTools/PageAssTools.h"
#include "SubtitleEditPage/AssTools/PageAssVisual.h"
#include "SubtitleEditPage/AssTools/PagePictureToAss.h"
#include "PageToolbar.h"
#include "Renderer/PreviewRenderer.h"
#include "RoruRidero/RoruRidero.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "Text/TextHelper.h"
#include "Widgets/VolumeWidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QIODevice>
#include <QListView>
#include <QShortcutEvent>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>

#include "PageCommandHandlers.h"
#include "SubtitleEditPage/Editing/PageCurrentRow.h"
#include "SubtitleEditPage/Player/PagePlayerControls.h"
#include "SubtitleEditPage/Player/PageTimelineCommands.h"
#include "SubtitleEditPage/LanguageTools/PageQualityChecks.h"
#include "Timeline/AxisContainer.h"

const QString SubtitleEditPage::VideoDownloadClosedEvent = QStringLiteral("VideoDownloadClosed");
const QString SubtitleEditPage::SubUnitFetchedEvent = QStringLiteral("SubUnitFetched");

namespace {

// The literals are wrapped in QT_TRANSLATE_NOOP where they are written, since the translation
// tools cannot collect a text that reaches translate() through a variable.
QString pageText(const char *source)
{
    return QCoreApplication::translate("SubtitleEditPage", source);
}

// The buttons whose tool tips show their command's keys, with the command.
const struct {
    // Object name of the button in the form; the lookup is by string, so a widget renamed in the
    // form must be renamed here too.
    const char *button;
    GlobalSettings::SettingKey key;
    // Kept as untranslated source text, because the table exists before the page is constructed;
    // initShortcutTooltipContexts() translates it at use.
    const char *text;
} kTooltipContexts[] = {
    {"stopButton", GlobalSettings::StopVideo, QT_TRANSLATE_NOOP("SubtitleEditPage", "stop")},
    {"dec3sButton", GlobalSettings::BackwardThreeSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "back 3s")},
    {"dec1sButton", GlobalSettings::BackwardOneSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "back 1s")},
    {"playPauseButton", GlobalSettings::PlayPause, QT_TRANSLATE_NOOP("SubtitleEditPage", "play")},
    {"add1sButton", GlobalSettings::ForwardOneSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "forward 1s")},
    {"add3sButton", GlobalSettings::ForwardThreeSecond, QT_TRANSLATE_NOOP("SubtitleEditPage", "forward 3s")},
    {"alignCurrentButton", GlobalSettings::AlignCurrent, QT_TRANSLATE_NOOP("SubtitleEditPage", "AlignCurrent")},
    {"alignAfterButton", GlobalSettings::AlignAfter, QT_TRANSLATE_NOOP("SubtitleEditPage", "AlignAfter")},
    {"alignAllButton", GlobalSettings::AlignAll, QT_TRANSLATE_NOOP("SubtitleEditPage", "AlignAll")},
    {"fillStartTimeButton", GlobalSettings::FillStartTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "fill start time")},
    {"fillEndTimeButton", GlobalSettings::FillEndTime, QT_TRANSLATE_NOOP("SubtitleEditPage", "fill end time")},
    {"prevDialogButton", GlobalSettings::PrevDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Previous dialog")},
    {"nextDialogButton", GlobalSettings::NextDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Next dialog")},
    {"findButton", GlobalSettings::Find, QT_TRANSLATE_NOOP("SubtitleEditPage", "Find")},
    {"findNextButton", GlobalSettings::FindNext, QT_TRANSLATE_NOOP("SubtitleEditPage", "Find next")},
    {"replaceButton", GlobalSettings::Replace, QT_TRANSLATE_NOOP("SubtitleEditPage", "Replace")},
    {"locateDialogButton", GlobalSettings::LocateDialog, QT_TRANSLATE_NOOP("SubtitleEditPage", "Locate")},
    {"locateByIndexButton", GlobalSettings::LocateDialoyByIndex, QT_TRANSLATE_NOOP("SubtitleEditPage", "Locate by index")},
    {"timelineCheckButton", GlobalSettings::TimeLineCheckError, QT_TRANSLATE_NOOP("SubtitleEditPage", "Timeline check")},
    {"contentCheckButton", GlobalSettings::ContentCheckError, QT_TRANSLATE_NOOP("SubtitleEditPage", "Content check")},
    {"tagButton", GlobalSettings::Tag, QT_TRANSLATE_NOOP("SubtitleEditPage", "Tag")},
    {"cancelTagButton", GlobalSettings::CancelTag, QT_TRANSLATE_NOOP("SubtitleEditPage", "CancelTag")},
    {"clearOriginalButton", GlobalSettings::ClearOriginal, QT_TRANSLATE_NOOP("SubtitleEditPage", "Clear original")},
    {"clearTranslationButton", GlobalSettings::ClearTranslation, QT_TRANSLATE_NOOP("SubtitleEditPage", "Clear translation")},
    {"addContentButton", GlobalSettings::PrependAppend, QT_TRANSLATE_NOOP("SubtitleEditPage", "Add content")},
    {"styleSettingButton", GlobalSettings::AssStyleApply, QT_TRANSLATE_NOOP("SubtitleEditPage", "Style setting")},
    {"newLinesButton", GlobalSettings::InsertMultiLines, QT_TRANSLATE_NOOP("SubtitleEditPage", "Add new lines")},
    {"removeLinesButton", GlobalSettings::Delete, QT_TRANSLATE_NOOP("SubtitleEditPage", "Remove lines")},
    {"mergeSingleButton", GlobalSettings::MergeDialogs, QT_TRANSLATE_NOOP("SubtitleEditPage", "Merge single")},
    {"mergeMultiButton", GlobalSettings::MergeDialogsMultiLine, QT_TRANSLATE_NOOP("SubtitleEditPage", "Merge multi")},
    {"mergeIdenticalButton", GlobalSettings::MergeIdentical, QT_TRANSLATE_NOOP("SubtitleEditPage", "Merge identical")},
    {"swapLinesButton", GlobalSettings::SwapLines, QT_TRANSLATE_NOOP("SubtitleEditPage", "Swap Lines")},
    {"splitButton", GlobalSettings::SplitSubtitle, QT_TRANSLATE_NOOP("SubtitleEditPage", "Split subtitle")},
    {"ccProcessButton", GlobalSettings::CCProcess, QT_TRANSLATE_NOOP("SubtitleEditPage", "CC process")},
    {"clearAssCodeButton", GlobalSettings::ClearAssCode, QT_TRANSLATE_NOOP("SubtitleEditPage", "Clear ass code")},
};

// The page's buttons of the player row and the line editor row that run a
// handler of the page's other parts when clicked.
const char *const kPlayerRowHandlers[][2] = {
    {"stopButton", "stopVideo"},
    {"dec3sButton", "backwardThreeSeconds"},
    {"dec1sButton", "backwardOneSecond"},
    {"playPauseButton", "on_playPauseButton_clicked"},
    {"add1sButton", "forwardOneSecond"},
    {"add3sButton", "forwardThreeSeconds"},
    {"playControlButton", "on_playControlButton_clicked"},
    {"alignCurrentButton", "onAlterCurTriggered"},
    {"alignAfterButton", "onAlterFollowingTriggered"},
    {"alignAllButton", "onAlterAllTriggered"},
    {"fillStartTimeButton", "on_fillStartTimeButton_clicked"},
    {"fillEndTimeButton", "on_fillEndTimeButton_clicked"},
    {"fontButton", "on_fontButton_clicked"},
    {"volumeButton", "on_volumeButton_clicked"},
    {"prevDialogButton", "selectPrevDialog"},
    {"nextDialogButton", "on_nextDialogButton_clicked"},
    {"unloadSubtitleFileButton", "on_unloadSubtitleFileButton_clicked"},
    {"unloadVideoFileButton", "on_unloadVideoFileButton_clicked"},
    {"rapidVideoMakeButton", "rapidVideoMake"},
    {"queryWordsButton", "on_queryWordsButton_clicked"},
    {"chineseConversionButton", "on_chineseConversionButton_clicked"},
    {"addToTermsButton", "on_addToTermsButton_clicked"},
    {"aiTransButton", "on_aiTransButton_clicked"},
    {"machineTransButton", "on_machineTransButton_clicked"},
    {"machineTransBatchButton", "on_machineTransBatchButton_clicked"},
    {"completeTransButton", "on_completeTransButton_clicked"},
    {"dialogFlipButton", "on_dialogFlipButton_clicked"},
    {"addTermButton", "on_addTermButton_clicked"},
    {"editTermButton", "on_editTermButton_clicked"},
    {"removeTermButton", "on_removeTermButton_clicked"},
    {"searchTermButton", "on_searchTermButton_clicked"},
    {"resetSearchTermButton", "on_resetSearchTermButton_clicked"},
    {"loginOutButton", "on_loginOutButton_clicked"},
    {"userImageButton", "on_userImageButton_clicked"},
    {"cloudTermBaseMoreButton", "on_cloudTermBaseMoreButton_clicked"},
};

} // namespace

// Builds in dependency order: form, shared stack and volume widget, command owners, login and
// cloud parts, then toolbar, menus and timers, and the state rules near the end. A part that takes
// another's pointer must stay below it. Lambdas that read a member when called, such as the one
// for onlineTaskId(), may name parts that are built later.
SubtitleEditPage::SubtitleEditPage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SubtitleEditPage>())
{
    setAcceptDrops(true);
    // The look before the widgets, so that they are styled once.
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/subtitle_edit.qss")));
    ui->setupUi(this);
    // The player draws its picture through OpenGL; in the page's own window
    // that would have every repaint of the table and the editors compose the
    // whole window anew through OpenGL. As a native window of its own the
    // player keeps that to itself, and the rest is flushed as drawn.
    ui->videoPlayer->setAttribute(Qt::WA_NativeWindow);
    // mkpath creates missing parent folders too and succeeds when the folder is already there, so
    // this can run at every start.
    QDir().mkpath(Common::appDataPath());
    QDir().mkpath(Common::subArchivesPath());

    // Starting proportions; the splitters scale them with the window. At
    // 1366 px the left side still holds the task's row of buttons under the
    // player and the player's own row whole.
    ui->mainSplitter->setSizes({700, 900});
    // The left side is shared 3 to 2. With the 700 to 900 above, a 1366 px wide window gives the
    // left side about 1366 * 700 / 1600, or 598 px, less the handle's share.
    ui->leftSplitter->setSizes({540, 360});
    ui->label_subtitle_path->setText(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "<subtitle empty>")));
    ui->label_video_path->setText(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "<video empty>")));
    // Two separate renderers, picked by subtitleRenderer(): index 1 for render mode 1, index 0 for
    // other modes.
    m_subtitleRenderers[0] = std::make_unique<PreviewRenderer>();
    m_subtitleRenderers[1] = std::make_unique<PreviewRenderer>();

    // The collaborators that own commands come first: the action table
    // finds the handlers of the user's keys and of the form's buttons in
    // them by name.
    m_undoStack = new QUndoStack(this);
    // Needed from here on: the player keys, the player controls and the editor events are all
    // given this one widget.
    m_volumeWidget = new VolumeWidget(this);
    m_actions = std::make_unique<PageActionTable>(this);
    m_navigation = std::make_unique<PageTableNavigation>(ui->subtitleTable, m_undoStack, ui->upDialogEdit,
                                                         ui->downDialogEdit, this);
    m_playerKeys = std::make_unique<PagePlayerKeys>(ui->videoPlayer, ui->subtitleTable, m_volumeWidget,
                                                    ui->abLoopButton, this);
    m_frameKeys = std::make_unique<PageFrameKeys>(ui->videoPlayer, ui->upDialogEdit, ui->downDialogEdit, this);
    m_actions->addHandlerObject(this);
    m_actions->addHandlerObject(m_navigation.get());
    m_actions->addHandlerObject(m_playerKeys.get());
    m_actions->addHandlerObject(m_frameKeys.get());
    m_commands = std::make_unique<PageCommandHandlers>(this);
    m_actions->addHandlerObject(m_commands.get());
    m_fileCommands = std::make_unique<PageFileCommands>(this);
    m_actions->addHandlerObject(m_fileCommands.get());
    // The callback raises a flag while a row's texts are put into the editors. The textChanged
    // handler in initSubtitleEditors() reads it, so that moving to another row does not count as
    // an edit by the user.
    m_currentRow = std::make_unique<PageCurrentRow>(
        ui->subtitleTable, m_undoStack, ui->videoPlayer,
        PageCurrentRow::Editors{ui->upDialogEdit, ui->downDialogEdit, ui->upDialogTitle, ui->downDialogTitle,
                                ui->fromEdit, ui->toEdit},
        [this](bool loading) { m_loadingDialogIntoEditors = loading; }, this);
    m_actions->addHandlerObject(m_currentRow.get());
    m_playerControls = std::make_unique<PagePlayerControls>(
        ui->videoPlayer,
        PagePlayerControls::Widgets{ui->playPauseButton, ui->videoTracker, ui->videoTimeEdit, ui->videoFrameEdit,
                                    ui->volumeButton, m_volumeWidget},
        this);
    m_actions->addHandlerObject(m_playerControls.get());
    // Not added to the action table: it acts through its commitRequested and pauseRequested
    // signals, which connectCollaborators() links to the current row and the player controls.
    m_editorEvents = std::make_unique<PageEditorEvents>(
        ui->videoPlayer, PageEditorEvents::Watched{ui->upDialogEdit, ui->downDialogEdit, ui->fromEdit, ui->toEdit,
                                                   ui->volumeButton, m_volumeWidget});
    m_timeline = std::make_unique<PageTimelineCommands>(ui->subtitleTable, m_undoStack, ui->videoPlayer,
                                                        ui->axisContainer, ui->switchWavesOrSpectrumButton, this,
                                                        this);
    m_actions->addHandlerObject(m_timeline.get());
    m_toolCommands = std::make_unique<PageToolCommands>(this);
    m_actions->addHandlerObject(m_toolCommands.get());
    // The ASS parts build on each other: the tools need the files object of m_fileCommands, the
    // visual part needs the tools, and the picture part needs both. The rapid video part further
    // down takes the tools and the files as well.
    m_assTools = std::make_unique<PageAssTools>(this, m_fileCommands->files());
    m_actions->addHandlerObject(m_assTools.get());
    m_assVisual = std::make_unique<PageAssVisual>(this, m_assTools.get());
    m_actions->addHandlerObject(m_assVisual.get());
    m_pictureToAss = std::make_unique<PagePictureToAss>(this, m_assTools.get(), m_assVisual.get());
    m_actions->addHandlerObject(m_pictureToAss.get());
    m_termBases = std::make_unique<PageTermBases>(this);
    m_actions->addHandlerObject(m_termBases.get());
    m_cloudTermBases = std::make_unique<PageCloudTermBases>(this, m_termBases.get());
    m_actions->addHandlerObject(m_cloudTermBases.get());
    m_termTools = std::make_unique<PageTermTools>(this);
    m_actions->addHandlerObject(m_termTools.get());
    // State and task id are passed as functions, so the service texts ask for the values of the
    // moment. The cloud task is not built yet at this point; until it is, onlineTaskId() answers
    // -1.
    m_serviceTexts = std::make_unique<PageServiceTexts>(PageServiceTexts::Context{
        ui->subtitleTable, m_undoStack, this, [this] { return queryState(); }, [this] { return onlineTaskId(); }});
    m_actions->addHandlerObject(m_serviceTexts.get());
    m_aiTranslation = std::make_unique<PageAiTranslation>(this);
    m_actions->addHandlerObject(m_aiTranslation.get());
    m_qualityChecks = std::make_unique<PageQualityChecks>(ui->subtitleTable, m_undoStack, this);
    m_actions->addHandlerObject(m_qualityChecks.get());
    // The quality checks know neither the row commands nor the term bases: a filter request goes
    // out to the command handlers, while unloaded files and new highlight conditions come in by
    // signal.
    connect(m_qualityChecks.get(), &PageQualityChecks::filterRowsRequested, m_commands.get(),
            &PageCommandHandlers::filterSpecifiedDialogRows);
    connect(this, &SubtitleEditPage::subtitleFileUnloaded, m_qualityChecks.get(),
            &PageQualityChecks::onSubtitleFileUnloaded);
    connect(m_termBases.get(), &PageTermBases::termHighlightConditionsChanged, m_qualityChecks.get(),
            &PageQualityChecks::setTermHighlightConditions);
    m_exportCommands = std::make_unique<PageExportCommands>(this, m_fileCommands->files());
    m_actions->addHandlerObject(m_exportCommands.get());
    m_rapidVideoMake = std::make_unique<PageRapidVideoMake>(this, m_assTools.get(), m_fileCommands->files(),
                                                            ui->assTemplateCombo);
    m_actions->addHandlerObject(m_rapidVideoMake.get());
    m_actions->build();
    // The start requests are given the open requests, and initLoginState() below is given the
    // start requests, so these must be made in this order.
    m_openRequests = std::make_unique<PageOpenRequests>(this, m_fileCommands.get());
    m_startRequests = std::make_unique<PageStartRequests>(this, m_fileCommands->files(), m_openRequests.get());
    m_actions->addHandlerObject(m_startRequests.get());
    m_linePopup = std::make_unique<PageLinePopup>(this, ui->subtitleTable, m_currentRow.get());
    // This order is fixed: the cloud task connects to the login state, and connectCollaborators()
    // uses the cloud task.
    initLoginState();
    initCloudTask();
    connectCollaborators();

    // Comes after the login and cloud parts have registered their handler objects, so that buttons
    // such as myTaskToolButton are bound with the full set of handlers in place.
    m_toolbar = std::make_unique<PageToolbar>(this, m_undoStack, m_actions.get(), this);
    // The stack's own actions undo at once; through the navigation's the
    // editors' typing is committed first, so an undo never refills them
    // over it.
    disconnect(m_toolbar->undoAction(), SIGNAL(triggered()), m_undoStack, SLOT(undo()));
    disconnect(m_toolbar->redoAction(), SIGNAL(triggered()), m_undoStack, SLOT(redo()));
    // With the stack's own slots still connected, one click would reach both the stack and the
    // navigation. Taking off these two connections leaves the actions' text and enabled state
    // following the stack.
    connect(m_toolbar->undoAction(), &QAction::triggered, m_navigation.get(), &PageTableNavigation::undo);
    connect(m_toolbar->redoAction(), &QAction::triggered, m_navigation.get(), &PageTableNavigation::redo);
    m_paneWiring = std::make_unique<PagePaneWiring>(this, ui->subtitleTable, m_undoStack, ui->videoPlayer,
                                                    m_actions.get(), this);
    m_timelineFeed = std::make_unique<PageTimelineFeed>(this, ui->axisContainer, ui->wavesLabel);
    PageTimelineFeed *feed = m_timelineFeed.get();
    // An unloaded video and a closed project both end in onVideoGone, so the feed drops its data
    // whichever of the two happens.
    connect(this, &SubtitleEditPage::videoLoaded, feed, &PageTimelineFeed::onVideoLoaded);
    connect(this, &SubtitleEditPage::videoFileUnloaded, feed, &PageTimelineFeed::onVideoGone);
    connect(this, &SubtitleEditPage::projectClosed, feed, &PageTimelineFeed::onVideoGone);
    connect(feed, &PageTimelineFeed::message, this,
            [this](const QString &text, int width) { showToastMessage(this, text, QSize(width, 80), 3000); });
    // The duration is read when the signal arrives. If the media info has no such entry, value()
    // gives an invalid QVariant and toInt() makes it 0. With m_paneWiring as the context object,
    // the connection ends with that object.
    connect(this, &SubtitleEditPage::videoLoaded, m_paneWiring.get(), [this]() {
        m_paneWiring->fitTimelineToMedia(videoMediaInfo().value(MediaTool::Duration).toInt());
    });
    initSubtitleTable();
    // The menus' copy and paste requests go to the same PageFileCommands methods as the standard
    // clipboard shortcuts, so both ways use one line clipboard.
    m_menus = std::make_unique<PageMenus>(this, ui->subtitleTable, ui->videoPlayer, m_actions.get(), this);
    connect(m_menus.get(), &PageMenus::copyRequested, m_fileCommands.get(), &PageFileCommands::copyDialogs);
    connect(m_menus.get(), &PageMenus::pasteRequested, m_fileCommands.get(), &PageFileCommands::pasteDialogs);
    initTermBaseWorkArea();
    initStandardShortcuts();
    ui->filterCombo->setView(new QListView(ui->filterCombo));
    initPlayer();
    initVolume();
    initSubtitleEditors();
    // The pairs are button object name and handler name, both plain strings that the compiler
    // cannot check. A renamed slot or widget needs the same change in the table.
    for (const auto &row : kPlayerRowHandlers)
        m_actions->bindButton(findChild<QAbstractButton *>(QLatin1String(row[0])), row[1]);
    initShortcutTooltipContexts();
    // The timers come after the parts whose slots they call. bind() leaves them stopped; the first
    // updateUiForState() below starts those whose condition holds, among them the buffer and
    // progress timers, which run for the page's whole life.
    m_timers = std::make_unique<PageTimers>(this);
    m_timers->bind("bufferTimer", m_fileCommands.get(), &PageFileCommands::onBufferSubTimeout);
    m_timers->bind("progressTimer", m_fileCommands.get(), &PageFileCommands::recordProjectProgress);
    m_timers->bind("statusMessageTimer", this, &SubtitleEditPage::clearStatusMessage);
    m_timers->bind("subFileMonitorTimer", m_fileCommands.get(), &PageFileCommands::onSubFileModifiedMonitorTimeout);
    m_timers->bind("archiveTimer", m_fileCommands.get(), &PageFileCommands::archiveCurrentSubtitle);
    m_timers->bind("termBaseMonitorTimer", m_cloudTermBases.get(),
                   &PageCloudTermBases::checkCloudTermBasesLastModifiedTime);
    // The last three timers serve the cloud task. They tick only while an online project is open
    // or, for aiMonitorTimer, while an AI subtitle is awaited.
    m_timers->bind("taskProgressTimer", m_cloudTask.get(), &PageCloudTask::updateTaskProgress);
    m_timers->bind("subUnitTrackTimer", m_cloudTask.get(), &PageCloudTask::trackCurrentSubUnit);
    m_timers->bind("aiMonitorTimer", m_cloudTask.get(), &PageCloudTask::onAIMonitorTimeout);

    // Bound, but not shown: the player's font for non-ASS subtitles is set from code.
    ui->fontButton->hide();
    ui->countDescButton->setDescription(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Subtitle count description")));
    // An empty document is counted so that the label shows its full text before a subtitle is
    // opened.
    countSubtitleWords(SubCtx::SubtitleData());
    ui->snapshotCombo->setView(new QListView(ui->snapshotCombo));

    // updateUiForState() returns at once while m_stateRules is null, so signals and setters that
    // fire during construction do nothing there. Creating the rules earlier would let it run
    // before parts it uses, such as m_timers, exist. The availability function is set before the
    // first apply so that buttons without a handler are disabled from the start.
    m_stateRules = std::make_unique<PageStateRules>(this);
    m_stateRules->setAvailability([this](const QWidget *widget) { return m_actions->isAvailable(widget); });
    updateUiForState();
    m_loadingDialogIntoEditors = false;
    // Filling the editors during setup can raise textChanged and with it the modified flag. The
    // members are reset directly, not through setProjectModified(), so no documentModifiedChanged
    // is sent for a page that has just been built.
    m_projectModified = false;
    m_backupPending = false;

    // A render copy left by an earlier run goes; so do archives older than a week.
    QFile::remove(SubtitleSafetyFiles::renderedSubtitlePath());
    SubtitleSafetyFiles::removeOldArchives(Common::subArchivesPath(), QDateTime::currentDateTime());
    updateDialogEditFeatures();

    // Connected last, so that a setting or login change finds a finished page. The login state is
    // a field of PageState, which is why its change runs the full refresh.
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            &SubtitleEditPage::onSettingChanged);
    connect(GlobalSettings::instance(), &GlobalSettings::loginStateChanged, this,
            &SubtitleEditPage::updateUiForState);
}

// The constructor removes the same file, which covers a run that ended without reaching this
// point.
SubtitleEditPage::~SubtitleEditPage()
{
    QFile::remove(SubtitleSafetyFiles::renderedSubtitlePath());
}

// Creates the login state and the transfer results and passes their signals on as signals of the
// page, so that code outside connects to the page alone. Needs m_startRequests, m_qualityChecks
// and m_fileCommands to exist.
void SubtitleEditPage::initLoginState()
{
    m_loginState = std::make_unique<PageLoginState>(
        this, PageLoginState::Header{ui->loginOutButton, ui->userImageButton, ui->usernameLabel},
        m_startRequests.get(), [this] { return currentVideoFile(); });
    m_actions->addHandlerObject(m_loginState.get());
    PageLoginState *login = m_loginState.get();
    // The start page may be created later or more than once; by listening for its creation, the
    // login state is connected to whichever dialog appears.
    connect(m_startRequests.get(), &PageStartRequests::startPageCreated, login, &PageLoginState::connectStartPage);
    connect(login, &PageLoginState::updateLoginStateForBrowsers, this, &SubtitleEditPage::updateLoginStateForBrowsers);
    connect(login, &PageLoginState::reloadCurrentBrowser, this, &SubtitleEditPage::reloadCurrentBrowser);
    connect(login, &PageLoginState::reloadAllBrowsers, this, &SubtitleEditPage::reloadAllBrowsers);
    connect(login, &PageLoginState::switchTab, this, &SubtitleEditPage::switchTab);
    connect(login, &PageLoginState::navigate, this, &SubtitleEditPage::navigate);
    connect(login, &PageLoginState::markSystemMessageUnread, this, &SubtitleEditPage::markSystemMessageUnread);
    connect(login, &PageLoginState::addNewDownloadTask, this, &SubtitleEditPage::addNewDownloadTask);
    connect(login, &PageLoginState::addNewUploadTask, this, &SubtitleEditPage::addNewUploadTask);
    connect(login, &PageLoginState::switchFileTransferTab, this, &SubtitleEditPage::switchFileTransferTab);
    connect(login, &PageLoginState::loginStateApplied, m_qualityChecks.get(), &PageQualityChecks::onLoginStateApplied);

    // Reacts to finished transfers through signals and has no command of its own, so it is not
    // added to the action table.
    m_transferResults = std::make_unique<PageTransferResults>(this, m_fileCommands.get());
    PageTransferResults *results = m_transferResults.get();
    connect(results, &PageTransferResults::switchFileTransferTab, this, &SubtitleEditPage::switchFileTransferTab);
    connect(results, &PageTransferResults::switchTab, this, &SubtitleEditPage::switchTab);
    connect(results, &PageTransferResults::updateTaskDetailForBrowsers, this,
            &SubtitleEditPage::updateTaskDetailForBrowsers);
    // Two connections serve this signal, and Qt calls them in the order they were made: the page
    // first announces openCloudTaskRequested, then the lambda below starts the pull. The lambda
    // reaches m_cloudTask only when it runs, so it may be connected before initCloudTask().
    connect(results, &PageTransferResults::taskOpenRequested, this, &SubtitleEditPage::openCloudTaskRequested);
    // The notice opens the task with its video choice offered.
    connect(results, &PageTransferResults::taskOpenRequested, this,
            [this](int taskId) { pullOnlineProject(taskId, true); });
}

// Connects parts that do not know each other; it must run when all of them exist, the cloud task
// included. The connections are made once, since a second run would make every slot answer twice.
void SubtitleEditPage::connectCollaborators()
{
    // Whatever moves the current row or saves first takes the editors'
    // texts into their row.
    const auto commit = qOverload<>(&PageCurrentRow::tryCommitDialog);
    // Sender and receiver live in one thread, so the commit is finished when emit returns. The
    // sender then goes on with a row that already holds the typed text. A part that reads or
    // changes rows while an editor may hold newer text needs such a connection.
    connect(m_navigation.get(), &PageTableNavigation::commitRequested, m_currentRow.get(), commit);
    connect(m_commands.get(), &PageCommandHandlers::commitRequested, m_currentRow.get(), commit);
    connect(m_fileCommands->files(), &PageSubtitleFiles::commitRequested, m_currentRow.get(), commit);
    // Leaving an editor commits it; a press in one may pause the video.
    connect(m_editorEvents.get(), &PageEditorEvents::commitRequested, m_currentRow.get(), commit);
    connect(m_editorEvents.get(), &PageEditorEvents::pauseRequested, m_playerControls.get(),
            &PagePlayerControls::on_playPauseButton_clicked);
    // A click on the picture plays or pauses, as the play button does.
    connect(ui->videoPlayer, &RoruRidero::clicked, m_playerControls.get(),
            &PagePlayerControls::on_playPauseButton_clicked);
    // Previous and next lead to different objects, the navigation and the command handlers. They
    // are the same handlers that prevDialogButton and nextDialogButton are bound to, so the
    // timeline and the buttons move in the same way.
    connect(m_timeline.get(), &PageTimelineCommands::previousLineRequested, m_navigation.get(),
            &PageTableNavigation::selectPrevDialog);
    connect(m_timeline.get(), &PageTimelineCommands::nextLineRequested, m_commands.get(),
            &PageCommandHandlers::on_nextDialogButton_clicked);
    // Service answers compare with the line as typed, and a split may wait
    // for the service's times.
    connect(m_serviceTexts.get(), &PageServiceTexts::commitRequested, m_currentRow.get(), commit);
    connect(m_assVisual.get(), &PageAssVisual::commitRequested, m_currentRow.get(), commit);
    connect(m_pictureToAss.get(), &PagePictureToAss::commitRequested, m_currentRow.get(), commit);
    connect(m_serviceTexts.get(), &PageServiceTexts::languagePairChanged, m_termTools.get(),
            &PageTermTools::onLanguagePairChanged);
    // The row commands only report that a split was chosen; the split itself is carried out by the
    // service texts.
    connect(m_commands.get(), &PageCommandHandlers::splitChosen, m_serviceTexts.get(), &PageServiceTexts::splitRow);
    // The cloud half of the term bases stores what the cards' commands change.
    PageCloudTermBases *cloud = m_cloudTermBases.get();
    connect(m_termBases.get(), &PageTermBases::cloudTermAddRequested, cloud, &PageCloudTermBases::addTerm);
    connect(m_termBases.get(), &PageTermBases::cloudTermModifyRequested, cloud, &PageCloudTermBases::modifyTerm);
    connect(m_termBases.get(), &PageTermBases::cloudTermsRemoved, cloud, &PageCloudTermBases::removeTerms);
    connect(m_termBases.get(), &PageTermBases::cloudTermBatchStarted, cloud, &PageCloudTermBases::beginTermBatch);
    connect(m_termBases.get(), &PageTermBases::cloudSelectionTermAddRequested, cloud,
            &PageCloudTermBases::addSelectionTerm);
    connect(m_termBases.get(), &PageTermBases::contextMenuAboutToShow, cloud, &PageCloudTermBases::extendContextMenu);
    connect(cloud, &PageCloudTermBases::navigate, this, &SubtitleEditPage::navigate);
    connect(cloud, &PageCloudTermBases::navigateInNewTab, this, &SubtitleEditPage::navigateInNewTab);
    connect(cloud, &PageCloudTermBases::switchTab, this, &SubtitleEditPage::switchTab);
    connect(m_rapidVideoMake.get(), &PageRapidVideoMake::switchTab, this, &SubtitleEditPage::switchTab);
    connect(m_rapidVideoMake.get(), &PageRapidVideoMake::rapidVideoMakeRequested, this,
            &SubtitleEditPage::rapidVideoMakeRequested);
    // The status answers arrive over the web socket whenever the server sends them, not as the
    // return of a call made here.
    connect(GlobalSettings::instance()->webSocketClient(), &WebSocketClient::termBasesStatusResponsed, cloud,
            &PageCloudTermBases::onTermBasesStatusResponsed);
    // The AI task: its upload goes to the transfer page; its status comes by push.
    PageAiTranslation *ai = m_aiTranslation.get();
    // Lets the AI part have the open subtitle closed without knowing the files object. The resume
    // callback is handed on with the request, and the result of closeSubtitleFile() goes back as
    // the answer.
    ai->setSubtitleCloser(
        [this](std::function<void()> resume) { return m_fileCommands->files()->closeSubtitleFile(std::move(resume)); });
    connect(ai, &PageAiTranslation::addNewUploadTask, this, &SubtitleEditPage::addNewUploadTask);
    connect(GlobalSettings::instance()->webSocketClient(), &WebSocketClient::taskAIGenerateStatusResponsed, ai,
            &PageAiTranslation::onTaskAIGenerateStatusResponsed);
    // The open cloud task's sides: its attached term bases, the batch
    // translation it may offer, and the finished AI task opened with its video.
    PageCloudTask *task = m_cloudTask.get();
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // list, and changes made by the cloud term bases would not reach the open project.
    cloud->setAttachedTermBaseIdsSource([task]() -> QList<int> & { return task->onlineProject().attachedTermBaseIds; });
    // The signal carries an int that is dropped here; the term bases get the ids through the
    // source set above.
    connect(task, &PageCloudTask::attachedTermBasesWanted, cloud,
            [cloud](int) { cloud->loadAttachedTermBasesOfTask(); });
    connect(task, &PageCloudTask::batchTranslationRequested, m_serviceTexts.get(),
            &PageServiceTexts::on_machineTransBatchButton_clicked);
    connect(task, &PageCloudTask::aiStatusChanged, m_serviceTexts.get(), &PageServiceTexts::setAiStatus);
    // The pull is asked not to offer a video choice, because the video's path already comes with
    // the signal. The callback then loads that video once the project id is known.
    connect(ai, &PageAiTranslation::finishedTaskOpenRequested, task, [this, task](int taskId, const QString &video) {
        task->pullOnlineProject(taskId, false, [this, video](int projectId) {
            if (video.isEmpty() || !m_fileCommands->video()->loadVideoFromFile(video))
                return;
            // Reached only when the video was loaded, so an empty path or a failed load leaves the
            // stored project as it was. The storage may be null and is then skipped.
            if (LocalStorage *storage = GlobalSettings::instance()->storage())
                storage->modifyProjectVideo(projectId, video);
        });
    });
}

// Gives an empty map while the file commands are not built yet, so early callers find no entries
// instead of a null pointer.
QMap<MediaTool::KnownAttribute, QVariant> SubtitleEditPage::videoMediaInfo() const
{
    return m_fileCommands ? m_fileCommands->video()->videoMediaInfo() : QMap<MediaTool::KnownAttribute, QVariant>();
}

RoruRidero *SubtitleEditPage::player() const
{
    return ui->videoPlayer;
}

SubtitleTableView *SubtitleEditPage::table() const
{
    return ui->subtitleTable;
}

// Null until the menus are built, which happens late in the constructor. A part created earlier
// has to ask again at use and must not keep the first answer.
QMenu *SubtitleEditPage::subtitleContextMenu() const
{
    return m_menus ? m_menus->subtitleContextMenu() : nullptr;
}

// The two roles are not fixed to the upper and lower editor. Page and navigation ask the same
// static function, so they agree on which editor holds the translation.
DialogTextEdit *SubtitleEditPage::translationDialogEdit() const
{
    return PageTableNavigation::translationEditOf(ui->upDialogEdit, ui->downDialogEdit);
}

DialogTextEdit *SubtitleEditPage::originalDialogEdit() const
{
    return PageTableNavigation::originalEditOf(ui->upDialogEdit, ui->downDialogEdit);
}

// Mode 1 gives the second renderer and every other number the first, so a mode of 2 or -1 still
// stays within the array. The page keeps ownership of the returned object.
PreviewRenderer *SubtitleEditPage::subtitleRenderer(int renderMode) const
{
    return m_subtitleRenderers[renderMode == 1 ? 1 : 0].get();
}

void SubtitleEditPage::initSubtitleTable()
{
    // The reactions to the current row, selection, sort requests, double
    // clicks and in-table edits belong to the page's row commands, which
    // connect them; the context menu is the menus' part.
}

void SubtitleEditPage::initTermBaseWorkArea()
{
    // The table shows the current base's terms through the search's filter.
    auto *model = new TermsTableModel({pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Term original")), pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Term translation")),
                                      pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Term category")), pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Term remark")),
                                      pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Term reference")), pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Term status")),
                                      pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Term objection"))},
                                     ui->termsTable);
    // The filter model sits between view and terms, so the search can narrow the rows shown
    // without changing the term model.
    ui->termsTable->setModel(new TermsFilterModel(model, ui->termsTable));
    // One width for each of the seven column titles above, in their order: 150 is the category, 80
    // the status. Set after the model, since the header ignores widths for columns that do not
    // exist yet. A new column needs a title and a width.
    const int widths[] = {200, 200, 150, 200, 300, 80, 200};
    for (int column = 0; column < int(std::size(widths)); ++column)
        ui->termsTable->setColumnWidth(column, widths[column]);
    ui->cloudTermBaseMoreButton->hide();
}

// Grabs the platform's keys for copy, cut and paste and notes the action for each; event() later
// finds the action by its key sequence. The lambdas capture the two pointers by value, as they
// outlive this method's local variables.
void SubtitleEditPage::initStandardShortcuts()
{
    // The standard clipboard keys are grabbed only with the commands that
    // serve them (the page's line clipboard); Cut copies, then removes.
    PageFileCommands *files = m_fileCommands.get();
    PageCommandHandlers *commands = m_commands.get();
    const QList<QPair<QKeySequence::StandardKey, std::function<void()>>> standard = {
        {QKeySequence::Copy, [files] { files->copyDialogs(); }},
        {QKeySequence::Cut,
         [files, commands] {
             files->copyDialogs();
             commands->removeSelectedDialogs();
         }},
        {QKeySequence::Paste, [files] { files->pasteDialogs(); }},
    };
    for (const auto &entry : standard) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(entry.first);
        // A platform may have no binding for a standard key; first() must not be called on an
        // empty list.
        if (bindings.isEmpty())
            continue;
        // Only the first binding is grabbed. Where Copy has both Ctrl+C and Ctrl+Insert, in that
        // order, Ctrl+C arrives here and Ctrl+Insert does not. The id returned by grabShortcut is
        // not kept, since event() compares sequences.
        grabShortcut(bindings.first(), Qt::WindowShortcut);
        m_standardShortcuts.append({int(entry.first), entry.second});
    }
}

// Receives the shortcuts grabbed in initStandardShortcuts(). Other events go straight to the base
// class.
bool SubtitleEditPage::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // The type check above makes this cast valid: Qt delivers events of type Shortcut as
        // QShortcutEvent.
        const QKeySequence sequence = static_cast<QShortcutEvent *>(event)->key();
        for (const auto &entry : qAsConst(m_standardShortcuts)) {
            // Compares with the first binding, the same one that was grabbed. value(0) gives an
            // empty sequence instead of failing when the list is empty. The first match runs its
            // action and ends the search.
            if (QKeySequence::keyBindings(QKeySequence::StandardKey(entry.first)).value(0) != sequence)
                continue;
            entry.second();
            break;
        }
    }
    // The base class sees the event even after an action has run, and its answer is the one
    // returned.
    return QWidget::event(event);
}

void SubtitleEditPage::onQuitConfirmed()
{
    // Not at the page's own close: the user may still refuse the quit.
    m_pictureToAss->exitTask();
}

// The && stops at the first refusal: if the term bases cancel, the subtitle's question is not
// asked and nothing of it is acted on. An ignored event keeps the window open.
void SubtitleEditPage::closeEvent(QCloseEvent *event)
{
    // The term bases first: their question can still cancel before the
    // subtitle's answers are acted on.
    if (m_termBases->answerCloseRequest() && m_fileCommands->files()->answerCloseRequest())
        event->accept();
    else
        event->ignore();
}

// Sets the player row to its state without a video and connects it to the player. The button and
// tracker start disabled; played, stopped and pause signals then lead to a new page state.
void SubtitleEditPage::initPlayer()
{
    ui->videoFrameEdit->hide();
    ui->videoPlayer->setCheckNotice(true, 500);
    // Checkable because the checked look stands for playing; updateUiForState() sets it from the
    // player.
    ui->playPauseButton->setCheckable(true);
    ui->playPauseButton->setEnabled(false);
    ui->videoTracker->setProperty("mac", true);
    // Without mouse tracking a widget gets move events only while a button is held, and the
    // tracker could not follow the pointer hovering over it.
    ui->videoTracker->setMouseTracking(true);
    ui->videoTracker->setEnabled(false);
    // sliderMoved is sent only when the user drags. A position set from code during playback does
    // not raise it, so following the video cannot cause a seek.
    connect(ui->videoTracker, &QSlider::sliderMoved, ui->videoPlayer,
            [this](int ms) { ui->videoPlayer->seek(ms); });
    connect(ui->videoTracker, &TrackSlider::onHover, ui->videoPlayer, &RoruRidero::onTimeSliderHover);
    // The play state is part of the page state.
    connect(ui->videoPlayer, &RoruRidero::played, this, &SubtitleEditPage::updateUiForState);
    connect(ui->videoPlayer, &RoruRidero::stopped, this, &SubtitleEditPage::updateUiForState);
    // The signal is overloaded, so the cast names the variant that takes a bool; the plain member
    // name would not compile.
    connect(ui->videoPlayer, static_cast<void (RoruRidero::*)(bool)>(&RoruRidero::pause), this, &SubtitleEditPage::updateUiForState);
}

// Links the player and the volume widget in both directions: a volume from the player is shown in
// the widget, and one chosen in the widget is set in the player. Either way the tool tip is
// renewed.
void SubtitleEditPage::initVolume()
{
    // A starting text that shows 25 until one of the volume signals below arrives and
    // updateVolumeTip() replaces it.
    ui->volumeButton->setToolTip(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "volume: %1%")).arg(25));
    m_volumeWidget->resize(40, 100);
    m_volumeWidget->hide();
    m_volumeWidget->blockKeyPress = true;
    connect(ui->videoPlayer, &RoruRidero::volumeChanged, this, [this](int volume) {
        m_volumeWidget->setVolume(volume);
        updateVolumeTip(volume);
    });
    connect(m_volumeWidget, &VolumeWidget::volumeChanged, this, [this](int volume) {
        ui->videoPlayer->setVolume(volume);
        ui->volumeButton->setProperty("mute", volume == 0);
        // A style sheet rule that depends on a property is not evaluated again when the property
        // changes. Taking the style off and putting it back makes the button show its mute look,
        // which applies only at volume 0.
        ui->volumeButton->style()->unpolish(ui->volumeButton);
        ui->volumeButton->style()->polish(ui->volumeButton);
        updateVolumeTip(volume);
    });
}

// Chooses the longer text below 300 and the short one from 300 on, so at the top the user is not
// told to go higher.
void SubtitleEditPage::updateVolumeTip(int volume)
{
    // Below the highest level the tip also says how to go on raising it.
    const QString tip = volume < 300
                            ? pageText(QT_TRANSLATE_NOOP("SubtitleEditPage",
                                                         "volume: %1% Press the upper key head to continue to increase"))
                            : pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "volume: %1%"));
    // arg() replaces the marker %1 and leaves the percent sign after it: 120 turns the source text
    // into "volume: 120% Press ...". The duration on the next line is in milliseconds, so the tip
    // stays for two seconds.
    ui->volumeButton->setToolTip(tip.arg(volume));
    ui->volumeButton->setToolTipDuration(2000);
}

// Gives both editors the same connections, since either of them may hold the translation. Needs
// m_currentRow and m_navigation.
void SubtitleEditPage::initSubtitleEditors()
{
    ui->upDialogTitle->setText(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Translation text")));
    ui->downDialogTitle->setText(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Original text")));
    m_currentRow->updateDialogCharCount();
    for (DialogTextEdit *edit : {ui->upDialogEdit, ui->downDialogEdit}) {
        // The editors' undo and redo keys take the same way as the toolbar's actions, through the
        // navigation. An editor thus does not undo a text history of its own apart from the page's
        // stack.
        connect(edit, &DialogTextEdit::tryRedo, m_navigation.get(), &PageTableNavigation::redo);
        connect(edit, &DialogTextEdit::tryUndo, m_navigation.get(), &PageTableNavigation::undo);
        // The character count is renewed for loaded and typed text alike. Only text that arrives
        // while no row is being loaded marks the project as modified.
        connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            m_currentRow->updateDialogCharCount();
            if (!m_loadingDialogIntoEditors)
                setProjectModified(true);
        });
        // A word selected in an editor is looked up while the check box asks
        // for it, as the look-up button would (which does nothing while its
        // command is absent and the button disabled).
        connect(edit, &DialogTextEdit::textSelectCompleted, this, [this] {
            if (ui->selTextTransCheck->isChecked())
                ui->queryWordsButton->click();
        });
    }
    ui->fromEdit->reset();
    ui->toEdit->reset();
}

void SubtitleEditPage::initShortcutTooltipContexts()
{
    for (const auto &context : kTooltipContexts)
        m_actions->addTooltipContext(findChild<QWidget *>(QLatin1String(context.button)), context.key,
                                     pageText(context.text));
    // Runs once after the loop, when all contexts are known, and not per button.
    m_actions->updateShortcutTooltipContexts();
}

// A command that is disabled in the current page state is answered with false before the frame
// keys see it. For an enabled one their answer is returned unchanged, with press and auto repeat
// passed on.
bool SubtitleEditPage::handleKeyEvent(GlobalSettings::SettingKey key, bool bPress, bool bAutoRepeat)
{
    if (!m_actions->isEnabled(key))
        return false;
    return m_frameKeys->handleKeyEvent(key, bPress, bAutoRepeat);
}

// Computes the page state afresh from the members, the player and the settings at each call and
// stores nothing, so it cannot be out of date. It changes nothing and may be called at any time
// after setup.
PageState SubtitleEditPage::queryState() const
{
    PageState state;
    state.hasLogin = GlobalSettings::instance()->hasLogin();
    const int taskId = onlineTaskId();
    // The task id -1 stands for no open cloud task, and the project id -1 below for no project.
    state.isOnlineProject = taskId != -1;
    // The online side wins: with task 12 and project 7 the state is online only, with task -1 and
    // project 7 it is offline. The two flags are therefore never true together.
    state.isOfflineProject = !state.isOnlineProject && m_currentProjectId != -1;
    state.hasProject = state.isOnlineProject || state.isOfflineProject;
    // The online project is asked only when there is one; without it the && ends before its part
    // and snapshot ids are read.
    state.isWorkingSubUnit = state.isOnlineProject
                             && onlineProject().isWorkingSubUnit(onlineProject().selectedPartId,
                                                                 onlineProject().selectedSnapId);
    // No project or an offline one can be edited freely. An online project is editable only while
    // the selected part is the user's working one, so viewing another part makes the page
    // read-only.
    state.isEditable = !state.hasProject || state.isOfflineProject || state.isWorkingSubUnit;
    state.hasSubtitle = !m_currentSubtitleFile.isEmpty();
    state.hasVideo = !m_currentVideoFile.isEmpty();
    state.isPlaying = ui->videoPlayer->isPlaying();
    // Goes by the file name's ending, in either case: "a.SRT" counts as srt, "a.ass" does not.
    state.subtitleIsSrt = m_currentSubtitleFile.endsWith(QLatin1String(".srt"), Qt::CaseInsensitive);
    state.hasTranslationLanguage = GlobalSettings::instance()->translation.translationLanguage != Common::NoLanguage;
    state.isTaskAdministrator = state.isOnlineProject && onlineProject().isAdmin;
    // Any id other than -1 counts as awaiting; this field is what starts and stops aiMonitorTimer.
    state.awaitingAiSubtitle = m_aiMonitorTaskId != -1;
    return state;
}

// The one place where a changed state reaches the controls, actions and timers. Code that changes
// something read by queryState() has to call this afterwards, as the setters below do, or the page
// keeps its old look.
void SubtitleEditPage::updateUiForState()
{
    if (!m_stateRules)
        return;
    // One snapshot serves all receivers, so rules, actions and timers cannot act on different
    // states within the same refresh.
    const PageState state = queryState();
    // Each title is chosen by comparing its editor with the upper one, so title and editor stay a
    // pair when the sides are swapped. Set before apply(), which works with the sides given here.
    m_stateRules->setTranslationSide(translationDialogEdit(),
                                     translationDialogEdit() == ui->upDialogEdit ? ui->upDialogTitle : ui->downDialogTitle,
                                     originalDialogEdit(),
                                     originalDialogEdit() == ui->upDialogEdit ? ui->upDialogTitle : ui->downDialogTitle);
    m_stateRules->apply(state);
    m_actions->applyState(state);
    m_timers->applyState(state);
    // A click flips a checkable button by itself, even when the player did not follow; this puts
    // back what the player really does. setChecked() does not send clicked, so the play handler is
    // not run by it.
    ui->playPauseButton->setChecked(state.isPlaying);
    m_fileCommands->updateStatusBar();
}

// Records the path, shows it and refreshes the state; it does not open or close the file. An empty
// path means no subtitle and shows the placeholder text.
void SubtitleEditPage::setCurrentSubtitleFile(const QString &path)
{
    m_currentSubtitleFile = path;
    ui->label_subtitle_path->setText(path.isEmpty() ? pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "<subtitle empty>")) : path);
    updateUiForState();
}

// The video's counterpart with the same rules: it loads nothing, and an empty path turns hasVideo
// off.
void SubtitleEditPage::setCurrentVideoFile(const QString &path)
{
    m_currentVideoFile = path;
    ui->label_video_path->setText(path.isEmpty() ? pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "<video empty>")) : path);
    updateUiForState();
}

// Pass -1 for no project. The id counts as an offline project only while no cloud task is open.
void SubtitleEditPage::setCurrentProjectId(int id)
{
    m_currentProjectId = id;
    updateUiForState();
}

// Puts the page into the state of a cloud task without pulling one from the server. A task id of
// -1 leads back to no online project.
void SubtitleEditPage::setOnlineTask(int taskId, bool administrator, bool workingSubUnit)
{
    OnlineProjectData &project = m_cloudTask->onlineProject();
    // Cleared first so that parts and snapshots of the task before do not remain in the new one.
    project.clear();
    project.taskId = taskId;
    project.isAdmin = administrator;
    project.canEdit = workingSubUnit;
    project.workingSnapId = 0;
    // With workingSubUnit the selected snapshot equals the working one, 0 and 0; without it they
    // differ, -1 against 0.
    project.selectedSnapId = workingSubUnit ? 0 : -1;
    // The files object is told before the refresh, so that both already agree on the kind of
    // project when the controls are switched.
    m_fileCommands->files()->setCloudProject(taskId != -1);
    updateUiForState();
}

// Also asked while the page is still being built, when m_cloudTask is null; -1 then reads as no
// task.
int SubtitleEditPage::onlineTaskId() const
{
    return m_cloudTask ? m_cloudTask->onlineProject().taskId : -1;
}

// Returns a reference to the live project, which changes with the task; a caller that needs the
// values of this moment has to copy them.
const OnlineProjectData &SubtitleEditPage::onlineProject() const
{
    // Static, so the reference stays valid after the return when there is no cloud task to refer
    // to.
    static const OnlineProjectData none;
    return m_cloudTask ? m_cloudTask->onlineProject() : none;
}

// Thin entry for other parts of the page. It expects the cloud task to exist, so it must not be
// called before initCloudTask() has run.
void SubtitleEditPage::pullOnlineProject(int taskId, bool chooseVideo, std::function<void(int)> callback)
{
    m_cloudTask->pullOnlineProject(taskId, chooseVideo, std::move(callback));
}

// Asks the same finishTask() that guards closing a project and logging out, and returns its
// answer. The resume callback is handed on with the request.
bool SubtitleEditPage::tryCloseCloudTask(std::function<void()> resume)
{
    return m_cloudTask->finishTask(std::move(resume));
}

bool SubtitleEditPage::loadVideoFromFile(const QString &path)
{
    return m_fileCommands->video()->loadVideoFromFile(path);
}

// Creates the cloud task with the parts that lean on it and connects it to files, login and start
// page. Needs the file commands, start requests and login state, so it is called after
// initLoginState().
void SubtitleEditPage::initCloudTask()
{
    PageSubtitleFiles *files = m_fileCommands->files();
    m_cloudTask = std::make_unique<PageCloudTask>(this, files, ui->subUnitContainer, ui->snapshotCombo);
    PageCloudTask *cloud = m_cloudTask.get();
    m_actions->addHandlerObject(cloud);
    m_wordLookup = std::make_unique<PageWordLookup>(this, cloud);
    m_actions->addHandlerObject(m_wordLookup.get());
    m_placeholders = std::make_unique<PagePlaceholders>(this, ui->subtitleTable, m_undoStack);
    m_actions->addHandlerObject(m_placeholders.get());
    // The files object announces what was saved or buffered, and the cloud task takes it from
    // there; the files code holds no direct call to it.
    connect(files, &PageSubtitleFiles::cloudPartSaved, cloud, &PageCloudTask::onProjectSaved);
    connect(files, &PageSubtitleFiles::documentBuffered, cloud, &PageCloudTask::onDocumentBuffered);
    connect(this, &SubtitleEditPage::projectClosed, cloud, &PageCloudTask::onProjectClosed);
    connect(files, &PageSubtitleFiles::cloudTaskOpenRequested, cloud,
            [cloud](int taskId) { cloud->pullOnlineProject(taskId, true); });
    // Closing the project asks the cloud task first. The logout guard further down uses the same
    // finishTask(), so neither way leaves an open task without asking it.
    files->setCloseGuard([cloud](std::function<void()> resume) { return cloud->finishTask(std::move(resume)); });
    cloud->setVideoChooser([this](int taskId) { return PageVideoChoice::choose(taskId, this); });
    // The player shows the whole version, the table one part of it.
    files->setRenderComposer([cloud](const SubCtx::SubtitleData &table) { return cloud->renderDocument(table); });
    PageLoginState *login = m_loginState.get();
    login->setLogoutGuard([cloud](std::function<void()> resume) { return cloud->finishTask(std::move(resume)); });
    // Closes the project only if a cloud task is open; a local project stays open when this
    // request comes.
    connect(login, &PageLoginState::closeCloudTaskRequested, files, [files, cloud]() {
        if (cloud->onlineProject().taskId != -1)
            files->closeProject();
    });
    connect(login, &PageLoginState::openCloudTaskRequested, cloud,
            [cloud](int taskId) { cloud->pullOnlineProject(taskId, true); });
    // The dialog does not exist yet, so its signal is connected whenever one is created. The inner
    // connection ends when either the dialog or the cloud task is gone.
    connect(m_startRequests.get(), &PageStartRequests::startPageCreated, cloud, [cloud](StartPageDialog *startPage) {
        connect(startPage, &StartPageDialog::tryOpenTask, cloud, [cloud, startPage](const QString &taskId) {
            // The id arrives as text. "12" pulls task 12 and closes the start page; "12a" is not a
            // number, so nothing is pulled and the page stays open.
            bool ok = false;
            const int id = taskId.toInt(&ok);
            if (!ok)
                return;
            cloud->pullOnlineProject(id, true);
            startPage->close();
        });
    });

    // The commands get functions instead of values, so each one sees the file, video and task that
    // are open when it runs, not those at construction.
    m_cloudCommands = std::make_unique<PageCloudCommands>(PageCloudCommands::Context{
        this, [this] { return currentSubtitleFile(); }, [this] { return currentVideoFile(); },
        [this] { return onlineTaskId(); }, [cloud] { return cloud->checkLogin(); }});
    PageCloudCommands *commands = m_cloudCommands.get();
    m_actions->addHandlerObject(commands);
    // An upload may pass through several parts: the cloud task asks the cloud commands, and a
    // video upload is passed from them to the login state.
    connect(cloud, &PageCloudTask::cloudUploadRequested, commands, &PageCloudCommands::uploadToCloud);
    connect(commands, &PageCloudCommands::uploadVideoRequested, login, &PageLoginState::onUploadVideoNotify);
    connect(commands, &PageCloudCommands::addNewUploadTask, this, &SubtitleEditPage::addNewUploadTask);
    connect(commands, &PageCloudCommands::addNewDownloadTask, this, &SubtitleEditPage::addNewDownloadTask);
    connect(commands, &PageCloudCommands::switchTab, this, &SubtitleEditPage::switchTab);
    connect(commands, &PageCloudCommands::switchFileTransferTab, this, &SubtitleEditPage::switchFileTransferTab);
    connect(commands, &PageCloudCommands::navigate, this, &SubtitleEditPage::navigate);
}

// Pass -1 when no AI subtitle is awaited any more. The refresh turns the id into
// awaitingAiSubtitle and so starts or stops the monitor timer.
void SubtitleEditPage::setAiMonitorTaskId(int taskId)
{
    m_aiMonitorTaskId = taskId;
    updateUiForState();
}

// Sends the signal only when the flag really changes: ten typed letters in an unmodified project
// announce it once. The member is set before the signal, so a receiver that asks the page reads
// the new value.
void SubtitleEditPage::setProjectModified(bool modified)
{
    const bool changed = modified != m_projectModified;
    m_projectModified = modified;
    if (changed)
        emit documentModifiedChanged(modified);
    // Set at each edit, even if the project was already modified, so typing after a backup asks
    // for another one. A call with false leaves a pending backup pending.
    if (modified)
        m_backupPending = true;
}

// Shows the text and starts the timer that clears it.
void SubtitleEditPage::showStatusMessage(const QString &text)
{
    ui->statusMsgLabel->setText(text);
    // start() on a running timer begins anew, so each message gets its full 3000 ms: one shown at
    // 0 s and replaced at 2 s is cleared at 5 s, not at 3 s.
    if (QTimer *timer = m_timers->timer(QStringLiteral("statusMessageTimer")))
        timer->start();
}

void SubtitleEditPage::clearStatusMessage()
{
    ui->statusMsgLabel->clear();
}

// Counts the document it is given, not the table's content, and uses the current language pair
// from the settings.
void SubtitleEditPage::countSubtitleWords(const SubCtx::SubtitleData &document)
{
    const TextHelper::WordCounts counts =
        TextHelper::countDialogWords(document.dialogs, GlobalSettings::instance()->translation);
    showWordCounts(counts.originals, counts.translations);
}

void SubtitleEditPage::showWordCounts(qint64 originals, qint64 translations)
{
    // The first arg() fills %1 and the second %2, so originals must come before translations.
    ui->wordsCountLabel->setText(pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "Total original: %1 / Total translation: %2"))
                                     .arg(originals)
                                     .arg(translations));
}

// Sets up each editor for the language it holds now. It has to run again when the two roles are
// swapped, because the settings belong to the widgets and do not move with the roles.
void SubtitleEditPage::updateDialogEditFeatures()
{
    const SubCtx::SubtitleTranslation &pair = GlobalSettings::instance()->translation;
    DialogTextEdit *original = originalDialogEdit();
    DialogTextEdit *translation = translationDialogEdit();
    // English, French (4) and German (5) start sentences with a capital.
    const auto capitalised = [](int language) {
        return language == Common::English || language == 4 || language == 5;
    };
    original->setSentenseFirstCharUpper(capitalised(pair.originalLanguage));
    translation->setSentenseFirstCharUpper(capitalised(pair.translationLanguage));
    const QList<Common::Language> rtl = LanguageHelper::rtlLanguages();
    // The editors get opposite modes: with a right-to-left original and a left-to-right
    // translation, the original gets RightToLeftBidiFix and the translation LeftToRightBidiFix.
    if (rtl.contains(pair.originalLanguage)) {
        original->setBidiFixMode(DialogTextEdit::RightToLeftBidiFix);
        translation->setBidiFixMode(DialogTextEdit::LeftToRightBidiFix);
    } else if (rtl.contains(pair.translationLanguage)) {
        translation->setBidiFixMode(DialogTextEdit::RightToLeftBidiFix);
        original->setBidiFixMode(DialogTextEdit::LeftToRightBidiFix);
    }
    original->setLanguage(pair.originalLanguage);
    translation->setLanguage(pair.translationLanguage);
}

// Handles the settings that the page itself depends on and ignores the rest.
// SubtitleRenderedInterval is not among them, as PageTimers listens for it on its own.
void SubtitleEditPage::onSettingChanged(GlobalSettings::SettingKey key, const QString &value)
{
    switch (key) {
    case GlobalSettings::NoEastAsiaCharCountAsOne:
        m_currentRow->updateDialogCharCount();
        break;
    case GlobalSettings::PlayerHwDecEnabled:
        // Settings are texts; only exactly "1" turns hardware decoding on, any other value turns
        // it off.
        ui->videoPlayer->setHwDecEnabled(value == QLatin1String("1"));
        break;
    case GlobalSettings::TranslationEditUp:
        // The editors have changed roles: language features are set anew first, then the refresh
        // moves the titles and visibility to the new sides.
        updateDialogEditFeatures();
        updateUiForState();
        break;
    default:
        break;
    }
}

void SubtitleEditPage::onShortcutsApplied()
{
    m_actions->onShortcutsApplied();
}

void SubtitleEditPage::onCollapseToolbarRequested(bool collapsed)
{
    ui->toolFrame->setVisible(!collapsed);
}

// Takes a transcript made on another tab into the table.
void SubtitleEditPage::onListenRecordLoadRequested(const QString &content)
{
    // Checked before the tab is switched, so an empty transcript neither moves the user nor
    // replaces the lines.
    if (content.isEmpty())
        return;
    emit switchTab(0);
    m_commands->replaceWithTranscript(content);
}

// Writes three byte arrays in a fixed order: main splitter, left splitter, table header.
// restoreUiState() reads them by position, so a new entry belongs at the end of both methods.
QByteArray SubtitleEditPage::saveUiState() const
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    stream << ui->mainSplitter->saveState() << ui->leftSplitter->saveState()
           << ui->subtitleTable->horizontalHeader()->saveState();
    return state;
}

void SubtitleEditPage::restoreUiState(const QByteArray &state)
{
    // An empty or cut-off state leaves the arrays that could not be read empty, so the parts
    // before the cut are still restored.
    QDataStream stream(state);
    QByteArray mainSplitter;
    QByteArray leftSplitter;
    QByteArray header;
    stream >> mainSplitter >> leftSplitter >> header;
    // The toolkit refuses states it cannot read and keeps the layout as it is.
    ui->mainSplitter->restoreState(mainSplitter);
    ui->leftSplitter->restoreState(leftSplitter);
    ui->subtitleTable->horizontalHeader()->restoreState(header);
}
