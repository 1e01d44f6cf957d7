/*
 * Wires the editing page to the collaborators that load, save and close its subtitle, video and
 * project. Commands go down as plain calls, often after a file dialog or a question; results come
 * back as signals, which the constructor's connections turn into page state, window titles, toasts
 * and editor contents. A project's saved position travels through one pending restore object,
 * which waits for the player's played signal and is dropped when the video changes or the project
 * closes. The rendered subtitle copy goes to the player through renderSubtitleIfNeeded, which
 * honours the player option against it.
 */
#include "PageFileCommands.h"
#include "SubtitleEditPage/Editing/PageClipboard.h"
#include "PageFileQuestions.h"
#include "PageSubtitleFiles.h"
#include "SubtitleEditPage/Player/PageVideoFile.h"
#include "SubtitleEditPage/Player/PlayerControlDialog.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "ui_SubtitleEditPage.h"

#include "Core/GlobalSettings.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "TextEdits/DialogTextEdit.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/SubtitleTimeEdit.h"
#include "Widgets/TrackSlider.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QSize ToastSize(200, 80);
// Milliseconds, so a toast stays for three seconds.
constexpr int ToastMs = 3000;

} // namespace

// The initialisers depend on each other: m_files is given m_questions, and m_video is given
// m_files. Members are initialised in the order the header declares them, not in the order written
// here, so moving a declaration there could hand over a pointer that is not set yet.
PageFileCommands::PageFileCommands(SubtitleEditPage *page)
    : QObject(page), m_page(page), m_questions(new PageFileQuestions(page)),
      m_files(new PageSubtitleFiles(page->table(), page->undoStack(), m_questions, this)),
      m_video(new PageVideoFile(page->player(), m_files, page, this)),
      m_clipboard(new PageClipboard(page->table(), page->undoStack(), this))
{
    connect(m_files, &PageSubtitleFiles::currentSubtitleFileChanged, page, &SubtitleEditPage::setCurrentSubtitleFile);
    connect(m_files, &PageSubtitleFiles::modifiedChanged, page, &SubtitleEditPage::setProjectModified);
    connect(m_files, &PageSubtitleFiles::statusMessage, page, &SubtitleEditPage::showStatusMessage);
    connect(m_files, &PageSubtitleFiles::problem, page,
            [page](const QString &text) { showToastMessage(page, text, ToastSize, ToastMs); });
    connect(m_files, &PageSubtitleFiles::notice, page,
            [page](const QString &text) { showToastMessage(page, text, ToastSize, ToastMs); });
    // Rendering switched back on: the player gets the copy it was spared.
    if (auto *options = page->findChild<PlayerControlDialog *>()) {
        // Only a switch back to rendering matters here, and only with a subtitle open. By then the
        // check box should read unchecked, because renderSubtitleIfNeeded looks at it again before
        // it passes the path on.
        connect(options, &PlayerControlDialog::disableSubtitleRenderToggled, this, [this](bool disabled) {
            if (!disabled && !m_files->currentSubtitleFile().isEmpty())
                renderSubtitleIfNeeded(SubtitleSafetyFiles::renderedSubtitlePath());
        });
    }
    connect(m_files, &PageSubtitleFiles::renderCopyReady, this, &PageFileCommands::renderSubtitleIfNeeded);
    connect(m_files, &PageSubtitleFiles::wordsCounted, page, &SubtitleEditPage::showWordCounts);
    connect(m_files, &PageSubtitleFiles::subtitleLoaded, page, [this, page]() {
        // Text typed into the editors before belonged to the old document.
        page->setProjectModified(m_files->isModified());
        page->form()->filterCombo->setCurrentIndex(0);
        page->updateDialogEditFeatures();
        page->updateUiForState();
        updateStatusBar();
    });
    // Takes the page back to its state without a subtitle. The page's own signal goes out last, so
    // its listeners find the editors already empty and the controls updated.
    connect(m_files, &PageSubtitleFiles::subtitleFileUnloaded, page, [this, page]() {
        // The editors, the version box and the counts of a document that
        // has gone; filling the editors must mark nothing modified.
        Ui::SubtitleEditPage *form = page->form();
        // The flag's earlier value is put back rather than false, so that an unload during some
        // other filling of the editors does not end that filling's protection early.
        const bool loading = page->isLoadingDialogIntoEditors();
        page->setLoadingDialogIntoEditors(true);
        page->translationDialogEdit()->clear();
        page->originalDialogEdit()->clear();
        form->fromEdit->setValue(0);
        form->toEdit->setValue(0);
        page->setLoadingDialogIntoEditors(loading);
        // Follows the clearing of the editors, so the page ends with the flag m_files holds and
        // not with anything the clearing caused.
        page->setProjectModified(m_files->isModified());
        form->snapshotCombo->clear();
        page->updateDialogEditFeatures();
        page->updateUiForState();
        emit page->subtitleFileUnloaded();
    });
    connect(m_files, &PageSubtitleFiles::projectOpened, page,
            [this, page](int id, const QString &name, const QString &videoFile) {
                page->setCurrentProjectId(id);
                emit page->setMainWindowTitle(QCoreApplication::translate("Application", "quor - %1").arg(name));
                // True only when the project names a video other than the current one. If the
                // project names a.mp4 and a.mp4 is already open, nothing is reloaded and the seek
                // further down happens at once; if b.mp4 is open, a.mp4 is loaded and the seek has
                // to wait.
                const bool newVideo = !videoFile.isEmpty() && videoFile != m_video->currentVideoFile();
                // Loading comes before the new restore is made: a change of the current video
                // drops the pending restore, so one made earlier would be lost to its own video's
                // load.
                if (newVideo)
                    m_video->loadVideoFromFile(videoFile);
                qint64 time = 0;
                int row = 0;
                // The saved row comes back with or without a video; the time
                // waits for a video that is loading, and a project without
                // one has no time to go to.
                dropPendingRestore();
                // Without saved progress the table's selection and the player's position stay as
                // they are, and no restore is left waiting.
                if (!m_files->restoreProjectProgress(id, time, row))
                    return;
                // Selected before the seek in both cases, as the row needs no video.
                page->table()->selectRow(row);
                if (!newVideo) {
                    if (!m_video->currentVideoFile().isEmpty())
                        page->player()->seek(int(time));
                    return;
                }
                // One restore waits at a time: a newer one, a close or
                // another video drops it, so it never moves a later video.
                m_pendingRestore = new QObject(this);
                // A plain object used as the connection's context. Cutting or deleting it ends the
                // connection, so the wait can be cancelled without keeping a connection handle; as
                // a child of this object it also goes away with it.
                QObject *once = m_pendingRestore;
                connect(page->player(), &RoruRidero::played, once, [this, page, time]() {
                    page->player()->seek(int(time));
                    // Makes the reaction run once. Without it, each later played signal would
                    // throw the user back to the saved time.
                    dropPendingRestore();
                });
            });
    connect(m_files, &PageSubtitleFiles::projectClosed, page, [this, page]() {
        // A project closed before its video has played must not move whatever plays next.
        dropPendingRestore();
        // -1 stands for no open project.
        page->setCurrentProjectId(-1);
        emit page->setMainWindowTitle(QCoreApplication::translate("Application", "quor"));
        emit page->projectClosed();
    });
    connect(m_files, &PageSubtitleFiles::videoCloseRequested, m_video, &PageVideoFile::closeVideoFile);
    connect(m_video, &PageVideoFile::currentVideoFileChanged, page, &SubtitleEditPage::setCurrentVideoFile);
    // Connected separately from the page's own slot, so a change of video cancels the wait whether
    // it came from a project, a dialog or a drop.
    connect(m_video, &PageVideoFile::currentVideoFileChanged, this, &PageFileCommands::dropPendingRestore);
    connect(m_video, &PageVideoFile::videoLoaded, page, &SubtitleEditPage::videoLoaded);
    connect(m_video, &PageVideoFile::videoFileUnloaded, page, [page]() {
        page->form()->videoTracker->setValue(0);
        page->form()->videoTimeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
        emit page->videoFileUnloaded();
    });
    connect(m_video, &PageVideoFile::problem, page,
            [page](const QString &text) { showToastMessage(page, text, ToastSize, ToastMs); });
    connect(m_video, &PageVideoFile::frameCounterChanged, page, [page](const QString &text, bool visible) {
        page->form()->videoFrameEdit->setText(text);
        page->form()->videoFrameEdit->setVisible(visible);
    });
    // A change of video hands the render copy's path to the player again, so the subtitle goes
    // with the new video too, unless the option forbids it.
    connect(m_video, &PageVideoFile::currentVideoFileChanged, this, [this]() {
        renderSubtitleIfNeeded(SubtitleSafetyFiles::renderedSubtitlePath());
    });
}

PageFileCommands::~PageFileCommands()
{
    // PageFileQuestions is no QObject and has no parent to free it, unlike m_files, m_video and
    // m_clipboard, which were made as children of this object.
    delete m_questions;
}

// Looks the options dialog up at each call, so the check box's present state counts. With no
// dialog on the page, the path goes to the player as if rendering were enabled.
void PageFileCommands::renderSubtitleIfNeeded(const QString &path)
{
    // "Disable subtitle rendered" of the player options keeps the render
    // copy away from the player; the copy is still written.
    const auto *options = m_page->findChild<PlayerControlDialog *>();
    if (options && options->disableSubtitleRenderCheckBox()->isChecked())
        return;
    m_page->player()->setSubtitleFile(path);
}

void PageFileCommands::onOpenSubtitleClicked()
{
    // -1 means that no online task is open. The check stands before the file dialog, so the user
    // does not choose a file in vain.
    if (m_page->onlineTaskId() != -1) {
        showToastMessage(m_page, tr("You can not open a subtitle in a online project."), ToastSize, ToastMs);
        return;
    }
    const QString path = QFileDialog::getOpenFileName(m_page, tr("subtitle file"), QString(),
                                                      PageFileQuestions::fileFilter("AllSubFileFilter"));
    // A cancelled dialog returns an empty path, which leaves the document untouched.
    if (!path.isEmpty())
        m_files->openSubtitle(path);
}

void PageFileCommands::onAppendSubtitleClicked()
{
    const QString path = QFileDialog::getOpenFileName(m_page, tr("subtitle file"), QString(),
                                                      PageFileQuestions::fileFilter("AllSubFileFilter"));
    if (!path.isEmpty())
        m_files->appendSubtitle(path);
}

void PageFileCommands::onOpenTextClicked()
{
    const QString path = QFileDialog::getOpenFileName(m_page, tr("text file"), QString(),
                                                      PageFileQuestions::fileFilter("TextFileFilter"));
    if (!path.isEmpty())
        m_files->openText(path);
}

void PageFileCommands::onOpenVideoClicked()
{
    // Starts beside the open subtitle, where its video is likely to lie: with D:/films/a.srt open
    // the dialog shows D:/films. With no subtitle open, it starts in the last visited folder from
    // the settings.
    const QString folder = m_files->currentSubtitleFile().isEmpty()
                               ? GlobalSettings::instance()->setting(GlobalSettings::LastVisitedPath)
                               : QFileInfo(m_files->currentSubtitleFile()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(m_page, tr("video file"), folder,
                                                      PageFileQuestions::fileFilter("VideoAudioFileFilter"));
    if (!path.isEmpty())
        m_video->openVideo(path);
}

void PageFileCommands::onCloseVideoClicked()
{
    // Goes through the video collaborator's click handler, whereas the unload button and m_files'
    // videoCloseRequested signal call closeVideoFile directly.
    m_video->onCloseVideoClicked();
}

void PageFileCommands::onSaveProjectClicked()
{
    saveProject();
}

// The controls are updated after the save whatever its result, which is not looked at here.
void PageFileCommands::saveProject()
{
    m_files->saveProject();
    m_page->updateUiForState();
}

// A new project starts by closing the present one; nothing is created here. The page's id and
// title are reset by the projectClosed connection.
void PageFileCommands::onNewProjectClicked()
{
    m_files->closeProject();
}

void PageFileCommands::onRemoveProjectClicked()
{
    m_files->removeProject();
}

// Dismissing the box counts as No, because ask is called without a Cancel, so the project closes
// only on an explicit Yes.
void PageFileCommands::queryCloseProject()
{
    if (m_questions->ask(tr("Are you sure to close the project?")) == PageFileQuestions::Yes)
        m_files->closeProject();
}

void PageFileCommands::on_unloadSubtitleFileButton_clicked()
{
    m_files->closeSubtitleFile();
}

void PageFileCommands::on_unloadVideoFileButton_clicked()
{
    m_video->closeVideoFile();
}

void PageFileCommands::onBufferSubTimeout()
{
    m_files->onBufferSubTimeout();
}

void PageFileCommands::onSubFileModifiedMonitorTimeout()
{
    m_files->onSubFileModifiedMonitorTimeout();
}

void PageFileCommands::archiveCurrentSubtitle()
{
    m_files->archiveCurrentSubtitle();
}

// Stores the player's time and the table's row as they stand at the call; they are the counterpart
// of what restoreProjectProgress gives back when a project opens. Call it while video and table
// still show that project.
void PageFileCommands::recordProjectProgress()
{
    m_files->recordProjectProgress(m_page->player()->currentTime(), m_page->table()->currentRow());
}

void PageFileCommands::copyDialogs()
{
    m_clipboard->copyDialogs();
}

void PageFileCommands::pasteDialogs()
{
    m_clipboard->pasteDialogs();
}

// The text is built from the translation settings, so it has to be called again when those change;
// a subtitle load does so itself.
void PageFileCommands::updateStatusBar()
{
    m_page->form()->projectInfoLable->setText(PageSubtitleFiles::statusText(GlobalSettings::instance()->translation));
}

void PageFileCommands::dropPendingRestore()
{
    if (!m_pendingRestore)
        return;
    // Called from the restore's own reaction too: cut it off now, free it later.
    QObject::disconnect(m_page->player(), nullptr, m_pendingRestore, nullptr);
    m_pendingRestore->deleteLater();
    // Cleared at once, because deleteLater frees the object only from the event loop. Until then
    // the pointer would still be set and restorePending would report a wait that is over.
    m_pendingRestore.clear();
}
