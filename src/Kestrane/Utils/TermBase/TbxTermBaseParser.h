#pragma once

#include "TermBase/TermBaseParserBase.h"

#include <QMap>

// TBX, the kind in which local term bases are kept. Language sets are taken
// by their language code: the original and translation are those of the
// document's pair where the file has them, else the root's xml:lang and the
// first other language met; sets in any further language are kept out (and
// listed by keptOut). A DOCTYPE is read over: no DTD is loaded and no
// declared entity expanded. Text that is not valid in its encoding refuses
// the file.
class TbxTermBaseParser : public TermBaseParserBase
{
public:
    TbxTermBaseParser();

    // The pair of the document the base serves (NoLanguage: none).
    void setDocumentLanguages(Common::Language original, Common::Language translation);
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
    Common::Language m_documentOriginal = Common::NoLanguage;
    Common::Language m_documentTranslation = Common::NoLanguage;
};
