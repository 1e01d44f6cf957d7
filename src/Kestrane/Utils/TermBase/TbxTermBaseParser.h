#pragma once

#include "TermBase/TermBaseParserBase.h"

#include <QMap>

// TBX, the kind in which local term bases are kept. The root's xml:lang names
// the original language; a langSet in that language holds the original, any
// other langSet the translation. A DOCTYPE is read over: no DTD is loaded and
// no declared entity expanded.
class TbxTermBaseParser : public TermBaseParserBase
{
public:
    TbxTermBaseParser();

    bool parse(const QString &path, TBCtx::TermBase &termBase) override;
    bool output(const TBCtx::TermBase &termBase, const QString &path) override;

    // The code written for a language ("" for one without a row), and the
    // language of a code in any case; a regional code ("en-US") falls back to
    // its primary subtag. -1 for a code without a row.
    QString codeOf(Common::Language language) const { return m_codes.value(language); }
    Common::Language languageOf(const QString &code) const;

private:
    void initLangs();

    QMap<Common::Language, QString> m_codes;
    QMap<QString, Common::Language> m_languages;
};
