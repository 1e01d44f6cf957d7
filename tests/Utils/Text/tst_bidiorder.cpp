/*
 * Checks the functions that add and remove embedding controls in lines with Arabic text, one pair
 * for right-to-left lines and one for left-to-right lines. Tables give a line and its fixed form;
 * the tests fix the line, fix the result again and then reset it. Fixing twice must equal fixing
 * once. A reset gives back the very line on the left-to-right side, while the right-to-left side
 * keeps some changes and so has a column of its own. Lines without Arabic pass through all four
 * functions unchanged.
 */
#include "Text/TextHelper.h"

#include <QTest>

namespace {

// Readable notation for the controls: [LRE] [RLE] [PDF].
QString marks(QString text)
{
    // The notation is converted in the expected fixed text only; the lines to be fixed hold real
    // characters.
    return text.replace(QLatin1String("[LRE]"), QString(QChar(0x202A)))
        .replace(QLatin1String("[RLE]"), QString(QChar(0x202B)))
        .replace(QLatin1String("[PDF]"), QString(QChar(0x202C)));
}

const QString hello = QStringLiteral("\u0645\u0631\u062d\u0628\u0627");  // Arabic word
const QString world = QStringLiteral("\u0639\u0627\u0644\u0645");        // another one

} // namespace

class TestBidiOrder : public QObject
{
    Q_OBJECT

private slots:
    void rtl_data();
    void rtl();
    void ltr_data();
    void ltr();
    void linesWithoutArabic_data();
    void linesWithoutArabic();
};

void TestBidiOrder::rtl_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("reset");

    QTest::newRow("one word") << hello << "[RLE]" + hello + "[PDF]" << hello;
    // The blank before the Latin word moves behind it, inside the embedding, and the reset puts it
    // back in front.
    QTest::newRow("Arabic then Latin") << hello + " world" << "[RLE]" + hello + "[LRE]world [PDF][PDF]"
                                       << hello + " world";
    // The Arabic question mark stays after a reset: the controls go, the changed punctuation does
    // not.
    QTest::newRow("question mark turns Arabic")
        << hello + "?" << "[RLE]" + hello + "\u061f[PDF]" << hello + "\u061f";
    QTest::newRow("comma and semicolon turn Arabic")
        << hello + ", " + world + ";" << "[RLE]" + hello + "\u060c " + world + "\u061b[PDF]"
        << hello + "\u060c " + world + "\u061b";
    QTest::newRow("digits get their own embedding")
        << hello + " 123 " + world << "[RLE]" + hello + "[LRE] 123 [PDF]" + world + "[PDF]"
        << hello + " 123 " + world;
    QTest::newRow("leading block stays in front")
        << "{\\an8}" + hello << "{\\an8}[RLE]" + hello + "[PDF]" << "{\\an8}" + hello;
    QTest::newRow("adjacent blocks and a block at the end")
        << "{\\an8}{\\b1}" + hello + "{\\b0}" << "{\\an8}{\\b1}[RLE]" + hello + "[PDF]{\\b0}"
        << "{\\an8}{\\b1}" + hello + "{\\b0}";
    // An override block ends the right-to-left run, so the text on either side gets an embedding
    // of its own. In the first one the blank after "Hi" moves in front of it.
    QTest::newRow("block between two texts")
        << "Hi " + hello + "{\\i1}" + world
        << "[RLE][LRE] Hi[PDF]" + hello + "[PDF]{\\i1}[RLE]" + world + "[PDF]"
        << "Hi " + hello + "{\\i1}" + world;
    // Controls already in the line are dropped before new ones are set, and the reset does not
    // bring them back.
    QTest::newRow("old controls are replaced")
        << "\u200f" + hello + "\u2066 x\u2069" << "[RLE]" + hello + "[LRE]x [PDF][PDF]" << hello + " x";
    // Lines are treated one by one: "plain" holds no Arabic and gets no controls, and the empty
    // line between stays.
    QTest::newRow("lines apart, empty line kept")
        << hello + "\n\nplain" << "[RLE]" + hello + "[PDF]\n\nplain" << hello + "\n\nplain";
}

void TestBidiOrder::rtl()
{
    QFETCH(QString, line);
    QFETCH(QString, fixed);
    QFETCH(QString, reset);
    fixed = marks(fixed);
    QCOMPARE(TextHelper::fixRTLBidiOrder(line), fixed);
    QCOMPARE(TextHelper::fixRTLBidiOrder(fixed), fixed);
    QCOMPARE(TextHelper::resetRTLBidiOrder(fixed), reset);
}

void TestBidiOrder::ltr_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("fixed");

    // A blank is added after the closing control, even at the end of the line. In the next case
    // two blanks stand before "now", the added one and the line's own, and a reset has to remove
    // just one.
    QTest::newRow("Latin then Arabic") << "Hello " + hello << "Hello [RLE]" + hello + "[PDF] ";
    QTest::newRow("Arabic in the middle")
        << "Say " + hello + " now" << "Say [RLE]" + hello + "[PDF]  now";
    QTest::newRow("parentheses move inside")
        << "Say (" + hello + ") now" << "Say [RLE](" + hello + ")[PDF]  now";
    QTest::newRow("CJK brackets move inside")
        << "\u300c" + hello + "\u300d" << "[RLE]\u300c" + hello + "\u300d[PDF] ";
    // The quotes enclose Latin text and stay outside both runs. In the next case a blank stands
    // before the first quote, and then the second quote goes into the run that follows it.
    QTest::newRow("quoted stretch between runs keeps its quotes")
        << hello + "'x'" + world << "[RLE]" + hello + "[PDF] 'x'[RLE]" + world + "[PDF] ";
    QTest::newRow("quote after a blank leads the next run")
        << hello + " 'x'" + world << "[RLE]" + hello + "[PDF]  'x[RLE]'" + world + "[PDF] ";
    QTest::newRow("closing quote moves back in")
        << "A \"" + hello + "\" b" << "A [RLE]\"" + hello + "\"[PDF]  b";
    // A block at the end comes after the added blank, so the control and its blank stay together
    // in front of it.
    QTest::newRow("override blocks stay outside")
        << "{\\i1}Hi " + hello + "{\\i0}" << "{\\i1}Hi [RLE]" + hello + "[PDF] {\\i0}";
    QTest::newRow("two lines") << hello + "\nHi " + world << "[RLE]" + hello + "[PDF] \nHi [RLE]" + world + "[PDF] ";
}

void TestBidiOrder::ltr()
{
    QFETCH(QString, line);
    QFETCH(QString, fixed);
    fixed = marks(fixed);
    QCOMPARE(TextHelper::fixLTRBidiOrder(line), fixed);
    QCOMPARE(TextHelper::fixLTRBidiOrder(fixed), fixed);
    // No punctuation is replaced on this side, so the reset has to return the line exactly, with
    // the added blanks gone and moved quotes and brackets in place.
    QCOMPARE(TextHelper::resetLTRBidiOrder(fixed), line);
}

void TestBidiOrder::linesWithoutArabic_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin") << "Hello, world?";
    // Controls in a line without Arabic are not cleaned up; they have to come back as they were.
    QTest::newRow("Latin with controls") << "Hello \u202bworld\u202c \u200f";
    // Running right to left is not what counts: Hebrew does too, and its comma must stay a plain
    // comma.
    QTest::newRow("Hebrew is not Arabic script") << "\u05e9\u05dc\u05d5\u05dd, x";
    QTest::newRow("empty") << "";
    QTest::newRow("empty lines") << "\n\n";
}

void TestBidiOrder::linesWithoutArabic()
{
    QFETCH(QString, text);
    QCOMPARE(TextHelper::fixRTLBidiOrder(text), text);
    QCOMPARE(TextHelper::fixLTRBidiOrder(text), text);
    QCOMPARE(TextHelper::resetRTLBidiOrder(text), text);
    QCOMPARE(TextHelper::resetLTRBidiOrder(text), text);
}

QTEST_GUILESS_MAIN(TestBidiOrder)
#include "tst_bidiorder.moc"
