/*
 * Writes the safety copies of a subtitle, either at once or on a one-thread pool for each kind,
 * and builds their paths and contents. Both ways end in report, which keeps a failing flag for
 * each kind and emits writeFailed only when that flag turns on. Background results come back
 * through a watcher, so a worker never touches the flags itself.
 */
#include "SubtitleSafetyFiles.h"
#include "Subtitle/SubtitleFileIO.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Subtitle/SubCtxAssStyle.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <memory>

SubtitleSafetyFiles::SubtitleSafetyFiles(QObject *parent) : QObject(parent)
{
    // One writer per kind: writes of one file land in the order they were asked for.
    for (QThreadPool &pool : m_pools)
        pool.setMaxThreadCount(1);
    // The built-in template comes from the application's resources; setRenderTemplate can replace
    // it later.
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserFactory::create(SubCtx::Ass));
    reader->parse(FileHelper::readFromFile(QStringLiteral(":/ass/rendered.ass")), m_renderTemplate);
}

namespace {

// The program's own folders are made when missing; the folder of a backup is
// the user's, and one that has gone must not come back through a backup.
void makeFolderFor(SubtitleSafetyFiles::Kind kind, const QString &path)
{
    if (kind != SubtitleSafetyFiles::Backup)
        QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

SubtitleSafetyFiles::~SubtitleSafetyFiles()
{
    // Queued writes are still carried out here and run their makeBytes, so whatever those
    // functions reach must outlive this object.
    waitForBackgroundWrites();
}

bool SubtitleSafetyFiles::write(Kind kind, const QString &path, const QByteArray &bytes)
{
    QString error;
    makeFolderFor(kind, path);
    // The error goes to report by reference, so report sees the text that writeBytes put there,
    // whichever argument is evaluated first.
    return report(kind, SubtitleFileIO::writeBytes(path, bytes, &error), error);
}

void SubtitleSafetyFiles::writeInBackground(Kind kind, const QString &path, std::function<QByteArray()> makeBytes,
                                            std::function<void(bool)> done)
{
    using Result = QPair<bool, QString>;
    auto *watcher = new QFutureWatcher<Result>(this);
    // Connected before setFuture, so that even a write that ends at once is noticed. With this
    // object as the context, report and done run on its thread and not on the worker.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, kind, done]() {
        watcher->deleteLater();
        const Result result = watcher->result();
        report(kind, result.first, result.second);
        if (done)
            done(result.first);
    });
    // Captured by value, since the caller's arguments may be gone when the worker starts. Data
    // that makeBytes reaches by reference must not change meanwhile.
    watcher->setFuture(QtConcurrent::run(&m_pools[kind], [kind, path, makeBytes]() {
        QString error;
        makeFolderFor(kind, path);
        const bool written = SubtitleFileIO::writeBytes(path, makeBytes(), &error);
        return Result(written, error);
    }));
}

// The files are finished when this returns, but results not yet delivered still have to reach
// report and done through the event loop.
void SubtitleSafetyFiles::waitForBackgroundWrites()
{
    for (QThreadPool &pool : m_pools)
        pool.waitForDone();
}

bool SubtitleSafetyFiles::report(Kind kind, bool written, const QString &error)
{
    if (written) {
        m_failing[kind] = false;
        return true;
    }
    if (!m_failing[kind]) {
        m_failing[kind] = true;
        // The order must follow Kind, which is the index here. QT_TR_NOOP only marks the texts; tr
        // translates them when a message is sent.
        static const char *const what[KindCount] = {
            QT_TR_NOOP("The backup copy could not be written: %1"),
            QT_TR_NOOP("The subtitle copy for the player could not be written: %1"),
            QT_TR_NOOP("The archive copy could not be written: %1"),
            QT_TR_NOOP("The play position of the project could not be written: %1"),
        };
        emit writeFailed(kind, tr(what[kind]).arg(error));
    }
    return false;
}

QString SubtitleSafetyFiles::renderedSubtitlePath()
{
    return QDir::toNativeSeparators(Common::appDataPath() + QStringLiteral("/rendered_subtitle"));
}

QString SubtitleSafetyFiles::archivesPath()
{
    return QDir::toNativeSeparators(Common::appDataPath() + QStringLiteral("/archives"));
}

QString SubtitleSafetyFiles::archivePath(const QString &folder, const QString &subtitlePath, const QDateTime &time)
{
    const QFileInfo info(subtitlePath);
    // The four values go in with one arg call, so a "%1" inside a file name is not taken for a
    // placeholder. Only the last dot parts the suffix: "show.en.srt" gives "show.en" and "srt".
    return QStringLiteral("%1/%2_%3.%4")
        .arg(folder, info.completeBaseName(), time.toString(QStringLiteral("yyyyMMdd_hhmmss")), info.suffix());
}

int SubtitleSafetyFiles::removeOldArchives(const QString &folder, const QDateTime &now, int maxAgeDays)
{
    // Copies are kept by calendar days, not by hours: one made on the
    // morning of the seventh day before today still stays today.
    int removed = 0;
    const QDate today = now.date();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        // With the default of 7, a file changed seven dates ago stays and one changed eight dates
        // ago goes. A file directly in the folder is judged whatever its name; one that cannot be
        // removed is not counted.
        if (file.lastModified().date().daysTo(today) > maxAgeDays && QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

QString SubtitleSafetyFiles::progressPath(const QString &userDataPath, int projectId)
{
    return userDataPath + QStringLiteral("/progress/project_") + QString::number(projectId);
}

QByteArray SubtitleSafetyFiles::progressBytes(qint64 timeMs, int row)
{
    // Time 12500 and row 42 give "12500 42", which readProgress splits at the space.
    return QByteArray::number(timeMs) + ' ' + QByteArray::number(row);
}

bool SubtitleSafetyFiles::readProgress(const QString &path, qint64 &timeMs, int &row)
{
    const QStringList parts = FileHelper::readFromFile(path).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An empty file fails here too, and timeMs and row then keep the caller's values.
    if (parts.size() < 2)
        return false;
    timeMs = parts.at(0).trimmed().toLongLong();
    row = parts.at(1).trimmed().toInt();
    return true;
}

QByteArray SubtitleSafetyFiles::renderedSubtitleBytes(const SubCtx::SubtitleData &document,
                                                      const SubCtx::SubtitleTranslation &translation) const
{
    return renderedSubtitleBytes(document, m_renderTemplate, translation);
}

QByteArray SubtitleSafetyFiles::renderedSubtitleBytes(const SubCtx::SubtitleData &document,
                                                      const SubCtx::SubtitleData &renderTemplate,
                                                      const SubCtx::SubtitleTranslation &translation)
{
    if (document.type == SubCtx::Ass)
        return SubtitleFileIO::subtitleBytes(document, translation);
    // The template and the new type go onto a copy, so the caller's document keeps its own format.
    SubCtx::SubtitleData copy = document;
    SubCtx::applyAssTemplate(copy, renderTemplate, translation);
    copy.type = SubCtx::Ass;
    return SubtitleFileIO::subtitleBytes(copy, translation);
}
