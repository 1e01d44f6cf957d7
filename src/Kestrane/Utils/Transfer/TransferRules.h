#pragma once

#include "Core/LocalStorage.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The rules the transfer page applies to stored tasks, without widgets.
namespace TransferRules {

// The state a stored upload comes back in after a restart: an interrupted
// preparation waits to start again, a prepared or running upload is paused.
LocalStorage::UploadTaskState restoredUploadState(LocalStorage::UploadTaskState stored);
// A running download comes back paused.
LocalStorage::DownloadTaskState restoredDownloadState(LocalStorage::DownloadTaskState stored);

// The MD5 a download URL names: its base name (after the last "/", up to
// the first ".") when that is 32 hexadecimal digits; empty otherwise.
QString md5FromUrl(const QString &url);

// The prepared files of a task that may be deleted: existing files of the
// prepared folder named for this task's store id; never the user's source.
QStringList preparedFilesOf(const LocalStorage::UploadTaskItem &item);
// The prepared files a finished task loses at start-up: those of a task that
// finished on a date 4 or more days before today.
QStringList expiredPreparedFiles(const LocalStorage::UploadTaskItem &item, const QDate &today);

// What a row says of a failed transfer: a sentence of ours for the kind of
// network error (refused, host not found, time-out, closed, an error status
// of the server, any other), with the network layer's own text after it.
// The codes of our own (1000 and up) come with our own text: it stands alone.
QString failureReason(int code, const QString &detail);

// Whole seconds left, or -1 when the speed says nothing.
qint64 secondsLeft(qint64 speed, qint64 finished, qint64 total);
// The bar value of finished out of total on a bar of the maximum; 0 for no total.
int progressValue(qint64 finished, qint64 total, int maximum);

} // namespace TransferRules
