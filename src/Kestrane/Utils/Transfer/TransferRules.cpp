#include "Transfer/TransferRules.h"

#include "Transfer/VideoProcessTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>

namespace TransferRules {

namespace {

// The network layer's codes, as QNetworkReply numbers them: its own texts
// are English and name the fault only technically.
const char *networkKind(int code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        return QT_TRANSLATE_NOOP("TransferRules", "The server refused the connection.");
    case QNetworkReply::HostNotFoundError:
        return QT_TRANSLATE_NOOP("TransferRules", "The server's address could not be found.");
    case QNetworkReply::TimeoutError:
        return QT_TRANSLATE_NOOP("TransferRules", "The connection timed out.");
    case QNetworkReply::RemoteHostClosedError:
        return QT_TRANSLATE_NOOP("TransferRules", "The server closed the connection.");
    default:
        break;
    }
    // 201-299 content, 301-399 protocol, 401-499 server: what an HTTP error
    // status becomes.
    if (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownServerError)
        return QT_TRANSLATE_NOOP("TransferRules", "The server answered with an error.");
    return QT_TRANSLATE_NOOP("TransferRules", "The network connection failed.");
}

} // namespace

QString failureReason(int code, const QString &detail)
{
    if (code >= 1000)
        return detail;
    const QString sentence = QCoreApplication::translate("TransferRules", networkKind(code));
    if (detail.isEmpty())
        return sentence;
    return QCoreApplication::translate("TransferRules", "%1 (%2)", "a kind of failure, then the network's own words")
        .arg(sentence, detail);
}

LocalStorage::UploadTaskState restoredUploadState(LocalStorage::UploadTaskState stored)
{
    switch (stored) {
    case LocalStorage::UploadCompressing:
    case LocalStorage::UploadCompressionInterrupted:
        return LocalStorage::UploadWaitingCompression;
    case LocalStorage::UploadCompressed:
    case LocalStorage::Uploading:
        return LocalStorage::UploadPaused;
    default:
        return stored;
    }
}

LocalStorage::DownloadTaskState restoredDownloadState(LocalStorage::DownloadTaskState stored)
{
    return stored == LocalStorage::Downloading ? LocalStorage::DownloadPaused : stored;
}

QString md5FromUrl(const QString &url)
{
    static const QRegularExpression hex(QStringLiteral("^[a-fA-F0-9]{32}$"));
    const QString name = url.section(QLatin1Char('/'), -1);
    const QString base = name.section(QLatin1Char('.'), 0, 0);
    return hex.match(base).hasMatch() ? base : QString();
}

QStringList preparedFilesOf(const LocalStorage::UploadTaskItem &item)
{
    QStringList files;
    for (const QString &path : {item.upload_main_file.file, item.upload_sub_file.file}) {
        if (path.isEmpty())
            continue;
        // Only what the preparation wrote for this task: a path elsewhere
        // (an audio source sent as it is) is the user's own file, and another
        // task's media carries another id. A trial's cut is also its
        // original_file, and still prepared media.
        const bool ours = VideoProcessTool::isPreparedFile(path)
            && QFileInfo(path).fileName().startsWith(QString::number(item.id) + QLatin1Char('-'));
        if (!ours || !QFileInfo::exists(path))
            continue;
        files << path;
    }
    return files;
}

QStringList expiredPreparedFiles(const LocalStorage::UploadTaskItem &item, const QDate &today)
{
    // Expired when the local date of the finish is 4 or more days before
    // today, i.e. the finish came before local midnight of today - 3. That
    // midnight lies within 14 hours of the same midnight in UTC (offsets run
    // from -12 to +14 hours), so only a finish near it needs the costly
    // local-time conversion; a store of thousands of tasks skips it.
    const QDateTime utcMidnight(today.addDays(-3), QTime(0, 0), Qt::UTC);
    const QDateTime finished = item.finished_time;
    bool expired;
    if (finished < utcMidnight.addSecs(-14 * 3600))
        expired = true;
    else if (finished >= utcMidnight.addSecs(14 * 3600))
        expired = false;
    else
        expired = finished.toLocalTime().date().daysTo(today) >= 4;
    if (!expired)
        return {};
    return preparedFilesOf(item);
}

qint64 secondsLeft(qint64 speed, qint64 finished, qint64 total)
{
    if (speed <= 0)
        return -1;
    return (total - finished) / speed;
}

int progressValue(qint64 finished, qint64 total, int maximum)
{
    if (total == 0)
        return 0;
    return int(float(finished) / float(total) * float(maximum));
}

} // namespace TransferRules
