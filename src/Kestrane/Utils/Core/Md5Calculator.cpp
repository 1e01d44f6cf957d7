#include "Core/Md5Calculator.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

// Blocks small enough to stay in the processor's cache between the read and
// the hash: 4 MiB blocks came back from memory for the hash, which left a
// run a few per cent behind md5sum. Progress still goes out every 4 MiB.
constexpr qint64 BlockSize = 256 * 1024;
constexpr qint64 ProgressStep = 4 * 1024 * 1024;

} // namespace

Md5Calculator::Md5Calculator(QObject *parent)
    : QObject(parent)
{
}

Md5Calculator::~Md5Calculator()
{
    stop();
    // A run that has just ended cleared the flag before its last signal and
    // may still be emitting it: the object must outlive that emission.
    m_future.waitForFinished();
}

void Md5Calculator::setFile(const QString &path)
{
    m_path = path;
}

bool Md5Calculator::isRunning() const
{
    // The flag, not the future: the worker clears it before its last signal,
    // so a receiver of finished may start the next file at once.
    return m_running.load();
}

void Md5Calculator::start()
{
    if (!QFileInfo::exists(m_path) || isRunning())
        return;
    m_running.store(true);
    m_future = QtConcurrent::run(QThreadPool::globalInstance(), [this] { calProcess(); });
}

void Md5Calculator::stop()
{
    if (!isRunning())
        return;
    m_running.store(false);
    m_future.waitForFinished();
    if (m_bytesDone < m_totalSize)
        emit interrupted();
}

QByteArray Md5Calculator::result() const
{
    return m_digest;
}

void Md5Calculator::calProcess()
{
    m_bytesDone = 0;
    m_totalSize = 0;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Never report the digest of empty input for a file we could not read.
        m_running.store(false);
        emit failed(file.errorString());
        return;
    }
    m_totalSize = file.size();
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray block(int(BlockSize), Qt::Uninitialized);
    qint64 nextProgress = ProgressStep;

    // The end of the file is checked before the stop flag, as for a run that
    // completes while stop is being called: its digest still counts.
    qint64 length = file.read(block.data(), BlockSize);
    for (;;) {
        if (length == 0) {
            m_digest = hash.result();
            m_running.store(false);
            emit finished();
            return;
        }
        if (length < 0) {
            const QString reason = file.errorString();
            m_running.store(false);
            // Bytes done now equal the size, so a stop() racing with this
            // failure does not report an interruption on top of it.
            m_totalSize = m_bytesDone;
            emit failed(reason);
            return;
        }
        if (!m_running.load())
            return;
        hash.addData(block.constData(), int(length));
        m_bytesDone += length;
        if (m_bytesDone >= nextProgress || m_bytesDone >= m_totalSize) {
            nextProgress = m_bytesDone + ProgressStep;
            emit progress(m_totalSize > 0 ? float(m_bytesDone) / float(m_totalSize) : 1.0f);
        }
        length = file.read(block.data(), BlockSize);
    }
}
