#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class ProcessRunner;

// Packs exported files of one folder into one archive: zip in-process
// (ZipArchive, in the thread pool), 7z and rar with an outside archiver
// (bsdtar, rar) found by ProgramLocator.
// The archive is first written under a temporary name in the same folder
// and takes its real name only after the archiver exited normally with
// code 0; only then are the files the caller names for removal deleted
// (those its run created; a file that was there before stays). Any failure removes the
// temporary file and leaves an earlier archive and the files as they were.
// GUI thread; one packing at a time.
class ArchivePacker : public QObject
{
    Q_OBJECT

public:
    enum Format { Zip, SevenZip, Rar };
    Q_ENUM(Format)

    explicit ArchivePacker(QObject *parent = nullptr);
    ~ArchivePacker() override;

    static QString archiveSuffix(Format format); // ".zip", ".7z", ".rar"
    // Whether the archiver of the format can be started at all.
    static bool archiverAvailable(Format format);
    // The archiver's arguments, the archive named relative to the folder.
    static QStringList arguments(Format format, const QString &archiveName, const QStringList &fileNames);

    // Starts packing the files (full paths, all in the folder) into
    // folder/baseName + suffix; once the archive is in place the files of
    // removeAfter are deleted. False, with finished() not emitted, when there
    // is nothing to pack or a packing runs; a missing archiver reports
    // through finished() as every other failure does.
    bool start(Format format, const QString &folder, const QString &baseName, const QStringList &files,
               const QStringList &removeAfter);
    bool isRunning() const;
    QString archivePath() const { return m_archivePath; }

signals:
    // ok: the archive is in place and the files to remove are gone; otherwise message
    // says why, for the user.
    void finished(bool ok, const QString &message);

private slots:
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);

private:
    void fail(const QString &message);
    // The archive written under its temporary name takes its real name and
    // the files to remove go.
    void placeArchive();
    void onZipWritten();

    ProcessRunner *m_process = nullptr;
    QFutureWatcher<QString> m_zipWatcher; // the in-process zip: empty, or why it failed
    QString m_archivePath;
    QString m_temporaryPath;
    QStringList m_removeAfter;
    QString m_program;
    bool m_running = false;
};
