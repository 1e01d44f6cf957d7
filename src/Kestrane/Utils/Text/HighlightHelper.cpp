#include "Text/HighlightHelper.h"

#include "Linguist/LanguageHelper.h"

namespace {

bool hasKeyword(const HighlightHelper::HighlightCondition &condition)
{
    for (const QString &keyword : condition.keywords) {
        if (!keyword.isEmpty())
            return true;
    }
    return false;
}

void cut(const QString &text, const QList<HighlightHelper::HighlightCondition> &conditions, int first,
         QList<HighlightHelper::Segment> &out)
{
    if (first >= conditions.size()) {
        out << HighlightHelper::Segment(text, 0);
        return;
    }
    const HighlightHelper::HighlightCondition &condition = conditions.at(first);
    if (!hasKeyword(condition)) {
        cut(text, conditions, first + 1, out);
        return;
    }
    const QRegularExpression expression = HighlightHelper::makeKeywordsRegExp(condition);
    int position = 0;
    while (position < text.size()) {
        const QRegularExpressionMatch match = expression.match(text, position);
        // Every alternative is a non-empty literal, so a match is never empty;
        // the length test only guards the loop's progress.
        if (!match.hasMatch() || match.capturedLength() == 0) {
            cut(text.mid(position), conditions, first + 1, out);
            return;
        }
        if (match.capturedStart() > position)
            cut(text.mid(position, match.capturedStart() - position), conditions, first + 1, out);
        out << HighlightHelper::Segment(match.captured(), condition.highlightType);
        position = match.capturedEnd();
    }
}

} // namespace

QRegularExpression HighlightHelper::makeKeywordsRegExp(const HighlightCondition &condition)
{
    QStringList alternatives;
    for (const QString &keyword : condition.keywords) {
        if (keyword.isEmpty())
            continue;
        QString alternative = QRegularExpression::escape(keyword);
        // Word boundaries are ASCII ones, so they would only get in the way of
        // phrases, accented words and Chinese or Japanese words.
        if (condition.wholeWord && !LanguageHelper::containsWholeWordUnsupportedCharacters(keyword))
            alternative = QStringLiteral("\\b") + alternative + QStringLiteral("\\b");
        if (!alternatives.contains(alternative))
            alternatives << alternative;
    }
    QRegularExpression expression(alternatives.join(QLatin1Char('|')));
    if (!condition.caseSensitive)
        expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    return expression;
}

QList<HighlightHelper::Segment> HighlightHelper::cutForWords(const QString &text,
                                                             const QList<HighlightCondition> &conditions)
{
    QList<Segment> segments;
    cut(text, conditions, 0, segments);
    return segments;
}
