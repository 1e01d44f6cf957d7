#pragma once

#include "Base/SubCtx.h"

#include <QColor>
#include <QList>
#include <QString>

// The texts around the picture editor's events: the shaded box's line, what
// the editor's text view shows, and the reading of generated lines back into
// dialogs for the page. Plain functions; any thread may call them.
namespace PictureAssText {

// The text view shows at most this many characters of a longer text.
constexpr int ViewCharacters = 4096;

// The box behind the picture as one layer-0 drawing line ending in a line
// feed; `width` and `height` in script pixels, the colour's alpha inverted
// into \1a.
QString backgroundLine(int left, int top, int width, int height, const QColor &color, int startMs, int endMs);

// The box line followed by the picture's events, cut after ViewCharacters
// characters with two line feeds, `omission` and 36 full stops when the
// picture's text is longer than that.
QString viewText(const QString &background, const QString &picture, const QString &omission);

// An ASS document without styles or lines in a coordinate space of
// playResX x playResY, as the picture editor's placement reads it.
SubCtx::SubtitleData emptyScript(int playResX, int playResY);

// Appends a dialog for every line that starts with "Dialogue:" (any letter
// case) and has all ten fields; other lines are skipped. Times that do not
// read as h:m:s.z give 0.
void parseGeneratedDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs);

} // namespace PictureAssText
