/*
 * Converts between a typed argument line and a list: split cuts quoted words out one after another
 * and divides the text between them at blanks, and join puts quotes back where an argument needs
 * them.
 */
#include "ArgumentText.h"

#include <QRegularExpression>

namespace ArgumentText {

namespace {

void appendWords(QStringList &result, const QString &text)
{
    result << text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

QStringList split(const QString &text)
{
    // "." does not cross a line break, so a quote is closed on its own line.
    static const QRegularExpression quoted(QStringLiteral("(^|\\s+)\"(.*?)\"($|\\s+)"));
    QStringList result;
    QString rest = text;
    while (!rest.isEmpty()) {
        const QRegularExpressionMatch match = quoted.match(rest);
        if (!match.hasMatch()) {
            appendWords(result, rest);
            break;
        }
        if (match.capturedStart() > 0)
            appendWords(result, rest.left(match.capturedStart()));
        result << match.captured(2);
        // The match also takes the blanks after the closing quote, so a following quoted word
        // begins at the start of rest. For -vf "a b" "c d" the rounds add -vf and a b, then c d.
        rest = rest.mid(match.capturedEnd());
    }
    return result;
}

QString join(const QStringList &arguments)
{
    QStringList words;
    words.reserve(arguments.size());
    for (const QString &argument : arguments) {
        if (argument.isEmpty() || argument.contains(QLatin1Char(' ')) || argument.contains(QLatin1Char('"')))
            words << QLatin1Char('"') + argument + QLatin1Char('"');
        else
            words << argument;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace ArgumentText
