#pragma once

#include "Base/Language.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// The one table of languages the program offers: numbers, service codes,
// display names, the machine-translation directions, and the small questions
// the editing tools ask about a text's language. Built once on first use;
// the lists never change afterwards.
class LanguageHelper
{
public:
    struct LanguageDescriptor
    {
        Common::Language id = Common::NoLanguage;
        QString code; // the service's code, lower case ("cn", "jp", "kor" ...)
        QString name; // display name, already translated
    };

    struct Translation
    {
        int id = -1; // the service's number of the direction
        Common::Language from = Common::NoLanguage;
        Common::Language to = Common::NoLanguage;
        QString name;
    };

    static LanguageHelper *instance();

    // Every descriptor except the "auto" entry, in table order.
    QList<LanguageDescriptor> supportedLanguages() const;
    QList<Translation> supportedTranslations() const;

    // Lookups copy the first match into out; on a miss they return false and
    // leave out as it was.
    bool findLanguageDescriptor(Common::Language language, LanguageDescriptor &out) const;
    bool findLanguageByDescriptor(const QString &code, LanguageDescriptor &out) const;
    bool findTranslation(int id, Translation &out) const;
    // The service's code of a language ("cn", "en" ...); empty on a miss.
    QString serviceCode(Common::Language language) const;
    bool findTranslationByFromTo(Common::Language from, Common::Language to, Translation &out) const;

    // The language of a text by CLD2 after punctuation is removed; -1 for an
    // empty text. reliable may be null. Obtain instance() once before calling.
    static Common::Language detectLanguage(const QString &text, bool *reliable);
    static bool containsWholeWordUnsupportedCharacters(const QString &text);
    static bool containsChineseCharacters(const QString &text);
    static bool containsJapaneseCharacters(const QString &text);
    static bool languageUseWhiteSpace(Common::Language language);
    static QList<Common::Language> rtlLanguages();

    // Punctuation that detection removes: ASCII, and CJK / full-width.
    static QRegularExpression s_latinPuncRegExp;
    static QRegularExpression s_chPUncRegExp;

private:
    LanguageHelper();

    QList<LanguageDescriptor> m_languages;
    QList<Translation> m_translations;
};
