#pragma once

#include "Subtitle/SubtitleParserBase.h"

// WebVTT in a plain form: the "WEBVTT" line, then cues of a timing line and
// text lines. Identifiers, cue settings, styles, regions and notes are read
// over and never written.
class VttParser : public SubtitleParserBase
{
public:
    VttParser();

    // False, with the dialogs untouched, when the first line (after a
    // leading U+FEFF) is neither "WEBVTT" nor "WEBVTT" followed by a blank
    // or tab and a title; otherwise true.
    bool parse(const QString &text, SubCtx::SubtitleData &document) override;
    bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs) override;
    void output(const SubCtx::SubtitleData &document, QString &text) override;
    QString toPlainSubtitle(const QString &text) override;
};
