#pragma once

#include <QString>
#include <QStringList>

class LocalStorage;

// Where a cloud task's video may come from on this computer, as the record
// store knows it. The service names its stored video after the file's MD5, so
// the address's file name (without suffixes) finds the upload that sent it
// or a finished download of it. Nothing here tests more than it says, and
// nothing asks the user.
namespace TaskVideoSource {

// Every video ever chosen for a task, in store order, each file once.
QStringList historyFiles(const LocalStorage &store);

// The MD5 the service's address of a video carries: its file name without
// any suffix ("http://h/v/0cc1...e2.mp4?x=1" gives "0cc1...e2"). Empty for
// an address without a file name.
QString md5OfCloudVideo(const QString &videoUrl);

// A local copy of the video with that MD5: the prepared main file of an
// upload task that sent it, else the file of any finished download of it;
// empty when neither is known. An empty MD5 matches nothing (a record whose
// MD5 was never filled in is not a copy of anything). The file itself is not
// looked at: the user sees the path and may still pick another.
QString localCopy(const LocalStorage &store, const QString &md5);

// The file chosen for this task before, when it is still on disk; else empty.
QString rememberedVideo(const LocalStorage &store, int taskId);

// Where a download of the cloud video is proposed: `folder`, then the
// name's last path component without its last suffix, then ".mp4". The
// name comes from the service, so "../../x.mkv" stays inside the folder.
// Empty when no usable name remains.
QString proposedDownloadPath(const QString &folder, const QString &videoName);

} // namespace TaskVideoSource
