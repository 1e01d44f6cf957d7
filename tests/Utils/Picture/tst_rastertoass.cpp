/*
 * Checks how RasterToAss turns pixels into ASS drawings, how it picks a working size, and how it
 * reads picture files. The path under test is readPicture, then workingImage, which shrinks to the
 * bound, then pictureText, which writes one Dialogue line for each pixel; each stage is tested by
 * itself on images made here. The reading tests also watch the memory of the whole process, to
 * show that a refused file was not decoded first.
 */
#include "Picture/RasterToAss.h"
#include "PictureTestFiles.h"
#include "TestSupport.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The fill is needed: a new QImage of a given size holds uninitialised pixels.
QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Linux gives ru_maxrss in kilobytes, hence the division. It is the highest value since the
// process began and never falls, so a check also counts whatever earlier tests used.
long peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

class TestRasterToAss : public QObject
{
    Q_OBJECT

private slots:
    void onePixel_data();
    void onePixel();
    void completeAndLimited();
    void workingSizes_data();
    void workingSizes();
    void readPicture();
};

void TestRasterToAss::onePixel_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<QString>("expected");

    const QString head = QStringLiteral("Dialogue:1,00:00:00.000,00:00:01.000,Default,,0,0,0,,");
    // A pixel is drawn as a square with sides of 1.5 while pixels lie 1 apart, so neighbouring
    // squares overlap by half a unit.
    const QString tail = QStringLiteral("\\bord0\\shad0\\pos(10, 20)\\p1}m 0 0 l 0 1.5 1.5 1.5 1.5 0{\\p0}\r\n");
    QTest::newRow("opaque red") << filled(1, 1, qRgba(255, 0, 0, 255)) << 0
                                << head + "{\\an7\\fscx100\\fscy100\\1c&H0000FF&\\1a&H00&" + tail;
    // ASS alpha counts transparency: 255 - 0 gives FF.
    QTest::newRow("transparent gives FF") << filled(1, 1, qRgba(0, 0, 0, 0)) << 0
                                          << head + "{\\an7\\fscx100\\fscy100\\1c&H000000&\\1a&HFF&" + tail;
    // Premultiplying by 128/255 stores red 0x12 as 9; dividing back gives 9 * 255 / 128 = 17.9,
    // rounded to 0x12 again. Writing the stored value would darken the colour. The alpha is 255 -
    // 128 = 7F.
    QTest::newRow("half transparent keeps its straight colour")
        << filled(1, 1, qRgba(0x12, 0x34, 0xFF, 128)).convertToFormat(QImage::Format_ARGB32_Premultiplied) << 0
        << head + "{\\an7\\fscx100\\fscy100\\1c&HFF3412&\\1a&H7F&" + tail;
    QTest::newRow("negative start loses its sign")
        << filled(1, 1, qRgba(255, 0, 0, 255)) << -500
        << "Dialogue:1,00:00:00.500,00:00:01.000,Default,,0,0,0,,{\\an7\\fscx100\\fscy100\\1c&H0000FF&\\1a&H00&"
               + tail;
}

void TestRasterToAss::onePixel()
{
    QFETCH(QImage, image);
    QFETCH(int, startMs);
    QFETCH(QString, expected);
    // Scale and end time are left at their defaults, which the expected 100 and 00:00:01.000 rely
    // on.
    RasterToAssParams params;
    params.left = 10;
    params.top = 20;
    params.startMs = startMs;
    // A single pixel is below the limit, so the complete and the limited form must agree.
    QCOMPARE(RasterToAss::pictureText(image, params, true), expected);
    QCOMPARE(RasterToAss::pictureText(image, params, false), expected);
}

void TestRasterToAss::completeAndLimited()
{
    // Each colour holds its own coordinates, so a swapped or skipped pixel shows up: (19, 14) must
    // come out as 070E13, blue first.
    QImage image(20, 15, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgba(x, y, 7, 255));
    }
    RasterToAssParams params;
    params.scaleX = 250;
    params.scaleY = 50;
    params.endMs = 3723004;

    const QStringList complete = RasterToAss::pictureText(image, params, true).split("\r\n");
    // 20 * 15 = 300 lines, and one empty piece after the final line break.
    QCOMPARE(complete.size(), 301);
    QCOMPARE(complete.last(), QString());
    QCOMPARE(complete[299], QStringLiteral("Dialogue:300,00:00:00.000,01:02:03.004,Default,,0,0,0,,{\\an7\\fscx250"
                                           "\\fscy50\\1c&H070E13&\\1a&H00&\\bord0\\shad0\\pos(0, 0)\\p1}"
                                           "m 19 14 l 19 15.5 20.5 15.5 20.5 14{\\p0}"));

    const QStringList limited = RasterToAss::pictureText(image, params, false).split("\r\n");
    QCOMPARE(limited.size(), 201);
    // Rows 0 to 9: the limited form stops at the last pixel of row 9.
    QVERIFY(limited[199].startsWith("Dialogue:200,"));
    QVERIFY(limited[199].endsWith("m 19 9 l 19 10.5 20.5 10.5 20.5 9{\\p0}"));
    // The limited form must be a plain prefix of the complete one, with the same layer numbers.
    QCOMPARE(complete.mid(0, 200), limited.mid(0, 200));

    QCOMPARE(RasterToAss::pictureText(QImage(), params, true), QString());
}

void TestRasterToAss::workingSizes_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("working");
    QTest::addColumn<QSizeF>("fitted");

    // The bound is 192 x 144 and the aspect is kept: 400 x 100 shrinks by 0.48 to 192 x 48.
    QTest::newRow("wide") << QSize(400, 100) << QSize(192, 48) << QSizeF(192, 48);
    QTest::newRow("fits") << QSize(100, 50) << QSize(100, 50) << QSizeF(100, 50);
    QTest::newRow("exactly the bound") << QSize(192, 144) << QSize(192, 144) << QSizeF(192, 144);
    // Here the height becomes 144 * 192 / 193 = 143.25: fittedSize keeps the fraction, workingSize
    // rounds it to 143.
    QTest::newRow("one column too wide") << QSize(193, 144) << QSize(192, 143) << QSizeF(192, 144 * 192.0 / 193);
    QTest::newRow("1080p") << QSize(1920, 1080) << QSize(192, 108) << QSizeF(192, 108);
    // The fitted width of 0.144 would round to 0 and leave no pixels, so the working width is held
    // at 1.
    QTest::newRow("a sliver keeps a column") << QSize(1, 1000) << QSize(1, 144) << QSizeF(0.144, 144);
}

void TestRasterToAss::workingSizes()
{
    QFETCH(QSize, source);
    QFETCH(QSize, working);
    QFETCH(QSizeF, fitted);
    QCOMPARE(RasterToAss::workingSize(source), working);
    QCOMPARE(RasterToAss::fittedSize(source), fitted);
    const QImage image = RasterToAss::workingImage(filled(source.width(), source.height(), qRgb(1, 2, 3)));
    QCOMPARE(image.size(), working);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(RasterToAss::pictureText(image, RasterToAssParams(), true).count("\r\n"),
             working.width() * working.height());
}

void TestRasterToAss::readPicture()
{
    QTemporaryDir dir;
    RasterToAss::ReadError error = RasterToAss::ReadError::None;
    QSize declared;

    // A real picture larger than asked for is decoded at the size asked for.
    const QString png = dir.filePath("big.png");
    QVERIFY(filled(800, 600, qRgb(0, 128, 255)).save(png));
    QImage image = RasterToAss::readPicture(png, QSize(400, 400), &error, nullptr, &declared);
    QCOMPARE(error, RasterToAss::ReadError::None);
    QCOMPARE(declared, QSize(800, 600));
    // The size asked for is a box to fit into: 800 x 600 in 400 x 400 gives 400 x 300.
    QCOMPARE(image.size(), QSize(400, 300));
    QCOMPARE(QColor(image.pixel(200, 150)), QColor(0, 128, 255));
    // An empty size asks for the picture at its full size.
    QCOMPARE(RasterToAss::readPicture(png, QSize(), &error).size(), QSize(800, 600));

    // A few dozen bytes declaring 20000 x 20000 would decode to 1.6 GB.
    const QString huge = writeTestFile(dir.path(), "huge.png", declaredPng(20000, 20000));
    QVERIFY(RasterToAss::readPicture(huge, QSize(400, 400), &error, nullptr, &declared).isNull());
    QCOMPARE(error, RasterToAss::ReadError::TooLarge);
    // The declared size is filled in even when the picture is refused.
    QCOMPARE(declared, QSize(20000, 20000));
    QVERIFY2(peakMegabytes() < 300, qPrintable(QString::number(peakMegabytes())));

    // Opening a FIFO would block: it is refused unopened.
    const QString fifo = dir.filePath("fifo.png");
    // Without this check a failed mkfifo would leave no FIFO to test against.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(RasterToAss::readPicture(fifo, QSize(400, 400), &error).isNull());
    QCOMPARE(error, RasterToAss::ReadError::NotAFile);

    // An SVG, whatever its name, is never handed to the toolkit's reader.
    const QString svg = writeTestFile(dir.path(), "vector.png",
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"/>");
    QVERIFY(RasterToAss::readPicture(svg, QSize(400, 400), &error).isNull());
    // Either error is accepted; what counts is that no image comes back and that memory stays low.
    QVERIFY(error == RasterToAss::ReadError::Vector || error == RasterToAss::ReadError::Unreadable);
    QVERIFY2(peakMegabytes() < 300, qPrintable(QString::number(peakMegabytes())));

    QString detail;
    const QString text = writeTestFile(dir.path(), "notes.png", "no picture here");
    QVERIFY(RasterToAss::readPicture(text, QSize(400, 400), &error, &detail).isNull());
    QCOMPARE(error, RasterToAss::ReadError::Unreadable);
    QVERIFY(!detail.isEmpty());
}

QTEST_GUILESS_MAIN(TestRasterToAss)
#include "tst_rastertoass.moc"
