// How tasks enter the compression queue: the task dialog, a folder scan and
// drops, with the pairing of videos and subtitles.
#include "CompressionQueue/CompressionQueueDialog.h"
#include "ui_CompressionQueueDialog.h"

#include "CompressionQueue/CompressionParamsDialog.h"
#include "Core/FileHelper.h"
#include "Media/CompressionIntake.h"
#include "Widgets/MessageWidget.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

// Looks through both tasks and m_joining, so a video that has not yet been admitted counts as a
// duplicate too. The comparison is of text, ignoring case: C:\a.MP4 equals c:\A.mp4, but a path
// written with other separators does not match. addFolder and addDroppedFiles therefore convert to
// native separators before asking.
bool CompressionQueueDialog::isVideoFileInTasks(const QString &path) const
{
    const auto same = [&path](const Task &task) { return task.video().compare(path, Qt::CaseInsensitive) == 0; };
    return std::any_of(tasks.cbegin(), tasks.cend(), same) || std::any_of(m_joining.cbegin(), m_joining.cend(), same);
}

// Works as isVideoFileInTasks does, on the subtitle side of each task. An empty path would equal
// the empty subtitle of any task that has none, so callers ask only with a real file.
bool CompressionQueueDialog::isSubtitleFileInTasks(const QString &path) const
{
    const auto same = [&path](const Task &task) { return task.subtitle().compare(path, Qt::CaseInsensitive) == 0; };
    return std::any_of(tasks.cbegin(), tasks.cend(), same) || std::any_of(m_joining.cbegin(), m_joining.cend(), same);
}

// Draws on whatever subtitleCandidates holds at the moment, so the caller has to fill that list
// first: addVideoFile does it per video, addFolder once for the whole folder. An empty result
// means that nothing matched.
QString CompressionQueueDialog::findMatchedSubtitleFile(const QString &video)
{
    return CompressionIntake::takeMatch(video, subtitleCandidates);
}

QString CompressionQueueDialog::findMatchedVideoFile(const QString &subtitle)
{
    return CompressionIntake::takeMatch(subtitle, videoCandidates);
}

QList<QFileInfo> CompressionQueueDialog::candidatesOf(const QString &folder, bool subtitles)
{
    // Outside a batch the folder is read again on each call, so files that appeared since the last
    // one are seen.
    if (!m_batch)
        return subtitles ? CompressionIntake::subtitleCandidates(folder) : CompressionIntake::videoCandidates(folder);
    // A fresh copy of one walk per folder and kind: each file still starts
    // from the whole list, as if the folder had been walked for it alone.
    const QString key = (subtitles ? QStringLiteral("s:") : QStringLiteral("v:")) + folder;
    // The prefix in the key keeps the two kinds of list for the same folder apart, so a walk for
    // subtitles is not handed out as one for videos.
    auto walked = m_walkedFolders.find(key);
    if (walked == m_walkedFolders.end())
        walked = m_walkedFolders.insert(key, subtitles ? CompressionIntake::subtitleCandidates(folder)
                                                       : CompressionIntake::videoCandidates(folder));
    // Returned by value: takeMatch may shrink the caller's list while the stored one stays whole
    // for the next file.
    return walked.value();
}

CompressionQueueDialog::Task CompressionQueueDialog::taskForVideo(const QString &video) const
{
    Task task;
    // The single pair with an empty subtitle is what lets callers write to inputs.first() without
    // checking for an empty list.
    task.params.inputs = {qMakePair(video, QString())};
    task.params.outputFile = CompressionIntake::outputFileFor(video);
    return task;
}

// Returns false only when the video is already queued; a missing subtitle is no failure. The task
// is changed in place, so that the caller can read afterwards which subtitle it was paired with.
bool CompressionQueueDialog::addVideoFile(const QString &video, Task &task)
{
    if (isVideoFileInTasks(video))
        return false;
    // Filled anew for each video, so a subtitle taken by an earlier video can be offered again,
    // unlike in addFolder.
    subtitleCandidates = candidatesOf(QFileInfo(video).absolutePath(), true);
    if (task.params.inputs.isEmpty())
        task.params.inputs.append({video, QString()});
    task.params.inputs.first().second = findMatchedSubtitleFile(video);
    addTask(task);
    return true;
}

// False means that this subtitle is already queued, and the caller may then report a duplicate.
// True does not promise a new task: it is also returned when no video matches, as that case has
// shown its own message.
bool CompressionQueueDialog::addSutitleFile(const QString &subtitle, Task &task)
{
    if (isSubtitleFileInTasks(subtitle))
        return false;
    videoCandidates = candidatesOf(QFileInfo(subtitle).absolutePath(), false);
    const QString video = findMatchedVideoFile(subtitle);
    if (video.isEmpty()) {
        showText(subtitle, tr("File \"%1\" does not match to video!"));
        return true;
    }
    if (isVideoFileInTasks(video))
        return true;
    if (task.params.inputs.isEmpty())
        task.params.inputs.append({QString(), subtitle});
    task.params.inputs.first().first = QDir::toNativeSeparators(video);
    // Here the output name comes from the subtitle, whereas taskForVideo derives it from the
    // video.
    task.params.outputFile = CompressionIntake::outputFileFor(subtitle);
    addTask(task);
    return true;
}

// The text must contain %1, which is replaced by the file name without its folder.
void CompressionQueueDialog::showText(const QString &file, const QString &text)
{
    showToastMessage(this, text.arg(QFileInfo(file).fileName()), QSize(200, 80), 3000);
}

void CompressionQueueDialog::on_addTaskButton_clicked()
{
    CompressionParamsDialog dialog(this);
    FFmpegContext::Params fresh;
    // One empty pair gives the dialog a video and a subtitle entry to start from.
    fresh.inputs = {qMakePair(QString(), QString())};
    dialog.preset(fresh);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Task task;
    task.params = dialog.params();
    const QString video = task.video();
    const QString subtitle = task.subtitle();
    // With only one of the two files given, the other is searched for in the same folder. With
    // both given the pair is taken as it is, and only the video is checked for duplicates.
    if (!video.isEmpty() && subtitle.isEmpty()) {
        if (!addVideoFile(video, task))
            showText(video, fileExistsText);
    } else if (video.isEmpty() && !subtitle.isEmpty()) {
        if (!addSutitleFile(subtitle, task))
            showText(subtitle, fileExistsText);
    } else if (isVideoFileInTasks(video)) {
        showText(video, fileExistsText);
    } else {
        addTask(task);
    }
    // Runs once after the additions, whichever branch was taken; the folder scan and the drop end
    // in the same way.
    admitJoining();
}

void CompressionQueueDialog::on_addDirButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), QString(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    const bool match = QMessageBox::question(this, QString(), tr("Match a subtitle for every video files?"),
                                             QMessageBox::Yes | QMessageBox::No)
                       == QMessageBox::Yes;
    addFolder(folder, match);
}

void CompressionQueueDialog::addFolder(const QString &folder, bool matchSubtitles)
{
    if (matchSubtitles)
        subtitleCandidates = CompressionIntake::subtitleCandidates(folder);
    const QList<QFileInfo> files = FileHelper::enumFilesRecursively(folder, {});
    for (const QFileInfo &info : files) {
        const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
        // Queued videos are passed over before any matching, so they cannot use up a subtitle that
        // a new video needs.
        if (!FileHelper::isVideoFile(path) || isVideoFileInTasks(path))
            continue;
        Task task = taskForVideo(path);
        // One folder-wide list: a subtitle taken by one video is gone for the next.
        if (matchSubtitles)
            task.params.inputs.first().second = findMatchedSubtitleFile(path);
        addTask(task);
    }
    admitJoining();
}

void CompressionQueueDialog::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CompressionQueueDialog::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList paths;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl &url : urls)
        paths.append(url.toLocalFile());
    addDroppedFiles(paths);
    event->acceptProposedAction();
}

// Videos go first, and the subtitles they claim are struck off; only the subtitles left over then
// search for a video themselves. Files of neither kind are ignored without a message.
void CompressionQueueDialog::addDroppedFiles(const QStringList &paths)
{
    QStringList videos;
    QStringList subtitles;
    for (const QString &dropped : paths) {
        const QString path = QDir::toNativeSeparators(dropped);
        if (FileHelper::isVideoFile(path))
            videos.append(path);
        else if (FileHelper::isSubtitleFile(path))
            subtitles.append(path);
    }
    // From here to the reset below, candidatesOf reuses its walks, so a hundred videos dropped
    // from one folder cost one walk for subtitles instead of a hundred.
    m_batch = true;
    for (const QString &video : videos) {
        Task task = taskForVideo(video);
        if (addVideoFile(video, task)) {
            const QString paired = task.subtitle();
            if (paired.isEmpty() || subtitles.isEmpty())
                continue;
            // The dropped subtitles of that name went with this video.
            const QString key = CompressionIntake::fileNameNoSuffix(paired);
            // Runs backwards because removeAt shifts the later entries down; going forwards would
            // skip the one after each removal. All subtitles with the key go, so film.srt and
            // film.ass both leave when film.mp4 was paired with either.
            for (int i = subtitles.size() - 1; i >= 0; --i) {
                if (CompressionIntake::fileNameNoSuffix(subtitles.at(i)) == key)
                    subtitles.removeAt(i);
            }
        } else if (videos.size() == 1) {
            // A duplicate is reported only for a single dropped video; a large drop would
            // otherwise raise one message per file.
            showText(video, fileExistsText);
        }
    }
    for (const QString &subtitle : subtitles) {
        Task task;
        task.params.inputs = {qMakePair(QString(), subtitle)};
        // The size is that of the list after the pairing above, so one leftover subtitle out of
        // several dropped can still be reported.
        if (!addSutitleFile(subtitle, task) && subtitles.size() == 1)
            showText(subtitle, fileExistsText);
    }
    m_batch = false;
    // The walks are kept for this drop only; the next one must see the folders as they are by
    // then.
    m_walkedFolders.clear();
    admitJoining();
}
