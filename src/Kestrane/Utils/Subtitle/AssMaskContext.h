#pragma once

#include <QColor>
#include <QString>

// What the mask editor edits: the mask line's display time, its colour with
// alpha, and its rectangle (left, top, right, bottom) in script coordinates.
// The defaults are those of a new mask: opaque white, 50 x 50 at the origin.
struct AssMaskContext
{
    int from = 0;
    int to = 0;
    QColor color = QColor(255, 255, 255, 255);
    int left = 0;
    int top = 0;
    int right = 50;
    int bottom = 50;
};

// Whether the ASS text is a mask line: a drawing under a rectangular clip.
// The clip's rectangle and the colour of the \1c and \1a tags are written
// into the context as they are met; a colour stays there even when the line
// turns out not to be a mask. An alpha without a colour keeps the context's
// colour and changes only its alpha.
bool parseMaskContext(const QString &text, AssMaskContext &context);
