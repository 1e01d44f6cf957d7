/*
 * Reads cell values out of an xlsx workbook and writes a small one-sheet workbook. For reading,
 * open follows the package's relationships to the workbook part, picks the active sheet and loads
 * the shared strings; readRows then streams that sheet to a callback. Both go through readPart,
 * which finds an archive entry, limits its size and leaves the reason of a failure in m_error. For
 * writing, cells and widths are collected first, and saveAs has toBytes build the whole archive in
 * memory before a file is written.
 */
#include "XlsxWorkbook.h"

#include "Core/FileHelper.h"
#include "Text/SafeXmlReader.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Compared as an ending, since the transitional and strict variants of the format use namespace
// URIs that begin differently but both end like this.
const QLatin1String RelationshipsSuffix("/relationships");
// Lower bound of the ratio-based limit, 1 MiB: a small part that compresses very well, such as a
// sheet of repeated text, is not refused for its ratio alone.
constexpr qint64 SmallPartBytes = qint64(1) << 20;
// Largest piece inflated per feed. The limit is checked after each piece, so a part gets past it
// by less than one piece.
constexpr int ChunkBytes = 64 * 1024;

QString parserText(const char *text)
{
    // The texts are marked with QT_TRANSLATE_NOOP where they are used and looked up here; both
    // must name the same context, or the translation is not found.
    return QCoreApplication::translate("TermBaseParser", text);
}

// "B12" -> column 2, row 12; either is 0 when the reference lacks it.
void splitReference(QStringView reference, int &column, int &row)
{
    column = 0;
    row = 0;
    int i = 0;
    // Letters are digits from 1 to 26 in base 26, so "AB" is 1 * 26 + 2 = 28. Past MaxColumn the
    // value is pinned at MaxColumn + 1, which keeps a long run of letters from overflowing and
    // still counts as out of range.
    for (; i < reference.size(); ++i) {
        const ushort c = reference.at(i).toUpper().unicode();
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
        if (column > XlsxReader::MaxColumn)
            column = XlsxReader::MaxColumn + 1;
    }
    // A character that is no digit makes the row 0 but keeps the column. The cap prevents
    // overflow, as the largest value computed is 100000000 * 10 + 9, which fits an int.
    for (; i < reference.size(); ++i) {
        const ushort c = reference.at(i).unicode();
        if (c < '0' || c > '9') {
            row = 0;
            return;
        }
        row = qMin(row * 10 + (c - '0'), 100000000);
    }
}

QString columnName(int column)
{
    QString name;
    // There is no digit for zero, so 1 is taken off before each division: 28 gives 27 % 26 = 1,
    // "B", then 27 / 26 = 1, "A", together "AB". A column of 0 gives an empty name.
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.prepend(QChar('A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

// The folder of a part ("xl/" for "xl/workbook.xml") joined with a target
// that may climb out of it or start at the archive's root.
QString joinTarget(const QString &partName, const QString &target)
{
    // "xl/workbook.xml" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and with
    // "/xl/styles.xml" just "xl/styles.xml". An empty part name stands for the package itself and
    // has no folder. A ".." above the root is dropped.
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/'))) {
        parts = partName.split(QLatin1Char('/'));
        parts.removeLast();
    }
    for (const QString &piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join(QLatin1Char('/'));
}

QString relationshipsOf(const QString &partName)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". Without a slash lastIndexOf is -1 and
    // the folder comes out empty, so the empty name of the package gives "_rels/.rels".
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

// One part of the archive, inflated a piece at a time into the XML reader
// and watched against the limits.
struct XlsxReader::Part
{
    // The file reads whatever entry is current in the archive, so setCurrentFile must come before
    // it is opened.
    explicit Part(QuaZip *zip) : file(zip) {}

    // Returns the next token and inflates more data whenever the XML reader runs dry. Everything
    // that reads a part must pull its tokens here: calling xml.readNext directly would stop at the
    // end of a piece and miss the check for a DTD.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::DTD) {
                // The declaration comes before the root element, so no entity it declares has been
                // used yet. The raised error makes later reads return Invalid too, which ends the
                // loops of the callers.
                xml.raiseError(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "A part of the workbook carries a document type declaration.")));
                return QXmlStreamReader::Invalid;
            }
            // Running out of data shows as PrematureEndOfDocumentError, from which the reader
            // recovers when it gets more. Once finished is set, the same error is real: the part
            // ends too early.
            if (token != QXmlStreamReader::Invalid || xml.error() != QXmlStreamReader::PrematureEndOfDocumentError
                || finished)
                return token;
            feed();
        }
    }

    // Reads past the end of the element whose start tag was just read and
    // returns all the text inside it.
    QString elementText() { return SafeXml::elementText(*this); }

    // Reads past the end of a string item ("si" or "is") and returns the
    // text of its "t" elements, plain or in rich runs; phonetic runs ("rPh")
    // are readings, not part of the text.
    QString stringItem()
    {
        QString text;
        // Counts the open elements, beginning with the item itself. Two rich runs go 1, 2, 1, 2,
        // 1, 0 and their texts are joined. The "t" and "rPh" branches consume their own end tags
        // and so leave the depth alone.
        int depth = 1;
        while (depth > 0) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("t"))
                    text += elementText();
                else if (xml.name() == QLatin1String("rPh"))
                    skipElement();
                else
                    ++depth;
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::Invalid) {
                // The text so far is still returned; the error stays in xml, where readPart finds
                // it.
                break;
            }
        }
        return XlsxReader::decodeEscapes(text);
    }

    void skipElement() { SafeXml::skipElement(*this); }

    void feed()
    {
        // An empty read means the end or a failure, and only getZipError tells which. finished
        // must be set in both cases, or next would go on feeding without end.
        QByteArray chunk = file.read(ChunkBytes);
        if (chunk.isEmpty()) {
            finished = true;
            if (file.getZipError() != UNZ_OK)
                xml.raiseError(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "A part of the workbook is damaged.")));
            return;
        }
        // Counts what really comes out, since the size checked in readPart is only what the
        // archive declares.
        inflated += chunk.size();
        if (inflated > limit) {
            finished = true;
            xml.raiseError(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "A part of the workbook inflates beyond any plausible size.")));
            return;
        }
        xml.addData(chunk);
    }

    QuaZipFile file;
    QXmlStreamReader xml;
    qint64 inflated = 0;
    // Set by readPart before the first token is read; with the initial 0 the first piece would be
    // refused.
    qint64 limit = 0;
    // No more data will be added, be it for the end, a read failure or the limit.
    bool finished = false;
};

// Both are defined here, where QuaZip is a complete type, as destroying the pointer in m_zip
// requires.
XlsxReader::XlsxReader() = default;
XlsxReader::~XlsxReader() = default;

bool XlsxReader::fail(const QString &reason)
{
    m_error = reason;
    return false;
}

QString XlsxReader::resolvePart(const QString &name) const
{
    // Part names in this format ignore case, so the lower-case name leads to the spelling the
    // archive stores. An empty result means there is no such entry.
    return m_entries.value(name.toLower());
}

// Opens one entry, lets the callback pull its tokens and settles the result. An error in the XML
// reader outweighs what the callback returned. A callback that called fail itself returns false
// without an XML error, and its reason then stays in m_error.
bool XlsxReader::readPart(const QString &name, const std::function<bool(Part &)> &reader)
{
    const QString entry = resolvePart(name);
    if (entry.isEmpty() || !m_zip->setCurrentFile(entry, QuaZip::csSensitive))
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The workbook has no part \"%1\".")).arg(name));
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info))
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "A part of the workbook is damaged.")));
    Part part(m_zip.get());
    // The allowance grows with the compressed size, but lies no lower than SmallPartBytes and no
    // higher than MaxPartBytes. The product is taken in 64 bits, so a large part does not overflow
    // it.
    part.limit = qMin(MaxPartBytes, qMax(SmallPartBytes, qint64(info.compressedSize) * MaxRatio));
    // Refuses by the declared size before anything is inflated; feed watches the actual size
    // afterwards.
    if (qint64(info.uncompressedSize) > part.limit)
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "A part of the workbook inflates beyond any plausible size.")));
    if (!part.file.open(QIODevice::ReadOnly))
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "A part of the workbook cannot be read.")));
    part.xml.setNamespaceProcessing(true);
    const bool ok = reader(part);
    part.file.close();
    // Our own refusals are sentences already; the reader's faults get one.
    if (part.xml.error() == QXmlStreamReader::CustomError)
        return fail(part.xml.errorString());
    if (part.xml.hasError())
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The part \"%1\" of the workbook is not well-formed XML (line %2, column %3): %4"))
                        .arg(entry)
                        .arg(part.xml.lineNumber())
                        .arg(part.xml.columnNumber())
                        .arg(part.xml.errorString()));
    return ok;
}

bool XlsxReader::readRelationships(const QString &partName, QHash<QString, QPair<QString, QString>> &targets)
{
    const QString relsName = relationshipsOf(partName);
    // A part need not have relationships. targets then stays empty, and open falls back to the
    // usual workbook name or reports that the sheet cannot be found.
    if (resolvePart(relsName).isEmpty())
        return true;
    return readPart(relsName, [&](Part &part) {
        for (;;) {
            const QXmlStreamReader::TokenType token = part.next();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return !part.xml.hasError();
            if (token != QXmlStreamReader::StartElement || part.xml.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes attributes = part.xml.attributes();
            // An external target lies outside the archive and cannot name a part of it.
            if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            // Keyed by Id, with the type first and the target second. The target is already
            // resolved against the folder of partName, so callers can pass it to readPart as it
            // is. A repeated Id replaces the earlier one.
            targets.insert(attributes.value(QLatin1String("Id")).toString(),
                           {attributes.value(QLatin1String("Type")).toString(),
                            joinTarget(partName, attributes.value(QLatin1String("Target")).toString())});
        }
    });
}

bool XlsxReader::open(const QString &path, bool withStrings)
{
    // Whatever an earlier open left is dropped first, so that after an early failure readRows
    // refuses instead of reading with the former workbook's sheet.
    m_error.clear();
    m_entries.clear();
    m_sharedStrings.clear();
    m_sheetPart.clear();
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file does not exist or is not a regular file.")));
    m_zip = std::make_unique<QuaZip>(path);
    if (!m_zip->open(QuaZip::mdUnzip))
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is not an xlsx workbook (no zip archive).")));
    // Of two entries that differ only in case, the later one listed is kept.
    for (const QString &name : m_zip->getFileNameList())
        m_entries.insert(name.toLower(), name);

    QHash<QString, QPair<QString, QString>> packageTargets;
    if (!readRelationships(QString(), packageTargets))
        return false;
    // The usual name serves when the package does not name its main part. The type is compared by
    // its ending for the same reason as RelationshipsSuffix.
    QString workbook = QStringLiteral("xl/workbook.xml");
    for (const auto &target : qAsConst(packageTargets)) {
        if (target.first.endsWith(QLatin1String("/officeDocument")))
            workbook = target.second;
    }
    if (resolvePart(workbook).isEmpty())
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is not an xlsx workbook (no workbook part).")));

    QHash<QString, QPair<QString, QString>> workbookTargets;
    if (!readRelationships(workbook, workbookTargets))
        return false;
    QStringList sheetIds;
    int activeTab = 0;
    const bool workbookRead = readPart(workbook, [&](Part &part) {
        for (;;) {
            const QXmlStreamReader::TokenType token = part.next();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return !part.xml.hasError();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes attributes = part.xml.attributes();
            if (part.xml.name() == QLatin1String("workbookView")) {
                activeTab = attributes.value(QLatin1String("activeTab")).toInt();
            } else if (part.xml.name() == QLatin1String("sheet")) {
                // The prefix of this attribute is the document's choice, mostly "r", so the local
                // name and the namespace are compared. The plain sheetId attribute is another
                // number and does not lead to the part. A sheet without an id is still appended,
                // to keep the positions that activeTab counts.
                QString id;
                for (const QXmlStreamAttribute &attribute : attributes) {
                    if (attribute.name() == QLatin1String("id")
                        && attribute.namespaceUri().endsWith(RelationshipsSuffix))
                        id = attribute.value().toString();
                }
                sheetIds.append(id);
            }
        }
    });
    if (!workbookRead)
        return false;
    if (sheetIds.isEmpty())
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The workbook holds no sheet.")));
    // activeTab counts from 0 in the order of the sheets. A missing attribute gives 0, and an
    // index out of range falls back to the first sheet, as with activeTab 5 in a workbook of two
    // sheets.
    const QString sheetId = sheetIds.value(activeTab, sheetIds.first());
    m_sheetPart = workbookTargets.value(sheetId).second;
    if (m_sheetPart.isEmpty())
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The workbook's sheet cannot be found.")));
    // The sheet is chosen by now, but a cell of type "s" cannot be resolved without the table, so
    // readRows needs an open with strings.
    if (!withStrings)
        return true;
    for (const auto &target : qAsConst(workbookTargets)) {
        if (target.first.endsWith(QLatin1String("/sharedStrings")))
            return readSharedStrings(target.second);
    }
    // A workbook without shared strings is valid; its cells may hold numbers or inline text.
    return true;
}

bool XlsxReader::readSharedStrings(const QString &name)
{
    return readPart(name, [&](Part &part) {
        for (;;) {
            const QXmlStreamReader::TokenType token = part.next();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return !part.xml.hasError();
            // Cells refer to strings by position, so each item is appended in file order, empty
            // ones included.
            if (token == QXmlStreamReader::StartElement && part.xml.name() == QLatin1String("si"))
                m_sharedStrings.append(part.stringItem());
        }
    });
}

bool XlsxReader::readRows(int lastColumn, const std::function<bool(int, const QVector<QVariant> &)> &onRow)
{
    if (m_sheetPart.isEmpty())
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "No workbook is open.")));
    // Sets the size of the cells vector, which thus has at least one entry and at most MaxColumn.
    lastColumn = qBound(1, lastColumn, MaxColumn);
    return readPart(m_sheetPart, [&](Part &part) {
        QXmlStreamReader &xml = part.xml;
        int rowNumber = 0;
        for (;;) {
            QXmlStreamReader::TokenType token = part.next();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return !xml.hasError();
            if (token != QXmlStreamReader::StartElement || xml.name() != QLatin1String("row"))
                continue;
            // A row or cell without a reference follows the one before it.
            const int givenRow = xml.attributes().value(QLatin1String("r")).toInt();
            // After row 5, a row without "r" is row 6.
            rowNumber = givenRow > 0 ? givenRow : rowNumber + 1;
            // Cells the row does not mention stay invalid QVariants, whose toString is empty.
            QVector<QVariant> cells(lastColumn);
            bool hasValue = false;
            int column = 0;
            // Whatever handles a child must read past its end tag before the next child is asked
            // for; skipElement, elementText and stringItem all do so.
            while (SafeXml::nextChildElement(part)) {
                if (xml.name() != QLatin1String("c")) {
                    part.skipElement();
                    continue;
                }
                const QXmlStreamAttributes attributes = xml.attributes();
                int givenColumn = 0;
                int referenceRow = 0;
                splitReference(attributes.value(QLatin1String("r")), givenColumn, referenceRow);
                // The column is at least 1 from here on, which keeps the index column - 1 below
                // from going negative.
                column = givenColumn > 0 ? givenColumn : column + 1;
                const QStringRef type = attributes.value(QLatin1String("t"));
                QString valueText;
                QString inlineText;
                bool hasInline = false;
                bool hasValueElement = false;
                while (SafeXml::nextChildElement(part)) {
                    if (xml.name() == QLatin1String("v")) {
                        hasValueElement = true;
                        valueText = part.elementText();
                    } else if (xml.name() == QLatin1String("is")) {
                        hasInline = true;
                        inlineText = part.stringItem();
                    } else {
                        part.skipElement();
                    }
                }
                // Decided only after the children were read, so the reader stands behind the cell
                // either way. A cell that carries just a style has neither element and does not
                // make its row count as filled.
                if (column > lastColumn || (!hasValueElement && !hasInline))
                    continue;
                QVariant value;
                if (type == QLatin1String("s")) {
                    // A string the table lacks would read as an empty cell:
                    // the sheet does not belong to its strings.
                    bool ok = false;
                    // With three strings in the table, 0 to 2 are accepted, and "3" or an empty
                    // value refuses the sheet.
                    const int index = valueText.trimmed().toInt(&ok);
                    if (!ok || index < 0 || index >= m_sharedStrings.size())
                        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The cell %1 refers to the shared string \"%2\", which the workbook's %3 strings do not hold."))
                                        .arg(columnName(column) + QString::number(rowNumber), valueText.trimmed())
                                        .arg(m_sharedStrings.size()));
                    value = m_sharedStrings.at(index);
                } else if (type == QLatin1String("inlineStr")) {
                    value = inlineText;
                } else if (type == QLatin1String("b")) {
                    value = valueText.trimmed() == QLatin1String("1");
                } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")) {
                    // Formula results, error codes such as "#N/A" and ISO dates are all kept as
                    // text. Shared and inline strings were already decoded by stringItem and must
                    // not be decoded twice.
                    value = decodeEscapes(valueText);
                } else {
                    bool ok = false;
                    const double number = valueText.trimmed().toDouble(&ok);
                    value = ok ? QVariant(number) : QVariant(valueText);
                }
                cells[column - 1] = value;
                hasValue = true;
            }
            // The loop over the cells may also have ended on an error; without this test a
            // half-read row would reach the callback.
            if (xml.hasError())
                return false;
            // A callback that returns false ends the reading, but that counts as success, and the
            // rest of the sheet is not checked. Rows are handed over before later ones are parsed,
            // so a caller that wants all or nothing must collect them first, as
            // XlsxTermBaseParser::parse does.
            if (hasValue && !onRow(rowNumber, cells))
                return true;
        }
    });
}

QString XlsxReader::decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    // An escape is seven units long, "_x0041_" for "A", so the closing underscore stands at i + 6.
    // After a match i jumps over all of it and a decoded underscore is not looked at again:
    // "_x005F_x0041_" gives "_x0041_". Four characters that are not a hex number are copied as
    // they stand.
    for (int i = 0; i < n; ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < n && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.midRef(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                i += 6;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

void XlsxWriter::write(int row, int column, const QString &text)
{
    // A cell outside the valid range is dropped without notice, and a second write to a cell
    // replaces the first.
    if (row > 0 && column > 0 && column <= XlsxReader::MaxColumn)
        m_rows[row][column] = text;
}

void XlsxWriter::setColumnWidth(int column, double width)
{
    if (column > 0 && column <= XlsxReader::MaxColumn)
        m_widths[column] = width;
}

QString XlsxWriter::encodeEscapes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        // Two matching surrogates form one character that XML allows, so they pass unchanged. A
        // lone one is not allowed and is escaped below, 0xD800 as "_xD800_".
        const bool pair = c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        if (pair) {
            out.append(c).append(text.at(++i));
            continue;
        }
        // Tab and line feed may stand in XML as they are. A carriage return must be escaped,
        // because an XML parser turns it into a line feed.
        const bool unsafe = (u < 0x20 && u != 0x9 && u != 0xA) || u == 0xD || u == 0xFFFE || u == 0xFFFF
                            || c.isSurrogate();
        bool looksEscaped = false;
        // Text that already looks like an escape gets its first underscore escaped, or reading
        // would decode it: "_x0041_" is written as "_x005F_x0041_", and decodeEscapes gives back
        // the original.
        if (u == '_' && i + 6 < n && text.at(i + 1) == QLatin1Char('x') && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            text.midRef(i + 2, 4).toUShort(&ok, 16);
            looksEscaped = ok;
        }
        if (unsafe || looksEscaped)
            out.append(QStringLiteral("_x") + QString::number(u, 16).rightJustified(4, QLatin1Char('0')).toUpper()
                       + QLatin1Char('_'));
        else
            out.append(c);
    }
    return out;
}

// Builds the parts as XML first and then zips them. An empty array means failure; a finished
// archive is never empty, since the parts are fixed and only the sheet's content varies.
QByteArray XlsxWriter::toBytes() const
{
    const auto xmlPart = [](const std::function<void(QXmlStreamWriter &)> &body) {
        QByteArray bytes;
        QXmlStreamWriter writer(&bytes);
        writer.writeStartDocument(QStringLiteral("1.0"), true);
        body(writer);
        writer.writeEndDocument();
        return bytes;
    };
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString relNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    const QString pkgRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

    QList<QPair<QString, QByteArray>> parts;
    parts.append({QStringLiteral("[Content_Types].xml"), xmlPart([](QXmlStreamWriter &w) {
                      w.writeStartElement(QStringLiteral("Types"));
                      w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
                      // A Default gives the type for a file extension, an Override the type for
                      // one part. Part names begin with a slash here, while the archive entries
                      // below have none. A new part with a type of its own needs an Override too.
                      const auto def = [&w](const char *ext, const char *type) {
                          w.writeEmptyElement(QStringLiteral("Default"));
                          w.writeAttribute(QStringLiteral("Extension"), QLatin1String(ext));
                          w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
                      };
                      const auto over = [&w](const char *part, const char *type) {
                          w.writeEmptyElement(QStringLiteral("Override"));
                          w.writeAttribute(QStringLiteral("PartName"), QLatin1String(part));
                          w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
                      };
                      def("rels", "application/vnd.openxmlformats-package.relationships+xml");
                      def("xml", "application/xml");
                      over("/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
                      over("/xl/worksheets/sheet1.xml",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
                      over("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
                      w.writeEndElement();
                  })});
    // Each row holds the id, the last piece of the type URI and the target, which is relative to
    // the folder of the part that owns the relationships.
    const auto relationships = [&](const QList<QStringList> &rows) {
        return xmlPart([&](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("Relationships"));
            w.writeDefaultNamespace(pkgRel);
            for (const QStringList &row : rows) {
                w.writeEmptyElement(QStringLiteral("Relationship"));
                w.writeAttribute(QStringLiteral("Id"), row.at(0));
                w.writeAttribute(QStringLiteral("Type"), relNs + QLatin1Char('/') + row.at(1));
                w.writeAttribute(QStringLiteral("Target"), row.at(2));
            }
            w.writeEndElement();
        });
    };
    parts.append({QStringLiteral("_rels/.rels"),
                  relationships({{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}})});
    // rId1 must be the id the sheet element in the workbook part carries, since that is how a
    // reader gets from the sheet to its part.
    parts.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                  relationships({{QStringLiteral("rId1"), QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
                                 {QStringLiteral("rId2"), QStringLiteral("styles"), QStringLiteral("styles.xml")}})});
    parts.append({QStringLiteral("xl/workbook.xml"), xmlPart([&](QXmlStreamWriter &w) {
                      w.writeStartElement(QStringLiteral("workbook"));
                      w.writeDefaultNamespace(main);
                      // Declares the prefix, so that the id attribute below is written as "r:id"
                      // in the namespace open looks for.
                      w.writeNamespace(relNs, QStringLiteral("r"));
                      w.writeStartElement(QStringLiteral("sheets"));
                      w.writeEmptyElement(QStringLiteral("sheet"));
                      w.writeAttribute(QStringLiteral("name"), QStringLiteral("Sheet1"));
                      w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
                      w.writeAttribute(relNs, QStringLiteral("id"), QStringLiteral("rId1"));
                      w.writeEndElement();
                      w.writeEndElement();
                  })});
    parts.append({QStringLiteral("xl/styles.xml"), xmlPart([&](QXmlStreamWriter &w) {
                      w.writeStartElement(QStringLiteral("styleSheet"));
                      w.writeDefaultNamespace(main);
                      // The count is fixed at 1, so items must write exactly one entry. The lists
                      // have to follow in the order the schema gives: fonts, fills, borders,
                      // cellStyleXfs, cellXfs.
                      const auto list = [&w](const char *name, const std::function<void()> &items) {
                          w.writeStartElement(QLatin1String(name));
                          w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                          items();
                          w.writeEndElement();
                      };
                      list("fonts", [&w] {
                          w.writeStartElement(QStringLiteral("font"));
                          w.writeEmptyElement(QStringLiteral("sz"));
                          w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
                          w.writeEmptyElement(QStringLiteral("name"));
                          w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
                          w.writeEndElement();
                      });
                      list("fills", [&w] {
                          w.writeStartElement(QStringLiteral("fill"));
                          w.writeEmptyElement(QStringLiteral("patternFill"));
                          w.writeAttribute(QStringLiteral("patternType"), QStringLiteral("none"));
                          w.writeEndElement();
                      });
                      list("borders", [&w] { w.writeEmptyElement(QStringLiteral("border")); });
                      list("cellStyleXfs", [&w] { w.writeEmptyElement(QStringLiteral("xf")); });
                      list("cellXfs", [&w] { w.writeEmptyElement(QStringLiteral("xf")); });
                      w.writeEndElement();
                  })});
    parts.append({QStringLiteral("xl/worksheets/sheet1.xml"), xmlPart([&](QXmlStreamWriter &w) {
                      w.writeStartElement(QStringLiteral("worksheet"));
                      w.writeDefaultNamespace(main);
                      // The schema wants "cols" before "sheetData" and does not allow it to be
                      // empty, so it is left out when no width was set.
                      if (!m_widths.isEmpty()) {
                          w.writeStartElement(QStringLiteral("cols"));
                          for (auto it = m_widths.constBegin(); it != m_widths.constEnd(); ++it) {
                              w.writeEmptyElement(QStringLiteral("col"));
                              w.writeAttribute(QStringLiteral("min"), QString::number(it.key()));
                              w.writeAttribute(QStringLiteral("max"), QString::number(it.key()));
                              w.writeAttribute(QStringLiteral("width"), QString::number(it.value()));
                              w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
                          }
                          w.writeEndElement();
                      }
                      w.writeStartElement(QStringLiteral("sheetData"));
                      for (auto row = m_rows.constBegin(); row != m_rows.constEnd(); ++row) {
                          w.writeStartElement(QStringLiteral("row"));
                          w.writeAttribute(QStringLiteral("r"), QString::number(row.key()));
                          for (auto cell = row->constBegin(); cell != row->constEnd(); ++cell) {
                              w.writeStartElement(QStringLiteral("c"));
                              w.writeAttribute(QStringLiteral("r"), columnName(cell.key()) + QString::number(row.key()));
                              // Inline strings keep the text in the sheet itself, so no shared
                              // strings part has to be written and kept in step. Every value goes
                              // out as text, even one that looks like a number.
                              w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                              w.writeStartElement(QStringLiteral("is"));
                              w.writeStartElement(QStringLiteral("t"));
                              const QString text = encodeEscapes(cell.value());
                              // Without this attribute a spreadsheet program may drop blanks at
                              // either end, as in "term ".
                              if (text != text.trimmed())
                                  w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                              w.writeCharacters(text);
                              w.writeEndElement();
                              w.writeEndElement();
                              w.writeEndElement();
                          }
                          w.writeEndElement();
                      }
                      w.writeEndElement();
                      w.writeEndElement();
                  })});

    QByteArray archive;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto &part : qAsConst(parts)) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.first)))
            return QByteArray();
        // A short write counts as a failure, as the entry would be cut off.
        if (file.write(part.second) != part.second.size())
            return QByteArray();
        // Closing completes the entry, so the error is asked for afterwards.
        file.close();
        if (file.getZipError() != UNZ_OK)
            return QByteArray();
    }
    // The archive's directory is written on closing; until then the bytes are no readable zip
    // file.
    zip.close();
    if (zip.getZipError() != UNZ_OK)
        return QByteArray();
    return archive;
}

bool XlsxWriter::saveAs(const QString &path) const
{
    // The bytes are complete before the path is touched, so a failed build leaves an existing file
    // as it was.
    const QByteArray bytes = toBytes();
    return !bytes.isEmpty() && FileHelper::writeToFile(path, bytes);
}
