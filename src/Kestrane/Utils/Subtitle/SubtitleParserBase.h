#pragma once

#include "Base/SubCtx.h"

// One reader and writer of a subtitle format. The object belongs to whoever
// made it; it is used by one caller at a time on the GUI thread.
class SubtitleParserBase
{
public:
    SubtitleParserBase();
    virtual ~SubtitleParserBase();

    // Reads a whole document; sets document.type to this format.
    virtual bool parse(const QString &text, SubCtx::SubtitleData &document) = 0;
    // Reads only the lines of a text (a whole file or a pasted fragment).
    virtual bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &lines) = 0;
    virtual void output(const SubCtx::SubtitleData &document, QString &text) = 0;
    // The display form of one stored line text in this format.
    virtual QString toPlainSubtitle(const QString &text);

    SubCtx::SubtitleType type() const;
    void setSubtitleTranslation(SubCtx::SubtitleTranslation translation);
    QList<SubCtx::ParseError> parseErrors() const;

protected:
    int subtitleType = SubCtx::Srt;
    SubCtx::SubtitleTranslation translation;
    QList<SubCtx::ParseError> errors;
};
