#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

// Renders ASS scripts into images on the one render thread of the process,
// never on the caller's thread. The CSRI loader and the plug-in's spare
// renderers are not thread-safe, so every plug-in call of the program goes
// through this thread, each PreviewRenderer with a CsriWrapper of its own
// there.
//
// Requests do not pile up: while one renders, a newer request replaces the
// one waiting, and only the answer to the newest request is delivered, so a
// burst of changes costs at most two renders and the last image shown is
// always the last state asked for.
//
// Create, use and destroy on the GUI thread; frameReady arrives there.
class PreviewRenderer : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        QString script;
        QSize frameSize{384, 288};
        double seconds = 0;
        QImage background; // null: the renderer's grey checkerboard
    };

    explicit PreviewRenderer(QObject *parent = nullptr);
    ~PreviewRenderer() override;

    // Queues the job; the answer comes through frameReady with the returned
    // number. An empty script or a script the renderer cannot read gives the
    // background alone.
    quint64 request(const Job &job);
    // True from a request until its answer (or a newer one's) arrived.
    bool isBusy() const { return m_inFlight != 0 || m_waiting; }
    quint64 latestRequest() const { return m_latest; }

    // Renders on the render thread and waits for it. For tests, benchmarks
    // and tools; the GUI uses request.
    static QImage renderBlocking(const Job &job);

signals:
    void frameReady(const QImage &frame, quint64 requestId);

private:
    void send(const Job &job, quint64 requestId);
    void onRendered(int client, quint64 requestId, const QImage &frame);

    int m_client = 0;
    quint64 m_latest = 0;
    quint64 m_inFlight = 0;
    std::unique_ptr<Job> m_waiting;
    quint64 m_waitingId = 0;
};
