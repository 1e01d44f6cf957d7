/*
 * Packs exported files into one archive beside them and reports the outcome through finished().
 * start() picks the route by format: a zip is written by a pool thread that m_zipWatcher follows,
 * the others by an outside program run in m_process. Both routes end in placeArchive() on success
 * or in fail(), the two places that clear m_running and emit finished(). m_running thus marks one
 * packing from start() to its report, and a signal that arrives after the report is dropped.
 */
#include "Export/ArchivePacker.h"

#include "Core/ProgramLocator.h"
#include "Export/ZipArchive.h"
#include "Media/ProcessRunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <cstdio>

namespace {

QString programName(ArchivePacker::Format format)
{
    return format == ArchivePacker::Rar ? QStringLiteral("rar") : QStringLiteral("bsdtar");
}

} // namespace

ArchivePacker::ArchivePacker(QObject *parent)
    : QObject(parent)
{
    connect(&m_zipWatcher, &QFutureWatcherBase::finished, this, &ArchivePacker::onZipWritten);
}

ArchivePacker::~ArchivePacker()
{
    if (m_zipWatcher.isRunning()) {
        // The zip cannot stop midway; it is short, and its half must not stay.
        m_zipWatcher.disconnect(this);
        // The task must have ended before its file is removed, or it could still be writing to
        // that path afterwards.
        m_zipWatcher.waitForFinished();
        QFile::remove(m_temporaryPath);
    }
    if (m_process && m_process->isRunning()) {
        // Disconnected before the stop, so that the end of the process does not call back into an
        // object being destroyed.
        m_process->disconnect(this);
        m_process->stop(3000);
        QFile::remove(m_temporaryPath);
    }
}

QString ArchivePacker::archiveSuffix(Format format)
{
    switch (format) {
    case SevenZip: return QStringLiteral(".7z");
    case Rar: return QStringLiteral(".rar");
    default: return QStringLiteral(".zip");
    }
}

bool ArchivePacker::archiverAvailable(Format format)
{
    if (format == Zip)
        return true;
    // Only an absolute path counts: QFileInfo would resolve a bare "rar" against the current
    // folder and accept a program that happens to lie there.
    const QFileInfo program(ProgramLocator::find(programName(format)));
    return program.isAbsolute() && program.isExecutable();
}

QStringList ArchivePacker::arguments(Format format, const QString &archiveName, const QStringList &fileNames)
{
    QStringList names;
    for (const QString &name : fileNames)
        // bsdtar reads "@name" as "the entries of archive name"; "./" keeps it a file.
        names.append(name.startsWith(QLatin1Char('@')) ? QStringLiteral("./") + name : name);
    // In both command lines "--" ends the options, so a file called "-x.srt" is still read as a
    // name.
    QStringList args;
    if (format == Rar)
        args << QStringLiteral("a") << QStringLiteral("--") << archiveName;
    else
        args << QStringLiteral("--format") << (format == SevenZip ? QStringLiteral("7zip") : QStringLiteral("zip"))
             << QStringLiteral("-cvf") << archiveName << QStringLiteral("--");
    return args + names;
}

bool ArchivePacker::start(Format format, const QString &folder, const QString &baseName, const QStringList &files,
                          const QStringList &removeAfter)
{
    if (files.isEmpty() || isRunning())
        return false;
    m_running = true;
    m_removeAfter = removeAfter;
    m_archivePath = QDir(folder).absoluteFilePath(baseName + archiveSuffix(format));
    // With folder /out, base name film and SevenZip this is /out/.film.packing.7z, later renamed
    // to /out/film.7z. Sharing the folder keeps the rename within one directory.
    const QString temporaryName = QStringLiteral(".") + baseName + QStringLiteral(".packing")
                                  + archiveSuffix(format);
    m_temporaryPath = QDir(folder).absoluteFilePath(temporaryName);
    // A leftover has to go first: rar's "a" command adds to an archive that exists, so its old
    // entries would stay in the new one.
    QFile::remove(m_temporaryPath);
    if (format == Zip) {
        const QString temporary = m_temporaryPath;
        // The task works on copies and touches no member. Its result is empty on success,
        // otherwise the reason, which onZipWritten() reads.
        m_zipWatcher.setFuture(QtConcurrent::run([temporary, files] {
            QString error;
            return ZipArchive::write(temporary, files, &error) ? QString() : error;
        }));
        return true;
    }
    if (!archiverAvailable(format)) {
        // This emits finished() before start() returns, so a receiver has to be connected before
        // the call.
        fail(format == Rar ? tr("rar is not installed: the files were exported but not packed.")
                           : tr("bsdtar is not installed: the files were exported but not packed."));
        return true;
    }
    QStringList names;
    // The process works in the folder, so bare names are enough, and /out/film.srt is stored as
    // film.srt without its directories.
    for (const QString &file : files)
        names.append(QFileInfo(file).fileName());
    delete m_process;
    m_process = new ProcessRunner(this);
    m_process->setWorkingDirectory(folder);
    m_process->setCollectStandardOutput(true);
    connect(m_process, &ProcessRunner::finished, this, &ArchivePacker::onFinished);
    connect(m_process, &ProcessRunner::errorOccurred, this, &ArchivePacker::onErrorOccurred);
    m_program = ProgramLocator::find(programName(format));
    const QStringList args = arguments(format, temporaryName, names);
    qDebug().noquote() << m_program << args.join(QLatin1Char(' '));
    m_process->start(m_program, args);
    return true;
}

bool ArchivePacker::isRunning() const
{
    return m_running;
}

void ArchivePacker::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!m_running)
        return;
    qDebug().noquote() << QString::fromUtf8(m_process->standardOutput()) + m_process->errorText();
    if (exitStatus != QProcess::NormalExit) {
        fail(tr("The archiver stopped before it finished: nothing was packed."));
        return;
    }
    if (exitCode != 0) {
        fail(tr("The archiver failed (exit code %1): nothing was packed.").arg(exitCode));
        return;
    }
    placeArchive();
}

void ArchivePacker::onZipWritten()
{
    if (!m_running)
        return;
    const QString error = m_zipWatcher.result();
    if (!error.isEmpty()) {
        fail(tr("The zip archive could not be written, so nothing was packed: %1").arg(error));
        return;
    }
    placeArchive();
}

void ArchivePacker::placeArchive()
{
    const QByteArray from = QFile::encodeName(m_temporaryPath);
    const QByteArray to = QFile::encodeName(m_archivePath);
    // rename() replaces an earlier archive in one step.
    if (!QFileInfo(m_temporaryPath).isFile() || std::rename(from.constData(), to.constData()) != 0) {
        fail(tr("The archive could not be put in place: nothing was packed."));
        return;
    }
    // Reached only once the archive has its real name; each failure above returns before a file is
    // deleted.
    for (const QString &file : qAsConst(m_removeAfter))
        QFile::remove(file);
    qDebug() << "Files Deleted";
    m_running = false;
    emit finished(true, QString());
}

void ArchivePacker::onErrorOccurred(QProcess::ProcessError error)
{
    // A crash also reaches onFinished() as an abnormal exit. A program that never started has no
    // exit, so that case is reported here.
    if (error == QProcess::FailedToStart && m_running)
        fail(tr("The archiver %1 could not be started: nothing was packed.").arg(m_program));
}

void ArchivePacker::fail(const QString &message)
{
    QFile::remove(m_temporaryPath);
    // Cleared before the signal, so that a slot may call start() again.
    m_running = false;
    emit finished(false, message);
}
