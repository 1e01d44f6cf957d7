/*
 * Feeds short texts to nxmlParse and compares the events it reports, written as one line of text,
 * with the expected line. The rows cover well-formed markup as well as cut-off and malformed
 * input, which the reader is expected to get through without an error. Two further tests check
 * that a callback can stop the reader and that repeated unclosed markers do not make it slow.
 */
#include "Picture/MinimalXmlReader.h"

#include <QTest>

#include <string>

namespace {

// One line per event: "B", "E", "C[text]", "S2:name{x=1}" for a start with
// its type, "/3:name" for an end.
int trace(int event, const nxml_node *node, void *user)
{
    // Returns 0 in every case, which tells the reader to go on. The text of a content event
    // arrives in the node's name field, and attributes are written only if there are some, so
    // "<g/>" gives "S3:g|/3:g".
    auto &out = *static_cast<std::string *>(user);
    if (!out.empty())
        out += '|';
    switch (event) {
    case NXML_EVENT_BEGIN: out += "B"; break;
    case NXML_EVENT_END: out += "E"; break;
    case NXML_EVENT_CONTENT: out += "C[" + std::string(node->name) + "]"; break;
    case NXML_EVENT_ELEMENT_START:
    case NXML_EVENT_ELEMENT_END:
        out += event == NXML_EVENT_ELEMENT_START ? "S" : "/";
        out += std::to_string(node->type) + ":" + node->name;
        if (node->attribute_count > 0) {
            out += "{";
            for (int i = 0; i < node->attribute_count; ++i)
                out += std::string(i ? "," : "") + node->attributes[i].name + "=" + node->attributes[i].value;
            out += "}";
        }
        break;
    default: out += "?"; break;
    }
    return 0;
}

struct StopAt
{
    std::string out;
    int stopEvent;
};

// Records the event before it stops, so the event that stopped the reader is the last one in the
// text. The 7 is an arbitrary value other than 0 that the test can recognise when nxmlParse
// returns it.
int stopping(int event, const nxml_node *node, void *user)
{
    auto *s = static_cast<StopAt *>(user);
    trace(event, node, &s->out);
    return event == s->stopEvent ? 7 : 0;
}

} // namespace

class TestMinimalXmlReader : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void callbackStopsTheReader();
    void unclosedMarkersRepeatedStayLinear();
};

void TestMinimalXmlReader::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("events");

    QTest::newRow("empty") << QByteArray("") << QByteArray("B|E");
    QTest::newRow("white space normalised") << QByteArray("  a \n\t b  ") << QByteArray("B|C[a b]|E");
    QTest::newRow("only white space") << QByteArray(" \n\t ") << QByteArray("B|E");
    QTest::newRow("unquoted value ends the attributes")
        << QByteArray("<a x=\"1\" y=2 z=\"3\">") << QByteArray("B|S2:a{x=1}|E");
    QTest::newRow("single quotes") << QByteArray("<a x='1\"2'>") << QByteArray("B|S2:a{x=1\"2}|E");
    QTest::newRow("bracket inside a value") << QByteArray("<a x=\"1>2\" y=\"3\">t")
                                              << QByteArray("B|S2:a{x=1>2,y=3}|C[t]|E");
    QTest::newRow("empty element") << QByteArray("<rect x=\"1\"/>") << QByteArray("B|S3:rect{x=1}|/3:rect|E");
    QTest::newRow("empty element without attributes") << QByteArray("<g/>") << QByteArray("B|S3:g|/3:g|E");
    QTest::newRow("open, text, end") << QByteArray("<svg><g>hi</g></svg>")
                                        << QByteArray("B|S2:svg|S2:g|C[hi]|/4:g|/4:svg|E");
    QTest::newRow("end tag with white space after the name") << QByteArray("</g  >") << QByteArray("B|/4:g|E");
    // Such a tag gives no event at all, and reading goes on with the text behind it.
    QTest::newRow("end tag with white space before the name") << QByteArray("</ g>x") << QByteArray("B|C[x]|E");
    QTest::newRow("comment holding a bracket") << QByteArray("<!-- a > b -->")
                                                  << QByteArray("B|S5: a > b |/5: a > b |E");
    QTest::newRow("cdata") << QByteArray("<![CDATA[<x>]]>") << QByteArray("B|S6:<x>|/6:<x>|E");
    QTest::newRow("processing instruction") << QByteArray("<?xml version=\"1.0\"?>")
                                               << QByteArray("B|S7:xml version=\"1.0\"|/7:xml version=\"1.0\"|E");
    QTest::newRow("doctype in lower case") << QByteArray("<!doctype svg>") << QByteArray("B|S8: svg|/8: svg|E");
    // The first ">" belongs to the inner ENTITY, so the doctype ends there and the remaining "]>"
    // turns up as content.
    QTest::newRow("doctype ends at its first bracket")
        << QByteArray("<!DOCTYPE svg [<!ENTITY e \"x\">]><a/>")
        << QByteArray("B|S8: svg [<!ENTITY e \"x\"|/8: svg [<!ENTITY e \"x\"|C[]>]|S3:a|/3:a|E");
    QTest::newRow("unclosed comment resumes after the next bracket")
        << QByteArray("<!-- never closed > <a/>") << QByteArray("B|S3:a|/3:a|E");
    QTest::newRow("cut-off tag is still an open tag") << QByteArray("<svg width=\"1\"")
                                                         << QByteArray("B|S2:svg{width=1}|E");
    // Unlike the row before, the value itself is cut off, so the attribute is dropped while its
    // tag is still reported.
    QTest::newRow("cut-off value") << QByteArray("<svg width=\"1") << QByteArray("B|S2:svg|E");
    QTest::newRow("names keep their case") << QByteArray("<SvG ViewBox=\"0 0 1 1\"></sVg>")
                                              << QByteArray("B|S2:SvG{ViewBox=0 0 1 1}|/4:sVg|E");
    QTest::newRow("references kept as written") << QByteArray("<a x=\"&e;&#65;\">&amp;</a>")
                                                   << QByteArray("B|S2:a{x=&e;&#65;}|C[&amp;]|/4:a|E");
    QTest::newRow("markup without a type") << QByteArray("<1abc>x< >y") << QByteArray("B|C[x]|C[y]|E");
    QTest::newRow("white space around the equals sign") << QByteArray("<a x = \"1\" >")
                                                           << QByteArray("B|S2:a{x=1}|E");
    QTest::newRow("attribute without value ends the list") << QByteArray("<a x y=\"1\">")
                                                              << QByteArray("B|S2:a|E");
    QTest::newRow("trailing less-than") << QByteArray("a<") << QByteArray("B|C[a]|E");
}

void TestMinimalXmlReader::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, events);
    // The reader takes a pointer to writable characters, so it gets a copy of its own. With the
    // empty row, &buffer[0] points at the terminating zero, which std::string guarantees.
    std::string buffer(text.constData(), size_t(text.size()));
    std::string out;
    QCOMPARE(nxmlParse(&buffer[0], trace, &out), 0);
    QCOMPARE(QByteArray::fromStdString(out), events);
}

void TestMinimalXmlReader::callbackStopsTheReader()
{
    std::string buffer = "<a/><b/>text";
    StopAt stop{{}, NXML_EVENT_ELEMENT_START};
    QCOMPARE(nxmlParse(&buffer[0], stopping, &stop), 7);
    // The first start stops the reader: no end of a, nothing of b.
    QCOMPARE(QByteArray::fromStdString(stop.out), QByteArray("B|S3:a"));

    std::string second = "x<a/>";
    StopAt atContent{{}, NXML_EVENT_CONTENT};
    QCOMPARE(nxmlParse(&second[0], stopping, &atContent), 7);
    QCOMPARE(QByteArray::fromStdString(atContent.out), QByteArray("B|C[x]"));
}

void TestMinimalXmlReader::unclosedMarkersRepeatedStayLinear()
{
    // Four megabytes of comment openers and of unclosed quotes: each opener
    // would search to the end again were the failed search not remembered.
    // A quadratic reader takes hours here; the test's guard time catches it.
    for (const std::string &unit : {std::string("<!--"), std::string("<a x=\""), std::string("<![CDATA[")}) {
        std::string buffer;
        // The 16 spare bytes cover the overshoot: the longest unit has 9 characters, so the loop
        // ends at most 8 past the limit, and "<b/>" adds 4.
        buffer.reserve(4 * 1024 * 1024 + 16);
        while (buffer.size() < 4 * 1024 * 1024)
            buffer += unit;
        buffer += "<b/>";
        std::string out;
        QCOMPARE(nxmlParse(&buffer[0], trace, &out), 0);
        // Hundreds of thousands of openers must leave almost no events behind; one event for each
        // would make the text megabytes long.
        QVERIFY(out.size() < 64);
    }
}

QTEST_GUILESS_MAIN(TestMinimalXmlReader)
#include "tst_minimalxmlreader.moc"
