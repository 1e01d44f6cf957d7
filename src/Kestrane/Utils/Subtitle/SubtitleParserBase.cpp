/*
 * Holds the state that the format readers and writers share: a format number, SRT unless a
 * subclass constructor changes it, the translation setting and the collected parse errors.
 */
#include "SubtitleParserBase.h"

SubtitleParserBase::SubtitleParserBase()
    : translation{Common::English, Common::Chinese, true}
{
}

SubtitleParserBase::~SubtitleParserBase() = default;

QString SubtitleParserBase::toPlainSubtitle(const QString &text)
{
    return text;
}

SubCtx::SubtitleType SubtitleParserBase::type() const
{
    return SubCtx::SubtitleType(subtitleType);
}

void SubtitleParserBase::setSubtitleTranslation(SubCtx::SubtitleTranslation value)
{
    translation = value;
}

QList<SubCtx::ParseError> SubtitleParserBase::parseErrors() const
{
    return errors;
}
