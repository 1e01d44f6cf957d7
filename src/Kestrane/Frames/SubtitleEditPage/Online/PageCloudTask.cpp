/*
 * Keeps an open cloud task in step with the service: it loads the task's parts and versions, shows
 * one part in the table, and sends edited lines back. Opening runs from pullOnlineProject through
 * onTaskDetail and createSubUnits to one content request per part and version. An edit raises a
 * part's generation number, a successful push records the number it carried, and the difference
 * decides what is still due. m_openingSerial marks the current set of sub-units, so late answers
 * for an earlier set are dropped. Closing must pass finishTask, which waits for pushes and later
 * resumes the caller.
 */
#include "PageCloudTask.h"

#include "Cloud/CloudTaskFormat.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "Linguist/LanguageHelper.h"
#include "Network/ServerRequest.h"
#include "Network/WebSocketClient.h"
#include "PageLoginState.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubUnitContainer.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "RoruRidero/RoruRidero.h"
#include "ui_SubtitleEditPage.h"

#include "Widgets/ServiceTextBox.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// These two names are the events that m_eventJoin waits for before the batch translation question:
// the video choice is over, and a fetched part still has untranslated lines.
const QString VideoDownloadClosed = QStringLiteral("VideoDownloadClosed");
const QString SubUnitFetched = QStringLiteral("SubUnitFetched");
// While the replies of an opening arrive, the render copy of the whole
// version is rewritten at most this often.
constexpr int RenderCopyPauseMs = 500;
// How long closing a task waits for its last pushes.
constexpr int FinishWaitMs = 30000;
// A refused push is tried again after 1 s, then twice as long each time, at
// most every 30 s, so a service that refuses is not flooded.
constexpr int FirstRetryMs = 1000;
constexpr int LastRetryMs = 30000;

GlobalSettings *settings()
{
    return GlobalSettings::instance();
}

QString keyOf(int partId, int snapId)
{
    return OnlineProjectData::subUnitKey(partId, snapId);
}

} // namespace

// Lives as long as a request's handlers: the service client drops them when
// the request ends, answered or not. A request whose body was not JSON
// reaches neither handler, and then the destructor ends what the handlers
// would have ended, so no flag stays set for the rest of the run.
struct PageCloudTask::PushGuard
{
    // Runs when the last handler holding the guard is dropped. A handler may also have called it
    // by then, as the submit handlers do, so the function must bear running twice.
    std::function<void()> onRelease;
    ~PushGuard()
    {
        if (onRelease)
            onRelease();
    }
};

PageCloudTask::PageCloudTask(SubtitleEditPage *page, PageSubtitleFiles *files, SubUnitContainer *strip,
                             QComboBox *snapshotCombo)
    : QObject(page), m_page(page), m_files(files), m_strip(strip), m_snapshotCombo(snapshotCombo),
      m_eventJoin(new EventJoin(this)), m_finishBound(new QTimer(this))
{
    m_finishBound->setSingleShot(true);
    m_finishBound->setInterval(FinishWaitMs);
    connect(m_finishBound, &QTimer::timeout, this, &PageCloudTask::resumeFinishing);
    setObjectName(QStringLiteral("pageCloudTask"));
    m_strip->init();
    connect(m_strip, &SubUnitContainer::subUnitWidgetSelectionChanged, this, &PageCloudTask::onSubUnitSelectionChanged);
    connect(m_snapshotCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PageCloudTask::on_snapshotCombo_currentIndexChanged);
    // Undo and redo move the index as well as new edits, and both change lines, so both count.
    // Clearing the stack leaves a count of 0 and is ignored, as are the changes made while
    // switchToSubUnit fills the table.
    connect(m_page->undoStack(), &QUndoStack::indexChanged, this, [this]() {
        if (m_page->undoStack()->count() > 0 && !m_loadingTable)
            markWorkingSubUnitEdited();
    });
}

PageCloudTask::~PageCloudTask() = default;

LocalStorage *PageCloudTask::storage() const
{
    // A storage set on this object takes precedence over the one in the settings. The result can
    // be null, so callers test it first.
    return m_storage ? m_storage : settings()->storage();
}

bool PageCloudTask::checkLogin()
{
    // Agreeing to log in still returns false: the login is queued and starts only after the caller
    // has given up its command, which the user then has to repeat.
    if (settings()->hasLogin())
        return true;
    if (QMessageBox::question(m_page, QString(), tr("You should log in first. Log in?"),
                              QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        QMetaObject::invokeMethod(m_page->loginState(), &PageLoginState::doLoginLogout, Qt::QueuedConnection);
    return false;
}

// ---- Opening --------------------------------------------------------------

void PageCloudTask::pullOnlineProject(int taskId, bool chooseVideo, std::function<void(int)> callback)
{
    // While one detail request is under way a second one is ignored and its callback never runs.
    // The flag is cleared by the guard below, whichever way the request ends.
    if (taskId == -1 || m_pulling)
        return;
    // The task open now goes when the new one arrives: its edits first.
    QPointer<PageCloudTask> self(this);
    // False has two meanings here. Either pushes are still running and the lambda repeats this
    // whole call later, or the user chose to keep the task and the pull is dropped.
    if (m_project.taskId != -1 && !finishTask([self, taskId, chooseVideo, callback]() {
            if (self)
                self->pullOnlineProject(taskId, chooseVideo, callback);
        }))
        return;
    auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), tr("Loading, please wait..."), QMessageBox::NoButton,
                                m_page);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    // The box deletes itself on closing, and the user may close it before the answer arrives, so
    // the handlers can only reach it through a guarded pointer.
    QPointer<QMessageBox> loadingBox(box);

    // The join is armed before the request is sent, so neither event can come too early. Both come
    // from the opening itself: onTaskDetail completes the video event, takeSubUnitContent the
    // other. The batch translation then starts from the event loop, once the question is off the
    // stack.
    m_eventJoin->setFinal({VideoDownloadClosed, SubUnitFetched}, [this]() {
        if (QMessageBox::question(m_page, QString(), tr("AI translate completed, need translate batch?"),
                                  QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            QTimer::singleShot(0, this, &PageCloudTask::batchTranslationRequested);
    });
    m_pulling = true;
    QPointer<PageCloudTask> alive(this);
    auto guard = std::make_shared<PushGuard>();
    guard->onRelease = [alive, loadingBox]() {
        if (loadingBox)
            loadingBox->close();
        if (alive)
            alive->m_pulling = false;
    };
    ServerRequest::queryTaskDetail(
        taskId,
        [alive, guard, loadingBox, taskId, chooseVideo, callback](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryTaskDetail ok";
            qDebug().noquote() << document.toJson(QJsonDocument::Compact);
            // The waiting box leaves the screen before onTaskDetail, which can put up questions
            // and the video chooser.
            if (loadingBox)
                loadingBox->hide();
            if (alive)
                alive->onTaskDetail(taskId, document.object().value(QStringLiteral("data")).toObject(), chooseVideo,
                                    callback);
        },
        [alive, guard, loadingBox](int code, const QString &message) {
            qDebug() << "ServerRequest::queryTaskDetail error" << code << message;
            if (loadingBox)
                loadingBox->hide();
            if (!alive)
                return;
            ServiceTextBox::informationAndWait(alive->m_page, message);
            alive->m_files->closeProject();
        });
}

void PageCloudTask::onTaskDetail(int taskId, const QJsonObject &data, bool chooseVideo,
                                 const std::function<void(int)> &callback)
{
    LocalStorage::OnlineProject stored;
    // The row stored for this task by an earlier opening goes first, because addOnlineTaskFromJson
    // adds a new one and the task would otherwise have two. When closing the old project has to
    // wait, the whole method runs again with the same data.
    if (storage() && storage()->queryOnlineProjectIdByTaskId(taskId, stored))
        storage()->deleteProject(stored.id);
    QPointer<PageCloudTask> self(this);
    if (!m_files->closeProject([self, taskId, data, chooseVideo, callback]() {
            if (self)
                self->onTaskDetail(taskId, data, chooseVideo, callback);
        }))
        return;
    const int projectId = addOnlineTaskFromJson(taskId, data);
    // The choice comes after the project is added, since a local video is recorded under
    // projectId. An action that matches neither branch leaves the video as it is.
    if (chooseVideo && m_videoChooser) {
        const VideoChoice choice = m_videoChooser(taskId);
        if (choice.action == VideoChoice::UseLocalVideo && !choice.localVideoFile.isEmpty()) {
            if (storage())
                storage()->modifyProjectVideo(projectId, choice.localVideoFile);
            m_page->loadVideoFromFile(choice.localVideoFile);
        } else if (choice.action == VideoChoice::DownloadCloudVideo) {
            LocalStorage::DownloadTaskItem item;
            item.url = choice.cloudVideoUrl;
            item.local_file = choice.downloadFile;
            item.task_id = taskId;
            // Known beforehand, the size makes a body cut short without a
            // length an incomplete download, never a finished short video.
            item.total_size = choice.cloudVideoSize;
            emit m_page->addNewDownloadTask(item);
        }
    }
    // Completed whatever was chosen, and also when no chooser ran. Coming after the chooser, it
    // keeps the translation question from appearing on top of it.
    m_eventJoin->completeEvent(VideoDownloadClosed);
    if (callback)
        callback(projectId);
}

int PageCloudTask::addOnlineTaskFromJson(int taskId, const QJsonObject &task)
{
    const QString name = task.value(QStringLiteral("taskName")).toString();
    LocalStorage::OnlineProject project;
    project.name = name;
    project.mid = settings()->mid;
    project.task_id = taskId;
    project.last_modified_time = QDateTime::currentDateTime();
    // Without a storage the project id is -1, but the task is still set up in memory and shown.
    const int projectId = storage() ? storage()->addOnlineProject(project) : -1;
    emit m_page->setMainWindowTitle(QCoreApplication::translate("Application", "quor - %1").arg(name));

    // Answers and timers of the task shown before carry the old number and are dropped from here
    // on. createSubUnits raises it once more; that does no harm, since the number is only compared
    // for equality.
    ++m_openingSerial;
    m_waitingContent.clear();
    forgetPushState();
    m_project.clear();
    m_project.isAdmin = task.value(QStringLiteral("isAdmin")).toInt(0) == 1;
    m_project.name = name;
    m_project.taskId = taskId;
    m_project.isTransTask = task.value(QStringLiteral("isTransTask")).toInt(0) == 1;
    m_project.subUnitFetchedReported = false;
    // A missing status becomes -100, so it cannot be mistaken for 0, which the test below treats
    // as AI work still running.
    m_project.aiStatus = task.value(QStringLiteral("aiStatus")).toInt(-100);
    m_project.canEdit = task.value(QStringLiteral("canEdit")).toInt(0) == 1;
    emit aiStatusChanged(m_project.aiStatus);
    m_files->setCloudProject(true);
    m_page->setCurrentProjectId(projectId);
    // The language pair must be set before createSubUnits asks for content, because
    // readSubUnitContent copies the pair in use when it writes the part files.
    applyLanguage(task.value(QStringLiteral("lang")).toInt(0));
    createSubUnits(task.value(QStringLiteral("parts")).toArray(), task.value(QStringLiteral("versions")).toArray());
    updateTaskProgress();
    // With status 0 or 1 the page watches this task and the table stays locked. switchToSubUnit
    // repeats the lock for each part it loads, as long as the monitor id is this task's.
    if (m_project.aiStatus == 0 || m_project.aiStatus == 1) {
        m_page->setAiMonitorTaskId(taskId);
        m_page->table()->setLockText(tr("AI translating..."));
        m_page->table()->lock();
        onCloudInfoClicked();
    }
    emit attachedTermBasesWanted(taskId);
    m_page->updateUiForState();
    return projectId;
}

void PageCloudTask::applyLanguage(int lang)
{
    LanguageHelper::Translation direction;
    // The direction is refused when the service's number is not found and also when it is found
    // without a source language. Otherwise the pair goes into the shared settings, where the part
    // files, the pushes and the upload check read it.
    if (!LanguageHelper::instance()->findTranslation(lang, direction) || direction.from == Common::NoLanguage) {
        // An unknown direction names no languages: the pair in use stays,
        // and the user learns why the counts may not fit the task.
        m_page->showStatusMessage(tr("The task's languages are unknown; the previous language pair is kept."));
        return;
    }
    SubCtx::SubtitleTranslation pair;
    pair.originalLanguage = direction.from;
    pair.translationLanguage = direction.to;
    pair.translationFirst = true;
    settings()->translation = pair;
    m_page->updateDialogEditFeatures();
}

void PageCloudTask::createSubUnits(const QJsonArray &parts, const QJsonArray &versions)
{
    m_page->showStatusMessage(tr("Fetching versions and parts..."));
    // Content still being read for the old sub-units must not land in the new ones, even though
    // the task id is the same after a rebuild.
    ++m_openingSerial;
    m_waitingContent.clear();
    // The rebuilt sub-units start from the service's lines.
    forgetPushState();
    {
        const QSignalBlocker blocker(m_snapshotCombo);
        m_snapshotCombo->clear();
    }
    QList<OnlinePart> list;
    for (const QJsonValue &part : parts)
        list << CloudTaskFormat::partFromJson(part.toObject());
    m_project.createParts(list);
    // Nothing counts as selected while the combo box is filled. Otherwise the change of index
    // would store the table's old lines in one of the new sub-units.
    m_project.selectedPartId = -1;
    m_project.selectedSnapId = -1;
    m_strip->clear();
    for (const QJsonValue &value : versions) {
        const QJsonObject object = value.toObject();
        const OnlineSnapshot snapshot = CloudTaskFormat::snapshotFromJson(object);
        // The working version must be known, and the version added, before its item is inserted:
        // inserting the first item builds the cards at once, and only those of the working version
        // get a translator and a progress text.
        if (CloudTaskFormat::isCurrentSnapshot(object))
            m_project.workingSnapId = snapshot.snapId;
        m_project.addSnapshot(snapshot);
        // The first item becomes current and so shows its version's cards.
        m_snapshotCombo->insertItem(m_snapshotCombo->count(), snapshot.versionName, snapshot.snapId);
    }
    // One request goes out for each pair of part and version, so 10 parts in 3 versions make 30.
    // The empty callback is there because takeSubUnitContent calls it without a test.
    for (const OnlinePart &part : list)
        for (const OnlineSnapshot &snapshot : m_project.snapshots())
            fetchSubUnitContent(part.partId, snapshot.snapId, [](int, int) {});
}

void PageCloudTask::adjustOnlineTaskParts()
{
    qDebug() << "part count changed, adjust parts";
    QPointer<PageCloudTask> alive(this);
    const int taskId = m_project.taskId;
    ServerRequest::queryTaskDetail(
        taskId,
        [alive, taskId](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryTaskDetail ok";
            // The user may have moved to another task while the detail was on its way; its parts
            // must not be rebuilt from this answer.
            if (!alive || alive->m_project.taskId != taskId)
                return;
            // Lines not pushed yet belong to parts that may be gone: they go
            // first, and the rebuild waits for the next poll until the
            // service has taken them all.
            alive->takeTableIntoWorkingSubUnit();
            alive->pushDueSubUnits();
            // Both tests are needed. A push under way may still fail, and a part in its back-off
            // is due without being in flight; rebuilding would forget either one through
            // forgetPushState.
            if (alive->pushesInFlight() > 0 || alive->anyDue()) {
                qDebug() << "parts rebuild waits for unpushed lines";
                return;
            }
            const QJsonObject data = document.object().value(QStringLiteral("data")).toObject();
            alive->createSubUnits(data.value(QStringLiteral("parts")).toArray(),
                                  data.value(QStringLiteral("versions")).toArray());
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::queryTaskDetail error" << code << message; });
}

// ---- Content of a part ----------------------------------------------------

void PageCloudTask::fetchSubUnitContent(int partId, int snapId, std::function<void(int, int)> callback)
{
    // The callback runs only when the lines were really taken over. An unknown part or version, a
    // failed request, a changed task or a skipped reload all end without it.
    OnlineSubUnit unit;
    if (!m_project.findSubUnit(partId, snapId, unit)) {
        qDebug().noquote() << QStringLiteral("can not find sub unit, part=%1, snapshot=%2").arg(partId).arg(snapId);
        return;
    }
    OnlinePart part;
    if (!m_project.findPart(partId, part))
        return;
    m_page->showStatusMessage(tr("Fetching %1...").arg(part.partName));
    QPointer<PageCloudTask> alive(this);
    const QString partName = part.partName;
    const int taskId = m_project.taskId;
    ServerRequest::querySubUnitContent(
        partId, snapId,
        [alive, partId, snapId, taskId, callback](const QJsonDocument &document) {
            qDebug() << "ServerRequest::querySubUnitContent ok" << partId << snapId;
            if (alive && alive->m_project.taskId == taskId)
                alive->onSubUnitContent(partId, snapId, document.object().value(QStringLiteral("data")).toArray(),
                                        callback);
        },
        [alive, partName](int code, const QString &message) {
            qDebug() << "ServerRequest::querySubUnitContent error" << code << message;
            if (alive)
                alive->m_page->showStatusMessage(tr("Fetch %1 failed").arg(partName));
        });
}

void PageCloudTask::onSubUnitContent(int partId, int snapId, const QJsonArray &lines,
                                     const std::function<void(int, int)> &callback)
{
    const QString key = keyOf(partId, snapId);
    // At most one reply waits for each part and version, and the newest wins. If B and then C
    // arrive while A is being read, C replaces B, so B's lines are never read and its callback
    // never runs.
    m_waitingContent.insert(key, ContentReply{lines, callback});
    if (!m_contentBeingRead.value(key))
        readSubUnitContent(partId, snapId);
}

void PageCloudTask::readSubUnitContent(int partId, int snapId)
{
    const QString key = keyOf(partId, snapId);
    // Path, language pair and opening number are fixed here on the window's thread, so the worker
    // uses only its own copies. Since one read at a time runs for each key, two workers do not
    // write the same part file together.
    const ContentReply reply = m_waitingContent.take(key);
    m_contentBeingRead.insert(key, true);
    const QString path = CloudTaskFormat::partFilePath(settings()->setting(GlobalSettings::UserDataPath),
                                                       m_project.taskId, partId, snapId);
    const SubCtx::SubtitleTranslation pair = settings()->translation;
    const quint64 serial = m_openingSerial;
    // 60 replies of 500 lines held the window for most of a second.
    auto *watcher = new QFutureWatcher<CloudTaskFormat::PartLines>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, partId, snapId, key, path, serial, reply]() {
        watcher->deleteLater();
        // The mark goes before the lines are taken and the next reply is looked for, because
        // readSubUnitContent sets it again. Replies found waiting here are later than the last
        // clearing of the map, so they belong to the current opening even when this one does not.
        m_contentBeingRead.remove(key);
        // A reply of an earlier opening of the task only wrote its file.
        if (serial == m_openingSerial)
            takeSubUnitContent(partId, snapId, watcher->result(), path, reply.callback);
        if (m_waitingContent.contains(key))
            readSubUnitContent(partId, snapId);
    });
    watcher->setFuture(QtConcurrent::run([lines = reply.lines, path, pair]() {
        const CloudTaskFormat::PartLines read = CloudTaskFormat::partLinesFromJson(lines);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A failed write only leaves a warning. The lines are returned all the same and the part
        // is shown from memory.
        if (!FileHelper::writeToFile(path, CloudTaskFormat::partFileBytes(read.document, pair)))
            qWarning() << "cannot write part file" << path;
        return read;
    }));
}

void PageCloudTask::takeSubUnitContent(int partId, int snapId, const CloudTaskFormat::PartLines &read,
                                       const QString &path, const std::function<void(int, int)> &callback)
{
    OnlineSubUnit unit;
    if (!m_project.findSubUnit(partId, snapId, unit))
        return;
    // Lines the service does not have yet are never replaced by its older ones.
    if (isDue(partId, snapId) || unit.syncState == OnlineSubUnit::Syncing) {
        qDebug() << "sub unit has unpushed lines, reload skipped" << partId << snapId;
        return;
    }
    // Without a time span in the reply the former one stays, and trackCurrentSubUnit goes on using
    // it.
    if (read.hasSpan) {
        unit.spanStart = read.spanStart;
        unit.spanEnd = read.spanEnd;
    }
    unit.firstSubIndex = read.firstSubIndex;
    unit.subtitleData = read.document;
    // This is the count that confirmShrunkPush compares with. The path set next also serves as a
    // mark: a sub-unit with an empty localFile has not been fetched, and it is neither shown,
    // stored from the table nor pushed.
    unit.serviceLineCount = int(read.document.dialogs.size());
    unit.localFile = path;
    m_project.modifySubUnit(partId, snapId, unit);
    // The part on screen is loaded into the table again; any other part only changes the rendered
    // copy of its version.
    const bool onScreen = partId == m_project.selectedPartId && snapId == m_project.selectedSnapId;
    if (onScreen)
        switchToSubUnit(partId);
    else
        writeVersionRenderCopy(snapId);
    // The callback comes after the table is filled, because onPartsProgress uses it to select the
    // former row in the new lines.
    callback(partId, snapId);
    OnlinePart part;
    m_project.findPart(partId, part);
    // Asked at most once per opening, however many parts arrive with untranslated lines, because
    // the flag is set along with the event.
    if (m_project.aiStatus == 2 && snapId == -1 && !m_project.subUnitFetchedReported && read.untranslated
        && m_project.isTransTask) {
        m_project.subUnitFetchedReported = true;
        m_eventJoin->completeEvent(SubUnitFetched);
    }
    m_page->updateUiForState();
    m_page->showStatusMessage(tr("Fetch %1 successfully").arg(part.partName));
}

void PageCloudTask::writeVersionRenderCopy(int snapId)
{
    // Every reply walks all parts of its version: with many parts arriving
    // together that is quadratic, so the copy waits while replies pour in.
    m_renderSnapId = snapId;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // With the last copy at 1000 ms, a reply at 1200 finds only 200 ms gone and starts a timer for
    // the remaining 300. Replies until 1500 start no other timer, and the copy written then
    // combines all the lines stored by that time. A negative m_lastRenderMs means no copy yet, so
    // the first is written at once.
    if (m_lastRenderMs < 0 || now - m_lastRenderMs >= RenderCopyPauseMs) {
        m_lastRenderMs = now;
        m_files->writeRenderedSubtitle(m_project.combineSubUnits(snapId));
        return;
    }
    if (m_renderQueued)
        return;
    m_renderQueued = true;
    const quint64 serial = ++m_renderSerial;
    QTimer::singleShot(int(RenderCopyPauseMs - (now - m_lastRenderMs)), this, [this, serial]() {
        m_renderQueued = false;
        if (serial != m_renderSerial || m_project.taskId == -1)
            return;
        m_lastRenderMs = QDateTime::currentMSecsSinceEpoch();
        m_files->writeRenderedSubtitle(m_project.combineSubUnits(m_renderSnapId));
    });
}

// ---- Versions and cards ---------------------------------------------------

void PageCloudTask::on_snapshotCombo_currentIndexChanged(int index)
{
    // An emptied combo box reports the index -1, and after a closing there is no task to show;
    // neither has a version to load.
    if (index < 0 || m_project.taskId == -1)
        return;
    const int snapId = m_snapshotCombo->itemData(index).toInt();
    // The lines of the part on screen are kept and sent before another
    // version replaces them.
    if (m_project.selectedPartId != -1) {
        takeTableIntoWorkingSubUnit();
        m_files->saveProject();
    }
    m_project.selectedSnapId = snapId;
    loadSubUnitWidgets(snapId);
}

void PageCloudTask::loadSubUnitWidgets(int snapId)
{
    m_strip->clear();
    for (const OnlinePart &part : m_project.parts()) {
        OnlineSubUnit unit;
        // A part without a sub-unit in this version gets no card. Selecting the first card at the
        // end leads through onSubUnitSelectionChanged to the table, so a version with no cards
        // loads nothing.
        if (!m_project.findSubUnit(part.partId, snapId, unit))
            continue;
        SubUnitWidget::Profile profile;
        profile.id = part.partId;
        profile.versionId = snapId;
        profile.name = part.partName;
        if (snapId == m_project.workingSnapId) {
            profile.label = part.transName;
            profile.extra = part.currentProcess;
        }
        m_strip->addSubUnitWidget(profile);
    }
    const QList<SubUnitWidget *> cards = m_strip->subUnitWidgets();
    if (!cards.isEmpty())
        m_strip->selectSubUnitWidget(cards.first());
}

void PageCloudTask::updateCurrentSubUnitWidgets()
{
    // Translator and progress belong to the working version, so cards of other versions keep the
    // empty texts that loadSubUnitWidgets gave them.
    if (m_project.selectedSnapId != m_project.workingSnapId)
        return;
    for (SubUnitWidget *card : m_strip->subUnitWidgets()) {
        SubUnitWidget::Profile profile = card->profile();
        OnlinePart part;
        if (!m_project.findPart(profile.id, part))
            continue;
        profile.label = part.transName;
        profile.extra = part.currentProcess;
        card->setProfile(profile);
    }
}

void PageCloudTask::onSubUnitSelectionChanged()
{
    SubUnitWidget *card = m_strip->selectedSubUnitWidget();
    if (!card)
        return;
    const SubUnitWidget::Profile profile = card->profile();
    OnlineSubUnit unit;
    if (!m_project.findSubUnit(profile.id, profile.versionId, unit))
        return;
    // A switch keeps the lines of the part that leaves the table and sends
    // them: nothing typed in the last buffer interval is lost.
    if (profile.id != m_project.selectedPartId || profile.versionId != m_project.selectedSnapId) {
        takeTableIntoWorkingSubUnit();
        if (m_project.selectedPartId != -1)
            m_files->saveProject();
    }
    m_project.selectedSnapId = profile.versionId;
    switchToSubUnit(profile.id);
}

void PageCloudTask::switchToSubUnit(int partId)
{
    m_project.selectedPartId = partId;
    OnlineSubUnit unit;
    // A part whose lines have not arrived is still recorded as selected. takeSubUnitContent then
    // finds it on screen and calls this method again with the lines in place.
    if (!m_project.findSubUnit(partId, m_project.selectedSnapId, unit) || unit.localFile.isEmpty()) {
        m_page->updateUiForState();
        return;
    }
    // While the flag is set, the undo stack's changes are not taken for edits and renderDocument
    // does not store the table. Without it, merely showing a part would make it due for a push.
    m_loadingTable = true;
    m_files->setCloudPartFile(unit.localFile);
    m_files->loadSubtitleData(unit.subtitleData, unit.firstSubIndex);
    m_loadingTable = false;
    if (m_page->aiMonitorTaskId() != -1 && m_page->aiMonitorTaskId() == m_project.taskId) {
        m_page->table()->setLockText(tr("AI translating..."));
        m_page->table()->lock();
    }
    m_page->updateUiForState();
}

void PageCloudTask::trackCurrentSubUnit()
{
    if (!m_page->form()->dialogTrackButton->isChecked())
        return;
    const QList<SubUnitWidget *> cards = m_strip->subUnitWidgets();
    if (cards.isEmpty())
        return;
    const qint64 time = m_page->player()->currentTime();
    // Both ends of a span count as inside. With spans 0 to 60000 and 60000 to 120000, the time
    // 60000 fits both parts, so the selected card is tested first and the selection does not jump
    // at the border. In a gap between parts nothing changes.
    const auto holds = [this, time](const SubUnitWidget *card) {
        OnlineSubUnit unit;
        return m_project.findSubUnit(card->profile().id, card->profile().versionId, unit) && unit.spanStart <= time
               && time <= unit.spanEnd;
    };
    if (SubUnitWidget *selected = m_strip->selectedSubUnitWidget(); selected && holds(selected))
        return;
    for (SubUnitWidget *card : cards) {
        if (holds(card)) {
            m_strip->selectSubUnitWidget(card);
            return;
        }
    }
}

// ---- Progress poll --------------------------------------------------------

void PageCloudTask::updateTaskProgress()
{
    if (m_project.taskId == -1)
        return;
    QPointer<PageCloudTask> alive(this);
    const int taskId = m_project.taskId;
    ServerRequest::queryTaskParts(
        taskId,
        [alive, taskId](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryTaskParts ok";
            if (alive && alive->m_project.taskId == taskId)
                alive->onPartsProgress(document.object().value(QStringLiteral("data")).toArray());
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::queryTaskParts error" << code << message; });
    // The project is saved on every poll without waiting for the answer, which is handled later in
    // onPartsProgress.
    m_files->saveProject();
    m_page->updateUiForState();
}

void PageCloudTask::onPartsProgress(const QJsonArray &parts)
{
    // Parts added or removed need new sub-units and cards, which the loop below cannot make; it
    // only updates parts that are already known.
    if (parts.size() != m_project.parts().size()) {
        adjustOnlineTaskParts();
        return;
    }
    for (const QJsonValue &value : parts) {
        OnlinePart part = CloudTaskFormat::partFromJson(value.toObject());
        OnlinePart stored;
        const qint64 storedTime = m_project.findPart(part.partId, stored) ? stored.lastModifyTime : -1;
        // A working version of -2 stands for none, so there is nothing to reload. A part that is
        // not found has the stored time -1, which makes a stamp of 0 or more count as newer.
        if (m_project.workingSnapId != -2 && part.lastModifyTime > storedTime) {
            const int snapId = m_project.workingSnapId;
            const bool onScreen = part.partId == m_project.selectedPartId && snapId == m_project.selectedSnapId;
            // Open typing is taken from the table before the test for due lines. It makes the part
            // due, and so keeps the reload from overwriting it.
            if (onScreen)
                takeTableIntoWorkingSubUnit();
            OnlineSubUnit unit;
            m_project.findSubUnit(part.partId, snapId, unit);
            // With a stored stamp of 100 and 120 from the service, a due part keeps 100. The next
            // poll finds 120 newer again, unless a push has moved the stamp by then.
            if (isDue(part.partId, snapId) || unit.syncState == OnlineSubUnit::Syncing) {
                // The user's lines go first; their push answers with the
                // stamp that then stands for this part.
                part.lastModifyTime = storedTime;
            } else {
                // Reloading fills the table anew, so the current row is remembered and selected
                // again, but only if the same part and version are still on screen when the lines
                // arrive.
                const int row = m_page->table()->currentIndex().row();
                QPointer<PageCloudTask> alive(this);
                fetchSubUnitContent(part.partId, snapId, [alive, row](int partId, int snap) {
                    if (alive && partId == alive->m_project.selectedPartId && snap == alive->m_project.selectedSnapId)
                        alive->m_page->table()->selectRow(row);
                });
            }
        }
        // A stamp only grows on the service: a poll answered before a push
        // of ours, and read after its answer, must not lower the push's
        // stamp, or the next poll would reload the part for nothing.
        part.lastModifyTime = std::max(part.lastModifyTime, storedTime);
        m_project.modifyPart(part.partId, part);
    }
    updateCurrentSubUnitWidgets();
}

// ---- Pushing and submitting -----------------------------------------------

void PageCloudTask::markWorkingSubUnitEdited()
{
    if (m_project.taskId == -1 || !m_project.isWorkingSubUnit(m_project.selectedPartId, m_project.selectedSnapId))
        return;
    // One counter serves all parts and is not reset with the push state, so a later edit has a
    // higher number than any earlier one, whichever part it was made in.
    m_editGeneration[keyOf(m_project.selectedPartId, m_project.selectedSnapId)] = ++m_generationCounter;
    // A closing agreed to before this edit did not cover it.
    m_releaseAgreed = false;
}

bool PageCloudTask::anyDue() const
{
    // Only the working version can be due, because markWorkingSubUnitEdited numbers no other.
    for (const OnlinePart &part : m_project.parts())
        if (isDue(part.partId, m_project.workingSnapId))
            return true;
    return false;
}

void PageCloudTask::forgetPushState()
{
    m_editGeneration.clear();
    m_pushedGeneration.clear();
    m_retryDelayMs.clear();
    m_retryAtMs.clear();
    m_declinedGeneration.clear();
    m_releaseAgreed = false;
    // A closing that was waiting ends here too, and its resume is dropped without being called.
    endFinishing();
}

bool PageCloudTask::isDue(int partId, int snapId) const
{
    const QString key = keyOf(partId, snapId);
    // If edit 7 is sent and edit 8 follows before the answer, success records 7, and 8 > 7 keeps
    // the part due. A part never edited compares 0 with 0 and is not due.
    return m_editGeneration.value(key, 0) > m_pushedGeneration.value(key, 0);
}

void PageCloudTask::takeTableIntoWorkingSubUnit()
{
    const int partId = m_project.selectedPartId;
    const int snapId = m_project.selectedSnapId;
    if (m_project.taskId == -1 || !m_project.isWorkingSubUnit(partId, snapId))
        return;
    OnlineSubUnit unit;
    // The table may still show the previous part while the selected one is being fetched. The
    // empty localFile keeps those lines from being stored under the wrong part.
    if (!m_project.findSubUnit(partId, snapId, unit) || unit.localFile.isEmpty())
        return;
    // Typing not yet committed is part of the lines.
    emit m_files->commitRequested();
    // Asked after the commit, so that typing which has only just reached the table counts as an
    // edit.
    if (m_page->projectModified())
        markWorkingSubUnitEdited();
    SubCtx::SubtitleData document;
    m_page->table()->outputSubtitleData(document);
    storeWorkingLines(document);
}

void PageCloudTask::storeWorkingLines(const SubCtx::SubtitleData &document)
{
    const int partId = m_project.selectedPartId;
    const int snapId = m_project.selectedSnapId;
    OnlineSubUnit unit;
    // Only the lines are replaced and no edit is marked; callers that want a push mark it
    // themselves. For a version other than the working one nothing is stored.
    if (m_project.taskId == -1 || !m_project.isWorkingSubUnit(partId, snapId)
        || !m_project.findSubUnit(partId, snapId, unit) || unit.localFile.isEmpty())
        return;
    unit.subtitleData = document;
    unit.subtitleData.type = SubCtx::Srt;
    m_project.modifySubUnit(partId, snapId, unit);
}

SubCtx::SubtitleData PageCloudTask::renderDocument(const SubCtx::SubtitleData &table)
{
    // While a part is being loaded the table holds that part's stored lines.
    if (!m_loadingTable)
        storeWorkingLines(table);
    // The result is the whole version, not only the part in the table: the table's lines have just
    // replaced that part's stored ones, and the other parts come from memory.
    return m_project.combineSubUnits(m_project.selectedSnapId);
}

void PageCloudTask::syncSubtitleToServer(std::function<void()> callback)
{
    // The callback runs only after the service has taken the lines. When one of these conditions
    // fails it is destroyed uncalled, which also releases whatever it holds.
    if (!settings()->hasLogin() || !storage() || !storage()->isOnlineProject(m_page->currentProjectId())
        || !m_project.isWorkingSubUnit(m_project.selectedPartId, m_project.selectedSnapId))
        return;
    takeTableIntoWorkingSubUnit();
    pushSubUnit(m_project.selectedPartId, m_project.selectedSnapId, std::move(callback));
}

bool PageCloudTask::pushSubUnit(int partId, int snapId, std::function<void()> callback)
{
    OnlineSubUnit unit;
    // Lines never fetched are not the part's: pushing them would empty it.
    if (!m_project.findSubUnit(partId, snapId, unit) || unit.localFile.isEmpty())
        return false;
    qDebug() << "subUnit.syncState:" << unit.syncState;
    if (unit.syncState == OnlineSubUnit::Syncing || !confirmShrunkPush(partId, snapId))
        return false;
    // The question in confirmShrunkPush runs an event loop, in which the task may close or another
    // push of this part may start. So the sub-unit is read again before its lines are sent.
    if (!m_project.findSubUnit(partId, snapId, unit) || unit.syncState == OnlineSubUnit::Syncing)
        return false;
    m_page->showStatusMessage(tr("Pushing subtitles to server..."));
    const QJsonArray subs = CloudTaskFormat::pushLines(unit.subtitleData, settings()->translation);
    const int lineCount = int(subs.size());
    const int taskId = m_project.taskId;
    qDebug() << "ServerRequest::syncPartContentToServer" << taskId << partId << snapId;
    // The state is set before the request leaves. It blocks a second push of this part and a
    // reload over its lines, and pushesInFlight counts it for a closing.
    m_project.modifySubUnitSyncState(partId, snapId, OnlineSubUnit::Syncing);
    qDebug() << "set syncState=syncing";
    // The number is taken together with the lines it stands for, so success covers these lines and
    // no later edit.
    const quint64 generation = m_editGeneration.value(keyOf(partId, snapId), 0);
    const quint64 serial = m_openingSerial;
    QPointer<PageCloudTask> alive(this);
    auto guard = std::make_shared<PushGuard>();
    auto answered = std::make_shared<bool>(false);
    // If neither handler ran, the push is reported as failed; otherwise the part would stay in the
    // syncing state and never be sent again. The shared flag keeps an answered push from being
    // reported twice.
    guard->onRelease = [alive, answered, serial, partId, snapId, generation]() {
        if (!*answered && alive && alive->m_openingSerial == serial)
            alive->onPushEnded(partId, snapId, generation, false, 0);
    };
    ServerRequest::syncPartContentToServer(
        taskId, partId, subs,
        [alive, guard, answered, serial, partId, snapId, generation, lineCount,
         callback](const QJsonDocument &document) {
            *answered = true;
            qDebug() << "ServerRequest::syncPartContentToServer ok";
            if (!alive || alive->m_openingSerial != serial)
                return;
            callback();
            // The sub-unit is read again instead of being captured, since its lines may have
            // changed during the push; only the count that was sent is written into it.
            OnlineSubUnit pushed;
            if (alive->m_project.findSubUnit(partId, snapId, pushed)) {
                pushed.serviceLineCount = lineCount;
                alive->m_project.modifySubUnit(partId, snapId, pushed);
            }
            const QJsonValue stamp = document.object().value(QStringLiteral("data"));
            // An answer whose data is not a number gives the stamp 0.
            alive->onPushEnded(partId, snapId, generation, true, stamp.isDouble() ? qint64(stamp.toDouble()) : 0);
        },
        [alive, guard, answered, serial, partId, snapId, generation](int code, const QString &message) {
            *answered = true;
            qDebug() << "ServerRequest::syncPartContentToServer error" << code << message;
            if (alive && alive->m_openingSerial == serial)
                alive->onPushEnded(partId, snapId, generation, false, 0);
        });
    return true;
}

void PageCloudTask::onPushEnded(int partId, int snapId, quint64 generation, bool succeeded, qint64 stamp)
{
    const QString key = keyOf(partId, snapId);
    if (succeeded) {
        m_project.modifyPartLastModifiedTime(partId, stamp);
        m_project.modifySubUnitSyncState(partId, snapId, OnlineSubUnit::Normal);
        // Lines changed while the push was under way stay due.
        m_pushedGeneration[key] = std::max(m_pushedGeneration.value(key, 0), generation);
        m_retryDelayMs.remove(key);
        m_retryAtMs.remove(key);
        qDebug() << "set syncState=normal";
        m_page->showStatusMessage(tr("Push subtitles successfully"));
        resumeFinishing();
        return;
    }
    m_project.modifySubUnitSyncState(partId, snapId, OnlineSubUnit::Failed);
    qDebug() << "set syncState=failed";
    m_page->showStatusMessage(tr("Push subtitles failed"));
    // The part stays due and is sent again by itself, less often each time.
    const int previous = m_retryDelayMs.value(key, 0);
    // Failures in a row give delays of 1000, 2000, 4000, 8000 and 16000 ms; the next would be
    // 32000 and is held at 30000. A success removes the entry, so the next failure starts at 1000
    // again.
    const int delay = previous == 0 ? FirstRetryMs : std::min(previous * 2, LastRetryMs);
    m_retryDelayMs.insert(key, delay);
    m_retryAtMs.insert(key, QDateTime::currentMSecsSinceEpoch() + delay);
    const quint64 serial = m_openingSerial;
    QTimer::singleShot(delay, this, [this, serial, partId, snapId]() {
        // Much can change during the delay: another opening, a logout, a submitted part, or a push
        // that has already delivered the lines. Each of these makes the retry needless.
        if (serial != m_openingSerial || !settings()->hasLogin() || !m_project.canEdit || !isDue(partId, snapId))
            return;
        // A later failure moves this time forward, and a timer left over from an earlier one then
        // does not push ahead of it.
        if (QDateTime::currentMSecsSinceEpoch() >= m_retryAtMs.value(keyOf(partId, snapId), 0))
            pushSubUnit(partId, snapId, []() {});
    });
    resumeFinishing();
}

bool PageCloudTask::confirmShrunkPush(int partId, int snapId)
{
    OnlineSubUnit unit;
    if (!m_project.findSubUnit(partId, snapId, unit))
        return false;
    const int lines = int(unit.subtitleData.dialogs.size());
    // Multiplying avoids the rounding of a halved odd count. Against 101 lines on the server, 51
    // pass and 50 bring up the question, as 100 < 101. A part with no lines on the server always
    // passes.
    if (2 * lines >= unit.serviceLineCount)
        return true;
    const QString key = keyOf(partId, snapId);
    const quint64 generation = m_editGeneration.value(key, 0);
    // Declined once: these lines wait for a further edit, which asks again.
    if (m_askingShrink || (m_declinedGeneration.contains(key) && m_declinedGeneration.value(key) == generation))
        return false;
    OnlinePart part;
    m_project.findPart(partId, part);
    // The question's event loop lets polls and saves run on. The flag stops them from putting up a
    // second question, and the pushes refused for this reason stay due.
    m_askingShrink = true;
    const bool push = QMessageBox::question(m_page, QString(),
                                            tr("%1 now has %2 lines, fewer than half of the %3 lines on the server. "
                                               "Push it to the server anyway?")
                                                .arg(part.partName)
                                                .arg(lines)
                                                .arg(unit.serviceLineCount),
                                            QMessageBox::Yes | QMessageBox::No)
                      == QMessageBox::Yes;
    m_askingShrink = false;
    // The declined number is kept, not a plain flag, so the next edit, which has a higher number,
    // makes the question possible again.
    if (!push)
        m_declinedGeneration.insert(key, generation);
    return push;
}

void PageCloudTask::pushDueSubUnits()
{
    // After a submit canEdit is false, so nothing more is sent even if parts are still due.
    if (!settings()->hasLogin() || !m_project.canEdit || m_project.workingSnapId == -2)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const OnlinePart &part : m_project.parts()) {
        const QString key = keyOf(part.partId, m_project.workingSnapId);
        // A part refused a moment ago waits for its own retry.
        if (isDue(part.partId, m_project.workingSnapId) && now >= m_retryAtMs.value(key, 0))
            pushSubUnit(part.partId, m_project.workingSnapId, []() {});
    }
}

int PageCloudTask::pushesInFlight() const
{
    int count = 0;
    // Counted over the sub-units' states, so a push ends for this count only when onPushEnded has
    // set the state to normal or failed.
    for (const OnlineSubUnit &unit : m_project.subUnits)
        if (unit.syncState == OnlineSubUnit::Syncing)
            ++count;
    return count;
}

void PageCloudTask::onProjectSaved()
{
    if (m_project.taskId == -1)
        return;
    // The table's lines are stored first, since the pushes read the sub-units and not the table.
    takeTableIntoWorkingSubUnit();
    pushDueSubUnits();
}

void PageCloudTask::onDocumentBuffered()
{
    // Buffering keeps the lines in memory without starting a push.
    takeTableIntoWorkingSubUnit();
}

bool PageCloudTask::finishTask(std::function<void()> resume)
{
    // True means that the task may close now. False means either that resume is kept and will be
    // called when the pushes end, or that the user declined, in which case resume is dropped.
    if (m_project.taskId == -1)
        return true;
    // One closing can pass here twice (a new task replaces this one once its
    // detail has arrived, a logout once the service let the user go): the
    // user who agreed to lose the edits is not asked again.
    if (m_releaseAgreed)
        return true;
    if (!m_finishing) {
        m_finishing = true;
        // Closing gives every due part one fresh try, whatever its back-off;
        // a closing repeated after the wait does not, so a refusing service
        // is not flooded.
        m_retryAtMs.clear();
        m_finishBound->start();
    }
    // Edits made while the closing waited go too.
    m_files->saveProject();
    // Once the 30 seconds are over, this block is skipped and the closing goes on to the question
    // below, even with pushes still unanswered. Those parts are still due, so they are covered by
    // it.
    if (m_finishBound->isActive()) {
        // A due sub-unit behind a push under way is sent after it; a part
        // the service refused now is backing off and is not sent again here.
        pushDueSubUnits();
        if (pushesInFlight() > 0) {
            m_finishResume = std::move(resume);
            if (!m_finishBox) {
                auto *box = new QMessageBox(QMessageBox::NoIcon, QString(),
                                            tr("Pushing the task's edits to the server, please wait..."),
                                            QMessageBox::NoButton, m_page);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->setModal(false);
                box->show();
                m_finishBox = box;
            }
            return false;
        }
    }
    // The wait is ended before the question, so that a closing the user declines leaves no timer
    // or box behind and the next one starts afresh.
    endFinishing();
    if (!anyDue())
        return true;
    // The agreement is remembered for the second pass of the same closing. A new edit or a new set
    // of sub-units takes it back.
    m_releaseAgreed =
        QMessageBox::question(m_page, QString(),
                              tr("Some edits of the task could not be pushed to the server. Close the task anyway?"),
                              QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
    return m_releaseAgreed;
}

void PageCloudTask::resumeFinishing()
{
    // Reached after each ended push and when the time limit fires. It goes on once no push is in
    // flight or the timer has stopped, and m_resumePosted lets several answers lead to a single
    // resume.
    if (!m_finishing || m_resumePosted || (m_finishBound->isActive() && pushesInFlight() > 0))
        return;
    if (m_finishBox)
        m_finishBox->close();
    // Out of the reply's handler: the closing may open files and ask.
    m_resumePosted = true;
    QPointer<PageCloudTask> self(this);
    QTimer::singleShot(0, this, [self]() {
        self->m_resumePosted = false;
        // The member is emptied before the call, because the resumed closing may enter finishTask
        // again and store a new resume there. If it did, the wait goes on; if not, it is ended
        // below.
        const std::function<void()> resume = std::exchange(self->m_finishResume, {});
        if (resume)
            resume();
        // A closing that did not come back here, or has ended, leaves no wait.
        if (self && !self->m_finishResume)
            self->endFinishing();
    });
}

void PageCloudTask::endFinishing()
{
    m_finishing = false;
    m_finishResume = {};
    m_finishBound->stop();
    if (m_finishBox)
        m_finishBox->close();
}

void PageCloudTask::on_completeTransButton_clicked()
{
    if (!settings()->hasLogin())
        return;
    if (QMessageBox::question(m_page, QString(), tr("Are you sure to submit the part?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_files->saveSubtitleToLocal();
    takeTableIntoWorkingSubUnit();
    OnlineSubUnit unit;
    // pushSubUnit would refuse a second push of this part, and the submit depends on that push's
    // callback, so the user is told to wait instead.
    if (m_project.findSubUnit(m_project.selectedPartId, m_project.selectedSnapId, unit)
        && unit.syncState == OnlineSubUnit::Syncing) {
        // Submitting now would hand in lines older than the table's.
        QMessageBox::information(m_page, QString(),
                                 tr("The part is still being pushed to the server. Please submit again in a moment."));
        return;
    }
    auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), tr("Submitting, please wait..."), QMessageBox::NoButton,
                                m_page);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    QPointer<QMessageBox> waitingBox(box);
    // The callback below holds this guard. If the push is refused or fails, the callback is
    // dropped and the waiting box closes with it. The automatic retry carries an empty callback,
    // so a failed submit is not carried out later by itself.
    auto boxOwner = std::make_shared<PushGuard>();
    boxOwner->onRelease = [waitingBox]() {
        if (waitingBox)
            waitingBox->close();
    };
    QPointer<PageCloudTask> alive(this);
    const int taskId = m_project.taskId;
    // The task is completed only from the push's success handler, so the service has the table's
    // lines before the part is handed in.
    syncSubtitleToServer([alive, boxOwner, taskId]() {
        ServerRequest::completeTask(
            taskId,
            [alive, boxOwner](const QJsonDocument &) {
                qDebug() << "ServerRequest::completeTask ok";
                // Released by hand because the message box below blocks this handler, and the
                // guard it holds would keep the waiting box open behind the message.
                if (boxOwner->onRelease)
                    boxOwner->onRelease();
                if (!alive)
                    return;
                QMessageBox::information(alive->m_page, QString(), tr("The part has been submit successfully!"));
                // From now on pushDueSubUnits and the retry timers send nothing more for this
                // task.
                alive->m_project.canEdit = false;
                alive->m_page->updateUiForState();
            },
            [alive, boxOwner](int code, const QString &message) {
                qDebug() << "ServerRequest::completeTask error" << code << message;
                if (boxOwner->onRelease)
                    boxOwner->onRelease();
                if (alive)
                    QMessageBox::information(alive->m_page, QString(), tr("Submit failed!"));
            });
    });
}

// ---- Commands and monitors ------------------------------------------------

QString PageCloudTask::generateTaskDetailUrl(int taskId, const QString &taskName)
{
    // For task 12 named "a b" the address ends in "/12?taskName=a%20b". Without a base in the
    // settings the result is empty.
    const QString base = settings()->setting(GlobalSettings::TaskDetailUrl);
    if (base.isEmpty())
        return QString();
    return base + QLatin1Char('/') + QString::number(taskId) + QStringLiteral("?taskName=")
           + QString::fromLatin1(QUrl::toPercentEncoding(taskName));
}

void PageCloudTask::onMyTaskClicked()
{
    if (!checkLogin())
        return;
    emit m_page->navigate(settings()->setting(GlobalSettings::MyTaskUrl));
    emit m_page->switchTab(1);
}

void PageCloudTask::onCloudInfoClicked()
{
    // The same command serves both states: without a task it asks for an upload, with one it shows
    // the task's page. addOnlineTaskFromJson calls it too, after taskId and name are set.
    if (m_project.taskId == -1) {
        emit cloudUploadRequested();
        return;
    }
    emit m_page->navigate(generateTaskDetailUrl(m_project.taskId, m_project.name));
    emit m_page->switchTab(1);
}

void PageCloudTask::onAIMonitorTimeout()
{
    // The answer does not come back through this call; while no task is awaited, nothing is asked.
    if (m_page->aiMonitorTaskId() != -1)
        settings()->webSocketClient()->queryTaskAIGenerateStatus(m_page->aiMonitorTaskId());
}

void PageCloudTask::onProjectClosed()
{
    if (m_project.taskId == -1)
        return;
    // Raising the number first makes late content, push answers and retry timers of the closed
    // task fall away. The project is cleared before the cards, so that a selection change caused
    // by clearing them finds no sub-unit to load.
    ++m_openingSerial;
    m_waitingContent.clear();
    m_project.clear();
    forgetPushState();
    m_strip->clear();
    // Clearing the combo box would otherwise report a change of version while the task is being
    // taken down.
    const QSignalBlocker blocker(m_snapshotCombo);
    m_snapshotCombo->clear();
    m_files->setCloudProject(false);
    m_page->setAiMonitorTaskId(-1);
    emit aiStatusChanged(-1);
}
