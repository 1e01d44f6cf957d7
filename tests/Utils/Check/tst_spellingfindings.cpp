/*
 * Tests how spelling findings are read from a JSON reply and shown as HTML. A finding is a span of
 * the text with a replacement and a message. The tests feed parsed or hand-made findings to the
 * two HTML builders and compare the exact string, so escaping, span order and clamping are all
 * fixed by the expected markup.
 */
#include "Check/SpellingFindings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using TypoData = SpellingFindings::TypoData;
// Lets a list of findings be a test column, which is stored in a QVariant.
Q_DECLARE_METATYPE(QList<TypoData>)

namespace {

TypoData typo(int from, int to, const QString &replacement = QString(), const QString &message = QString())
{
    TypoData data;
    data.fromPos = from;
    data.toPos = to;
    data.replacement = replacement;
    data.message = message;
    return data;
}

} // namespace

class TestSpellingFindings : public QObject
{
    Q_OBJECT

private slots:
    void parseTypos();
    void markedHtml_data();
    void markedHtml();
    void suggestionsAreEscapedBeforeMarkersColour();
};

void TestSpellingFindings::parseTypos()
{
    // The second entry has no positions and is kept with 0 and 0; the third is a number, not an
    // object, and is dropped, which leaves two findings.
    const QJsonObject root{{"code", 200},
                           {"data", QJsonArray{QJsonObject{{"fromPos", 2}, {"toPos", 5}, {"replacement", "the"},
                                                           {"message", "m"}},
                                               QJsonObject{{"replacement", "only"}}, QJsonValue(7)}}};
    const QList<TypoData> typos = SpellingFindings::parseTypos(QJsonDocument(root));
    QCOMPARE(typos.size(), 2);
    QCOMPARE(typos.at(0).fromPos, 2);
    QCOMPARE(typos.at(0).toPos, 5);
    QCOMPARE(typos.at(0).message, QStringLiteral("m"));
    QCOMPARE(typos.at(1).fromPos, 0);
    QCOMPARE(typos.at(1).toPos, 0);
    QCOMPARE(typos.at(1).replacement, QStringLiteral("only"));
    // A reply without a data array gives an empty list.
    QVERIFY(SpellingFindings::parseTypos(QJsonDocument(QJsonObject{{"code", 200}})).isEmpty());
}

void TestSpellingFindings::markedHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<TypoData>>("typos");
    QTest::addColumn<QString>("html");
    const QString red = QStringLiteral("<font color='#ff4844'>");
    // The end position is exclusive: 0 to 3 covers "teh" and 8 to 15 covers "recieve".
    QTest::newRow("two spans") << "teh cat recieve" << QList<TypoData>{typo(0, 3), typo(8, 15)}
                               << red + "teh</font> cat " + red + "recieve</font>";
    QTest::newRow("no findings, escaped") << "a & <b>\nc" << QList<TypoData>{} << "a &amp; &lt;b&gt;<br/>c";
    // Positions refer to the plain text, so the text has to be cut into spans before it is
    // escaped; afterwards "&lt;" would shift everything behind it.
    QTest::newRow("span escaped") << "x<y" << QList<TypoData>{typo(1, 2)} << "x" + red + "&lt;</font>y";
    QTest::newRow("span past the end clamped") << "abc" << QList<TypoData>{typo(1, 99)} << "a" + red + "bc</font>";
    QTest::newRow("negative and reversed dropped") << "abc" << QList<TypoData>{typo(-5, -1), typo(2, 1)} << "abc";
    QTest::newRow("out of order sorted") << "abcdef" << QList<TypoData>{typo(4, 5), typo(0, 1)}
                                         << red + "a</font>bcd" + red + "e</font>f";
    // The second span starts at 2, inside the first, which ends at 3. Its start moves to 3, so "c"
    // is marked once and "de" remains.
    QTest::newRow("overlap trimmed") << "abcdef" << QList<TypoData>{typo(0, 3), typo(2, 5)}
                                     << red + "abc</font>" + red + "de</font>f";
    // Positions count UTF-16 units. The emoji takes two, so 2 to 3 is the letter "a".
    QTest::newRow("inside a surrogate pair's text") << QString::fromUtf8("😀ab") << QList<TypoData>{typo(2, 3)}
                                                    << QString::fromUtf8("😀") + red + "a</font>b";
}

void TestSpellingFindings::markedHtml()
{
    QFETCH(QString, text);
    QFETCH(QList<TypoData>, typos);
    QFETCH(QString, html);
    QCOMPARE(SpellingFindings::markedHtml(text, typos), html);
}

void TestSpellingFindings::suggestionsAreEscapedBeforeMarkersColour()
{
    // Only the suggestion markers become a colour; other markup in a message or replacement stays
    // escaped and shows as text. The finding at 40 to 50 lies outside the two characters of "ab"
    // and gives no line.
    const QString html = SpellingFindings::suggestionsHtml(
        QStringLiteral("teh <x>"), {typo(0, 3, "the", "did you mean <suggestion>the</suggestion>?")},
        QStringLiteral("ab"), {typo(0, 2, "<img src=q>", "<b>bold</b>"), typo(40, 50, "never", "shown")});
    QCOMPARE(html, QStringLiteral("teh : the(did you mean <font color='#eeee00'>the</font>?)<br/>"
                                  "ab : &lt;img src=q&gt;(&lt;b&gt;bold&lt;/b&gt;)"));
}

QTEST_GUILESS_MAIN(TestSpellingFindings)
#include "tst_spellingfindings.moc"
