#pragma once

#include "Base/SubCtx.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>

// Helpers on the text of one line: stripping ASS override codes and tags for
// plain-text work, the style reset ("\r") and colour codes, the leading
// override code, and the tag tree of an ASS
// line for the visual editor. All are stateless; GUI thread.
namespace SubCtx {

// Removes, in place, override blocks ("{\...}"), the drawing text that a
// "\p1" (or higher) block switches on up to the block that switches it off,
// HTML-like tags ("<i>", "</font>"), and the codes "\h" and "\N", then trims.
// Ordinary words, comment blocks ("{note}") and the soft break "\n" stay.
void clearAssStyleForLine(QString &text);
void clearAssStyleForDialog(SubtitleDialog &dialog);
void clearAssStyleForDialogs(QList<SubtitleDialog> &dialogs);
// Removes every "<em>" and "</em>" (any letter case) from both texts.
void clearHtmlTags(SubtitleDialog &dialog);

// The override blocks that follow each other at the very start of the text
// ("{\b1}{\i1}" of "{\b1}{\i1}Hi"); empty when the text does not begin with
// "{". An unclosed "{" ends the run.
QString pickLeadingAssCode(const QString &text);

// The style name of the first reset code ("\rName"), or empty.
QString grabInlineStyleName(const QString &text);
// Sets, renames or (with an empty name) removes the reset codes of a text.
void modifyInlineStyleName(QString &text, const QString &name);

// "&HBBGGRR&" and the ASS transparency "&HAA&" (255 minus the alpha).
void formatInlineColorCode(const QColor &color, QString &colorCode, QString &alphaCode);
// The reverse; an invalid colour when no colour code is found.
QColor parseInlineColorCode(const QString &colorCode, const QString &alphaCode);

// The line cut into pieces of override tags, text and drawing:
// {"raw": text, "parsed": [{"tags": [...], "text": ..., "drawing": [...]}...],
//  "combined": the texts after the first block, concatenated}.
QJsonObject parseAssText(const QString &text);
// The text cut at its override blocks: text, block contents (without the
// braces), text, ..., text. A "{" before the closing brace starts the block
// over; an unclosed "{" is text.
QStringList splitAssBlocks(const QString &text);
// One tag text without its backslash, as an object with one key (or none
// for a tag it does not know).
QJsonObject parseAssTag(const QString &tag);
// Drawing commands as [["m", "0", "0"], ["l", "10", "0"], ...].
QJsonArray normalizeDrawing(const QString &drawing);

} // namespace SubCtx
