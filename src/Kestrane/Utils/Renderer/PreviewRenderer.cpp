/*
 * Passes render jobs from the caller's thread to one worker thread through queued calls, and
 * brings the images back through a queued signal. The thread and its worker are shared by all
 * PreviewRenderer objects, start on first use and end in a post routine of the application. The
 * worker's signal reaches every connected object, so each answer carries a client number and a
 * request number by which its owner picks it out. An object has at most one job in flight and one
 * waiting.
 */
#include "Renderer/PreviewRenderer.h"

#include "Renderer/CsriWrapper.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <map>
#include <QMetaObject>
#include <QThread>

namespace {

// Lives on the render thread; owns one wrapper per client.
class RenderWorker : public QObject
{
    Q_OBJECT

public:
    QImage render(int client, const PreviewRenderer::Job &job)
    {
        std::unique_ptr<CsriWrapper> &wrapper = m_wrappers[client];
        if (!wrapper)
            wrapper = std::make_unique<CsriWrapper>(CsriWrapper::LibAss);
        // openMemory leaves the previous script open when given an empty one, so a fresh wrapper
        // is what clears it; requestFrame then returns the background alone.
        if (job.script.isEmpty() || !wrapper->openMemory(job.script))
            wrapper = std::make_unique<CsriWrapper>(CsriWrapper::LibAss); // no script open
        wrapper->setFrameSize(job.frameSize.width(), job.frameSize.height());
        // The wrapper may draw its next frame into the same buffer, so the image that leaves this
        // thread is a deep copy.
        return wrapper->requestFrame(job.seconds, job.background).copy();
    }
    void release(int client) { m_wrappers.erase(client); }
    void releaseAll() { m_wrappers.clear(); }

signals:
    void rendered(int client, quint64 requestId, const QImage &frame);

private:
    std::map<int, std::unique_ptr<CsriWrapper>> m_wrappers;
};

QThread *g_thread = nullptr;
RenderWorker *g_worker = nullptr;
QAtomicInt g_nextClient(1);

void stopRenderThread()
{
    if (!g_thread)
        return;
    QMetaObject::invokeMethod(g_worker, [] { g_worker->releaseAll(); delete g_worker; }, Qt::BlockingQueuedConnection);
    g_worker = nullptr;
    g_thread->quit();
    g_thread->wait();
    delete g_thread;
    g_thread = nullptr;
}

RenderWorker *worker()
{
    if (!g_worker) {
        g_thread = new QThread;
        g_thread->setObjectName(QStringLiteral("render"));
        g_worker = new RenderWorker;
        g_worker->moveToThread(g_thread);
        g_thread->start();
        // The plug-in's instances are closed on their own thread before the
        // application object goes.
        qAddPostRoutine(stopRenderThread);
    }
    return g_worker;
}

} // namespace

PreviewRenderer::PreviewRenderer(QObject *parent)
    : QObject(parent)
    , m_client(g_nextClient.fetchAndAddRelaxed(1))
{
    connect(worker(), &RenderWorker::rendered, this, &PreviewRenderer::onRendered, Qt::QueuedConnection);
}

PreviewRenderer::~PreviewRenderer()
{
    if (g_worker) {
        const int client = m_client;
        // Queued behind any render already posted for this client, which would otherwise create
        // the wrapper again after its release.
        QMetaObject::invokeMethod(g_worker, [client] { g_worker->release(client); }, Qt::QueuedConnection);
    }
}

quint64 PreviewRenderer::request(const Job &job)
{
    const quint64 id = ++m_latest;
    // With requests 1, 2 and 3 made in a row, 1 is sent, 2 waits and 3 replaces it; the answer to
    // 1 is dropped and 3 is sent.
    if (m_inFlight) {
        m_waiting = std::make_unique<Job>(job);
        m_waitingId = id;
    } else {
        send(job, id);
    }
    return id;
}

void PreviewRenderer::send(const Job &job, quint64 requestId)
{
    m_inFlight = requestId;
    RenderWorker *target = worker();
    const int client = m_client;
    QMetaObject::invokeMethod(
        target,
        [target, client, job, requestId] { emit target->rendered(client, requestId, target->render(client, job)); },
        Qt::QueuedConnection);
}

void PreviewRenderer::onRendered(int client, quint64 requestId, const QImage &frame)
{
    if (client != m_client || requestId != m_inFlight)
        return;
    m_inFlight = 0;
    if (m_waiting) {
        // This answer is already stale: a newer state is waiting.
        const std::unique_ptr<Job> next = std::move(m_waiting);
        send(*next, m_waitingId);
        return;
    }
    if (requestId == m_latest)
        emit frameReady(frame, requestId);
}

QImage PreviewRenderer::renderBlocking(const Job &job)
{
    RenderWorker *target = worker();
    // A client number of its own keeps this job apart from other wrappers. Calling from the render
    // thread itself would deadlock.
    const int client = g_nextClient.fetchAndAddRelaxed(1);
    QImage result;
    QMetaObject::invokeMethod(
        target,
        [target, client, &job, &result] {
            result = target->render(client, job);
            target->release(client);
        },
        Qt::BlockingQueuedConnection);
    return result;
}

#include "PreviewRenderer.moc"
