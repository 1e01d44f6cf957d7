/*
 * Picks the parser for a term-base file by its guessed kind, configures it and runs it. readFile
 * lets the parser fill its own copy of the base, so the caller's base stays as it was, and then
 * gathers everything worth keeping from the parser before that is destroyed.
 */
#include "TermBaseParserFactory.h"

#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TextTermBaseParser.h"
#include "TermBase/XlsxTermBaseParser.h"
#include "TermBase/XlsxWorkbook.h"

std::unique_ptr<TermBaseParserBase> TermBaseParserFactory::create(TBCtx::TermBaseType type)
{
    // A kind newly returned by guessTermBaseType needs its case here, since readFile uses the
    // parser at once.
    switch (type) {
    case TBCtx::Tbx:
        return std::make_unique<TbxTermBaseParser>();
    case TBCtx::Xlsx:
        return std::make_unique<XlsxTermBaseParser>();
    case TBCtx::Text:
        return std::make_unique<TextTermBaseParser>();
    }
    return nullptr;
}

std::shared_ptr<TermBaseParserFactory::FileRead> TermBaseParserFactory::readFile(
    const QString &path, TBCtx::TermBase base, const SubCtx::SubtitleTranslation &pair, const QList<int> &xlsxColumns)
{
    // The same value picks the parser and guards the casts below, which is what makes static_cast
    // right.
    const TBCtx::TermBaseType type = TBCtx::guessTermBaseType(path);
    std::unique_ptr<TermBaseParserBase> parser = create(type);
    if (type == TBCtx::Tbx)
        static_cast<TbxTermBaseParser *>(parser.get())->setDocumentLanguages(pair.originalLanguage,
                                                                           pair.translationLanguage);
    else if (type == TBCtx::Xlsx && !xlsxColumns.isEmpty())
        static_cast<XlsxTermBaseParser *>(parser.get())->setParseColumnOrder(xlsxColumns);
    auto read = std::make_shared<FileRead>();
    read->ok = parser->parse(path, base);
    read->base = base;
    read->error = parser->errorString();
    read->keptOut = parser->keptOut();
    return read;
}

QString TermBaseParserFactory::quickRefusal(const QString &path)
{
    if (TBCtx::guessTermBaseType(path) != TBCtx::Xlsx)
        return QString();
    // Rows and shared strings are not read here, so an empty answer does not promise that readFile
    // succeeds.
    XlsxReader workbook;
    return workbook.open(path, false) ? QString() : workbook.errorString();
}
