#include "TtmlParser.h"

#include "Core/FileHelper.h"
#include "Text/SafeXmlReader.h"
#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"

#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <climits>
#include <memory>

namespace {

const QLatin1String BodyName("body");
const QLatin1String DivName("div");
const QLatin1String BrName("br");
const QLatin1String ParagraphName("p");
const QLatin1String SpanName("span");

using SafeXml::ChunkedReader;
using SafeXml::EmptyEntityResolver;
using SafeXml::findDoctype;
using SafeXml::positionedError;

// Gathers the lines of one paragraph. The storage is kept from paragraph to
// paragraph; only the finished lines are new strings.
class LineBuilder
{
public:
    void reset()
    {
        m_used = 0;
        openLine(true);
    }

    void addText(QStringView text)
    {
        int from = 0;
        for (;;) {
            const int feed = text.indexOf(QLatin1Char('\n'), from);
            if (feed < 0) {
                addPiece(text.mid(from));
                return;
            }
            addPiece(text.mid(from, feed - from));
            // A line feed that follows nothing but blanks only lays out the
            // source, as after a br element or the opening tag.
            if (m_lines[m_used - 1].hasContent)
                openLine(false);
            from = feed + 1;
        }
    }

    void addBreak() { openLine(true); }

    // Line feeds and indentation that only lay out the XML source make no
    // lines of their own; empty lines made by br elements inside the
    // paragraph stay.
    void finish(QStringList &result) const
    {
        result.clear();
        int first = 0;
        int last = m_used - 1;
        while (first <= last && !m_lines[first].hasContent)
            ++first;
        while (last >= first && !m_lines[last].hasContent)
            --last;
        for (int i = first; i <= last; ++i) {
            const Line &line = m_lines[i];
            if (line.hasContent)
                result.append(QStringView(line.text).trimmed().toString());
            else if (line.fromBreak)
                result.append(QString());
        }
    }

private:
    struct Line
    {
        QString text;
        bool fromBreak = false;  // started by a br element (or the paragraph's first line)
        bool hasContent = false; // holds more than blanks
    };

    void openLine(bool fromBreak)
    {
        if (m_used == m_lines.size())
            m_lines.append(Line());
        Line &line = m_lines[m_used++];
        line.text.resize(0); // keeps the capacity
        line.fromBreak = fromBreak;
        line.hasContent = false;
    }

    void addPiece(QStringView piece)
    {
        Line &line = m_lines[m_used - 1];
        bool blank = true;
        for (const QChar c : piece) {
            if (!c.isSpace()) {
                blank = false;
                break;
            }
        }
        // Blanks ahead of a line's first word are trimmed anyway.
        if (blank && !line.hasContent)
            return;
        line.text.append(piece.data(), piece.size());
        line.hasContent = line.hasContent || !blank;
    }

    QVector<Line> m_lines;
    int m_used = 0;
};

// Reads a run of decimal digits; false when there is none or it overflows.
bool readDigits(const QChar *&p, const QChar *end, qint64 &value)
{
    const QChar *begin = p;
    qint64 v = 0;
    while (p < end && p->unicode() >= '0' && p->unicode() <= '9') {
        if (v > (LLONG_MAX - 9) / 10)
            return false;
        v = v * 10 + (p->unicode() - '0');
        ++p;
    }
    value = v;
    return p != begin;
}

int toMsecs(__int128 value)
{
    return value < 0 || value > INT_MAX ? 0 : int(value);
}

// The rates a time expression is read by. Frames run at rate times
// multiplierNumerator / multiplierDenominator per second.
struct TimeRates
{
    int frameRate = 24;
    int multiplierNumerator = 1;
    int multiplierDenominator = 1;
    int tickRate = 10000000;
};

int readTime(QStringView expression, const TimeRates &rates)
{
    const int frameRate = rates.frameRate;
    const int tickRate = rates.tickRate;
    // The frame rate as a fraction: frames per second = framesNumerator / framesDenominator.
    const qint64 framesNumerator = qint64(frameRate) * rates.multiplierNumerator;
    const qint64 framesDenominator = rates.multiplierDenominator;
    const QStringView trimmed = expression.trimmed();
    const QChar *p = trimmed.data();
    const QChar *end = p + trimmed.size();
    if (p == end)
        return 0;

    int colons = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char(':'))
            ++colons;
    }
    if (colons == 2 || colons == 3) {
        qint64 hours = 0, minutes = 0, seconds = 0;
        if (!readDigits(p, end, hours) || p == end || *p++ != QLatin1Char(':') || !readDigits(p, end, minutes)
            || p == end || *p++ != QLatin1Char(':') || !readDigits(p, end, seconds))
            return 0;
        if (minutes > 59 || seconds > 59)
            return 0;
        qint64 fraction = 0;
        if (colons == 2 && p != end) {
            // A decimal fraction of a second; digits past the milliseconds are cut.
            if (*p++ != QLatin1Char('.') || p == end)
                return 0;
            int scale = 100;
            for (; p < end && p->unicode() >= '0' && p->unicode() <= '9'; ++p) {
                fraction += (p->unicode() - '0') * scale;
                scale /= 10;
            }
            if (p != end)
                return 0;
        } else if (colons == 3) {
            qint64 frames = 0;
            if (p == end || *p++ != QLatin1Char(':') || !readDigits(p, end, frames) || p != end)
                return 0;
            // A frame count must lie inside its second, and needs a rate.
            if (frameRate <= 0 || frames >= frameRate)
                return 0;
            fraction = qint64(__int128(frames) * 1000 * framesDenominator / framesNumerator);
        } else if (p != end) {
            return 0;
        }
        return toMsecs(__int128(hours) * 3600000 + minutes * 60000 + seconds * 1000 + fraction);
    }
    if (colons != 0)
        return 0;

    // Offset time: a count with an optional fraction, then its metric.
    qint64 whole = 0;
    if (!readDigits(p, end, whole))
        return 0;
    qint64 fractionDigits = 0;
    __int128 scale = 1;
    if (p != end && *p == QLatin1Char('.')) {
        ++p;
        const QChar *fractionStart = p;
        while (p < end && p->unicode() >= '0' && p->unicode() <= '9')
            ++p;
        if (p == fractionStart)
            return 0;
        // Nine decimals are far below a millisecond at any metric.
        for (const QChar *d = fractionStart; d < p && d - fractionStart < 9; ++d) {
            fractionDigits = fractionDigits * 10 + (d->unicode() - '0');
            scale *= 10;
        }
    }
    const __int128 count = __int128(whole) * scale + fractionDigits;
    const QStringView metric(p, int(end - p));
    __int128 numerator = 0;
    __int128 denominator = scale;
    if (metric == QLatin1String("h")) {
        numerator = count * 3600000;
    } else if (metric == QLatin1String("m")) {
        numerator = count * 60000;
    } else if (metric == QLatin1String("s")) {
        numerator = count * 1000;
    } else if (metric == QLatin1String("ms")) {
        numerator = count;
    } else if (metric == QLatin1String("f")) {
        if (frameRate <= 0)
            return 0;
        numerator = count * 1000 * framesDenominator;
        denominator *= framesNumerator;
    } else if (metric == QLatin1String("t")) {
        if (tickRate <= 0)
            return 0;
        numerator = count * 1000;
        denominator *= tickRate;
    } else {
        return 0;
    }
    return toMsecs(numerator / denominator);
}

class TtmlReader
{
public:
    TtmlReader(ChunkedReader &reader, SubtitleLinguistBase &linguist, QList<SubCtx::SubtitleDialog> &dialogs,
               const TimeRates &rates)
        : m_reader(reader), m_xml(reader.xml), m_linguist(linguist), m_dialogs(dialogs), m_rates(rates)
    {
    }

    // At the start tag of body: reads every paragraph below it, through
    // nested divs. Only paragraphs (and spans standing alone) are lines:
    // metadata, animation and any other element are passed over with all
    // they hold. Returns whether the body held a div, paragraph or span.
    bool readBody()
    {
        bool hasElement = false;
        int openDivs = 0; // counted, not recursed: nesting depth is the file's choice
        for (;;) {
            const QXmlStreamReader::TokenType token = m_reader.next();
            if (token == QXmlStreamReader::EndElement) {
                if (openDivs == 0)
                    break;
                --openDivs;
            } else if (token == QXmlStreamReader::StartElement) {
                const QStringRef name = m_xml.qualifiedName();
                if (name == DivName) {
                    hasElement = true;
                    ++openDivs;
                } else if (name == ParagraphName || name == SpanName) {
                    hasElement = true;
                    readParagraph();
                } else {
                    m_reader.skipCurrentElement();
                }
            } else if (!isPassedOver(token)) {
                break;
            }
        }
        return hasElement;
    }

private:
    // Text between paragraphs, comments and processing instructions.
    static bool isPassedOver(QXmlStreamReader::TokenType token)
    {
        return token == QXmlStreamReader::Characters || token == QXmlStreamReader::Comment
            || token == QXmlStreamReader::ProcessingInstruction;
    }

    void readParagraph()
    {
        // A copy of one default line shares its attribute map; building the
        // defaults for every line costs more than reading its XML.
        SubCtx::SubtitleDialog dialog = m_defaultDialog;
        {
            // The attribute views hold only until the next token: read the
            // times now, and let go of the list before the reader reuses it.
            const QXmlStreamAttributes attributes = m_xml.attributes();
            dialog.start = readTime(attributes.value(QLatin1String("begin")), m_rates);
            dialog.end = readTime(attributes.value(QLatin1String("end")), m_rates);
        }

        m_builder.reset();
        int depth = 0;
        for (;;) {
            const QXmlStreamReader::TokenType token = m_reader.next();
            if (token == QXmlStreamReader::Characters) {
                m_builder.addText(m_xml.text());
            } else if (token == QXmlStreamReader::StartElement) {
                const QStringRef name = m_xml.qualifiedName();
                if (name.compare(BrName, Qt::CaseInsensitive) == 0) {
                    m_builder.addBreak();
                    m_reader.skipCurrentElement();
                } else if (name == SpanName) {
                    ++depth;
                } else {
                    // Metadata and animation inside a paragraph are no text.
                    m_reader.skipCurrentElement();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (depth == 0)
                    break;
                --depth;
            } else if (!isPassedOver(token)) {
                break;
            }
        }
        // A paragraph cut off by an XML error is not a line that was read.
        if (m_xml.hasError())
            return;

        m_builder.finish(m_lines);
        m_linguist.parseDialogLines(m_lines, dialog.text);
        m_dialogs.append(dialog);
    }

    ChunkedReader &m_reader;
    QXmlStreamReader &m_xml;
    const SubCtx::SubtitleDialog m_defaultDialog;
    SubtitleLinguistBase &m_linguist;
    QList<SubCtx::SubtitleDialog> &m_dialogs;
    const TimeRates m_rates;
    LineBuilder m_builder;
    QStringList m_lines;
};

// "numerator denominator", two positive integers; 1 and 1 when absent or
// not of that form. Real multipliers are near 1 ("1000 1001"); parts above a
// million are refused, which keeps the time arithmetic inside its range.
void readFrameRateMultiplier(const QXmlStreamAttributes &attributes, int &numerator, int &denominator)
{
    numerator = denominator = 1;
    const QVector<QStringRef> parts = attributes.value(QLatin1String("ttp:frameRateMultiplier"))
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return;
    bool numeratorOk = false;
    bool denominatorOk = false;
    const int n = parts.at(0).toInt(&numeratorOk);
    const int d = parts.at(1).toInt(&denominatorOk);
    constexpr int largest = 1000000;
    if (numeratorOk && denominatorOk && n > 0 && d > 0 && n <= largest && d <= largest) {
        numerator = n;
        denominator = d;
    }
}

int rateAttribute(const QXmlStreamAttributes &attributes, QLatin1String name, int fallback)
{
    if (!attributes.hasAttribute(name))
        return fallback;
    bool ok = false;
    const int value = attributes.value(name).toInt(&ok);
    return ok ? value : 0;
}

QString formatTime(int msecs)
{
    // Negative times have no TTML form; they are written as the start, as
    // the other writers do.
    if (msecs < 0)
        msecs = 0;
    // Hours take as many digits as they need, so 24 h and more stay exact.
    return QString::asprintf("%02d:%02d:%02d.%03d", msecs / 3600000, msecs / 60000 % 60, msecs / 1000 % 60,
                             msecs % 1000);
}

// XML 1.0 has no form, not even a character reference, for the C0 controls
// other than tab, line feed and carriage return, nor for U+FFFE, U+FFFF and
// unpaired surrogates. They are dropped so that the file stays well formed.
bool isXmlChar(const QChar *p, const QChar *begin, const QChar *end)
{
    const ushort c = p->unicode();
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    if (QChar::isHighSurrogate(c))
        return p + 1 < end && QChar::isLowSurrogate(p[1].unicode());
    if (QChar::isLowSurrogate(c))
        return p > begin && QChar::isHighSurrogate(p[-1].unicode());
    return true;
}

QString xmlCharacters(const QString &text)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *p = begin;
    while (p < end && isXmlChar(p, begin, end))
        ++p;
    if (p == end)
        return text;
    QString kept;
    kept.reserve(text.size());
    kept.append(begin, int(p - begin));
    for (; p < end; ++p) {
        if (isXmlChar(p, begin, end))
            kept.append(*p);
    }
    return kept;
}

void writeParagraphs(QXmlStreamWriter &writer, const SubCtx::SubtitleData &document, bool translationFirst)
{
    const QString pName = QStringLiteral("p");
    const QString brName = QStringLiteral("br");
    const QString beginName = QStringLiteral("begin");
    const QString endName = QStringLiteral("end");
    const QString idName = QStringLiteral("xml:id");
    for (int i = 0; i < document.dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog &dialog = document.dialogs.at(i);
        // Attributes in one fixed order, so equal documents give equal files.
        writer.writeStartElement(pName);
        writer.writeAttribute(beginName, formatTime(dialog.start));
        writer.writeAttribute(endName, formatTime(dialog.end));
        writer.writeAttribute(idName, QLatin1Char('p') + QString::number(i + 1));
        const QString joined = xmlCharacters(SubCtx::joinSubtitleText(dialog.text, translationFirst));
        int from = 0;
        for (;;) {
            const int feed = joined.indexOf(QLatin1Char('\n'), from);
            // Written even when empty: text keeps the writer from indenting a
            // following br, which would add blanks to the paragraph.
            writer.writeCharacters(joined.mid(from, feed < 0 ? -1 : feed - from));
            if (feed < 0)
                break;
            writer.writeEmptyElement(brName);
            from = feed + 1;
        }
        writer.writeEndElement();
    }
}

} // namespace

TtmlParser::TtmlParser()
{
    subtitleType = SubCtx::Ttml;
}

bool TtmlParser::parse(const QString &text, SubCtx::SubtitleData &document)
{
    document.type = SubCtx::Ttml;
    errors.clear();

    int doctypeStart = -1;
    int doctypeEnd = -1;
    QString doctypeError;
    if (!findDoctype(text, doctypeStart, doctypeEnd, doctypeError)) {
        errors.append({XmlErrorCode, doctypeError});
        return false;
    }

    std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    EmptyEntityResolver resolver;
    ChunkedReader reader(text, &resolver);
    reader.blank(doctypeStart, doctypeEnd);
    QXmlStreamReader &xml = reader.xml;

    bool accepted = false;
    QXmlStreamReader::TokenType token = reader.next();
    while (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::Invalid
           && token != QXmlStreamReader::EndDocument)
        token = reader.next();
    if (token == QXmlStreamReader::StartElement) {
        const QXmlStreamAttributes rootAttributes = xml.attributes();
        frameRate = rateAttribute(rootAttributes, QLatin1String("ttp:frameRate"), 24);
        tickRate = rateAttribute(rootAttributes, QLatin1String("ttp:tickRate"), 10000000);
        readFrameRateMultiplier(rootAttributes, frameRateMultiplierNumerator, frameRateMultiplierDenominator);
        for (;;) {
            token = reader.next();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.qualifiedName() == BodyName) {
                    const TimeRates rates{frameRate, frameRateMultiplierNumerator,
                                          frameRateMultiplierDenominator, tickRate};
                    TtmlReader body(reader, *linguist, document.dialogs, rates);
                    accepted = body.readBody();
                    break;
                }
                reader.skipCurrentElement();
            } else if (token != QXmlStreamReader::Characters && token != QXmlStreamReader::Comment
                       && token != QXmlStreamReader::ProcessingInstruction) {
                break;
            }
        }
    }
    if (xml.hasError())
        errors.append({XmlErrorCode, reader.errorText()});
    return accepted;
}

bool TtmlParser::parseDialogs(const QString &, QList<SubCtx::SubtitleDialog> &)
{
    return true;
}

void TtmlParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    const QString layout = FileHelper::readFromFile(QStringLiteral(":/ttml/template.ttml"), QString());

    // The template is copied element by element with its attributes in the
    // order it gives them, and the paragraphs go into the first element
    // inside its body.
    QString written = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QXmlStreamWriter writer(&written);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    QXmlStreamReader source(layout);
    source.setNamespaceProcessing(false);
    int depth = 0;
    bool inBody = false;
    bool filled = false;
    while (!source.atEnd()) {
        switch (source.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            writer.writeStartElement(source.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : source.attributes())
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            if (depth == 2 && source.qualifiedName() == BodyName) {
                inBody = true;
            } else if (depth == 3 && inBody && !filled) {
                writeParagraphs(writer, document, translation.translationFirst);
                filled = true;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == 2)
                inBody = false;
            --depth;
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // The writer lays the lines out itself.
            if (!source.isWhitespace())
                writer.writeCharacters(source.text().toString());
            break;
        case QXmlStreamReader::Comment:
            writer.writeComment(source.text().toString());
            break;
        default:
            break;
        }
    }
    if (source.hasError() || !filled || writer.hasError())
        return;
    writer.writeEndDocument();
    text = written;
}

int TtmlParser::parseTtmlTime(const QString &expression) const
{
    return readTime(expression, {frameRate, frameRateMultiplierNumerator, frameRateMultiplierDenominator, tickRate});
}
