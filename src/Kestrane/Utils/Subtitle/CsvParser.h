#pragma once

#include "SubtitleParserBase.h"

// Writes a document as two quoted columns, original then translation, one
// row per line. Reading is not supported.
class CsvParser : public SubtitleParserBase
{
public:
    CsvParser();

    // Always false; nothing is read.
    bool parse(const QString &text, SubCtx::SubtitleData &document) override;
    bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &lines) override;
    // Rows joined by "\r\n", none after the last; no header row.
    void output(const SubCtx::SubtitleData &document, QString &text) override;
};
