#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <atomic>

// Hashes one file with MD5 on the global thread pool, reporting progress after
// every 4 MiB block. Signals are emitted from the worker thread (queued to
// receivers on the GUI thread). One run at a time; start again after the end.
class Md5Calculator : public QObject
{
    Q_OBJECT

public:
    explicit Md5Calculator(QObject *parent = nullptr);
    ~Md5Calculator() override; // stops a running hash and waits for it

    void setFile(const QString &path); // used by the next start
    // Does nothing when no file exists at the path or a run is active.
    void start();
    // Stops an active run and waits for the worker; emits interrupted when
    // the file was not hashed to its end.
    void stop();
    bool isRunning() const;
    // The 16 raw bytes of the last completed run; empty before any.
    QByteArray result() const;

signals:
    void progress(float fraction);
    void finished();
    void interrupted();
    // The file could not be opened or read; no digest was produced.
    void failed(const QString &reason);

private:
    void calProcess();

    QString m_path;
    qint64 m_bytesDone = 0;
    qint64 m_totalSize = 0;
    QByteArray m_digest;
    std::atomic<bool> m_running{false};
    QFuture<void> m_future;
};
