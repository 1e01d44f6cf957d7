#pragma once

#include "TermBase/TermBaseParserBase.h"

// Two-line text: the original on one line, the translation on the next,
// entries apart by one or more empty lines. The line break is the one the
// file uses (CR LF, LF or CR); entries of any other number of lines are
// skipped. Written as UTF-8 with CR LF.
class TextTermBaseParser : public TermBaseParserBase
{
public:
    bool parse(const QString &path, TBCtx::TermBase &termBase) override;
    bool output(const TBCtx::TermBase &termBase, const QString &path) override;
};
