#include "TtmlParser.h"

#include "Core/FileHelper.h"
#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "XmlScanner.h"

#include <QDomDocument>

#include <climits>
#include <memory>

namespace {

const QString BodyName = QStringLiteral("body");
const QString DivName = QStringLiteral("div");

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

struct LineBuilder
{
    struct Line
    {
        QString text;
        bool fromBreak;  // started by a br element (or the paragraph's first line)
        bool hasContent; // holds more than blanks
    };
    QList<Line> lines{{QString(), true, false}};

    void addPiece(QStringView piece)
    {
        Line &line = lines.last();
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
        line.text += piece;
        line.hasContent = line.hasContent || !blank;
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
            if (lines.last().hasContent)
                lines.append({QString(), false, false});
            from = feed + 1;
        }
    }
    void addBreak() { lines.append({QString(), true, false}); }

    // Line feeds and indentation that only lay out the XML source make no
    // lines of their own; empty lines made by br elements inside the
    // paragraph stay.
    QStringList finish() const
    {
        int first = 0;
        int last = lines.size() - 1;
        while (first <= last && !lines.at(first).hasContent)
            ++first;
        while (last >= first && !lines.at(last).hasContent)
            --last;
        QStringList result;
        for (int i = first; i <= last; ++i) {
            const Line &line = lines.at(i);
            if (line.hasContent)
                result.append(line.text.trimmed());
            else if (line.fromBreak)
                result.append(QString());
        }
        return result;
    }
};

class TtmlReader
{
public:
    TtmlReader(XmlScanner &scanner, const TtmlParser &parser, SubtitleLinguistBase &linguist,
               QList<SubCtx::SubtitleDialog> &dialogs)
        : m_scanner(scanner), m_parser(parser), m_linguist(linguist), m_dialogs(dialogs)
    {
    }

    // At the start tag of body: reads every paragraph below it, through
    // nested divs. Returns whether the body held any element.
    bool readBody()
    {
        bool hasElement = false;
        int openDivs = 0; // counted, not recursed: nesting depth is the file's choice
        for (;;) {
            const XmlScanner::Token token = m_scanner.next();
            if (token == XmlScanner::EndElement) {
                if (openDivs == 0)
                    break;
                --openDivs;
            } else if (token == XmlScanner::StartElement) {
                hasElement = true;
                if (m_scanner.name() == DivName)
                    ++openDivs;
                else
                    readParagraph();
            } else if (token != XmlScanner::Characters) {
                break;
            }
        }
        return hasElement;
    }

private:
    void readParagraph()
    {
        const QString begin = m_scanner.attribute(QLatin1String("begin"));
        const QString end = m_scanner.attribute(QLatin1String("end"));
        LineBuilder builder;
        int depth = 0;
        for (;;) {
            const XmlScanner::Token token = m_scanner.next();
            if (token == XmlScanner::Characters) {
                builder.addText(m_scanner.text());
            } else if (token == XmlScanner::StartElement) {
                if (m_scanner.name().compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) {
                    builder.addBreak();
                    m_scanner.skipCurrentElement();
                } else {
                    ++depth;
                }
            } else if (token == XmlScanner::EndElement) {
                if (depth == 0)
                    break;
                --depth;
            } else {
                break;
            }
        }
        // A paragraph cut off by an XML error is not a line that was read.
        if (m_scanner.hasError())
            return;

        SubCtx::SubtitleDialog dialog;
        dialog.start = m_parser.parseTtmlTime(begin);
        dialog.end = m_parser.parseTtmlTime(end);
        m_linguist.parseDialogLines(builder.finish(), dialog.text);
        m_dialogs.append(dialog);
    }

    XmlScanner &m_scanner;
    const TtmlParser &m_parser;
    SubtitleLinguistBase &m_linguist;
    QList<SubCtx::SubtitleDialog> &m_dialogs;
};

int rateAttribute(const XmlScanner &scanner, const char *name, int fallback)
{
    const QLatin1String key(name);
    if (!scanner.hasAttribute(key))
        return fallback;
    bool ok = false;
    const int value = scanner.attribute(key).toInt(&ok);
    return ok ? value : 0;
}

QString formatTime(int msecs)
{
    // Negative times have no TTML form.
    if (msecs < 0)
        return QString();
    // Hours take as many digits as they need, so 24 h and more stay exact.
    return QString::asprintf("%02d:%02d:%02d.%03d", msecs / 3600000, msecs / 60000 % 60,
                             msecs / 1000 % 60, msecs % 1000);
}

QDomElement findTemplateContainer(const QDomDocument &dom)
{
    const QDomElement body = dom.documentElement().firstChildElement(BodyName);
    return body.firstChild().toElement();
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
    std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));

    XmlScanner scanner(text);
    XmlScanner::Token token = scanner.next();
    bool accepted = false;
    if (token == XmlScanner::StartElement) {
        frameRate = rateAttribute(scanner, "ttp:frameRate", 24);
        tickRate = rateAttribute(scanner, "ttp:tickRate", 10000000);
        for (;;) {
            token = scanner.next();
            if (token == XmlScanner::StartElement) {
                if (scanner.name() == BodyName) {
                    TtmlReader body(scanner, *this, *linguist, document.dialogs);
                    accepted = body.readBody();
                    break;
                }
                scanner.skipCurrentElement();
            } else if (token != XmlScanner::Characters) {
                break;
            }
        }
    }
    if (scanner.hasError()) {
        errors.append({XmlErrorCode, QStringLiteral("%1:%2: %3")
                                         .arg(scanner.lineNumber())
                                         .arg(scanner.columnNumber())
                                         .arg(scanner.errorString())});
    }
    return accepted;
}

bool TtmlParser::parseDialogs(const QString &, QList<SubCtx::SubtitleDialog> &)
{
    return true;
}

void TtmlParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    QDomDocument dom;
    if (!dom.setContent(FileHelper::readFromFile(QStringLiteral(":/ttml/template.ttml"), QString())))
        return;
    QDomElement container = findTemplateContainer(dom);
    if (container.isNull())
        return;

    const QString pName = QStringLiteral("p");
    const QString brName = QStringLiteral("br");
    for (int i = 0; i < document.dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog &dialog = document.dialogs.at(i);
        QDomElement p = dom.createElement(pName);
        p.setAttribute(QStringLiteral("begin"), formatTime(dialog.start));
        p.setAttribute(QStringLiteral("end"), formatTime(dialog.end));
        p.setAttribute(QStringLiteral("xml:id"), QLatin1Char('p') + QString::number(i + 1));
        const QStringList lines =
            SubCtx::joinSubtitleText(dialog.text, translation.translationFirst).split(QLatin1Char('\n'));
        for (int line = 0; line < lines.size(); ++line) {
            if (line > 0)
                p.appendChild(dom.createElement(brName));
            p.appendChild(dom.createTextNode(lines.at(line)));
        }
        container.appendChild(p);
    }
    text = dom.toString(4);
}

int TtmlParser::parseTtmlTime(const QString &expression) const
{
    const QString trimmed = expression.trimmed();
    const QChar *p = trimmed.constData();
    const QChar *end = p + trimmed.size();
    if (p == end)
        return 0;

    const int colons = trimmed.count(QLatin1Char(':'));
    if (colons == 2 || colons == 3) {
        qint64 hours = 0, minutes = 0, seconds = 0;
        if (!readDigits(p, end, hours) || p == end || *p++ != QLatin1Char(':')
            || !readDigits(p, end, minutes) || p == end || *p++ != QLatin1Char(':')
            || !readDigits(p, end, seconds))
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
            fraction = frames * 1000 / frameRate;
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
        numerator = count * 1000;
        denominator *= frameRate;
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
