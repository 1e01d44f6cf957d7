/*
 * Feeds text blocks enclosed in packet markers to a parser and checks the frames it puts into the
 * table passed to its constructor. The parser keeps unfinished input between feed() calls, so text
 * may arrive in pieces. The tests cover the choice of time, the key flag, cuts at any byte and
 * repeated times.
 */
#include "Media/FramePacketParser.h"
#include "Media/VideoFrameInfo.h"

#include <QtTest>

class FramePacketParserTest : public QObject
{
    Q_OBJECT

private slots:
    void packetBlocks_data();
    void packetBlocks();
    void splitBlockParsedOnce();
    void duplicateTimesCountedKeptOnce();
};

void FramePacketParserTest::packetBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<double>("orderTime");
    QTest::addColumn<bool>("key");
    // The pts time takes precedence, and dts stands in when pts is not a usable number.
    QTest::newRow("pts missing, dts used") << QByteArray("pts_time=N/A\ndts_time=1.001000\nflags=K_\n") << 1.001 << true;
    QTest::newRow("lower-case key") << QByteArray("pts_time=2.0\ndts_time=1.9\nflags=k_\n") << 2.0 << true;
    QTest::newRow("two underscores") << QByteArray("pts_time=3.0\ndts_time=2.9\nflags=__\n") << 3.0 << false;
    QTest::newRow("discard flag") << QByteArray("pts_time=4.0\ndts_time=3.9\nflags=_D\n") << 4.0 << false;
    QTest::newRow("not-a-number pts, dts used") << QByteArray("pts_time=nan\ndts_time=6.0\nflags=K_\n") << 6.0 << true;
    QTest::newRow("infinite pts, dts used") << QByteArray("pts_time=inf\ndts_time=7.0\nflags=__\n") << 7.0 << false;
    // Spaces around the number are ignored, and a leading K marks a key frame whatever the length
    // of the flags.
    QTest::newRow("longer key flags") << QByteArray("pts_time= 5.5 \ndts_time=5.0\nflags=K__\n") << 5.5 << true;
}

void FramePacketParserTest::packetBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(double, orderTime);
    QFETCH(bool, key);
    VideoFrameInfo table;
    FramePacketParser parser(&table);
    QCOMPARE(parser.feed("[PACKET]\n" + block + "[/PACKET]\n"), orderTime);
    QCOMPARE(table.frameCount(), 1);
    QCOMPARE(table.frameAt(0).orderTime, orderTime);
    QCOMPARE(table.frameAt(0).key, key);
}

void FramePacketParserTest::splitBlockParsedOnce()
{
    VideoFrameInfo table;
    FramePacketParser parser(&table);
    const QByteArray all = "[PACKET]\npts_time=0.040000\ndts_time=0.0\nflags=K_\n[/PACKET]\n"
                           "[PACKET]\npts_time=0.080000\ndts_time=0.04\nflags=__\n[/PACKET]\n";
    // Every cut, including ones inside the markers.
    for (int cut = 1; cut < all.size(); ++cut) {
        // A fresh table and parser for each cut keep the counts from carrying over.
        VideoFrameInfo t;
        FramePacketParser p(&t);
        p.feed(all.left(cut));
        p.feed(all.mid(cut));
        QCOMPARE(p.packetCount(), qint64(2));
        QCOMPARE(t.frameCount(), 2);
    }
    // The first 30 bytes end inside the dts_time line, so no block is complete and feed() returns
    // -1.
    QCOMPARE(parser.feed(all.left(30)), -1.0);
    QCOMPARE(parser.packetCount(), qint64(0));
    parser.feed(all.mid(30));
    QCOMPARE(parser.packetCount(), qint64(2));
    // The opening marker has 8 characters, so fewer pending bytes means that no whole marker is
    // left in the buffer.
    QCOMPARE(parser.pendingBytes() < 8, true);
}

void FramePacketParserTest::duplicateTimesCountedKeptOnce()
{
    VideoFrameInfo table;
    FramePacketParser parser(&table);
    // The empty third block counts as a packet but adds no frame. The second block repeats time
    // 1.0 without the key flag, and the stored frame must stay a key frame.
    parser.feed("[PACKET]\npts_time=1.0\ndts_time=1.0\nflags=K_\n[/PACKET]\n"
                "[PACKET]\npts_time=1.0\ndts_time=1.0\nflags=__\n[/PACKET]\n[PACKET]\n[/PACKET]\n");
    QCOMPARE(parser.packetCount(), qint64(3));
    QCOMPARE(table.frameCount(), 1);
    QVERIFY(table.frameAt(0).key);
}

QTEST_MAIN(FramePacketParserTest)
#include "tst_framepacketparser.moc"
