#include "TermBaseParserFactory.h"

#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TextTermBaseParser.h"
#include "TermBase/XlsxTermBaseParser.h"

std::unique_ptr<TermBaseParserBase> TermBaseParserFactory::create(TBCtx::TermBaseType type)
{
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
