#pragma once

#include "Base/SubCtx.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "Core/MediaTool.h"
#include "PageState.h"

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <memory>

class PreviewRenderer;
class DialogTextEdit;
class PageActionTable;
class PageEditorEvents;
class PageFileCommands;
class PageTransferResults;
class PageFrameKeys;
class PageMenus;
class PageOpenRequests;
class PagePaneWiring;
class PagePlayerKeys;
class PageStateRules;
class PageLinePopup;
class PageLoginState;
class PageStartRequests;
class PageTableNavigation;
class PageTermBases;
class PageCloudTermBases;
class PageTermTools;
class PageServiceTexts;
class PageAiTranslation;
class PageTimers;
class PageToolbar;
class PageToolCommands;
class PageAssTools;
class PageAssVisual;
class PagePictureToAss;
class PageExportCommands;
class PageRapidVideoMake;
class PageTimelineFeed;
class QMenu;
class QUndoStack;
class PageCommandHandlers;
class PageCloudTask;
class PageCloudCommands;
class PageWordLookup;
class PagePlaceholders;
class OnlineProjectData;
class PageCurrentRow;
class PagePlayerControls;
class PageQualityChecks;
class PageTimelineCommands;
class RoruRidero;
class SubtitleTableView;
class VolumeWidget;
namespace Ui {
class SubtitleEditPage;
}

// The subtitle editing tab: the ribbon, the table beside the player and its
// control bar, the two line editors, the tool tabs with the timeline, the
// term-base area and the status line. The page is a coordinator: it builds
// its form and its collaborators (keyboard command table, toolbar, pane and
// timeline wiring, menus, state rules, timers, frame keys), connects them and
// forwards to them. Collaborators reach each other through the typed
// connections the page makes; names (actions()) are for the commands the
// user binds to keys and for the buttons of the form.
class SubtitleEditPage : public QWidget
{
    Q_OBJECT

public:
    // The events a cloud task pull waits for.
    static const QString VideoDownloadClosedEvent;
    static const QString SubUnitFetchedEvent;

    explicit SubtitleEditPage(QWidget *parent = nullptr);
    ~SubtitleEditPage() override;

    // A held frame-step key (pressed, held or released). True when the page
    // took the call.
    virtual bool handleKeyEvent(GlobalSettings::SettingKey key, bool bPress, bool bAutoRepeat);

    // The page's layout: its two splitters and the table header, three byte
    // arrays in that order (empty while those parts do not exist).
    QByteArray saveUiState() const;
    void restoreUiState(const QByteArray &state);

    // The form and the collaborators, for the page's other parts.
    Ui::SubtitleEditPage *form() const { return ui.get(); }
    QUndoStack *undoStack() const { return m_undoStack; }
    PageActionTable *actions() const { return m_actions.get(); }
    PageTimers *timers() const { return m_timers.get(); }
    PageTermBases *termBases() const { return m_termBases.get(); }
    PageCloudTermBases *cloudTermBases() const { return m_cloudTermBases.get(); }
    PageTermTools *termTools() const { return m_termTools.get(); }
    PageServiceTexts *serviceTexts() const { return m_serviceTexts.get(); }
    PageAiTranslation *aiTranslation() const { return m_aiTranslation.get(); }
    PageToolCommands *toolCommands() const { return m_toolCommands.get(); }
    PageAssTools *assTools() const { return m_assTools.get(); }
    PageAssVisual *assVisual() const { return m_assVisual.get(); }
    PagePictureToAss *pictureToAss() const { return m_pictureToAss.get(); }
    PageFrameKeys *frameKeys() const { return m_frameKeys.get(); }
    PagePaneWiring *paneWiring() const { return m_paneWiring.get(); }
    PageStartRequests *startRequests() const { return m_startRequests.get(); }
    PageLinePopup *linePopup() const { return m_linePopup.get(); }
    PageLoginState *loginState() const { return m_loginState.get(); }
    // The transfer page's results (the main window connects its signals here).
    PageTransferResults *transferResults() const { return m_transferResults.get(); }
    RoruRidero *player() const;
    SubtitleTableView *table() const;
    VolumeWidget *volumeWidget() const { return m_volumeWidget; }
    // Replaced whenever the keys change; read it at each use.
    QMenu *subtitleContextMenu() const;
    // The editor holding the translation (the upper one when the setting
    // TranslationEditUp is "1") and the one holding the original.
    DialogTextEdit *translationDialogEdit() const;
    DialogTextEdit *originalDialogEdit() const;
    // Entry 1 for render mode 1, entry 0 for every other mode. They render
    // on the render thread, as every plug-in call does.
    PreviewRenderer *subtitleRenderer(int renderMode) const;

    // The state the rules read, and the recomputation of every control from
    // it; call after any change of login, project, files or sub-unit.
    PageState queryState() const;
    void updateUiForState();

    // Open files. Setting one shows it in its path label (or the "empty"
    // text) and recomputes the page state.
    QString currentSubtitleFile() const { return m_currentSubtitleFile; }
    void setCurrentSubtitleFile(const QString &path);
    QString currentVideoFile() const { return m_currentVideoFile; }
    // The media facts of the open video (empty while none is open or its
    // probe has not answered yet).
    QMap<MediaTool::KnownAttribute, QVariant> videoMediaInfo() const;
    // The open-by-kind entry of the drops, path labels and empty player.
    PageOpenRequests *openRequests() const { return m_openRequests.get(); }
    void setCurrentVideoFile(const QString &path);

    // The open project: a local project id (-1 none) or a cloud task (task
    // id -1 none) with its administrator flag and whether the shown
    // sub-unit is the editable one.
    int currentProjectId() const { return m_currentProjectId; }
    void setCurrentProjectId(int id);
    int onlineTaskId() const;
    // A stand-in task without parts: its id, administrator flag and whether
    // the version on screen is the editable one.
    void setOnlineTask(int taskId, bool administrator, bool workingSubUnit);

    // The open cloud task (taskId -1 while none is open) and its side of
    // the page: opening by part and version, pushing, submitting.
    PageCloudTask *cloudTask() const { return m_cloudTask.get(); }
    PageWordLookup *wordLookup() const { return m_wordLookup.get(); }
    PagePlaceholders *placeholders() const { return m_placeholders.get(); }
    // Batch task creation, the upload to the cloud and the open task's cloud files.
    PageCloudCommands *cloudCommands() const { return m_cloudCommands.get(); }
    const OnlineProjectData &onlineProject() const;
    // Opens the task; see PageCloudTask::pullOnlineProject.
    void pullOnlineProject(int taskId, bool chooseVideo, std::function<void(int)> callback = {});
    // Before a cloud task closes (logout, another task, AI translation):
    // pushes its unpushed lines; when some could not be pushed the user is
    // told and chooses. True when closing may go on; false also while the
    // pushes are under way, and `resume` runs once they have ended.
    bool tryCloseCloudTask(std::function<void()> resume = {});
    bool loadVideoFromFile(const QString &path);
    int aiMonitorTaskId() const { return m_aiMonitorTaskId; }
    void setAiMonitorTaskId(int taskId);

    bool projectModified() const { return m_projectModified; }
    // True also makes a backup due; false leaves it due.
    void setProjectModified(bool modified);
    bool backupPending() const { return m_backupPending; }
    void clearBackupPending() { m_backupPending = false; }
    // Set while the editors are filled from the current row, so that their
    // text changes mark nothing modified.
    bool isLoadingDialogIntoEditors() const { return m_loadingDialogIntoEditors; }
    void setLoadingDialogIntoEditors(bool loading) { m_loadingDialogIntoEditors = loading; }

    // Shows a message in the status line for 3 s.
    void showStatusMessage(const QString &text);
    // The word counts of a document's originals and translations by the
    // open language pair, shown in the status line.
    void countSubtitleWords(const SubCtx::SubtitleData &document);
    void showWordCounts(qint64 originals, qint64 translations);
    // Capitalisation, direction fixing and counting language of the two
    // editors for the open language pair.
    void updateDialogEditFeatures();

public slots:
    // After the settings page applied new keys.
    void onShortcutsApplied();
    void onCollapseToolbarRequested(bool collapsed);
    void clearStatusMessage();
    // The listen-and-type tool's transcript replaces the table's lines (two
    // undo steps) and the editing tab is shown; an empty text does nothing.
    void onListenRecordLoadRequested(const QString &content);
    // The program's quit was confirmed: long-running helpers may stop.
    void onQuitConfirmed();

signals:
    void setMainWindowTitle(const QString &title);
    // The document's unsaved state as the user must see it: also true for
    // typing not yet committed and for a document restored from its backup.
    void documentModifiedChanged(bool modified);
    void markSystemMessageUnread(bool unread);
    void switchTab(int tabIndex);
    void navigate(const QString &url);
    void navigateInNewTab(const QString &url);
    void videoLoaded(const QString &path);
    void subtitleFileUnloaded();
    void videoFileUnloaded();
    void projectClosed();
    void reloadCurrentBrowser();
    void reloadAllBrowsers();
    void addNewUploadTask(const LocalStorage::UploadTaskItem &item);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem &item);
    // A FileTransferPage::TransferTabType value to show on the transfer tab.
    void switchFileTransferTab(int type);
    // A cloud task to open (a transfer notice's "Open task").
    void openCloudTaskRequested(int taskId);
    void rapidVideoMakeRequested(const QString &videoFile, const QString &subtitleFile);
    void tryOpenImage2Ass();
    void updateTaskDetailForBrowsers(int taskId);
    void updateLoginStateForBrowsers();
    void generateGram(int result);

protected:
    bool event(QEvent *event) override;
    // The main window's close request: unsaved changes are asked about
    // (Yes, No, Cancel); ignoring the event refuses the close.
    void closeEvent(QCloseEvent *event) override;

private:
    void initSubtitleTable();
    void initTermBaseWorkArea();
    void initPlayer();
    void initVolume();
    void initSubtitleEditors();
    void initShortcutTooltipContexts();
    void initStandardShortcuts();
    void connectCollaborators();
    void initLoginState();
    void initCloudTask();
    void updateVolumeTip(int volume);
    void onSettingChanged(GlobalSettings::SettingKey key, const QString &value);

    std::unique_ptr<Ui::SubtitleEditPage> ui;
    std::unique_ptr<PreviewRenderer> m_subtitleRenderers[2];
    QUndoStack *m_undoStack = nullptr;
    VolumeWidget *m_volumeWidget = nullptr;
    // The collaborators in the order the constructor builds them: each may
    // use the ones above it, and they go in reverse order, all before the
    // form's widgets that they watch.
    std::unique_ptr<PageActionTable> m_actions;
    std::unique_ptr<PageTableNavigation> m_navigation;
    std::unique_ptr<PagePlayerKeys> m_playerKeys;
    std::unique_ptr<PageFrameKeys> m_frameKeys;
    std::unique_ptr<PageCommandHandlers> m_commands;
    std::unique_ptr<PageFileCommands> m_fileCommands;
    std::unique_ptr<PageCurrentRow> m_currentRow;
    std::unique_ptr<PagePlayerControls> m_playerControls;
    std::unique_ptr<PageEditorEvents> m_editorEvents;
    std::unique_ptr<PageTimelineCommands> m_timeline;
    std::unique_ptr<PageToolCommands> m_toolCommands;
    std::unique_ptr<PageAssTools> m_assTools;
    std::unique_ptr<PageAssVisual> m_assVisual;
    std::unique_ptr<PagePictureToAss> m_pictureToAss;
    // Term bases and text tools.
    std::unique_ptr<PageTermBases> m_termBases;
    std::unique_ptr<PageCloudTermBases> m_cloudTermBases;
    std::unique_ptr<PageTermTools> m_termTools;
    // Machine translation, Chinese conversion and the split timed by the service.
    std::unique_ptr<PageServiceTexts> m_serviceTexts;
    std::unique_ptr<PageAiTranslation> m_aiTranslation;
    std::unique_ptr<PageQualityChecks> m_qualityChecks;
    std::unique_ptr<PageExportCommands> m_exportCommands;
    std::unique_ptr<PageRapidVideoMake> m_rapidVideoMake;
    std::unique_ptr<PageOpenRequests> m_openRequests;
    std::unique_ptr<PageStartRequests> m_startRequests;
    std::unique_ptr<PageLinePopup> m_linePopup;
    std::unique_ptr<PageLoginState> m_loginState;
    std::unique_ptr<PageTransferResults> m_transferResults;
    std::unique_ptr<PageCloudTask> m_cloudTask;
    std::unique_ptr<PageWordLookup> m_wordLookup;
    std::unique_ptr<PagePlaceholders> m_placeholders;
    std::unique_ptr<PageCloudCommands> m_cloudCommands;
    std::unique_ptr<PageToolbar> m_toolbar;
    std::unique_ptr<PagePaneWiring> m_paneWiring;
    std::unique_ptr<PageTimelineFeed> m_timelineFeed;
    std::unique_ptr<PageMenus> m_menus;
    std::unique_ptr<PageTimers> m_timers;
    std::unique_ptr<PageStateRules> m_stateRules;

    QString m_currentSubtitleFile;
    QString m_currentVideoFile;
    int m_currentProjectId = -1;
    int m_aiMonitorTaskId = -1;
    bool m_projectModified = false;
    bool m_backupPending = false;
    bool m_loadingDialogIntoEditors = false;
    // The standard clipboard sequences grabbed for the page, with the
    // command that serves each.
    QList<QPair<int, std::function<void()>>> m_standardShortcuts;
};
