#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTextStream>
#include <QTimer>

// Writes every diagnostic message of the process (all threads, Qt's own
// included) to the day's file "yyyy-MM-dd_log.txt" once setLogPath has run.
// Lines are buffered and flushed every second; Critical and Fatal lines are
// flushed at once, and the buffer is flushed when the process exits.
class Logger : public QObject
{
    Q_OBJECT

public:
    static Logger *instance();

    // Opens the day's file in the folder and installs the message handler.
    // When the folder does not exist or takes no file, the file goes to the
    // temporary folder, as a new file only this user can read
    // ("yyyy-MM-dd_log-RANDOM.txt"), and the log's first line (and standard
    // error) says so. When neither takes it, messages keep going to
    // standard error.
    void setLogPath(QString folder);
    // The open log file, or empty when none is open.
    QString logFilePath() const;

    void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

private:
    Logger();
    ~Logger() override;

    void flush();
    // Creates a new private file of a random name in m_folder and opens it
    // as m_file; false when none could be made. Called under the lock.
    bool openPrivateTemporaryLog(const QString &name);

    QDir m_folder;
    QFile m_file;
    QString m_filePath; // m_file's, also when it was opened by its handle
    mutable QMutex m_mutex;
    QTimer m_flushTimer;
    QTextStream m_stream;
    QMap<QtMsgType, QString> m_levels;
};
