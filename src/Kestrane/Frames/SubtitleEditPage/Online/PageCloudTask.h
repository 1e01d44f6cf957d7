#pragma once

#include "Cloud/CloudTaskFormat.h"
#include "Cloud/EventJoin.h"
#include "Network/OnlineProjectData.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class LocalStorage;
class PageSubtitleFiles;
class QComboBox;
class SubUnitContainer;
class SubtitleEditPage;
class QTimer;

// The open cloud task of the editing page: opening it by part and version
// (`pullOnlineProject`), the version box and the sub-unit strip, the lines
// of every part in every version, the 10 s progress poll, following the
// player across parts, pushing the working part and submitting it. GUI
// thread only; service replies arrive through ServerRequest's callbacks.
//
// A sub-unit whose lines changed stays due until a push of its latest lines
// has succeeded: a switch, a failed push or a push in flight loses nothing,
// and the poll never reloads a part over lines that have not reached the
// service yet.
class PageCloudTask : public QObject
{
    Q_OBJECT

public:
    // What the video choice after opening asked for.
    struct VideoChoice
    {
        enum Action { Nothing = -1, DownloadCloudVideo = 0, UseLocalVideo = 1 };
        Action action = Nothing;
        QString localVideoFile;  // for UseLocalVideo
        QString cloudVideoUrl;   // for DownloadCloudVideo
        QString downloadFile;    // for DownloadCloudVideo
        qint64 cloudVideoSize = 0; // for DownloadCloudVideo, 0 when unknown
    };
    // Runs the video choice for a task modally; the page sets it.
    using VideoChooser = std::function<VideoChoice(int taskId)>;

    // Not owned: the page, its files, the strip and the combo outlive this.
    PageCloudTask(SubtitleEditPage *page, PageSubtitleFiles *files, SubUnitContainer *strip, QComboBox *snapshotCombo);
    ~PageCloudTask() override;

    void setStorage(LocalStorage *storage) { m_storage = storage; }
    void setVideoChooser(VideoChooser chooser) { m_videoChooser = std::move(chooser); }

    const OnlineProjectData &onlineProject() const { return m_project; }
    // For the page's own stand-in setters and the AI and term-base sides.
    OnlineProjectData &onlineProject() { return m_project; }
    bool isPullingOnlineProject() const { return m_pulling; }
    EventJoin *eventJoin() const { return m_eventJoin; }

    // Opens the task: returns at once, the work goes on in the replies. A
    // pull while another runs, or for task -1, does nothing. `callback`
    // (may be empty) gets the new project id after a successful opening.
    void pullOnlineProject(int taskId, bool chooseVideo, std::function<void(int)> callback = {});
    int addOnlineTaskFromJson(int taskId, const QJsonObject &task);
    void createSubUnits(const QJsonArray &parts, const QJsonArray &versions);
    void adjustOnlineTaskParts();
    void fetchSubUnitContent(int partId, int snapId, std::function<void(int, int)> callback);
    void loadSubUnitWidgets(int snapId);
    void updateCurrentSubUnitWidgets();
    // Pushes the working sub-unit when it may be pushed; `callback` runs
    // after a successful push only.
    void syncSubtitleToServer(std::function<void()> callback);

    // Before the task goes (logout, another task, a new project, another
    // table): saves and pushes every due sub-unit. True when closing may go
    // on now. False while pushes are under way: the page stays usable, and
    // `resume` (may be empty) runs once the service has taken them or they
    // failed, at most FinishWaitMs later; it repeats the closing, which
    // comes here again. A newer closing replaces a waiting one's `resume`.
    // When something could not be pushed the user is asked, once, whether
    // to close all the same; false when not.
    bool finishTask(std::function<void()> resume);
    // A closing waits for the task's last pushes.
    bool isFinishing() const { return m_finishing; }
    // The sub-unit has lines the service does not have yet.
    bool isDue(int partId, int snapId) const;
    // "<settings TaskDetailUrl>/<id>?taskName=<name>", empty for no setting.
    static QString generateTaskDetailUrl(int taskId, const QString &taskName);
    // True when logged in; otherwise offers the login and is false.
    bool checkLogin();
    // The render copy of the viewed version with `table` as the part on screen.
    SubCtx::SubtitleData renderDocument(const SubCtx::SubtitleData &table);

public slots:
    void updateTaskProgress();
    void trackCurrentSubUnit();
    void onAIMonitorTimeout();
    void on_completeTransButton_clicked();
    void on_snapshotCombo_currentIndexChanged(int index);
    void onSubUnitSelectionChanged();
    void onMyTaskClicked();
    void onCloudInfoClicked();
    // The page's files were saved (the 10 s save or the user's): push what is due.
    void onProjectSaved();
    // The buffer tick: the table's lines become the working sub-unit's.
    void onDocumentBuffered();
    // The page closed its project: the task and its model go.
    void onProjectClosed();

signals:
    // With no cloud task open, the cloud-info command uploads the open files.
    void cloudUploadRequested();
    // After the batch question of an AI-generated task was answered Yes.
    void batchTranslationRequested();
    // A task's attached term bases are to be loaded (after each opening).
    void attachedTermBasesWanted(int taskId);
    // The open task's AI subtitle status as its detail reports it (2: ready),
    // -1 once the task is closed.
    void aiStatusChanged(int status);

private:
    struct PushGuard;
    LocalStorage *storage() const;
    void onTaskDetail(int taskId, const QJsonObject &data, bool chooseVideo, const std::function<void(int)> &callback);
    void onPartsProgress(const QJsonArray &parts);
    void onSubUnitContent(int partId, int snapId, const QJsonArray &lines, const std::function<void(int, int)> &callback);
    // A part's lines are read and its file written in the thread pool, one
    // reply of a sub-unit at a time (a later one waits, an earlier waiting
    // one is dropped); the sub-unit takes them when that is done.
    void readSubUnitContent(int partId, int snapId);
    void takeSubUnitContent(int partId, int snapId, const CloudTaskFormat::PartLines &read, const QString &path,
                            const std::function<void(int, int)> &callback);
    void applyLanguage(int lang);
    // The table's lines into the sub-unit on screen, when that one is editable.
    void takeTableIntoWorkingSubUnit();
    void storeWorkingLines(const SubCtx::SubtitleData &document);
    // One push of a sub-unit's stored lines; false when none was sent.
    bool pushSubUnit(int partId, int snapId, std::function<void()> callback);
    void onPushEnded(int partId, int snapId, quint64 generation, bool succeeded, qint64 stamp);
    void pushDueSubUnits();
    int pushesInFlight() const;
    // A push ended or the wait's bound passed: the waiting closing goes on
    // once nothing is in flight any more.
    void resumeFinishing();
    void endFinishing();
    bool anyDue() const;
    // Push state of the sub-units, dropped with them.
    void forgetPushState();
    // A push of fewer than half the lines the service holds asks first.
    bool confirmShrunkPush(int partId, int snapId);
    void markWorkingSubUnitEdited();
    // The render copy of the viewed version: at once, or at most every
    // 500 ms while many replies arrive.
    void writeVersionRenderCopy(int snapId);
    void switchToSubUnit(int partId);

    SubtitleEditPage *m_page;
    PageSubtitleFiles *m_files;
    SubUnitContainer *m_strip;
    QComboBox *m_snapshotCombo;
    LocalStorage *m_storage = nullptr;
    EventJoin *m_eventJoin;
    VideoChooser m_videoChooser;
    OnlineProjectData m_project;
    bool m_pulling = false;
    // Counts openings and rebuilds: late replies of an earlier one are told apart.
    quint64 m_openingSerial = 0;
    // Per sub-unit key: edits made, and the last edit a successful push carried.
    QHash<QString, quint64> m_editGeneration;
    QHash<QString, quint64> m_pushedGeneration;
    quint64 m_generationCounter = 0;
    // Per sub-unit key: the wait before the next try of a refused push, and
    // the time before which no automatic push of it is sent.
    QHash<QString, int> m_retryDelayMs;
    QHash<QString, qint64> m_retryAtMs;
    // The edit whose shrunk lines the user chose not to push.
    QHash<QString, quint64> m_declinedGeneration;
    bool m_askingShrink = false;
    // The user agreed to close the task without its due lines.
    bool m_releaseAgreed = false;
    // A closing waits for pushes; the closing to repeat, the bound of the
    // wait and what tells the user about it.
    bool m_finishing = false;
    std::function<void()> m_finishResume;
    bool m_resumePosted = false;
    QTimer *m_finishBound;
    QPointer<QMessageBox> m_finishBox;
    bool m_loadingTable = false;
    int m_renderSnapId = -2;
    qint64 m_lastRenderMs = -1;
    bool m_renderQueued = false;
    quint64 m_renderSerial = 0;
    struct ContentReply
    {
        QJsonArray lines;
        std::function<void(int, int)> callback;
    };
    QHash<QString, ContentReply> m_waitingContent; // by sub-unit key
    QHash<QString, bool> m_contentBeingRead;
};
