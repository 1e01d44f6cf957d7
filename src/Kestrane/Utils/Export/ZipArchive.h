#pragma once

#include <QString>
#include <QStringList>

// Writes a zip archive of files in-process: the files are deflated side by
// side in the thread pool, then stored in one pass, each under its own file
// name (no folder), with its time and permissions. Any thread; blocks until
// the archive is written.
namespace ZipArchive {

// False with a sentence for the user when a file cannot be read or the
// archive cannot be written; a failed archive may be left half written
// (the caller writes under a temporary name).
bool write(const QString &archivePath, const QStringList &files, QString *error);

} // namespace ZipArchive
