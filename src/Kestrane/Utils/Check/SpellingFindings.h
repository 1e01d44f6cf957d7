#pragma once

#include <QJsonDocument>
#include <QList>
#include <QString>

// The service's spelling findings and how the check shows them. A finding's
// positions are UTF-16 offsets into the text as it was sent; the service is
// outside input, so every span is clamped to the text and every text it
// sends (span, replacement, message) is escaped before the program adds its
// own markup. Any thread.
class SpellingFindings
{
public:
    SpellingFindings() = delete;

    struct TypoData
    {
        int fromPos = 0;
        int toPos = 0;
        QString replacement;
        QString message; // may wrap words in "<suggestion>" ... "</suggestion>"
    };

    // The findings under "data" in reply order; missing keys give 0 and
    // empty texts; no array, no findings.
    static QList<TypoData> parseTypos(const QJsonDocument &reply);
    // The findings as they can be shown on `text`: spans clamped into it,
    // empty spans dropped, sorted by start, and a span overlapping its
    // predecessor starting where that one ends.
    static QList<TypoData> usableTypos(const QString &text, const QList<TypoData> &typos);
    // The escaped text with each usable span in red, line breaks as "<br/>".
    static QString markedHtml(const QString &text, const QList<TypoData> &typos);
    // One line per finding (the original's first): span : replacement(message),
    // all escaped, then the suggestion markers coloured; lines joined by "<br/>".
    static QString suggestionsHtml(const QString &originalText, const QList<TypoData> &originalTypos,
                                   const QString &translationText, const QList<TypoData> &translationTypos);
};
