/*
 * Rewrites a list of mp4 and mov files, one ffmpeg run after another, into copies whose index
 * stands at the front. Process takes a snapshot of the list and asks once about existing outputs;
 * then startNextTask and onRunFinished call each other in turn until the batch is used up or
 * stopped. m_processing says whether the batch goes on, and m_currentIndex which file is in work,
 * with -1 for none.
 */
#include "VideoFastStartDialog.h"
#include "ui_VideoFastStartDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "UIHelper.h"
#include "VideoToolPage/VideoToolRun.h"
#include "VideoToolPage/VideoToolWindow.h"
#include "Media/OutputGuard.h"
#include "Widgets/ReplaceFilesQuestion.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

VideoFastStartDialog::VideoFastStartDialog(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::VideoFastStartDialog)
{
    ui->setupUi(this);
    VideoToolWindow::setUpFrame(this, windowTitle());
    m_run = new VideoToolRun(ui->outputEdit, ui->processButton, QString(), this);
    m_run->setKeepsLog(true);
    // The window has no progress of its own: ffmpeg's messages are the log.
    m_run->setShowsErrorOutput(true);
    connect(m_run, &VideoToolRun::runFinished, this, &VideoFastStartDialog::onRunFinished);
    VideoToolWindow::takeDrops(ui->fileList, [this](const QStringList &paths) { addDropped(paths); });
}

VideoFastStartDialog::~VideoFastStartDialog() = default;

void VideoFastStartDialog::addFile(const QString &path)
{
    ui->fileList->addItem(QDir::toNativeSeparators(path));
}

void VideoFastStartDialog::addDir(const QString &folder)
{
    // Only these two types are collected, the same ones addDropped accepts for single files.
    for (const QFileInfo &file :
         FileHelper::enumFilesRecursively(folder, {QStringLiteral("*.mp4"), QStringLiteral("*.mov")}))
        addFile(file.absoluteFilePath());
}

QString VideoFastStartDialog::outputPathFor(const QString &input)
{
    // completeBaseName cuts at the last dot only, so /v/a.b.mp4 becomes /v/a.b_faststart.mp4.
    const QFileInfo info(input);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1String("_faststart.") +
           info.suffix();
}

void VideoFastStartDialog::addDropped(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Lowered for the comparison, so that CLIP.MP4 is taken as well.
        const QString suffix = info.suffix().toLower();
        if (info.isFile() && (suffix == QLatin1String("mp4") || suffix == QLatin1String("mov")))
            addFile(info.absoluteFilePath());
        else if (info.isDir())
            addDir(info.absoluteFilePath());
    }
}

void VideoFastStartDialog::on_addDirButton_clicked()
{
    GlobalSettings *settings = GlobalSettings::instance();
    const QString folder =
        QFileDialog::getExistingDirectory(this, QString(), settings->setting(GlobalSettings::FaststartLastPath));
    if (folder.isEmpty())
        return;
    settings->setSetting(GlobalSettings::FaststartLastPath, folder);
    addDir(folder);
}

void VideoFastStartDialog::on_addFileButton_clicked()
{
    GlobalSettings *settings = GlobalSettings::instance();
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Add mp4/mov file"), settings->setting(GlobalSettings::FaststartLastPath),
        QCoreApplication::translate("Application", "Mp4MovFileFilter"));
    if (files.isEmpty())
        return;
    // Both add buttons share this setting, so each opens where the other one left off. Files
    // chosen together come from one folder, so the first stands for all.
    settings->setSetting(GlobalSettings::FaststartLastPath, QFileInfo(files.first()).absolutePath());
    for (const QString &file : files)
        addFile(file);
}

void VideoFastStartDialog::on_removeButton_clicked()
{
    if (ui->fileList->selectedItems().isEmpty())
        return;
    ToolQuestions::ask(this, tr("Are you sure to remove?"),
                       [this] { UIHelper::removeSelectedItemsForListWidget(ui->fileList); });
}

void VideoFastStartDialog::on_clearButton_clicked()
{
    ToolQuestions::ask(this, tr("Are you sure to clear?"), [this] { ui->fileList->clear(); });
}

void VideoFastStartDialog::on_processButton_clicked()
{
    // The batch in progress goes on with the list it took.
    if (m_processing || m_run->isRunning())
        return;
    QStringList batch;
    QStringList outputs;
    for (int row = 0; row < ui->fileList->count(); ++row) {
        // The list shows native separators; the batch holds absolute paths with forward slashes,
        // from which the outputs are derived.
        batch.append(QFileInfo(ui->fileList->item(row)->text()).absoluteFilePath());
        outputs.append(outputPathFor(batch.last()));
    }
    // One question for the whole batch, before its first run.
    askToReplaceOutputs(this, OutputGuard::existingFiles(outputs), [this, batch](const QStringList &confirmed) {
        // Tested again because the answer arrives in a callback, and another batch may have begun
        // since the question was put.
        if (m_processing || m_run->isRunning())
            return;
        m_batch = batch;
        m_run->setConfirmedOutputs(confirmed);
        m_failed.clear();
        // startNextTask counts up before it reads, so -1 makes file 0 the first.
        m_currentIndex = -1;
        m_processing = true;
        ui->outputEdit->clear();
        startNextTask();
    });
}

// Ends the batch but not the run in progress: that file is finished, and its end finds
// m_processing false and clears the message. Until then Process does nothing, since it also tests
// isRunning.
void VideoFastStartDialog::on_stopButton_clicked()
{
    ToolQuestions::ask(this, tr("Are you sure to stop?"), [this] {
        m_processing = false;
        m_currentIndex = -1;
        if (!m_run->isRunning())
            ui->msgLabel->clear();
    });
}

void VideoFastStartDialog::startNextTask()
{
    if (!m_processing) {
        ui->msgLabel->clear();
        return;
    }
    ++m_currentIndex;
    // An empty batch ends here at once, as index 0 is not below size 0. The state is reset before
    // batchFinished is sent, so receivers see an idle window.
    if (m_currentIndex >= m_batch.size()) {
        m_processing = false;
        m_currentIndex = -1;
        ui->msgLabel->clear();
        emit batchFinished(m_failed);
        if (m_failed.isEmpty()) {
            ToolQuestions::tell(this, tr("Process completed!"));
        } else {
            QStringList names;
            for (const QString &file : qAsConst(m_failed))
                names.append(QDir::toNativeSeparators(file));
            ToolQuestions::tell(this, tr("Process completed, but these files failed:\n%1").arg(names.join('\n')));
        }
        return;
    }
    const QString input = m_batch.at(m_currentIndex);
    // Counts from 1 for the user: index 0 of 3 files shows (1/3).
    ui->msgLabel->setText(QStringLiteral("(%1/%2)").arg(m_currentIndex + 1).arg(m_batch.size()) +
                          tr("Processing %1 ...").arg(QFileInfo(input).fileName()));
    QString refusal;
    // Both codecs are set to copy, so the streams are repackaged without being encoded again. With
    // -y ffmpeg overwrites without asking, as its own prompt could not be answered here.
    if (!m_run->start({QStringLiteral("-i"), input, QStringLiteral("-vcodec"), QStringLiteral("copy"),
                       QStringLiteral("-acodec"), QStringLiteral("copy"), QStringLiteral("-movflags"),
                       QStringLiteral("faststart"), QStringLiteral("-y"), outputPathFor(input)},
                      &refusal)) {
        // A refused start counts as a failed file and the batch goes on. Queuing the call keeps a
        // series of refusals from nesting one startNextTask inside another.
        m_run->appendError(refusal);
        // Told from the event loop, as a finished run would be.
        QMetaObject::invokeMethod(this, [this] { onRunFinished(false); }, Qt::QueuedConnection);
    }
}

void VideoFastStartDialog::onRunFinished(bool success)
{
    // After a stop the index is -1, so a run that ends badly then is not listed as failed.
    if (!success && m_currentIndex >= 0 && m_currentIndex < m_batch.size())
        m_failed.append(m_batch.at(m_currentIndex));
    startNextTask();
}
