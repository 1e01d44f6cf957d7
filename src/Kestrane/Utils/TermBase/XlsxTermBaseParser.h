#pragma once

#include "TermBase/TermBaseParserBase.h"

#include <QList>

// One term per row of the workbook's active sheet, row 1 a header. Columns
// count from 1 (A); 0 leaves a field unread.
class XlsxTermBaseParser : public TermBaseParserBase
{
public:
    bool parse(const QString &path, TBCtx::TermBase &termBase) override;
    bool output(const TBCtx::TermBase &termBase, const QString &path) override;

    // Columns of original, translation, category, remark and reference, for
    // reading only; a list of another length is ignored.
    void setParseColumnOrder(const QList<int> &order);
    QList<int> parseColumnOrder() const { return m_columnOrder; }

private:
    QList<int> m_columnOrder{1, 2, 3, 4, 5};
};
