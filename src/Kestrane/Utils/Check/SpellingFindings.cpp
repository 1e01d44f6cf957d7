/*
 * Turns the JSON reply of a spelling service into a list of findings and renders such lists as
 * HTML. parseTypos copies positions as the reply gives them, so they may be negative, reversed or
 * past the end of the text. Both rendering functions therefore pass each list through usableTypos,
 * together with the text it belongs to, before they cut anything out of that text. No state is
 * kept between calls.
 */
#include "SpellingFindings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace {

QString escapedLines(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    // Has to follow the escaping: a "<br/>" put in earlier would itself be escaped and show up as
    // text.
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return escaped;
}

} // namespace

QList<SpellingFindings::TypoData> SpellingFindings::parseTypos(const QJsonDocument &reply)
{
    QList<TypoData> typos;
    // A reply that is not an object, or has no such key, falls through these calls as an empty
    // array, so the loop does not run.
    const QJsonArray data = reply.object().value(QStringLiteral("data")).toArray();
    for (const QJsonValue &value : data) {
        if (!value.isObject())
            continue;
        const QJsonObject item = value.toObject();
        TypoData typo;
        typo.fromPos = item.value(QStringLiteral("fromPos")).toInt(0);
        typo.toPos = item.value(QStringLiteral("toPos")).toInt(0);
        typo.replacement = item.value(QStringLiteral("replacement")).toString();
        typo.message = item.value(QStringLiteral("message")).toString();
        typos.append(typo);
    }
    return typos;
}

QList<SpellingFindings::TypoData> SpellingFindings::usableTypos(const QString &text, const QList<TypoData> &typos)
{
    const int size = text.size();
    QList<TypoData> usable;
    for (TypoData typo : typos) {
        // With a text of 10 units, 7..25 becomes 7..10, while -5..-1 and 12..15 collapse to 0..0
        // and 10..10 and are dropped below.
        typo.fromPos = qBound(0, typo.fromPos, size);
        typo.toPos = qBound(0, typo.toPos, size);
        if (typo.toPos > typo.fromPos)
            usable.append(typo);
    }
    // The sweep below compares a span only with the end of the last one kept, so it needs
    // ascending starts. The sort is stable so that of two findings with the same start the one
    // earlier in the reply keeps its span.
    std::stable_sort(usable.begin(), usable.end(),
                     [](const TypoData &a, const TypoData &b) { return a.fromPos < b.fromPos; });
    int end = 0;
    QList<TypoData> result;
    for (TypoData typo : usable) {
        // Spans 0..5, 3..8 and 4..7 come out as 0..5 and 5..8; the third would become 8..7 and is
        // dropped, being covered already.
        typo.fromPos = std::max(typo.fromPos, end);
        if (typo.toPos <= typo.fromPos)
            continue;
        end = typo.toPos;
        result.append(typo);
    }
    return result;
}

QString SpellingFindings::markedHtml(const QString &text, const QList<TypoData> &typos)
{
    QString html;
    // End of the text already written. The spans are sorted and do not overlap, so the gap length
    // taken from it below is never negative; mid would read a length of -1 as "the rest of the
    // text".
    int cursor = 0;
    for (const TypoData &typo : usableTypos(text, typos)) {
        html += text.mid(cursor, typo.fromPos - cursor).toHtmlEscaped();
        html += QStringLiteral("<font color='#ff4844'>");
        html += text.mid(typo.fromPos, typo.toPos - typo.fromPos).toHtmlEscaped();
        html += QStringLiteral("</font>");
        cursor = typo.toPos;
    }
    html += text.mid(cursor).toHtmlEscaped();
    // Can wait until the markup is in, because the font tags contain no line feed.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return html;
}

QString SpellingFindings::suggestionsHtml(const QString &originalText, const QList<TypoData> &originalTypos,
                                          const QString &translationText, const QList<TypoData> &translationTypos)
{
    QStringList lines;
    auto add = [&lines](const QString &text, const QList<TypoData> &typos) {
        // The span shown is the trimmed one, and a finding wholly covered by earlier ones gets no
        // line, so the list agrees with what markedHtml colours.
        for (const TypoData &typo : usableTypos(text, typos)) {
            const QString span = text.mid(typo.fromPos, typo.toPos - typo.fromPos);
            lines << escapedLines(span + QStringLiteral(" : ") + typo.replacement + QStringLiteral("(")
                                  + typo.message + QStringLiteral(")"));
        }
    };
    add(originalText, originalTypos);
    add(translationText, translationTypos);
    QString html = lines.join(QStringLiteral("<br/>"));
    // The markers were escaped with the rest; only they become markup.
    html.replace(QStringLiteral("&lt;suggestion&gt;"), QStringLiteral("<font color='#eeee00'>"));
    html.replace(QStringLiteral("&lt;/suggestion&gt;"), QStringLiteral("</font>"));
    return html;
}
