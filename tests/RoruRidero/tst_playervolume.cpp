/*
 * Starts one sound server for the whole run, gives each test slot a fresh player looping an audio
 * clip, and compares volume requests with the values mpv reports. initTestCase has to publish the
 * server address before init creates a player. Volume changes take effect with a delay, so the
 * tests poll through waitVolume before they read a value directly.
 */
#include "PlayerTestClips.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The volume scheme drives the audio output's volume up to 100 and libmpv's
// own amplification above it. libmpv's null output has no "ao-volume", so
// these tests play into a PulseAudio daemon of their own with a null sink.
namespace {
// An upper limit for polling, not a fixed delay: the QTRY macros run the event loop and go on as
// soon as their condition holds.
constexpr int kWaitMs = 30000;

// Text that is empty or not a number converts to 0, which a wait for volume 0 would accept; init
// first waits until ao-volume has text.
double volumeOf(MpvWidget *w, const char *name)
{
    return w->getProperty(QString::fromLatin1(name)).toDouble();
}
} // namespace

class TestPlayerVolume : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void volumeScheme();
    void volumeAboveHundredThroughFacade();

private:
    void waitVolume(const char *name, double value);

    // Members are destroyed in reverse order, so the directory with the clips and the socket
    // outlives the player and the daemon process.
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    QProcess m_pulse;
    bool m_pulseRunning = false;
    std::unique_ptr<RoruRidero> m_player;
};

void TestPlayerVolume::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString socket = m_dir.filePath(QStringLiteral("pulse.sock"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These two entries reach only the child process and keep the daemon's runtime and home files
    // inside the temporary directory.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("HOME"), m_dir.path());
    m_pulse.setProcessEnvironment(env);
    m_pulse.setProcessChannelMode(QProcess::MergedChannels);
    // With -n the default startup script is not read, so the modules come from this list. Staying
    // in the foreground lets QProcess watch and stop the daemon itself, and the idle time of -1
    // keeps it alive while no player is connected.
    m_pulse.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--log-target=stderr"),
                   QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                   QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    if (!m_pulse.waitForStarted(10000))
        QSKIP("PulseAudio could not be started (is the pulseaudio package installed?)");
    // Also ends when the process exits, so a daemon that quits early leads to the skip below
    // instead of using up the whole timeout.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || m_pulse.state() != QProcess::Running, kWaitMs);
    if (m_pulse.state() != QProcess::Running)
        QSKIP(qPrintable(QStringLiteral("PulseAudio stopped at once: ") + QString::fromLocal8Bit(m_pulse.readAll())));
    m_pulseRunning = true;
    // Set in this process, unlike the entries above, because the audio output that connects to the
    // daemon runs here.
    qputenv("PULSE_SERVER", QByteArray("unix:") + socket.toLocal8Bit());
}

void TestPlayerVolume::cleanupTestCase()
{
    if (m_pulse.state() == QProcess::Running) {
        m_pulse.terminate();
        if (!m_pulse.waitForFinished(5000))
            m_pulse.kill();
        m_pulse.waitForFinished(5000);
    }
}

void TestPlayerVolume::init()
{
    // The flag is set only after the socket wait has passed and the process was found running.
    if (!m_pulseRunning)
        QSKIP("no PulseAudio daemon");
    m_player = std::make_unique<RoruRidero>();
    MpvWidget *mpv = m_player->mpv();
    mpv->SetOption(QStringLiteral("ao"), QStringLiteral("pulse"));
    // Looping keeps the clip from ending, and ao-volume from going away, while a test waits.
    mpv->SetOption(QStringLiteral("loop-file"), QStringLiteral("inf"));
    m_player->resize(320, 240);
    m_player->show();
    m_player->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    // Created before open so that a signal sent early is not missed. The file is held paused after
    // loading, hence the separate play call.
    QSignalSpy played(m_player.get(), &RoruRidero::played);
    m_player->open(m_clips.audioOnly);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_player->isPaused(), kWaitMs);
    m_player->play();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), kWaitMs);
    // Playing does not yet mean that the audio output is ready; the tests need a readable
    // ao-volume.
    QTRY_VERIFY_WITH_TIMEOUT(!mpv->getProperty(QStringLiteral("ao-volume")).isEmpty(), kWaitMs);
}

void TestPlayerVolume::cleanup()
{
    m_player.reset();
}

// On a timeout the macro returns from this function only; the calling slot carries on with its
// next line. The tolerance accepts 49.5 for 50 but not 51.
void TestPlayerVolume::waitVolume(const char *name, double value)
{
    MpvWidget *mpv = m_player->mpv();
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(volumeOf(mpv, name) - value) < 0.6,
                              qPrintable(QStringLiteral("%1 is %2, not %3")
                                             .arg(QLatin1String(name)).arg(volumeOf(mpv, name)).arg(value)),
                              kWaitMs);
}

void TestPlayerVolume::volumeScheme()
{
    MpvWidget *mpv = m_player->mpv();
    QSignalSpy texts(mpv, &MpvWidget::onShowText);
    QSignalSpy levels(mpv, &MpvWidget::volumeChanged);

    mpv->Volume(50, false);
    waitVolume("ao-volume", 50);
    QTRY_COMPARE_WITH_TIMEOUT(mpv->volumeLevel(), 50, kWaitMs);
    QVERIFY(texts.isEmpty());

    mpv->Volume(150, false);
    // Above 100 the level shows in volume instead of ao-volume.
    waitVolume("volume", 150);
    QTRY_COMPARE_WITH_TIMEOUT(mpv->volumeLevel(), 150, kWaitMs);
    // Back below 100 through Volume: the amplification stays where it was.
    mpv->Volume(50, false);
    waitVolume("ao-volume", 50);
    QCOMPARE(volumeOf(mpv, "volume"), 150.0);

    // The amplification stops at 300, while the text still shows the 350 that was asked for.
    mpv->Volume(350, true);
    waitVolume("volume", 300);
    QCOMPARE(texts.last().first().toString(), QStringLiteral("Volume: 350%"));
    QCOMPARE(texts.last().at(1).toInt(), 1000);

    // A negative request ends at 0.
    mpv->Volume(-5, true);
    waitVolume("ao-volume", 0);

    mpv->Volume(100, false);
    // At exactly 100 both properties have to read 100, unlike the request for 50 above, which left
    // volume at 150.
    waitVolume("ao-volume", 100);
    waitVolume("volume", 100);

    // setMpvVolume brings the amplification back to 100 first.
    mpv->Volume(150, false);
    waitVolume("volume", 150);
    QTRY_COMPARE_WITH_TIMEOUT(mpv->volumeLevel(), 150, kWaitMs);
    mpv->setMpvVolume(40);
    waitVolume("volume", 100);
    waitVolume("ao-volume", 40);
    QVERIFY(!levels.isEmpty());
}

void TestPlayerVolume::volumeAboveHundredThroughFacade()
{
    QSignalSpy volumes(m_player.get(), &RoruRidero::volumeChanged);
    m_player->setVolume(220);
    waitVolume("volume", 220);
    QTRY_VERIFY_WITH_TIMEOUT(!volumes.isEmpty() && volumes.last().first().toInt() == 220, kWaitMs);
    m_player->setVolume(400);
    waitVolume("volume", 300);
    // Through the facade, going below 100 also resets the amplification: 30 gives volume 100 and
    // ao-volume 30, where Volume(50) on the widget leaves volume alone.
    m_player->setVolume(30);
    waitVolume("volume", 100);
    waitVolume("ao-volume", 30);
    // Looks at the last signal only, since levels on the way to 30 may be reported too.
    QTRY_VERIFY_WITH_TIMEOUT(volumes.last().first().toInt() == 30, kWaitMs);
}

// Written out instead of QTEST_MAIN so that the environment is prepared before QApplication is
// constructed.
int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPlayerVolume test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playervolume.moc"
