#include "SafeXmlReader.h"

namespace SafeXml {

namespace {

const QLatin1String DoctypeOpening("<!DOCTYPE");

// Where the reader's own copy of a declaration starts in the source that
// ends at sourceEnd: the copy has its line ends normalised, so "\r\n" and a
// lone "\r" in the source stand for one "\n" in it. -1 when it does not fit.
int sourceStart(const QString &source, int sourceEnd, QStringView copy)
{
    int i = sourceEnd - 1;
    for (int j = copy.size() - 1; j >= 0; --j) {
        if (i < 0)
            return -1;
        if (copy[j] == QLatin1Char('\n')) {
            if (source[i] == QLatin1Char('\n')) {
                --i;
                if (i >= 0 && source[i] == QLatin1Char('\r'))
                    --i;
            } else if (source[i] == QLatin1Char('\r')) {
                --i;
            } else {
                return -1;
            }
        } else if (source[i] == copy[j]) {
            --i;
        } else {
            return -1;
        }
    }
    return i + 1;
}

} // namespace

QString positionedError(qint64 line, qint64 column, const QString &message)
{
    return QStringLiteral("%1:%2: %3").arg(line).arg(column).arg(message);
}

bool findDoctype(const QString &text, int &start, int &end, QString &error)
{
    // Only the prolog is read, one piece of the text for most files: cheaper
    // than searching a large text for the opening.
    start = end = -1;
    ChunkedReader prolog(text, nullptr);
    for (;;) {
        const QXmlStreamReader::TokenType token = prolog.next();
        if (token == QXmlStreamReader::DTD) {
            // The token's text is the declaration as written, blanks ahead of
            // it included, up to its closing ">", where the reader now stands.
            const qint64 dtdEnd = prolog.textOffset();
            const int dtdStart = dtdEnd <= text.size() ? sourceStart(text, int(dtdEnd), prolog.xml.text()) : -1;
            if (dtdStart < 0
                || !QStringView(text).mid(dtdStart, int(dtdEnd) - dtdStart).trimmed().startsWith(DoctypeOpening)) {
                error = positionedError(prolog.xml.lineNumber(), prolog.xml.columnNumber(),
                                        QStringLiteral("The document type declaration could not be placed."));
                return false;
            }
            start = dtdStart;
            end = int(dtdEnd);
            return true;
        }
        // Faults are reported by the real read, which meets them at the same place.
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::Invalid
            || token == QXmlStreamReader::EndDocument)
            return true;
    }
}

} // namespace SafeXml
