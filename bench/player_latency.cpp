// player_latency CLIP MODE — the player's side of bench/compare.d/player.sh,
// run under Xvfb with Mesa's software OpenGL.
//   seek     seeks the paused player to frame times spread over the clip and
//            prints, per seek, milliseconds from the request to the swap of
//            the frame's picture
//   paint    plays and prints milliseconds from each intensiveTimeChanged to
//            the next swap of the video
//   idle     holds the clip paused for 10 s and prints the CPU time used, in
//            percent of one core
//   mpv-seek, mpv-idle   the same against Debian's mpv program, driven
//            through its JSON IPC socket; a seek counts as shown at mpv's
//            "playback-restart" event, when its output draws the frame
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <sys/resource.h>

namespace {

// Runs the event loop until done() holds, checking every millisecond; the
// loop sleeps in between, so the waiting itself costs no CPU worth counting.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    bool ok = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return ok;
}

// Runs the event loop for the time without polling anything.
void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
           + usage.ru_stime.tv_usec / 1e6;
}

// The CPU seconds of another process so far: the sum over its threads of
// the nanoseconds in /proc/PID/task/TID/schedstat, as fine as getrusage.
double processCpuSeconds(qint64 pid)
{
    double seconds = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            seconds += stat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return seconds;
}

int runPeer(const QString &clip, const QString &mode, int count, QTextStream &out, QTextStream &err)
{
    QTemporaryDir dir;
    const QString socketPath = dir.filePath(QStringLiteral("mpv.sock"));
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mpv.start(QStringLiteral("mpv"),
              {QStringLiteral("--no-config"), QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-sw=yes"), QStringLiteral("--ao=null"),
               QStringLiteral("--pause"), QStringLiteral("--hwdec=no"), QStringLiteral("--really-quiet"),
               QStringLiteral("--geometry=640x360"), QStringLiteral("--input-ipc-server=") + socketPath, clip});
    if (!mpv.waitForStarted(10000)) {
        err << "mpv did not start\n";
        return 1;
    }
    QLocalSocket socket;
    waitFor([&] {
        socket.connectToServer(socketPath);
        return socket.waitForConnected(100);
    }, 20000);
    if (socket.state() != QLocalSocket::ConnectedState) {
        err << "no IPC connection to mpv\n";
        return 1;
    }
    QByteArray buffer;
    auto nextEvent = [&](const QByteArray &name, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            int nl;
            while ((nl = buffer.indexOf('\n')) >= 0) {
                const QJsonObject o = QJsonDocument::fromJson(buffer.left(nl)).object();
                buffer.remove(0, nl + 1);
                if (o.value(QStringLiteral("event")).toString().toUtf8() == name)
                    return true;
            }
            if (socket.waitForReadyRead(50))
                buffer += socket.readAll();
        }
        return false;
    };
    auto send = [&](const QByteArray &json) {
        socket.write(json + '\n');
        socket.flush();
    };
    // The file is ready once its first restart has come.
    send(R"({"command":["seek",0,"absolute"]})");
    nextEvent("playback-restart", 30000);
    if (mode == QLatin1String("mpv-seek")) {
        double length = 60;
        for (int i = 0; i < count; ++i) {
            const int frame = int(std::fmod(i * 389.0 + 17, length * 25 - 50));
            const double target = frame / 25.0;
            buffer.clear();
            socket.readAll();
            QElapsedTimer clock;
            clock.start();
            send(QByteArray(R"({"command":["seek",)") + QByteArray::number(target, 'f', 6) + R"(,"absolute"]})");
            if (!nextEvent("playback-restart", 10000))
                err << "mpv did not restart\n";
            out << QString::number(clock.nsecsElapsed() / 1e6, 'f', 2) << '\n';
        }
    } else {
        QThread::msleep(1000);
        const double cpu0 = processCpuSeconds(mpv.processId());
        QElapsedTimer clock;
        clock.start();
        QThread::msleep(10000);
        const double cpu = processCpuSeconds(mpv.processId()) - cpu0;
        out << QString::number(cpu / (clock.elapsed() / 1000.0) * 100, 'f', 3) << '\n';
    }
    send(R"({"command":["quit"]})");
    if (!mpv.waitForFinished(5000))
        mpv.kill();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc < 3) {
        err << "usage: player_latency CLIP seek|paint|idle|mpv-seek|mpv-idle [COUNT]\n";
        return 2;
    }
    const QString clip = QString::fromLocal8Bit(argv[1]);
    const QString mode = QString::fromLatin1(argv[2]);
    const int count = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 20;
    if (mode.startsWith(QLatin1String("mpv-"))) {
        const int rc = runPeer(clip, mode, count, out, err);
        out.flush();
        return rc;
    }

    RoruRidero player;
    MpvWidget *mpv = player.mpv();
    mpv->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    player.setHwDecEnabled(false);
    player.setCheckNotice(true, 500);
    player.resize(640, 360);
    player.show();
    player.setCurrentIndex(1);

    int swaps = 0;
    QObject::connect(mpv, &QOpenGLWidget::frameSwapped, [&] { ++swaps; });
    bool played = false;
    QObject::connect(&player, &RoruRidero::played, [&] { played = true; });
    player.open(clip);
    if (!waitFor([&] { return played && player.isPaused() && mpv->isOpenGLInited(); }, 60000)) {
        err << "the clip did not load\n";
        return 1;
    }
    const double length = mpv->fileInfo().length;

    if (mode == QLatin1String("seek")) {
        for (int i = 0; i < count; ++i) {
            // Frame times (25 fps) spread over the clip, never two alike.
            const int frame = int(std::fmod(i * 389.0 + 17, length * 25 - 50));
            const double target = frame / 25.0;
            waitFor([&] { return mpv->getProperty(QStringLiteral("seeking")) == QLatin1String("no"); }, 10000);
            bool arrived = false;
            double shownMs = -1;
            QElapsedTimer clock;
            const QMetaObject::Connection c = QObject::connect(mpv, &MpvWidget::msecsTimeChanged,
                                                               [&](const QString &text) {
                qint64 ms = 0;
                if (RoruRidero::parseTimeText(text, &ms) && std::llabs(ms - std::llround(target * 1000)) <= 1)
                    arrived = true;
            });
            // Paused, libmpv asks for a repaint only for a new picture: the
            // first swap after the request shows the sought frame.
            const QMetaObject::Connection s = QObject::connect(mpv, &QOpenGLWidget::frameSwapped, [&] {
                if (shownMs < 0)
                    shownMs = clock.nsecsElapsed() / 1e6;
            });
            clock.start();
            player.seek(int(std::lround(target * 1000)));
            if (!waitFor([&] { return arrived && shownMs >= 0; }, 10000))
                err << "seek to " << target << " ended at " << mpv->lastPlaybackTime() << '\n';
            out << QString::number(shownMs, 'f', 2) << '\n';
            QObject::disconnect(s);
            QObject::disconnect(c);
        }
    } else if (mode == QLatin1String("paint")) {
        QElapsedTimer clock;
        QList<double> pending;
        int samples = 0;
        QObject::connect(&player, &RoruRidero::intensiveTimeChanged, [&] {
            if (!clock.isValid())
                clock.start();
            pending.append(clock.nsecsElapsed() / 1e6);
        });
        QObject::connect(mpv, &QOpenGLWidget::frameSwapped, [&] {
            if (pending.isEmpty())
                return;
            const double now = clock.nsecsElapsed() / 1e6;
            out << QString::number(now - pending.first(), 'f', 2) << '\n';
            pending.clear();
            ++samples;
        });
        player.play();
        waitFor([&] { return samples >= count || player.isStopped(); }, 60000);
    } else if (mode == QLatin1String("idle")) {
        idleFor(1000);
        const double cpu0 = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        idleFor(10000);
        const double cpu = cpuSeconds() - cpu0;
        out << QString::number(cpu / (clock.elapsed() / 1000.0) * 100, 'f', 3) << '\n';
        err << "swaps during the run: " << swaps << '\n';
    } else {
        err << "unknown mode " << mode << '\n';
        return 2;
    }
    out.flush();
    return 0;
}
