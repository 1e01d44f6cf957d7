/*
 * Gathers small helpers that share no state. The folder helpers derive their paths from the
 * application name on each call, so changing that name moves every folder. The two tool runners go
 * through ProcessRunner in different ways: one returns at once and delivers its result from the
 * finished signal, the other blocks its calling thread. The rest turn sizes, dates, addresses,
 * lists and pictures into a displayable or usable form.
 */
#include "Core/Common.h"

#include "Core/ProgramLocator.h"
#include "Media/ProcessRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QUrl>
#include <QtDebug>


namespace {

// Tool output and web replies are decoded up to a first NUL byte.
QString decodeUntilNul(const QByteArray &bytes)
{
    // indexOf gives -1 when there is no NUL, and then everything is decoded; "ab\0cd" gives "ab".
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

} // namespace

namespace Common {

QString applicationName()
{
    return QStringLiteral("Quorvel");
}

QString appDataPath()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                    + QLatin1Char('/') + applicationName());
}

QString avsCachePath()
{
    return appDataPath() + QStringLiteral("/avs_cache");
}

QString logPath()
{
    return appDataPath() + QStringLiteral("/log");
}

QString subArchivesPath()
{
    return QDir::toNativeSeparators(appDataPath() + QStringLiteral("/archives"));
}

QString defaultUserDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QLatin1Char('/')
           + applicationName();
}

void getInfoByFFprobe(const QString &path, const std::function<void(const QString &)> &callback)
{
    qDebug() << "ffprobe:" << path;
    // The runner belongs to the application object only as a safety net; it
    // deletes itself once its run has ended, a failed start included.
    auto *runner = new ProcessRunner(QCoreApplication::instance());
    runner->setObjectName(QStringLiteral("ffprobe"));
    // The finished handler below reads standardOutput(), so collecting must be switched on before
    // the run starts.
    runner->setCollectStandardOutput(true);
    QObject::connect(runner, &ProcessRunner::started, [] { qDebug() << "ffprobe started"; });
    QObject::connect(runner, &ProcessRunner::errorOccurred, runner,
                     [](QProcess::ProcessError error) { qDebug() << "ffprobe error" << error; });
    QObject::connect(runner, &ProcessRunner::finished, runner,
                     [runner, callback](int exitCode, QProcess::ExitStatus exitStatus) {
                         qDebug() << "ffprobe finished" << exitCode << exitStatus;
                         // On failure the callback is not called at all, so a caller that waits
                         // for it needs another way to notice. An empty callback is accepted and
                         // the result is dropped.
                         if (exitCode == 0 && exitStatus == QProcess::NormalExit && callback)
                             callback(QString::fromUtf8(runner->standardOutput()));
                         // Deferred, because this code runs inside a signal the runner is still
                         // emitting.
                         runner->deleteLater();
                     });
    runner->start(ProgramLocator::find(QStringLiteral("ffprobe")),
                  {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-show_format"),
                   QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"), path});
}

QString executeCommand(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment)
{
    // Called from the thread pool; handling events here would run the
    // caller's queued work in the middle of its own.
    const ProcessRunner::Outcome outcome = ProcessRunner::runAndWait(program, arguments, environment, 30000, 30000);
    if (!outcome.started)
        return QStringLiteral("Fail started");
    if (!outcome.finishedInTime)
        return QStringLiteral("Fail finished");
    // The exit code is not looked at: a program that ran and failed still returns whatever it
    // printed to standard output.
    return decodeUntilNul(outcome.standardOutput);
}

QString getPrettySize(qint64 bytes)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    // Units are tested from the largest down, and plain bytes are printed without decimals: 1023
    // gives "1023B", 1536 gives "1.50KB" and 1048576 gives "1.00MB".
    if (bytes >= gb)
        return QString::number(float(bytes) / float(gb), 'f', 2) + QStringLiteral("GB");
    if (bytes >= mb)
        return QString::number(float(bytes) / float(mb), 'f', 2) + QStringLiteral("MB");
    if (bytes < kb)
        return QString::number(bytes) + QStringLiteral("B");
    return QString::number(float(bytes) / float(kb), 'f', 2) + QStringLiteral("KB");
}

QString formatDataTime(const QDateTime &stamp)
{
    // Stamps may be held in UTC; the user reads local time.
    const QDateTime time = stamp.toLocalTime();
    const QDate today = QDate::currentDate();
    // Counts calendar days, not spans of 24 hours: a stamp from 23:59 yesterday is already one day
    // old at 00:01.
    const qint64 days = time.date().daysTo(today);
    if (days == 0)
        return time.toString(QStringLiteral("HH:mm"));
    // A stamp 3 days old falls through to "3 days before"; from 7 days on the date is shown, with
    // the year only when it differs from the current one.
    if (days > 6) {
        if (time.date().year() == today.year())
            return time.toString(QStringLiteral("M-d"));
        return time.toString(QStringLiteral("yyyy-M-d"));
    }
    return QCoreApplication::translate("Application", "%1 days before").arg(days);
}

QString generateUrlWithQueries(const QString &url, const QList<QPair<QString, QString>> &queries)
{
    if (queries.isEmpty())
        return url;
    // An address that already has a query is extended: "p?x=1" with the pair k, "a b" becomes
    // "p?x=1&k=a%20b". Names and values are encoded here, so pass them unencoded or they are
    // encoded twice.
    QString result = url + (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'));
    QStringList pairs;
    for (const auto &pair : queries) {
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(pair.first)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(pair.second));
    }
    return result + pairs.join(QLatin1Char('&'));
}

QString nextString(const QStringList &list, const QString &text)
{
    const int index = list.indexOf(text);
    // A missing text and a match at the very end both give an empty string: in {"-i", "a.mp4",
    // "-y"}, "-i" gives "a.mp4" and "-y" gives nothing.
    if (index < 0 || index + 1 >= list.size())
        return QString();
    return list.at(index + 1);
}

QPixmap makeRoundedPixmap(const QPixmap &picture, const QSize &size, int xRadius, int yRadius)
{
    // Stretched to exactly the target size, so the brush below covers the rectangle with one copy
    // of the picture instead of repeating or cropping it.
    const QPixmap scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap result(size);
    // A new pixmap has undefined content; without this fill the corners outside the rounded shape
    // would show it.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(scaled));
    // AbsoluteSize makes the radii pixels rather than percentages of the rectangle.
    painter.drawRoundedRect(QRect(QPoint(0, 0), size), xRadius, yRadius, Qt::AbsoluteSize);
    return result;
}

} // namespace Common
