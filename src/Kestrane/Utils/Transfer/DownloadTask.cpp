/*
 * Carries one download record from its start to a checked file. setDownloadData() must come first:
 * it decides whether a partial file is resumed, a complete one only checked, or a new download
 * begun. start() then runs the downloader, whose progress, error and completed signals come back
 * to the slots here. Completion leads through the MD5 check, if the record has a sum, to
 * finishDownload(). Progress and errors change m_data, store it and only then emit changed(), so a
 * listener sees what was stored.
 */
#include "Transfer/DownloadTask.h"

#include "Core/GlobalSettings.h"
#include "Core/Md5Calculator.h"
#include "Network/Downloader.h"
#include "Transfer/TransferRules.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

DownloadTask::DownloadTask(LocalStorage *storage, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
{
}

DownloadTask::~DownloadTask()
{
    stopWork(false);
}

Downloader *DownloadTask::downloader()
{
    // Made on first use: a finished task never needs a network manager.
    if (!m_downloader) {
        m_downloader = new Downloader(this);
        m_downloader->setProgressSignalInterval(1000);
        // Read only here, when the downloader is made; 0 leaves the downloader its own stall time.
        if (m_stallTimeoutMs > 0)
            m_downloader->setStallTimeout(m_stallTimeoutMs);
        connect(m_downloader, &Downloader::progress, this, &DownloadTask::onDownloadProgress);
        connect(m_downloader, &Downloader::error, this, &DownloadTask::onDownloadError);
        connect(m_downloader, &Downloader::completed, this, &DownloadTask::onDownloadCompleted);
    }
    return m_downloader;
}

Md5Calculator *DownloadTask::verifier()
{
    if (!m_verifier) {
        m_verifier = new Md5Calculator(this);
        connect(m_verifier, &Md5Calculator::finished, this, &DownloadTask::onVerified);
        connect(m_verifier, &Md5Calculator::failed, this, [this](const QString &reason) {
            qDebug() << "DownloadTask: cannot hash" << m_data.local_file << reason;
            onVerified();
        });
    }
    return m_verifier;
}

void DownloadTask::stopWork(bool quietly)
{
    if (m_verifier) {
        // Cut off before stop() in both modes: a report from an interrupted hash would reach
        // onVerified(), which deletes the file when the sums differ.
        disconnect(m_verifier, nullptr, this, nullptr);
        m_verifier->stop();
    }
    if (m_downloader) {
        if (quietly)
            disconnect(m_downloader, nullptr, this, nullptr);
        m_downloader->stop();
    }
}

void DownloadTask::store()
{
    if (m_storage)
        m_storage->modifyDownloadTask(m_data.id, m_data);
}

bool DownloadTask::isRunning() const
{
    return (m_downloader && m_downloader->isRunning()) || (m_verifier && m_verifier->isRunning());
}

void DownloadTask::setDownloadData(const LocalStorage::DownloadTaskItem &item, bool restored)
{
    m_data = item;
    m_notice = NoNotice;
    m_awaitingCheck = false;
    if (m_data.task_state == LocalStorage::DownloadFinished) {
        emit changed();
        return;
    }
    const bool sideExists = QFileInfo::exists(m_data.local_file + QStringLiteral(".part"));
    // A task that is not restored and has received nothing does not take over a side file found
    // under its name; it goes on to setTask() below.
    if (sideExists && (m_data.finished_size != 0 || restored)) {
        downloader()->attachExistedTask(m_data.url, m_data.local_file);
    } else if (m_data.finished_size != 0 && m_data.total_size > 0
               && QFileInfo(m_data.local_file).size() == m_data.total_size) {
        // With 400 of 1000 bytes recorded and no side file, a target of 1000 bytes only needs its
        // check; at another size the last branch starts again from zero.
        m_awaitingCheck = true;
    } else {
        if (m_data.finished_size != 0) {
            // The partial file is gone: what was counted cannot be resumed.
            m_notice = SideFileLost;
            m_data.finished_size = 0;
            m_data.total_size = 0;
        }
        downloader()->setTask(m_data.url, m_data.local_file);
        if (downloader()->localFile() != m_data.local_file || m_notice == SideFileLost) {
            m_data.local_file = downloader()->localFile();
            store();
        }
    }
    emit changed();
}

void DownloadTask::start()
{
    if (m_data.task_state == LocalStorage::DownloadFinished || (m_verifier && m_verifier->isRunning()))
        return;
    // Set before the downloader runs: onDownloadError() records a failure reason only in this
    // state, which is also why pause() changes the state before it stops the downloader.
    m_data.task_state = LocalStorage::Downloading;
    store();
    if (m_awaitingCheck) {
        m_awaitingCheck = false;
        onDownloadCompleted();
        return;
    }
    if (m_data.total_size == -1 && !downloader()->isRunning()) {
        // A partial file without a known total cannot be resumed.
        Downloader::remove(m_data.local_file);
        m_data.finished_size = 0;
    }
    if (m_notice == Md5Mismatch)
        m_notice = NoNotice;
    m_failureReason.clear();
    // A size known beforehand (the header query, the task's video) makes a
    // body without a length that ends early an incomplete one.
    downloader()->setExpectedSize(m_data.total_size > 0 ? m_data.total_size : 0);
    const QString host = QUrl(m_data.url).host();
    downloader()->setNetworkCookies(GlobalSettings::instance()->cookiesInDomain(host));
    downloader()->start();
    emit changed();
}

void DownloadTask::pause()
{
    if (m_data.task_state == LocalStorage::DownloadFinished)
        return;
    m_data.task_state = LocalStorage::DownloadPaused;
    store();
    if (m_downloader)
        m_downloader->stop();
    emit changed();
}

void DownloadTask::discard()
{
    // Listeners are cut off first, so no signal reaches them before the deferred deletion. When
    // the destructor later calls stopWork(false), the downloader is already disconnected.
    disconnect(this, nullptr, nullptr, nullptr);
    stopWork(true);
    deleteLater();
}

void DownloadTask::onDownloadProgress(qint64 received, qint64 total)
{
    m_data.total_size = total;
    m_data.finished_size = received;
    store();
    emit changed();
}

void DownloadTask::onDownloadError(int code, const QString &message)
{
    qDebug() << "DownloadTask: download error" << code << message;
    // The user's own pause stops the request too; that is no failure.
    if (m_data.task_state == LocalStorage::Downloading)
        m_failureReason = TransferRules::failureReason(code, message);
    // Progress comes at most once a second: the record takes what the
    // partial file holds now, so a resume and the row agree with it.
    m_data.finished_size = downloader()->finishedSize();
    // A total of 0 does not overwrite a size already known, which start() passes on as the
    // expected size.
    if (downloader()->totalSize() != 0)
        m_data.total_size = downloader()->totalSize();
    m_data.task_state = LocalStorage::DownloadPaused;
    store();
    downloader()->stop();
    emit changed();
}

void DownloadTask::onDownloadCompleted()
{
    if (m_data.file_md5.isEmpty()) {
        finishDownload();
        return;
    }
    m_notice = Verifying;
    verifier()->setFile(m_data.local_file);
    // A missing file skips the hash; onVerified() tests for the file too and treats its absence as
    // a mismatch.
    if (!QFileInfo::exists(m_data.local_file)) {
        onVerified();
        return;
    }
    verifier()->start();
    emit changed();
}

void DownloadTask::onVerified()
{
    // toHex() writes lower-case digits, so the comparison ignores case to match a recorded sum in
    // capitals.
    const QString md5 = QString::fromLatin1(verifier()->result().toHex());
    if (QFileInfo::exists(m_data.local_file) && md5.compare(m_data.file_md5, Qt::CaseInsensitive) == 0) {
        m_notice = NoNotice;
        finishDownload();
        return;
    }
    qDebug() << "DownloadTask: MD5 mismatch" << m_data.local_file << md5 << m_data.file_md5;
    // The wrong bytes never count as the task's file.
    Downloader::remove(m_data.local_file);
    m_notice = Md5Mismatch;
    // With the figures at 0 and the downloader bound anew below, the next start() begins at the
    // first byte; until then the task stays paused.
    m_data.finished_size = 0;
    m_data.total_size = 0;
    m_data.task_state = LocalStorage::DownloadPaused;
    store();
    downloader()->setTask(m_data.url, m_data.local_file);
    emit changed();
}

void DownloadTask::finishDownload()
{
    LocalStorage::OnlineProject project;
    // With a task_id of -1 no project is looked up; otherwise the project found gets this file as
    // its video.
    if (m_storage && m_data.task_id != -1 && m_storage->queryOnlineProjectIdByTaskId(m_data.task_id, project))
        m_storage->modifyProjectVideo(project.id, m_data.local_file);
    m_data.task_state = LocalStorage::DownloadFinished;
    m_data.finished_time = QDateTime::currentDateTime();
    // A total of -1 or 0 gives way to the size on disk, so the finished record has equal finished
    // and total figures.
    if (m_data.total_size == -1 || m_data.total_size == 0)
        m_data.total_size = QFileInfo(m_data.local_file).size();
    m_data.finished_size = m_data.total_size;
    store();
    emit changed();
    emit downloadCompleted();
}

// Received and total come from the record, so a finished task that never made a downloader still
// answers, with a speed of 0.
void DownloadTask::downloadFigures(qint64 *speed, qint64 *received, qint64 *total) const
{
    *speed = m_downloader ? m_downloader->speed() : 0;
    *received = m_data.finished_size;
    *total = m_data.total_size;
}
