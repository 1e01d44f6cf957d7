#include "TextTermBaseParser.h"

#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"

#include <QCoreApplication>
#include <QStringView>

bool TextTermBaseParser::parse(const QString &path, TBCtx::TermBase &termBase)
{
    clearError();
    QString text;
    QString readError;
    if (TextCodecDetector::fileToString(path, text, &readError).isEmpty() && !readError.isEmpty())
        return fail(readError);

    const int returns = text.count(QLatin1Char('\r'));
    const int feeds = text.count(QLatin1Char('\n'));
    QString lineBreak = QStringLiteral("\r\n");
    if (returns != feeds && !(returns > 0 && feeds > 0))
        lineBreak = returns > 0 ? QStringLiteral("\r") : QStringLiteral("\n");

    // Trailing breaks end the file, not an entry: the last entry would
    // otherwise gain an empty third line and be lost.
    QStringView rest(text);
    while (rest.endsWith(lineBreak))
        rest.chop(lineBreak.size());

    // Entries are apart by two or more breaks in a row; each break inside an
    // entry ends a line. A break of another kind (a lone LF in a CR LF file)
    // stays inside its line.
    const int breakSize = lineBreak.size();
    int from = 0;
    const int size = rest.size();
    while (from < size) {
        while (rest.mid(from).startsWith(lineBreak))
            from += breakSize;
        if (from >= size)
            break;
        int end = from;
        QList<QStringView> lines;
        int lineStart = from;
        for (;;) {
            const int found = rest.indexOf(lineBreak, end);
            if (found < 0) {
                lines.append(rest.mid(lineStart));
                end = size;
                break;
            }
            lines.append(rest.mid(lineStart, found - lineStart));
            if (rest.mid(found + breakSize).startsWith(lineBreak)) {
                end = found;
                break;
            }
            lineStart = end = found + breakSize;
        }
        if (lines.size() == 2) {
            TBCtx::Term term;
            term.original = lines.at(0).toString();
            term.translation = lines.at(1).toString();
            termBase.addTerm(term);
        }
        from = end;
    }
    return true;
}

bool TextTermBaseParser::output(const TBCtx::TermBase &termBase, const QString &path)
{
    clearError();
    QStringList entries;
    for (const TBCtx::Term &term : termBase.termList())
        entries.append(term.original + QStringLiteral("\r\n") + term.translation);
    if (!FileHelper::writeToFile(path, entries.join(QStringLiteral("\r\n\r\n")).toUtf8()))
        return fail(QCoreApplication::translate("TermBaseParser", "The file could not be written."));
    return true;
}
