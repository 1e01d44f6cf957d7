/*
 * Keeps one process-wide list of hardware encoders behind one mutex, which the locking functions
 * hold for their whole access.
 */
#include "Media/HWCodecList.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &listLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

namespace HWCodecList {

// Must not take the lock itself: the functions below call it while holding the non-recursive
// mutex, and would deadlock.
QList<FFmpegContext::HWCodec> &enabledHWCodecs()
{
    static QList<FFmpegContext::HWCodec> list;
    return list;
}

QList<FFmpegContext::HWCodec> enabledHWCodecsSnapshot()
{
    const QMutexLocker locker(&listLock());
    // The returned copy is made before the locker releases the mutex.
    return enabledHWCodecs();
}

void appendEnabledHWCodec(const FFmpegContext::HWCodec &codec)
{
    const QMutexLocker locker(&listLock());
    enabledHWCodecs().append(codec);
}

void clearEnabledHWCodecs()
{
    const QMutexLocker locker(&listLock());
    enabledHWCodecs().clear();
}

QString availableHWCodec(int videoCodec)
{
    const QMutexLocker locker(&listLock());
    for (const FFmpegContext::HWCodec &entry : enabledHWCodecs()) {
        if (entry.codec == videoCodec)
            return entry.encoder;
    }
    return QString();
}

} // namespace HWCodecList
