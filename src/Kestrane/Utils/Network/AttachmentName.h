#pragma once

#include <QString>
#include <QUrl>

// Names of the files the service's pages offer. A name comes from the page
// or its server, so it is never joined to a folder as sent: only its last
// path component counts, without control characters, and "." or ".." is no
// name at all.
namespace AttachmentName {

// The safe form of a sent name; empty when nothing usable remains.
QString safeFileName(const QString &name);

// Where a page's download goes in `folder`, or empty when it is dropped:
// with a Content-Disposition name (hasDispositionName), that name made safe,
// else the URL's file name made safe, else "download"; without one, the same
// from the URL's file name when the type is an application type (any case);
// otherwise nothing.
QString localPath(const QString &folder, const QUrl &url, bool hasDispositionName, const QString &dispositionName,
                  const QString &contentType);

} // namespace AttachmentName
