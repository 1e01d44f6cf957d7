#pragma once

#include "Base/Language.h"
#include "Base/SubCtx.h"

#include <QString>

// Measures of subtitle text, and the Unicode embedding controls that make
// mixed right-to-left and left-to-right lines display in reading order.
// Lengths are UTF-16 code units. GUI thread only: the counts read a setting.
class TextHelper
{
public:
    TextHelper() = delete;

    // Characters as the editor shows them: ASS markup, line breaks and
    // direction or zero-width marks do not count. In Chinese, Japanese and
    // Korean text every East-Asian character counts one and the others count
    // one per group of the setting NoEastAsiaCharCountAsOne (rounded up).
    static int countChars(const QString &text, Common::Language language);
    // The same with the group size given (what is no positive number counts
    // as 2), for callers that are told the setting rather than read it.
    static int countChars(const QString &text, Common::Language language, int charsPerCount);
    // Words between blanks and , . ? ! : ; — or, in languages written without
    // blanks, every character that is not a blank or line break.
    static int countWords(const QString &text, Common::Language language);
    struct WordCounts
    {
        qint64 originals = 0;
        qint64 translations = 0;
    };
    // countWords over every line, the original in the pair's original
    // language and the translation in its translation language. Reads no
    // setting: any thread.
    static WordCounts countDialogWords(const QList<SubCtx::SubtitleDialog> &dialogs,
                                       const SubCtx::SubtitleTranslation &pair);
    // Length of the longest line; markup is counted (callers strip it first).
    static int calMaxLine(const QString &text);
    // Levenshtein distance in which two swapped neighbours cost one edit.
    static int calEditDistance(const QString &first, const QString &second);
    // Nothing but blanks, tabs and line breaks (the empty text included).
    static bool isBlankString(const QString &text);

    // Fixes are idempotent and each reset gives back the text that went into
    // its fix (the RTL fix's Arabic punctuation stays; direction controls the
    // text held before are gone). Lines without Arabic script pass unchanged.
    static QString fixRTLBidiOrder(const QString &text);
    static QString fixLTRBidiOrder(const QString &text);
    static QString resetRTLBidiOrder(const QString &text);
    static QString resetLTRBidiOrder(const QString &text);
};
