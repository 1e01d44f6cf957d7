/*
 * Holds the fast text searches, the space test and the trimming against simple reference code or
 * Qt's own functions. searches() takes each sample text and tries every position in it, while
 * spaceAndTrim() needs no rows because it goes through all UTF-16 units and all pieces of one
 * string. The forward references return the text's size when nothing is found, whereas the
 * backward search is compared with QString::lastIndexOf, which gives -1.
 */
#include "Base/TextScanHelper.h"

#include <QTest>

// The block searches must answer exactly what a plain loop answers, at every
// start position and around the edges of their eight-unit blocks.
class TestTextScanHelper : public QObject
{
    Q_OBJECT

private slots:
    void searches_data();
    void searches();
    void spaceAndTrim();
};

namespace {

// Starting at the very end skips the loop and also gives the size, so an empty range counts as not
// found.
int plainIndexOfAny(const QString &text, int from, const QString &wanted)
{
    for (int i = from; i < text.size(); ++i) {
        if (wanted.contains(text.at(i)))
            return i;
    }
    return text.size();
}

// Compares single UTF-16 units, so each half of a surrogate pair is judged by its own value.
int plainIndexOfAtLeast(const QString &text, int from, ushort limit)
{
    for (int i = from; i < text.size(); ++i) {
        if (text.at(i).unicode() >= limit)
            return i;
    }
    return text.size();
}

// The match lands exactly at index `before`, as neither filler letter is a searched character.
// padded(7, "{", 1) puts it in the last unit of the first block, and 8 puts it in the first unit
// of the second.
QString padded(int before, const QString &middle, int after)
{
    return QString(before, QLatin1Char('a')) + middle + QString(after, QLatin1Char('b'));
}

} // namespace

void TestTextScanHelper::searches_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("nothing to find") << QStringLiteral("plain words only, and more of them");
    // A match in the first, last and only-partial block, and just past one.
    for (int before : {0, 1, 7, 8, 9, 15, 16, 17}) {
        for (int after : {0, 1, 7, 8}) {
            QTest::newRow(qPrintable(QStringLiteral("brace at %1, %2 after").arg(before).arg(after)))
                << padded(before, QStringLiteral("{"), after);
            // The second brace stands two units after the first, so with 7 before they fall at 7
            // and 9, in different blocks. The forward search has to find the first and the
            // backward one the last.
            QTest::newRow(qPrintable(QStringLiteral("two braces at %1, %2 after").arg(before).arg(after)))
                << padded(before, QStringLiteral("{x{"), after);
        }
    }
    QTest::newRow("several") << QStringLiteral("ab\\Ncd{\\i1}e<i>f</i>\r\n,g\\h");
    QTest::newRow("CJK and Latin") << QString::fromUtf8("我们今天晚上 go 去看电影，好的。Zoë café");
    // Units from 0x8000 up turn negative if compared as signed 16-bit numbers, so the text has
    // values on both sides of that border.
    QTest::newRow("high units") << QString::fromUtf8("\uFFFF\uFFFE\u8000\u7FFF\U0001F600 \uE000 x");
    // The low half comes before the high one, so they form no pair; at 9 and 10 they lie past the
    // first block.
    QTest::newRow("lone surrogates") << (QString(9, QLatin1Char('x')) + QChar(0xDC00) + QChar(0xD800));
}

void TestTextScanHelper::searches()
{
    QFETCH(QString, text);
    const QChar *s = text.constData();
    const int n = text.size();
    // Runs up to and including n, so the empty range at the end is searched too.
    for (int from = 0; from <= n; ++from) {
        QCOMPARE(TextScanHelper::indexOf(s, from, n, QLatin1Char('{')), plainIndexOfAny(text, from, QStringLiteral("{")));
        // Here "from" is the end of the range searched backwards.
        QCOMPARE(TextScanHelper::lastIndexOf(s, from, QLatin1Char('{')), text.left(from).lastIndexOf(QLatin1Char('{')));
        QCOMPARE(TextScanHelper::lastIndexOf(s, from, QLatin1Char('\n')), text.left(from).lastIndexOf(QLatin1Char('\n')));
        QCOMPARE(TextScanHelper::indexOfAny(s, from, n, QLatin1Char('\r'), QLatin1Char('\n')),
                 plainIndexOfAny(text, from, QStringLiteral("\r\n")));
        QCOMPARE(TextScanHelper::indexOfAny(s, from, n, QLatin1Char('{'), QLatin1Char('<'), QLatin1Char('\\')),
                 plainIndexOfAny(text, from, QStringLiteral("{<\\")));
        // The limits go from 1, which any unit but null reaches, to 0xFFFF, which a single value
        // reaches, with 0x8000 at the sign border.
        for (ushort limit : {ushort(1), ushort('a'), ushort(0x80), ushort(0x4E00), ushort(0x8000), ushort(0xD800),
                             ushort(0xFFFF)}) {
            QCOMPARE(TextScanHelper::indexOfAtLeast(s, from, n, limit), plainIndexOfAtLeast(text, from, limit));
        }
    }
}

void TestTextScanHelper::spaceAndTrim()
{
    // The counter has to be wider than 16 bits: a ushort would wrap from 0xFFFF to 0 and the loop
    // would not end.
    for (uint u = 0; u <= 0xFFFF; ++u)
        QCOMPARE(TextScanHelper::isSpace(QChar(u)), QChar(u).isSpace());
    // Mixes ASCII and wider spaces with U+3002, a full stop that must not be trimmed.
    const QString text = QString::fromUtf8(" \t a b\u3000 \u00A0x\u3002\n\u2029");
    for (int from = 0; from <= text.size(); ++from) {
        // Size 0 is included, and some pieces hold nothing but spaces, so trimming down to nothing
        // is covered.
        for (int size = 0; from + size <= text.size(); ++size) {
            const QStringRef piece(&text, from, size);
            QCOMPARE(TextScanHelper::trimmed(piece), piece.trimmed());
        }
    }
}

QTEST_GUILESS_MAIN(TestTextScanHelper)
#include "tst_textscanhelper.moc"
