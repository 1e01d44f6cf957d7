/*
 * Builds CSV by passing each dialog's two texts through quoted(); both parse functions leave their
 * arguments untouched.
 */
#include "CsvParser.h"

namespace {

// By value, since replace() edits in place; a"b becomes "a""b", and commas or line breaks stay
// inside the field.
QString quoted(QString field)
{
    return QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

CsvParser::CsvParser()
{
    subtitleType = SubCtx::Csv;
}

bool CsvParser::parse(const QString &, SubCtx::SubtitleData &)
{
    return false;
}

bool CsvParser::parseDialogs(const QString &, QList<SubCtx::SubtitleDialog> &)
{
    return false;
}

void CsvParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    QStringList rows;
    rows.reserve(document.dialogs.size());
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs)
        rows.append(quoted(dialog.text.original) + QLatin1Char(',') + quoted(dialog.text.translation));
    // Overwrites what text held; no dialogs give an empty text.
    text = rows.join(QLatin1String("\r\n"));
}
