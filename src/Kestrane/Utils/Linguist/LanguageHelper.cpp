/*
 * Turns two constant tables into a list of languages and a list of translation directions, answers
 * lookups over them by linear search, and detects the language of a text with CLD2. The
 * constructor runs once, through instance(), and also fills the two static punctuation expressions
 * that the static detectLanguage() reads, which is why instance() has to come before detection.
 * Apart from "auto" and Uyghur, the language numbers are CLD2's own, so a detected number can go
 * straight into the lookups once the Traditional Chinese and Latin answers have been folded.
 */
#include "LanguageHelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <cld2/public/compact_lang_det.h>

// Both expressions start with an empty pattern and get their real one in the constructor. Until
// then detectLanguage() removes nothing, and punctuation goes to CLD2 along with the text.
QRegularExpression LanguageHelper::s_latinPuncRegExp;
QRegularExpression LanguageHelper::s_chPUncRegExp;

namespace {

// Constant form of a LanguageDescriptor. It holds the untranslated English name, since no
// translator can be relied on when static data is set up.
struct DescriptorRow
{
    // Has to stay equal to CLD2's number for the language, because detectLanguage() returns CLD2's
    // answer as an id without a mapping table.
    Common::Language id;
    const char *code;
    const char *name;
};

// Table order is the order of every language combo box in the program.
const DescriptorRow kDescriptors[] = {
    {-1, "auto", QT_TRANSLATE_NOOP("QApplication", "Unknown")},
    {0, "en", QT_TRANSLATE_NOOP("QApplication", "English")},
    {16, "cn", QT_TRANSLATE_NOOP("QApplication", "Chinese")},
    {8, "jp", QT_TRANSLATE_NOOP("QApplication", "Japanese")},
    {9, "kor", QT_TRANSLATE_NOOP("QApplication", "Korean")},
    {4, "fr", QT_TRANSLATE_NOOP("QApplication", "French")},
    {13, "ru", QT_TRANSLATE_NOOP("QApplication", "Russian")},
    {14, "sp", QT_TRANSLATE_NOOP("QApplication", "Spanish")},
    {5, "de", QT_TRANSLATE_NOOP("QApplication", "German")},
    {7, "it", QT_TRANSLATE_NOOP("QApplication", "Italian")},
    {12, "pt", QT_TRANSLATE_NOOP("QApplication", "Portuguese")},
    {54, "ar", QT_TRANSLATE_NOOP("QApplication", "Arabic")},
    {1, "da", QT_TRANSLATE_NOOP("QApplication", "Danish")},
    {2, "nl", QT_TRANSLATE_NOOP("QApplication", "Dutch")},
    {24, "est", QT_TRANSLATE_NOOP("QApplication", "Estonian")},
    {17, "cs", QT_TRANSLATE_NOOP("QApplication", "Czech")},
    {18, "el", QT_TRANSLATE_NOOP("QApplication", "Greek")},
    {27, "bg", QT_TRANSLATE_NOOP("QApplication", "Bulgarian")},
    {15, "sv", QT_TRANSLATE_NOOP("QApplication", "Swedish")},
    // The service's own display text for Polish.
    {11, "pl", QT_TRANSLATE_NOOP("QApplication", "Poland")},
    {66, "vi", QT_TRANSLATE_NOOP("QApplication", "Vietnamese")},
    {23, "hu", QT_TRANSLATE_NOOP("QApplication", "Hungarian")},
    {63, "sl", QT_TRANSLATE_NOOP("QApplication", "Slovenian")},
    {22, "ro", QT_TRANSLATE_NOOP("QApplication", "Romanian")},
    {53, "th", QT_TRANSLATE_NOOP("QApplication", "Thai")},
    {3, "fi", QT_TRANSLATE_NOOP("QApplication", "Finnish")},
    {35, "hi", QT_TRANSLATE_NOOP("QApplication", "Hindi")},
    {40, "ml", QT_TRANSLATE_NOOP("QApplication", "Malay")},
    {34, "uk", QT_TRANSLATE_NOOP("QApplication", "Ukrainian")},
    {38, "id", QT_TRANSLATE_NOOP("QApplication", "Indonesian")},
    {96, "mn", QT_TRANSLATE_NOOP("QApplication", "Mongolian")},
    {105, "bo", QT_TRANSLATE_NOOP("QApplication", "Tibetan")},
    // Outside CLD2's numbering, so detection never yields it.
    {617, "ug", QT_TRANSLATE_NOOP("QApplication", "Uyghur")},
    {33, "tr", QT_TRANSLATE_NOOP("QApplication", "Turkish")},
    {50, "ur", QT_TRANSLATE_NOOP("QApplication", "Urdu")},
};

// One row yields two Translation entries, one for each direction, so a new language needs a free
// pair of consecutive ids.
struct PairRow
{
    // The side that is not Chinese, numbered as in kDescriptors.
    Common::Language other;
    int intoChineseId; // the direction back out of Chinese has the next id
    const char *intoChinese;
    const char *fromChinese;
};

// The service's directions, always between Chinese and one other language.
// Ids 20, 21 and 50 to 53 are unused by the service; Esperanto has a
// direction but no descriptor, Estonian a descriptor but no direction.
const PairRow kPairs[] = {
    {0, 0, QT_TRANSLATE_NOOP("QApplication", "English to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to English")},
    {8, 2, QT_TRANSLATE_NOOP("QApplication", "Japanese to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Japanese")},
    {5, 4, QT_TRANSLATE_NOOP("QApplication", "German to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to German")},
    {4, 6, QT_TRANSLATE_NOOP("QApplication", "French to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to French")},
    {14, 8, QT_TRANSLATE_NOOP("QApplication", "Spanish to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Spanish")},
    {7, 10, QT_TRANSLATE_NOOP("QApplication", "Italian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Italian")},
    {13, 12, QT_TRANSLATE_NOOP("QApplication", "Russian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Russian")},
    {9, 14, QT_TRANSLATE_NOOP("QApplication", "Korean to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Korean")},
    {54, 16, QT_TRANSLATE_NOOP("QApplication", "Arabic to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Arabic")},
    {12, 18, QT_TRANSLATE_NOOP("QApplication", "Portuguese to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Portuguese")},
    {1, 22, QT_TRANSLATE_NOOP("QApplication", "Danish to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Danish")},
    {2, 24, QT_TRANSLATE_NOOP("QApplication", "Dutch to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Dutch")},
    {56, 26, QT_TRANSLATE_NOOP("QApplication", "Esperanto to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Esperanto")},
    {17, 28, QT_TRANSLATE_NOOP("QApplication", "Czech to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Czech")},
    {18, 30, QT_TRANSLATE_NOOP("QApplication", "Greek to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Greek")},
    {27, 32, QT_TRANSLATE_NOOP("QApplication", "Bulgarian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Bulgarian")},
    {15, 34, QT_TRANSLATE_NOOP("QApplication", "Swedish to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Swedish")},
    {11, 36, QT_TRANSLATE_NOOP("QApplication", "Polish to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Polish")},
    {66, 38, QT_TRANSLATE_NOOP("QApplication", "Vietnamese to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Vietnamese")},
    {23, 40, QT_TRANSLATE_NOOP("QApplication", "Hungarian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Hungarian")},
    {63, 42, QT_TRANSLATE_NOOP("QApplication", "Slovenian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Slovenian")},
    {22, 44, QT_TRANSLATE_NOOP("QApplication", "Romanian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Romanian")},
    {53, 46, QT_TRANSLATE_NOOP("QApplication", "Thai to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Thai")},
    {3, 48, QT_TRANSLATE_NOOP("QApplication", "Finnish to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Finnish")},
    {35, 54, QT_TRANSLATE_NOOP("QApplication", "Hindi to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Hindi")},
    {40, 56, QT_TRANSLATE_NOOP("QApplication", "Malay to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Malay")},
    {34, 58, QT_TRANSLATE_NOOP("QApplication", "Ukrainian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Ukrainian")},
    {38, 60, QT_TRANSLATE_NOOP("QApplication", "Indonesian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Indonesian")},
    {96, 62, QT_TRANSLATE_NOOP("QApplication", "Mongolian to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Mongolian")},
    {105, 64, QT_TRANSLATE_NOOP("QApplication", "Tibetan to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Tibetan")},
    {617, 66, QT_TRANSLATE_NOOP("QApplication", "Uyghur to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Uyghur")},
    {33, 68, QT_TRANSLATE_NOOP("QApplication", "Turkish to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Turkish")},
    {50, 70, QT_TRANSLATE_NOOP("QApplication", "Urdu to Chinese"), QT_TRANSLATE_NOOP("QApplication", "Chinese to Urdu")},
};

// The context has to be the "QApplication" used in the QT_TRANSLATE_NOOP marks above. Under
// another context the lookup would miss and return the English source text.
QString translated(const char *source)
{
    return QCoreApplication::translate("QApplication", source);
}

// A file that cannot be opened gives a null string, which callers testing isEmpty() cannot tell
// from an empty file.
QString readResourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// CLD2's numbers that the program folds into its own languages.
constexpr int kCld2TraditionalChinese = 69;
// Latin has no row in kDescriptors, so detectLanguage() reports it as English.
constexpr int kCld2Latin = 39;

} // namespace

// Names are translated here and then kept, so the translator has to be installed before the first
// call of instance(); one installed later does not change them.
LanguageHelper::LanguageHelper()
{
    for (const DescriptorRow &row : kDescriptors)
        m_languages.append({row.id, QString::fromLatin1(row.code), translated(row.name)});
    // The Japanese row {8, 2} becomes id 2, Japanese to Chinese, and id 3, Chinese to Japanese.
    for (const PairRow &row : kPairs) {
        m_translations.append({row.intoChineseId, row.other, Common::Chinese, translated(row.intoChinese)});
        m_translations.append({row.intoChineseId + 1, Common::Chinese, row.other, translated(row.fromChinese)});
    }

    // The four ranges are the printable ASCII characters without the blank, digits and letters, so
    // "Hello, world!" becomes "Hello world". Symbols such as + and $ go as well.
    s_latinPuncRegExp.setPattern(QStringLiteral("[\\x{21}-\\x{2F}\\x{3A}-\\x{40}\\x{5B}-\\x{60}\\x{7B}-\\x{7E}]"));
    // An unreadable resource leaves the expression empty: it removes nothing
    // and detection still runs.
    s_chPUncRegExp.setPattern(readResourceText(QStringLiteral(":/regex/ch_punctuation.re")).trimmed());
}

LanguageHelper *LanguageHelper::instance()
{
    // A function-local static is built on the first call, and C++ guarantees that concurrent first
    // calls build it once. The object belongs to this function, so callers must not delete the
    // pointer.
    static LanguageHelper helper;
    return &helper;
}

QList<LanguageHelper::LanguageDescriptor> LanguageHelper::supportedLanguages() const
{
    QList<LanguageDescriptor> result;
    for (const LanguageDescriptor &descriptor : m_languages) {
        // "auto" is recognised by its id, not its position, so the table can be reordered freely.
        if (descriptor.id != Common::NoLanguage)
            result.append(descriptor);
    }
    return result;
}

QList<LanguageHelper::Translation> LanguageHelper::supportedTranslations() const
{
    return m_translations;
}

// The "auto" row takes part here, unlike in supportedLanguages(), so Common::NoLanguage is found.
// Esperanto, 56, is a miss although it has directions.
bool LanguageHelper::findLanguageDescriptor(Common::Language language, LanguageDescriptor &out) const
{
    for (const LanguageDescriptor &descriptor : m_languages) {
        if (descriptor.id == language) {
            out = descriptor;
            return true;
        }
    }
    return false;
}

// Common::NoLanguage gives "auto" rather than an empty string, because its row is in the list.
QString LanguageHelper::serviceCode(Common::Language language) const
{
    LanguageDescriptor descriptor;
    return findLanguageDescriptor(language, descriptor) ? descriptor.code : QString();
}

bool LanguageHelper::findLanguageByDescriptor(const QString &code, LanguageDescriptor &out) const
{
    // Both sides are lowered, so "CN" finds "cn". An empty code matches no row.
    const QString wanted = code.toLower();
    for (const LanguageDescriptor &descriptor : m_languages) {
        if (descriptor.code.toLower() == wanted) {
            out = descriptor;
            return true;
        }
    }
    return false;
}

// Ids are unique across the table, so the first match is the only one. Gaps such as 20 and 21 are
// misses.
bool LanguageHelper::findTranslation(int id, Translation &out) const
{
    for (const Translation &translation : m_translations) {
        if (translation.id == id) {
            out = translation;
            return true;
        }
    }
    return false;
}

// The order of the arguments matters: English to Chinese is id 0 and Chinese to English id 1. A
// pair without Chinese, such as English to Japanese, is a miss.
bool LanguageHelper::findTranslationByFromTo(Common::Language from, Common::Language to,
                                             Translation &out) const
{
    for (const Translation &translation : m_translations) {
        if (translation.from == from && translation.to == to) {
            out = translation;
            return true;
        }
    }
    return false;
}

Common::Language LanguageHelper::detectLanguage(const QString &text, bool *reliable)
{
    // The test is made on the text as given, before punctuation is removed. A text like "?!"
    // passes it and reaches CLD2 with zero bytes.
    if (text.isEmpty()) {
        if (reliable)
            *reliable = true;
        return Common::NoLanguage;
    }
    QString cleaned = text;
    cleaned.remove(s_latinPuncRegExp);
    if (!s_chPUncRegExp.pattern().isEmpty())
        cleaned.remove(s_chPUncRegExp);

    // Kept in a variable because CLD2 reads through a bare pointer, which has to stay valid during
    // the call. The length passed is in UTF-8 bytes, not characters.
    const QByteArray utf8 = cleaned.toUtf8();
    bool detectorReliable = false;
    // The true argument marks the input as plain text, so CLD2 does not treat it as HTML.
    const int answer = CLD2::DetectLanguage(utf8.constData(), utf8.size(), true, &detectorReliable);
    // This is CLD2's own verdict. When the character test below then picks Chinese, the caller
    // receives Chinese together with false.
    if (reliable)
        *reliable = detectorReliable;

    // Short Chinese lines often come back unreliable under another name.
    if (!detectorReliable && containsChineseCharacters(cleaned))
        return Common::Chinese;
    // No descriptor has this number, so returning it unchanged would make the later lookups miss.
    if (answer == kCld2TraditionalChinese)
        return Common::Chinese;
    if (answer == kCld2Latin)
        return Common::English;
    // Other answers pass through unchecked and may have no descriptor; findLanguageDescriptor()
    // returns false for those.
    return answer;
}

// True as soon as one character is not an ASCII letter or digit: "don't", "two words" and "café"
// give true, "abc123" and an empty text false.
bool LanguageHelper::containsWholeWordUnsupportedCharacters(const QString &text)
{
    static const QRegularExpression notWordChar(QStringLiteral("[^a-zA-Z0-9]"));
    return text.contains(notWordChar);
}

// Looks at single UTF-16 units, so ideographs stored as surrogate pairs are not counted. Japanese
// kanji lie in the same range, so true does not by itself mean Chinese.
bool LanguageHelper::containsChineseCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5)
            return true;
    }
    return false;
}

// The range covers hiragana and katakana. Japanese written in kanji alone gives false.
bool LanguageHelper::containsJapaneseCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x3040 && c.unicode() <= 0x30FF)
            return true;
    }
    return false;
}

bool LanguageHelper::languageUseWhiteSpace(Common::Language language)
{
    // 53 is Thai and 105 Tibetan. Any number not listed, Common::NoLanguage included, counts as
    // using blanks.
    static const QSet<Common::Language> withoutBlanks{Common::Chinese, Common::Japanese, 53, 105};
    return !withoutBlanks.contains(language);
}

QList<Common::Language> LanguageHelper::rtlLanguages()
{
    // 54 is Arabic and 50 Urdu, as in kDescriptors.
    static const QList<Common::Language> languages{54, 50};
    return languages;
}
