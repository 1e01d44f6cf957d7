#include "PlayerTestClips.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"

#include <QFile>
#include <QOpenGLWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

// The player before its first video, in a process of its own so that the
// mappings read here are the player's: started as the program starts
// (raster-only windows), it makes no libmpv core and no OpenGL surface, so
// neither libmpv nor a GL driver is loaded; the first open makes them and
// plays.
class TestRoruRideroIdle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingOfTheVideoBeforeTheFirstOpen();

private:
    static QByteArray mappings()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
};

void TestRoruRideroIdle::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestRoruRideroIdle::nothingOfTheVideoBeforeTheFirstOpen()
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *player = new RoruRidero(&host);
    layout->addWidget(player);
    // Settings given before any video are kept for it.
    player->setHwDecEnabled(false);
    player->setVolume(40);
    player->setSpeed(1.5);
    player->incSpeed10();
    host.resize(480, 360);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::qWait(200);

    QVERIFY(!player->hasVideoPage());
    QCOMPARE(player->currentPageIndex(), 0);
    QVERIFY(host.findChildren<QOpenGLWidget *>().isEmpty());
    QCOMPARE(host.windowHandle()->surfaceType(), QSurface::RasterSurface);
    const QByteArray before = mappings();
    QVERIFY(!before.isEmpty());
    for (const char *library : {"swrast_dri", "libLLVM", "libGLX_mesa", "libmpv", "libavcodec"})
        QVERIFY2(!before.contains(library), library);

    QSignalSpy played(player, &RoruRidero::played);
    player->open(m_clips.fps25);
    QVERIFY(player->hasVideoPage());
    player->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    player->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(player->mpv()->isOpenGLInited(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && player->isPaused(), 30000);
    QVERIFY(host.isVisible());
    QCOMPARE(host.windowHandle()->surfaceType(), QSurface::RasterGLSurface);
    QCOMPARE(player->mpv()->getProperty(QStringLiteral("hwdec")), QStringLiteral("no"));
    QCOMPARE(player->mpv()->getProperty(QStringLiteral("volume")).toDouble(), 40.0);
    QCOMPARE(player->mpv()->getProperty(QStringLiteral("speed")).toDouble(), 1.6);
    QVERIFY(player->totalTime() > 3000);
    QVERIFY(mappings().contains("libmpv"));

    // The picture reaches the surface.
    QTRY_VERIFY_WITH_TIMEOUT(!player->mpv()->grabFramebuffer().isNull(), 30000);
    QImage frame = player->mpv()->grabFramebuffer();
    bool lit = false;
    for (int y = 0; y < frame.height() && !lit; y += 8)
        for (int x = 0; x < frame.width() && !lit; x += 8)
            lit = qGray(frame.pixel(x, y)) > 40;
    QVERIFY(lit);
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    // As the program starts its windows.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    TestRoruRideroIdle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rorurideroidle.moc"
