#include "TbxTermBaseParser.h"

#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"
#include "Text/SafeXmlReader.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {

const QLatin1String LangAttribute("xml:lang");
const QLatin1String TemplatePath(":/tbx/template.tbx");

// The language of a code is decided by its primary subtag, so "en-US" and
// "EN" are the same language, as are the sides of a TBX-Basic file that
// writes regions.
QString primarySubtag(const QString &code)
{
    const int cut = code.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    return (cut < 0 ? code : code.left(cut)).toLower();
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
// missing); the reader ends after the langSet.
QString langSetTerm(SafeXml::ChunkedReader &reader)
{
    QString text;
    bool seenTig = false;
    while (nextChildElement(reader)) {
        if (seenTig || reader.xml.qualifiedName() != QLatin1String("tig")) {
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
                reader.skipCurrentElement();
            }
        }
    }
    return text;
}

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

bool TbxTermBaseParser::parse(const QString &path, TBCtx::TermBase &termBase)
{
    clearError();
    QString text;
    QString readError;
    if (TextCodecDetector::fileToString(path, text, &readError).isEmpty() && !readError.isEmpty())
        return fail(readError);

    int doctypeStart = -1;
    int doctypeEnd = -1;
    QString doctypeError;
    if (!SafeXml::findDoctype(text, doctypeStart, doctypeEnd, doctypeError))
        return fail(doctypeError);
    SafeXml::EmptyEntityResolver resolver;
    SafeXml::ChunkedReader reader(text, &resolver);
    reader.blank(doctypeStart, doctypeEnd);
    QXmlStreamReader &xml = reader.xml;

    QXmlStreamReader::TokenType token = reader.next();
    while (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::Invalid
           && token != QXmlStreamReader::EndDocument)
        token = reader.next();
    if (token != QXmlStreamReader::StartElement)
        return fail(xml.hasError() ? reader.errorText() : parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file holds no XML element.")));

    const QString rootCode = xml.attributes().value(LangAttribute).toString().toLower();
    const QString rootLanguage = primarySubtag(rootCode);
    const Common::Language originalLanguage = languageOf(rootCode);
    Common::Language translationLanguage = termBase.translationLanguage;
    bool translationLanguageSet = false;
    QList<TBCtx::Term> terms;
    bool seenText = false;
    bool seenBody = false;

    // Depth 1 is the root's children, 2 those of text, 3 the entries.
    for (;;) {
        token = reader.next();
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::EndElement)
            continue; // only the root's own end tag comes here
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (seenText || xml.qualifiedName() != QLatin1String("text")) {
            reader.skipCurrentElement();
            continue;
        }
        seenText = true;
        while (nextChildElement(reader)) {
            if (seenBody || xml.qualifiedName() != QLatin1String("body")) {
                reader.skipCurrentElement();
                continue;
            }
            seenBody = true;
            // Every element child of body is an entry, whatever its tag.
            while (nextChildElement(reader)) {
                TBCtx::Term term;
                while (nextChildElement(reader)) {
                    const QStringRef name = xml.qualifiedName();
                    if (name == QLatin1String("langSet")) {
                        const QString code = xml.attributes().value(LangAttribute).toString().toLower();
                        const QString value = langSetTerm(reader);
                        if (primarySubtag(code) == rootLanguage) {
                            term.original = value;
                        } else {
                            term.translation = value;
                            if (!translationLanguageSet) {
                                translationLanguageSet = true;
                                translationLanguage = languageOf(code);
                            }
                        }
                    } else if (name == QLatin1String("category")) {
                        term.category = elementText(reader);
                    } else if (name == QLatin1String("remark")) {
                        term.remark = elementText(reader);
                    } else if (name == QLatin1String("reference")) {
                        term.reference = elementText(reader);
                    } else if (name == QLatin1String("objection")) {
                        term.objection = elementText(reader);
                    } else {
                        reader.skipCurrentElement();
                    }
                }
                terms.append(term);
            }
        }
    }
    if (xml.hasError())
        return fail(reader.errorText());
    termBase.originalLanguage = originalLanguage;
    if (!seenBody)
        return fail(parserText(QT_TRANSLATE_NOOP("TermBaseParser", "The file has no text body of term entries.")));
    termBase.translationLanguage = translationLanguage;
    for (const TBCtx::Term &term : qAsConst(terms))
        termBase.addTerm(term);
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
