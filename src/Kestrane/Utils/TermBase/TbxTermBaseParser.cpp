#include "TbxTermBaseParser.h"

#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"
#include "Text/SafeXmlReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QXmlStreamWriter>

namespace {

const QLatin1String LangAttribute("xml:lang");
const QLatin1String TemplatePath(":/tbx/template.tbx");

// The language of a code is decided by its primary subtag, so "en-US" and
// "EN" are the same language, as are the sides of a TBX-Basic file that
// writes regions.
QString primarySubtag(const QString &code)
{
    int cut = 0;
    while (cut < code.size() && code.at(cut) != QLatin1Char('-') && code.at(cut) != QLatin1Char('_'))
        ++cut;
    return code.left(cut).toLower();
}

QString parserText(const char *text)
{
    return QCoreApplication::translate("TermBaseParser", text);
}

// XML 1.0 cannot carry most control characters, U+FFFE, U+FFFF or a lone
// surrogate, not even as character references; a file holding one would not
// read back. They are left out of what is written.
QString xmlSafe(const QString &text)
{
    QString out;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            if (out.isNull())
                out = text.left(i);
            out.append(c).append(text.at(++i));
            continue;
        }
        const bool bad = (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF || c.isSurrogate();
        if (bad && out.isNull())
            out = text.left(i);
        else if (!bad && !out.isNull())
            out.append(c);
    }
    return out.isNull() ? text : out;
}

struct Row
{
    Common::Language language;
    const char *codes[3];
};

const Row LanguageRows[] = {
    {-1, {""}},    {0, {"en"}},   {16, {"zh", "cn", "ch"}}, {8, {"ja"}},   {54, {"ar"}},  {27, {"bg"}},
    {17, {"cs"}},  {1, {"da"}},   {5, {"de"}},   {18, {"el"}},  {14, {"es"}},  {24, {"et"}},  {3, {"fi"}},
    {4, {"fr"}},   {23, {"hu"}},  {7, {"it"}},   {9, {"ko"}},   {2, {"nl"}},   {11, {"pl"}},  {12, {"pt"}},
    {22, {"ro"}},  {13, {"ru"}},  {63, {"sl"}},  {15, {"sv"}},  {53, {"th"}},  {66, {"vi"}},  {35, {"hi"}},
    {40, {"ms"}},  {34, {"uk"}},  {38, {"id"}},  {96, {"mn"}},  {105, {"bo"}}, {617, {"ug"}}, {33, {"tr"}},
    {50, {"ur"}},
};

using SafeXml::elementText;
using SafeXml::nextChildElement;

// The text of the first "term" of the first "tig" of a langSet (empty when
// missing); the reader ends after the langSet. `more` is set when the set
// holds anything else (synonyms, notes, definitions).
template <typename Reader>
QString langSetTerm(Reader &reader, bool &more)
{
    QString text;
    bool seenTig = false;
    while (nextChildElement(reader)) {
        if (seenTig || reader.xml.qualifiedName() != QLatin1String("tig")) {
            more = true;
            reader.skipCurrentElement();
            continue;
        }
        seenTig = true;
        bool seenTerm = false;
        while (nextChildElement(reader)) {
            if (!seenTerm && reader.xml.qualifiedName() == QLatin1String("term")) {
                seenTerm = true;
                text = elementText(reader);
            } else {
                more = true;
                reader.skipCurrentElement();
            }
        }
    }
    return text;
}

// The text of an element with its runs of blanks made one, to compare a
// file's header with the one this program writes.
template <typename Reader>
QString simplifiedText(Reader &reader)
{
    return elementText(reader).simplified();
}

const QString &ownHeaderText()
{
    static const QString text = [] {
        QByteArray bytes;
        if (!FileHelper::readWholeFile(TemplatePath, bytes))
            return QString();
        const QString source = QString::fromUtf8(bytes);
        SafeXml::ChunkedReader reader(source, nullptr);
        while (!reader.xml.atEnd()) {
            if (reader.next() == QXmlStreamReader::StartElement
                && reader.xml.qualifiedName() == QLatin1String("martifHeader"))
                return simplifiedText(reader);
        }
        return QString();
    }();
    return text;
}

// The file read a piece at a time and handed to the XML reader as it goes,
// so a large base is never held whole, neither as bytes nor decoded. Text
// is decoded by what the file says of itself: a byte order mark, else the
// declaration's encoding, else UTF-8. Bytes that are no character in that
// encoding refuse the file: read on, they would become replacement
// characters and be written back so. A document type declaration is found
// in the head of the file and handed to the real read as blanks, so no
// declared entity is ever expanded.
class StreamReader
{
public:
    StreamReader(QIODevice &device, const QString &path, QXmlStreamEntityResolver *resolver)
        : m_device(device), m_path(path)
    {
        xml.setNamespaceProcessing(false);
        xml.setEntityResolver(resolver);
        // Text handed over as a string locks the reader to UTF-8: it never
        // decodes again by the declaration, as every piece comes as UTF-8.
        xml.addData(QString());
    }

    // Decides the encoding and reads the prolog. False with `error` set
    // when the file cannot be read so far; hasDoctype tells of a declaration.
    bool open(QString &error)
    {
        QByteArray head = m_device.read(HeadSize);
        if (!chooseEncoding(head, error))
            return false;
        QByteArray prologBytes;
        if (!convert(head, prologBytes))
            return failWith(error);
        // The prolog is read to its end (the root's start tag, a fault or the
        // file's end) by a first reader; then its declaration is placed.
        QXmlStreamReader prolog;
        prolog.setNamespaceProcessing(false);
        prolog.addData(QString());
        prolog.addData(prologBytes);
        for (;;) {
            const QXmlStreamReader::TokenType token = prolog.readNext();
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::StartElement
                || token == QXmlStreamReader::EndDocument)
                break;
            if (token == QXmlStreamReader::Invalid) {
                if (prolog.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_end)
                    break;
                QByteArray more;
                if (!readPiece(more))
                    return failWith(error);
                prologBytes += more;
                prolog.addData(more);
            }
        }
        const QString prologText = QString::fromUtf8(prologBytes);
        int start = -1;
        int end = -1;
        if (!SafeXml::findDoctype(prologText, start, end, error))
            return false;
        if (start >= 0) {
            hasDoctype = true;
            const int from = prologText.leftRef(start).toUtf8().size();
            const int to = from + prologText.midRef(start, end - start).toUtf8().size();
            char *data = prologBytes.data();
            for (int i = from; i < to; ++i) {
                if (data[i] != '\n' && data[i] != '\r')
                    data[i] = ' ';
            }
        }
        xml.addData(prologBytes);
        return true;
    }

    // The next token; more of the file is fed whenever the reader runs out.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token != QXmlStreamReader::Invalid || xml.error() != QXmlStreamReader::PrematureEndOfDocumentError
                || m_end)
                return token;
            QByteArray piece;
            if (!readPiece(piece))
                return QXmlStreamReader::Invalid;
            xml.addData(piece);
        }
    }

    void skipCurrentElement() { SafeXml::skipElement(*this); }

    // Why the text itself is refused, else "". A fault of the XML may come
    // before bytes that are no character: the rest of the file is looked
    // over, so the refusal names the bytes, as a whole-file check would.
    QString textFault()
    {
        QByteArray piece;
        while (m_fault.isEmpty() && !m_end)
            readPiece(piece);
        return m_fault;
    }

    bool hasDoctype = false;
    QXmlStreamReader xml;

private:
    static constexpr qint64 HeadSize = 65536;
    static constexpr qint64 PieceSize = 65536;

    bool failWith(QString &error)
    {
        error = m_fault;
        return false;
    }

    bool chooseEncoding(QByteArray &head, QString &error)
    {
        if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
            m_codec = QTextCodec::codecForName(head.startsWith("\xFF\xFE") ? "UTF-16LE" : "UTF-16BE");
            m_name = QString::fromLatin1(m_codec->name());
            m_offset = 2;
            head.remove(0, 2);
            return true;
        }
        const int skip = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        static const QRegularExpression declared(
            QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
        const QRegularExpressionMatch match = declared.match(QString::fromLatin1(head.mid(skip, 256)));
        m_name = match.hasMatch() ? match.captured(1) : QStringLiteral("UTF-8");
        m_offset = skip;
        head.remove(0, skip);
        if (skip > 0 || m_name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
            || m_name.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0)
            return true;
        m_codec = QTextCodec::codecForName(m_name.toLatin1());
        if (!m_codec) {
            error = parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is written in %1, an encoding this program cannot read."))
                        .arg(m_name);
            return false;
        }
        return true;
    }

    // The next piece of the file as UTF-8; false at a fault of the text
    // (m_fault) or of the device. m_end is set once the file is used up.
    bool readPiece(QByteArray &out)
    {
        const QByteArray bytes = m_device.read(PieceSize);
        if (bytes.isEmpty() && !m_device.atEnd()) {
            m_fault = QCoreApplication::translate("FileHelper", "\"%1\" cannot be read: %2")
                          .arg(QDir::toNativeSeparators(m_path), m_device.errorString());
            m_end = true;
            return false;
        }
        return convert(bytes, out);
    }

    bool convert(const QByteArray &bytes, QByteArray &out)
    {
        m_end = m_device.atEnd();
        if (!m_codec) {
            // UTF-8 goes through as it is, once checked; a sequence cut by
            // the piece's end waits for the next piece.
            out = m_carry.isEmpty() ? bytes : m_carry + bytes;
            m_carry.clear();
            const size_t valid = TextCodecDetector::validUtf8Prefix(out.constData(), size_t(out.size()));
            if (valid != size_t(out.size())) {
                if (!m_end && out.size() - int(valid) < 4) {
                    m_carry = out.mid(int(valid));
                    out.truncate(int(valid));
                } else {
                    m_fault = parserText(QT_TRANSLATE_NOOP("TermBaseParser",
                                                           "The file is not valid UTF-8 text: the bytes at offset %1 are no character."))
                                  .arg(m_offset + qint64(valid));
                    m_end = true;
                    return false;
                }
            }
            m_offset += out.size();
            return true;
        }
        QString text = m_codec->toUnicode(bytes.constData(), bytes.size(), &m_state);
        if (m_state.invalidChars > 0 || (m_end && m_state.remainingChars > 0)) {
            m_fault = parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is not valid %1 text.")).arg(m_name);
            m_end = true;
            return false;
        }
        if (m_first && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        m_first = false;
        out = text.toUtf8();
        return true;
    }

    QIODevice &m_device;
    const QString m_path;
    QTextCodec *m_codec = nullptr; // null: UTF-8, read as it is
    QTextCodec::ConverterState m_state;
    QString m_name;
    QByteArray m_carry;
    QString m_fault;
    qint64 m_offset = 0; // bytes of the file checked so far
    bool m_first = true;
    bool m_end = false;
};

// A fault of the XML reader in a sentence of ours, its own words after it.
QString xmlFault(const StreamReader &reader)
{
    return parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file is not well-formed XML (line %1, column %2): %3"))
        .arg(reader.xml.lineNumber())
        .arg(reader.xml.columnNumber())
        .arg(reader.xml.errorString());
}

// One language set as read: the index of its primary subtag among those
// met, and its term. The sets of all entries lie in one run, in file order.
struct SetRead
{
    int code;
    QString text;
};

} // namespace

TbxTermBaseParser::TbxTermBaseParser()
{
    initLangs();
}

void TbxTermBaseParser::initLangs()
{
    for (const Row &row : LanguageRows) {
        m_codes.insert(row.language, QString::fromLatin1(row.codes[0]));
        for (const char *code : row.codes) {
            if (code)
                m_languages.insert(QString::fromLatin1(code), row.language);
        }
    }
}

Common::Language TbxTermBaseParser::languageOf(const QString &code) const
{
    const QString lower = code.toLower();
    const auto it = m_languages.constFind(lower);
    if (it != m_languages.constEnd())
        return it.value();
    return m_languages.value(primarySubtag(lower), Common::NoLanguage);
}

void TbxTermBaseParser::setDocumentLanguages(Common::Language original, Common::Language translation)
{
    m_documentOriginal = original;
    m_documentTranslation = translation;
}

bool TbxTermBaseParser::parse(const QString &path, TBCtx::TermBase &termBase)
{
    clearError();
    QFile file;
    QString readError;
    if (!FileHelper::openRegularFile(path, file, &readError))
        return fail(readError);
    SafeXml::EmptyEntityResolver resolver;
    StreamReader reader(file, path, &resolver);
    if (!reader.open(readError))
        return fail(readError);
    QStringList more;
    if (reader.hasDoctype)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "a document type declaration"));
    QXmlStreamReader &xml = reader.xml;

    QXmlStreamReader::TokenType token = reader.next();
    while (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::Invalid
           && token != QXmlStreamReader::EndDocument)
        token = reader.next();
    if (token != QXmlStreamReader::StartElement && !reader.textFault().isEmpty())
        return fail(reader.textFault());
    if (token != QXmlStreamReader::StartElement)
        return fail(xml.hasError() ? xmlFault(reader) : parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file holds no XML element.")));

    const QString rootCode = xml.attributes().value(LangAttribute).toString().toLower();
    QVector<TBCtx::Term> terms;
    QVector<SetRead> sets;
    QVector<int> firstSets; // per entry, where its sets start in sets
    QStringList codes; // primary subtags in the order first met
    bool seenText = false;
    bool seenBody = false;
    bool otherHeader = false;
    bool entryData = false;
    bool setData = false;

    // Depth 1 is the root's children, 2 those of text, 3 the entries.
    for (;;) {
        token = reader.next();
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue; // only the root's own end tag comes here as an end
        if (seenText || xml.qualifiedName() != QLatin1String("text")) {
            if (xml.qualifiedName() == QLatin1String("martifHeader")) {
                // An empty header, or ours, is what the writer puts back.
                const QString header = simplifiedText(reader);
                otherHeader = otherHeader || (!header.isEmpty() && header != ownHeaderText());
            } else {
                entryData = true;
                reader.skipCurrentElement();
            }
            continue;
        }
        seenText = true;
        while (nextChildElement(reader)) {
            if (seenBody || xml.qualifiedName() != QLatin1String("body")) {
                entryData = true;
                reader.skipCurrentElement();
                continue;
            }
            seenBody = true;
            // Every element child of body is an entry, whatever its tag.
            while (nextChildElement(reader)) {
                firstSets.append(sets.size());
                terms.append(TBCtx::Term());
                TBCtx::Term &term = terms.last();
                while (nextChildElement(reader)) {
                    const QStringRef name = xml.qualifiedName();
                    if (name == QLatin1String("langSet")) {
                        const QString code =
                            primarySubtag(xml.attributes().value(LangAttribute).toString());
                        int index = codes.indexOf(code);
                        if (index < 0) {
                            index = codes.size();
                            codes << code;
                        }
                        sets.append({index, langSetTerm(reader, setData)});
                    } else if (name == QLatin1String("category")) {
                        term.category = elementText(reader);
                    } else if (name == QLatin1String("remark")) {
                        term.remark = elementText(reader);
                    } else if (name == QLatin1String("reference")) {
                        term.reference = elementText(reader);
                    } else if (name == QLatin1String("objection")) {
                        term.objection = elementText(reader);
                    } else {
                        entryData = true;
                        reader.skipCurrentElement();
                    }
                }
            }
        }
    }
    if (!reader.textFault().isEmpty())
        return fail(reader.textFault());
    if (xml.hasError())
        return fail(xmlFault(reader));
    if (!seenBody) {
        termBase.originalLanguage = languageOf(rootCode);
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file has no text body of term entries.")));
    }

    // The sides are the document's pair where the file has them; else the
    // root's language and the first other one met.
    const auto codeIn = [&](Common::Language language) {
        for (const QString &code : qAsConst(codes))
            if (language != Common::NoLanguage && languageOf(code) == language)
                return code;
        return QString();
    };
    QString originalCode = codeIn(m_documentOriginal);
    if (originalCode.isNull())
        originalCode = codes.contains(primarySubtag(rootCode)) || codes.isEmpty() ? primarySubtag(rootCode) : codes.first();
    QString translationCode = codeIn(m_documentTranslation);
    if (translationCode.isNull() || translationCode == originalCode) {
        translationCode = originalCode; // a second set in the same language, as written for unknown ones
        for (const QString &code : qAsConst(codes)) {
            if (code != originalCode) {
                translationCode = code;
                break;
            }
        }
    }
    QStringList otherCodes;
    for (const QString &code : qAsConst(codes))
        if (code != originalCode && code != translationCode)
            otherCodes << code;

    termBase.originalLanguage = languageOf(originalCode == primarySubtag(rootCode) ? rootCode : originalCode);
    if (translationCode != originalCode)
        termBase.translationLanguage = languageOf(translationCode);
    const int originalIndex = codes.indexOf(originalCode);
    const int translationIndex = codes.indexOf(translationCode);
    firstSets.append(sets.size());
    for (int e = 0; e < terms.size(); ++e) {
        TBCtx::Term &term = terms[e];
        const int first = firstSets.at(e);
        const int last = firstSets.at(e + 1);
        int originalSet = -1;
        for (int i = first; i < last && originalSet < 0; ++i)
            if (sets.at(i).code == originalIndex)
                originalSet = i;
        if (originalSet >= 0)
            term.original = sets.at(originalSet).text;
        for (int i = first; i < last; ++i) {
            if (i != originalSet && sets.at(i).code == translationIndex) {
                term.translation = sets.at(i).text;
                break;
            }
        }
        // Numbered here, so the base stores this record without a copy of its own.
        term.id = TBCtx::TermBase::s_localTermIdCounter++;
        termBase.addTerm(term);
    }

    if (!otherCodes.isEmpty())
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "terms in other languages (%1)")).arg(otherCodes.join(QStringLiteral(", ")));
    if (setData)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "synonyms and notes on terms"));
    if (entryData)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "definitions and notes of entries"));
    if (otherHeader)
        more << parserText(QT_TRANSLATE_NOOP("TermBaseParser", "a header of its own"));
    setKeptOut(more);
    return true;
}

bool TbxTermBaseParser::output(const TBCtx::TermBase &termBase, const QString &path)
{
    clearError();
    QByteArray templateBytes;
    QString templateError;
    if (!FileHelper::readWholeFile(TemplatePath, templateBytes, &templateError))
        return fail(templateError);

    const QString originalCode = codeOf(termBase.originalLanguage);
    const QString translationCode = codeOf(termBase.translationLanguage);
    const QList<TBCtx::Term> terms = termBase.termList();

    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));

    const auto writeLangSet = [&writer](const QString &code, const QString &text) {
        writer.writeStartElement(QStringLiteral("langSet"));
        writer.writeAttribute(LangAttribute, code.toUpper());
        writer.writeStartElement(QStringLiteral("tig"));
        writer.writeTextElement(QStringLiteral("term"), xmlSafe(text));
        writer.writeEndElement();
        writer.writeEndElement();
    };

    // The template is copied token by token; the root gets the language and
    // the body the entries.
    QXmlStreamReader source(templateBytes);
    int depth = 0;
    bool bodyFound = false;
    while (!source.atEnd()) {
        const QXmlStreamReader::TokenType token = source.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            writer.writeStartElement(source.qualifiedName().toString());
            QXmlStreamAttributes attributes = source.attributes();
            if (depth == 1) {
                QXmlStreamAttributes rootAttributes;
                for (const QXmlStreamAttribute &attribute : qAsConst(attributes)) {
                    if (attribute.qualifiedName() != LangAttribute)
                        rootAttributes.append(attribute.qualifiedName().toString(), attribute.value().toString());
                }
                rootAttributes.append(LangAttribute, originalCode.toLower());
                attributes = rootAttributes;
            }
            for (const QXmlStreamAttribute &attribute : qAsConst(attributes))
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            if (depth == 3 && source.qualifiedName() == QLatin1String("body")) {
                bodyFound = true;
                for (int i = 0; i < terms.size(); ++i) {
                    const TBCtx::Term &term = terms.at(i);
                    writer.writeStartElement(QStringLiteral("termEntry"));
                    writer.writeAttribute(QStringLiteral("id"), QStringLiteral("i%1").arg(i + 1));
                    writeLangSet(originalCode, term.original);
                    writeLangSet(translationCode, term.translation);
                    writer.writeTextElement(QStringLiteral("category"), xmlSafe(term.category));
                    writer.writeTextElement(QStringLiteral("remark"), xmlSafe(term.remark));
                    writer.writeTextElement(QStringLiteral("reference"), xmlSafe(term.reference));
                    writer.writeTextElement(QStringLiteral("objection"), xmlSafe(term.objection));
                    writer.writeEndElement();
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            writer.writeEndElement();
        } else if (token == QXmlStreamReader::Characters && !source.isWhitespace()) {
            writer.writeCharacters(source.text().toString());
        }
    }
    if (source.hasError() || !bodyFound)
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The term base template is damaged.")));
    writer.writeEndDocument();
    if (!FileHelper::writeToFile(path, bytes))
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file could not be written.")));
    return true;
}
