/*
 * Compares the text from PictureAssText with exact strings, and reads generated times back into
 * dialogs. Each private slot is a test that Qt Test runs; a slot ending in _data fills the table
 * for the slot of the same name, which then runs once per row and gets its values through QFETCH.
 * The tests share no state, so rows can be added or moved freely. Column names must match the
 * QFETCH variables.
 */
#include "Picture/PictureAssText.h"

#include <QTest>

class TestPictureAssText : public QObject
{
    Q_OBJECT

private slots:
    void backgroundLine_data();
    void backgroundLine();
    void viewTextCutsLongPictures();
    void generatedTimes_data();
    void generatedTimes();
};

void TestPictureAssText::backgroundLine_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<QString>("line");
    // Alpha is written inverted: 255 - 100 = 155, or 9B. The far corner is size minus one, so 200
    // gives 199.
    QTest::newRow("start values") << QRect(0, 0, 200, 200) << QColor(200, 200, 200, 100) << 0 << 1000
                                  << "Dialogue:0,00:00:00.000,00:00:01.000,Default,,0,0,0,,{\\an7\\1c&Hc8c8c8&\\1a&H9b&"
                                     "\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)\\p1}m 0 0 l 199 0 199 199 0 199 {\\p0}\n";
    // The start of -1500 is written as 1.500 s, without its sign. Colour bytes run blue, green,
    // red, each padded to two digits, so (1, 2, 3) gives 030201.
    QTest::newRow("negative place, small colour values, negative start")
        << QRect(-12, 7, 1, 30) << QColor(1, 2, 3, 255) << -1500 << 3723004
        << "Dialogue:0,00:00:01.500,01:02:03.004,Default,,0,0,0,,{\\an7\\1c&H030201&\\1a&H00&"
           "\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(-12,7)\\p1}m 0 0 l 0 0 0 29 0 29 {\\p0}\n";
}

void TestPictureAssText::backgroundLine()
{
    QFETCH(QRect, box);
    QFETCH(QColor, colour);
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(QString, line);
    QCOMPARE(PictureAssText::backgroundLine(box.x(), box.y(), box.width(), box.height(), colour, startMs, endMs),
             line);
}

void TestPictureAssText::viewTextCutsLongPictures()
{
    const QString box = QStringLiteral("Dialogue:0,box\n");
    const QString fits(PictureAssText::ViewCharacters, QLatin1Char('x'));
    // The limit is compared with the picture's text alone: exactly ViewCharacters of it, plus the
    // box line, is still shown whole.
    QCOMPARE(PictureAssText::viewText(box, fits, QStringLiteral("omitted")), box + fits);
    QCOMPARE(PictureAssText::viewText(QString(), QString(), QStringLiteral("omitted")), QString());
    const QString longer = fits + QLatin1Char('y');
    const QString shown = PictureAssText::viewText(box, longer, QStringLiteral("omitted"));
    // Once the picture is too long the cut counts the box too: its 15 characters leave room for
    // ViewCharacters - 15 of the picture.
    QCOMPARE(shown, QString(box + fits).left(PictureAssText::ViewCharacters) + QStringLiteral("\n\nomitted")
                        + QString(36, QLatin1Char('.')));
}

void TestPictureAssText::generatedTimes_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("ms");
    QTest::newRow("as written") << "00:00:01.000" << 1000;
    // The fraction is read as a count of milliseconds, so .5 adds 5, not 500.
    QTest::newRow("single digits") << "0:0:1.5" << 1005;
    QTest::newRow("hours") << "01:02:03.004" << 3723004;
    QTest::newRow("last of the day") << "23:59:59.999" << 86399999;
    // From here on the time is out of range or malformed, and reads as 0 while the dialog is still
    // added.
    QTest::newRow("a day or more") << "24:00:00.000" << 0;
    QTest::newRow("minutes past 59") << "0:60:00.000" << 0;
    QTest::newRow("four fraction digits") << "0:00:01.0000" << 0;
    QTest::newRow("no fraction") << "0:00:01" << 0;
    QTest::newRow("two fields") << "00:01.000" << 0;
    QTest::newRow("sign") << "-0:00:01.000" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestPictureAssText::generatedTimes()
{
    QFETCH(QString, time);
    QFETCH(int, ms);
    QList<SubCtx::SubtitleDialog> dialogs;
    PictureAssText::parseGeneratedDialogs(QStringLiteral("Dialogue:0,%1,%1,Default,,0,0,0,,x").arg(time), dialogs);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].start, ms);
    QCOMPARE(dialogs[0].end, ms);
}

QTEST_GUILESS_MAIN(TestPictureAssText)
#include "tst_pictureasstext.moc"
