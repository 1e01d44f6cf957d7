#pragma once

#include "Picture/RasterToAss.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// One conversion the picture editor asks for, with a snapshot of everything
// it reads: the worker never looks at a widget or at the editor's image.
struct PictureRequest
{
    enum Kind { Raster = 0, Svg = 1 };
    Kind kind = Raster;
    bool complete = false;     // the raster text's complete form
    QImage image;              // raster: the working image (shared, not copied)
    RasterToAssParams params;  // raster: scales, position and times
    QString svgPath;           // svg: the file
    int precision = 1;         // svg: decimals
    double posX = 0;           // svg: \pos
    double posY = 0;
};

struct PictureResult
{
    quint64 serial = 0;
    PictureRequest::Kind kind = PictureRequest::Raster;
    QString text;
    QStringList messages; // the SVG converter's diagnostics
};

// Runs picture conversions on its own thread, newest request first: a
// request replaces any still waiting and wakes the thread at once, and a
// result whose request has been overtaken (by a newer request or by
// invalidate()) is dropped before it is sent. The SVG converter's state
// belongs to this thread alone. Destroying the worker stops it and waits for
// it, so it never outlives its owner.
class PictureConversionWorker : public QThread
{
    Q_OBJECT

public:
    using Converter = std::function<PictureResult(const PictureRequest &)>;

    explicit PictureConversionWorker(QObject *parent = nullptr);
    // Tests hand in a converter of their own (one that waits, one that counts).
    PictureConversionWorker(Converter converter, QObject *parent);
    ~PictureConversionWorker() override;

    // Queues the request in place of any waiting one and returns its serial
    // number; starts the thread when it is not running.
    quint64 request(const PictureRequest &request);
    // Drops the waiting request and makes every running one stale, as when
    // the picture changes kind or OK builds the complete text itself.
    quint64 invalidate();
    quint64 latestSerial() const { return m_serial.load(); }
    // Ends the thread after the current conversion, without waiting for it;
    // later requests are never served. For the confirmed quit: a window that
    // merely stays open after a refused close must keep converting.
    void stop();
    // True once stop() or destruction has begun.
    bool stopRequested() const { return m_stop.load(); }

    // The conversion itself, on whichever thread calls it.
    static PictureResult convert(const PictureRequest &request);

signals:
    void converted(const PictureResult &result);

protected:
    void run() override;

private:
    Converter m_converter;
    // The standard primitives, not Qt's, so that ThreadSanitizer sees the
    // locking (Qt's own library is not built with it).
    std::mutex m_mutex;
    std::condition_variable m_wake;
    PictureRequest m_pending;
    bool m_hasPending = false;
    quint64 m_pendingSerial = 0;
    std::atomic<quint64> m_serial{0};
    std::atomic<bool> m_stop{false};
};

Q_DECLARE_METATYPE(PictureResult)
