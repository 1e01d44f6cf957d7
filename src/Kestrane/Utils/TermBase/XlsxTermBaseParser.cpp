/*
 * Maps the rows of a workbook to terms and back, leaving the file format to XlsxReader and
 * XlsxWriter. Reading follows m_columnOrder and gathers the terms first; writing uses the fixed
 * columns 1 to 5 whatever that order is, and leaves declension forms out.
 */
#include "XlsxTermBaseParser.h"

#include "TermBase/XlsxWorkbook.h"

#include <QCoreApplication>

namespace {

// A cell's value as the term's text: numbers without a trailing ".0".
QString cellText(const QVariant &value)
{
    // Fifteen significant digits hide binary rounding, so 0.30000000000000004 becomes "0.3" and
    // 12.0 becomes "12".
    if (value.type() == QVariant::Double)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.type() == QVariant::Bool)
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return value.toString();
}

} // namespace

void XlsxTermBaseParser::setParseColumnOrder(const QList<int> &order)
{
    if (order.size() == 5)
        m_columnOrder = order;
}

bool XlsxTermBaseParser::parse(const QString &path, TBCtx::TermBase &termBase)
{
    clearError();
    XlsxReader reader;
    if (!reader.open(path))
        return fail(reader.errorString());
    const int originalColumn = m_columnOrder.at(0);
    // The reader returns cells only up to this column, so it must be the highest one asked for:
    // the order 2, 7, 0, 0, 1 needs 7.
    int lastColumn = 1;
    for (int column : qAsConst(m_columnOrder))
        lastColumn = qMax(lastColumn, column);

    // Rows without an original are skipped, not an end: sheets keep blank
    // rows between groups of terms.
    QList<TBCtx::Term> terms;
    const bool read = reader.readRows(lastColumn, [&](int row, const QVector<QVariant> &cells) {
        // With the original unread every row is passed over, and the parse succeeds without terms.
        if (row < 2 || originalColumn <= 0)
            return true;
        const auto field = [&cells](int column) {
            return column > 0 ? cellText(cells.at(column - 1)) : QString();
        };
        TBCtx::Term term;
        term.original = field(originalColumn);
        if (term.original.isEmpty())
            return true;
        term.translation = field(m_columnOrder.at(1));
        term.category = field(m_columnOrder.at(2));
        term.remark = field(m_columnOrder.at(3));
        term.reference = field(m_columnOrder.at(4));
        terms.append(term);
        return true;
    });
    if (!read)
        return fail(reader.errorString());
    // The base is touched only after the whole sheet was read, since readRows hands out rows
    // before it can meet a fault further down.
    for (const TBCtx::Term &term : qAsConst(terms))
        termBase.addTerm(term);
    return true;
}

bool XlsxTermBaseParser::output(const TBCtx::TermBase &termBase, const QString &path)
{
    clearError();
    XlsxWriter writer;
    const char *headers[] = {QT_TRANSLATE_NOOP("Application", "TermOriginal"), QT_TRANSLATE_NOOP("Application", "TermTranslation"),
                             QT_TRANSLATE_NOOP("Application", "TermExplanation"), QT_TRANSLATE_NOOP("Application", "TermExpression"),
                             QT_TRANSLATE_NOOP("Application", "TermReference")};
    for (int column = 1; column <= 5; ++column) {
        writer.write(1, column, QCoreApplication::translate("Application", headers[column - 1]));
        writer.setColumnWidth(column, 30);
    }
    // Row 1 holds the headers, which parse skips again.
    int row = 2;
    for (const TBCtx::Term &term : termBase.termList()) {
        writer.write(row, 1, term.original);
        writer.write(row, 2, term.translation);
        writer.write(row, 3, term.category);
        writer.write(row, 4, term.remark);
        writer.write(row, 5, term.reference);
        ++row;
    }
    if (!writer.saveAs(path))
        return fail(QCoreApplication::translate("TermBaseParser", "The file could not be written."));
    return true;
}
