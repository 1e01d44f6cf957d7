/*
 * Feeds subtitle lines with override tags to parseMaskContext and checks its answer together with
 * the colour and the clip corners it leaves in the context. The data slot lists the lines and the
 * values expected for them, and the recognition slot runs once a row with a new context, so no row
 * sees what another one left. A row with the answer false still checks colour and corners, because
 * a line that is no mask can change them too.
 */
#include "Subtitle/AssMaskContext.h"

#include <QTest>

class TestAssMaskContext : public QObject
{
    Q_OBJECT
private slots:
    void recognition_data();
    void recognition();
};

void TestAssMaskContext::recognition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QRect>("rect"); // left, top, right, bottom as x1, y1, x2, y2

    const QColor white(255, 255, 255, 255);
    const QRect fresh(QPoint(0, 0), QPoint(50, 50));
    const QRect sign(QPoint(10, 20), QPoint(110, 80));
    QTest::newRow("mask") << "{\\p1\\clip(10,20,110,80)}m 0 0 l 100 0 100 60 0 60" << true << white << sign;
    QTest::newRow("no drawing") << "{\\p1\\clip(10,20,110,80)}" << false << white << sign;
    QTest::newRow("three numbers") << "{\\p1\\clip(10,20,110)}m 0 0 l 1 1" << false << white << fresh;
    QTest::newRow("drawn clip") << "{\\p1\\clip(m 0 0 l 10 0 10 10)}m 0 0 l 1 1" << false << white << fresh;
    // The colour tag holds blue, green, red, so 0000FF is pure red. The alpha tag counts
    // transparency: 80 is 128, and 255 - 128 gives the expected 127.
    QTest::newRow("colour and alpha")
        << "{\\1c&H0000FF&\\1a&H80&\\p1\\clip(0,0,1920,1080)}m 0 0 l 1920 0 1920 1080 0 1080" << true
        << QColor(255, 0, 0, 127) << QRect(QPoint(0, 0), QPoint(1920, 1080));
    QTest::newRow("alpha only") << "{\\1a&H80&\\p1\\clip(1,2,3,4)}m 0 0 l 1 0" << true << QColor(255, 255, 255, 127)
                                << QRect(QPoint(1, 2), QPoint(3, 4));
    QTest::newRow("colour of a plain line") << "{\\c&H00FF00&}Hello" << false << QColor(0, 255, 0) << fresh;
    QTest::newRow("inverse clip") << "{\\p1\\iclip(5,5,15,15)}m 0 0 l 1 1" << true << white
                                  << QRect(QPoint(5, 5), QPoint(15, 15));
    QTest::newRow("decimals cut") << "{\\p1\\clip(10.7,20.2,110.9,80)}m 0 0 l 1 1" << true << white << sign;
    QTest::newRow("clip before the drawing")
        << "{\\clip(10,20,110,80)}Sign{\\p1}m 0 0 l 1 1" << true << white << sign;
    QTest::newRow("plain text") << "Hello" << false << white << fresh;
}

void TestAssMaskContext::recognition()
{
    QFETCH(QString, text);
    QFETCH(bool, mask);
    QFETCH(QColor, color);
    QFETCH(QRect, rect);
    AssMaskContext context;
    // The times are set before the call because parsing must leave them as they are, which the
    // last two comparisons check.
    context.from = 1000;
    context.to = 2000;
    QCOMPARE(parseMaskContext(text, context), mask);
    QCOMPARE(context.color, color);
    QCOMPARE(QRect(QPoint(context.left, context.top), QPoint(context.right, context.bottom)), rect);
    QCOMPARE(context.from, 1000);
    QCOMPARE(context.to, 2000);
}

QTEST_APPLESS_MAIN(TestAssMaskContext)
#include "tst_assmaskcontext.moc"
