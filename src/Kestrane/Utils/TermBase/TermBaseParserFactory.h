#pragma once

#include "TermBase/TBCtx.h"

#include <memory>

class TermBaseParserBase;

class TermBaseParserFactory
{
public:
    TermBaseParserFactory() = delete;

    // Null for a kind without a parser; the caller owns the parser.
    static std::unique_ptr<TermBaseParserBase> create(TBCtx::TermBaseType type);
};
