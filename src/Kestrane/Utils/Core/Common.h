#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Shared helpers: the application's folders, blocking and asynchronous runs of
// command-line tools, an asynchronous web request and small formatting helpers.
// None of them keeps state; none creates a folder.
namespace Common {

QString applicationName();   // "Quorvel"
QString appDataPath();       // Documents + "/Quorvel", native separators
QString avsCachePath();      // data folder + "/avs_cache"
QString logPath();           // data folder + "/log"
QString subArchivesPath();   // data folder + "/archives", native separators
QString defaultUserDataPath(); // Downloads + "/Quorvel"

// Sends one request on a process-wide network access manager and returns at
// once (AsyncWebRequest.cpp). Method "get" or "post" (a form-encoded body);
// any other calls back "method not support." at once. The callback runs
// exactly once on the GUI thread: the body as UTF-8 text (up to a first zero
// byte) for a status from 200 to 299, the status as decimal text for any
// other, "error" for a network error or 30 s without a byte moving.
void asyncWebRequest(const QString &url, const QString &method, const QByteArray &body,
                     const std::function<void(const QString &)> &callback);

// Runs ffprobe on the file in the background; the callback gets ffprobe's JSON
// on the GUI thread, and only when ffprobe exits with code 0.
void getInfoByFFprobe(const QString &path, const std::function<void(const QString &)> &callback);

// Runs a program and waits (without handling events) up to 30 s for it to
// start and 30 s more for it to end. Returns its standard output, or the texts
// "Fail started" / "Fail finished", which callers must treat as failure.
QString executeCommand(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment);

QString getPrettySize(qint64 bytes);      // "1.50KB", "1023B", "2.00GB"
QString formatDataTime(const QDateTime &time);
QString generateUrlWithQueries(const QString &url, const QList<QPair<QString, QString>> &queries);
// The element after the first one equal to text, or empty.
QString nextString(const QStringList &list, const QString &text);
QPixmap makeRoundedPixmap(const QPixmap &picture, const QSize &size, int xRadius, int yRadius);

} // namespace Common
