#include "Picture/PictureConversionWorker.h"

#include "Picture/SvgToAss.h"

#include <QCoreApplication>
#include <QFile>

#include <string>

namespace {

// The SVG converter hands its text and diagnostics to plain functions; both
// collect into the converting thread's own buffers.
thread_local std::string svgText;

int collectSvgText(const char *piece)
{
    if (!piece)
        return -1;
    svgText += piece;
    return 0;
}

void collectSvgMessage(int severity, const char *message, void *user)
{
    const QString text = QString::fromUtf8(message);
    const QString line = severity >= 2 ? QCoreApplication::translate("PictureConversionWorker", "ERROR: %1")
                                       : QCoreApplication::translate("PictureConversionWorker", "WARNING: %1");
    static_cast<QStringList *>(user)->append(line.arg(text));
}

} // namespace

PictureConversionWorker::PictureConversionWorker(QObject *parent)
    : PictureConversionWorker(&PictureConversionWorker::convert, parent)
{
}

PictureConversionWorker::PictureConversionWorker(Converter converter, QObject *parent)
    : QThread(parent), m_converter(std::move(converter))
{
    qRegisterMetaType<PictureResult>();
}

PictureConversionWorker::~PictureConversionWorker()
{
    stop();
    wait();
    // The thread's last step was under the lock, so taking it once more
    // orders everything the thread did before this object's memory goes in
    // a way ThreadSanitizer sees too: QThread::wait() synchronises inside
    // Qt, which is not built with the sanitizer.
    const std::lock_guard<std::mutex> finished(m_mutex);
}

void PictureConversionWorker::stop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stop = true;
    m_hasPending = false;
    m_wake.notify_all();
}

quint64 PictureConversionWorker::request(const PictureRequest &request)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_pending = request;
        m_hasPending = true;
        m_pendingSerial = ++m_serial;
        m_wake.notify_all();
    }
    if (!isRunning() && !m_stop)
        start();
    return m_pendingSerial;
}

quint64 PictureConversionWorker::invalidate()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_hasPending = false;
    m_pending = PictureRequest();
    return ++m_serial;
}

void PictureConversionWorker::run()
{
    for (;;) {
        PictureRequest job;
        quint64 serial = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this]() { return m_hasPending || m_stop.load(); });
            if (m_stop)
                return;
            job = std::move(m_pending);
            m_pending = PictureRequest();
            m_hasPending = false;
            serial = m_pendingSerial;
        }
        PictureResult result = m_converter(job);
        result.serial = serial;
        result.kind = job.kind;
        // Overtaken while converting: a newer request or an invalidation
        // came, so this text is no longer wanted.
        if (serial != m_serial.load() || m_stop)
            continue;
        emit converted(result);
    }
}

PictureResult PictureConversionWorker::convert(const PictureRequest &request)
{
    PictureResult result;
    result.kind = request.kind;
    if (request.kind == PictureRequest::Raster) {
        result.text = RasterToAss::pictureText(request.image, request.params, request.complete);
        return result;
    }
    const QByteArray path = QFile::encodeName(request.svgPath);
    const QByteArray start = RasterToAss::eventTime(request.params.startMs).toLatin1();
    const QByteArray end = RasterToAss::eventTime(request.params.endMs).toLatin1();
    svg2ass_options options;
    options.precision = request.precision;
    options.scale_x = request.params.scaleX;
    options.scale_y = request.params.scaleY;
    options.pos_x = request.posX;
    options.pos_y = request.posY;
    options.start_time = start.constData();
    options.end_time = end.constData();
    options.callback = collectSvgText;
    options.report = collectSvgMessage;
    options.report_user = &result.messages;
    svgText.clear();
    svg2ass(path.constData(), &options);
    result.text = QString::fromUtf8(svgText.data(), int(svgText.size()));
    svgText.clear();
    svgText.shrink_to_fit();
    return result;
}
