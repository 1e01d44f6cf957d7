// Latencies of the service client on one monotonic clock, for
// bench/compare.d/transfer.sh:
//   service_latency push N        a notice pushed by the stand-in (in this
//                                 process) until WebSocketClient's signal;
//                                 prints "p99 MS" over N notices
//   service_latency stall URL N   N web API requests sent at once to the
//                                 stand-in at URL (its own process) and
//                                 answered; prints "max-stall MS", the
//                                 longest the event loop was held while they
//                                 were in flight, and "send MS", the time the
//                                 caller's loop of N calls took
#include "FakePushSocket.h"
#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"
#include "Network/WebSocketClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int pushLatency(int count)
{
    FakeService service;
    if (!service.listen())
        return 1;
    GlobalSettings::instance()->setSetting(GlobalSettings::WebSocketUrl,
                                           QStringLiteral("ws://127.0.0.1:%1/webSocketHandler").arg(service.port()));
    WebSocketClient client;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> sentAt(size_t(count), 0);
    std::vector<double> latencies;
    int next = 0;
    auto pushNext = [&] {
        sentAt[size_t(next)] = clock.nsecsElapsed();
        service.pushSocket()->push(
            QStringLiteral(R"({"type":3,"message":{"taskId":%1,"code":1}})").arg(next + 1));
    };
    QObject::connect(&client, &WebSocketClient::taskAIGenerateStatusResponsed, [&](int taskId, int) {
        const int index = taskId - 1;
        if (index != next)
            return;
        latencies.push_back(double(clock.nsecsElapsed() - sentAt[size_t(index)]) / 1e6);
        if (++next == count)
            QCoreApplication::quit();
        else
            QTimer::singleShot(1, pushNext); // one at a time, like real notices
    });
    QObject::connect(&client, &WebSocketClient::connected, [&] { QTimer::singleShot(50, pushNext); });
    client.open();
    QTimer::singleShot(120000, [] { QCoreApplication::exit(1); });
    if (QCoreApplication::exec() != 0 || latencies.size() != size_t(count))
        return 1;
    std::sort(latencies.begin(), latencies.end());
    std::printf("p99 %.3f\n", latencies[std::min(latencies.size() - 1, size_t(latencies.size() * 0.99))]);
    return 0;
}

int requestStall(const QString &url, int count)
{
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, url);
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    int answered = 0;
    int failed = 0;
    auto done = [&] {
        if (++answered == count)
            QCoreApplication::quit();
    };
    tick.start();
    qint64 sendNs = 0;
    QTimer::singleShot(20, [&] {
        const qint64 start = clock.nsecsElapsed();
        for (int i = 0; i < count; ++i)
            ServerRequest::queryMessageDetail(20, [&](const QJsonDocument &) { done(); },
                                              [&](int, const QString &) {
                                                  ++failed;
                                                  done();
                                              });
        sendNs = clock.nsecsElapsed() - start;
        // What the loop holds from here on is the frame's, not the caller's.
        longest = 0;
        last = clock.nsecsElapsed();
    });
    QTimer::singleShot(120000, [] { QCoreApplication::exit(1); });
    if (QCoreApplication::exec() != 0)
        return 1;
    // A 1 ms tick: what exceeds it is the stall.
    std::printf("max-stall %.3f send %.3f failed %d\n", std::max(0.0, double(longest) / 1e6 - 1.0),
                double(sendNs) / 1e6, failed);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("push"))
        return pushLatency(args.at(2).toInt());
    if (args.size() == 4 && args.at(1) == QLatin1String("stall"))
        return requestStall(args.at(2), args.at(3).toInt());
    std::fprintf(stderr, "usage: service_latency push N | stall URL N\n");
    return 2;
}
