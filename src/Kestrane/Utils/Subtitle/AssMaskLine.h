#pragma once

#include "AssMaskContext.h"
#include "Base/SubCtx.h"

#include <QRect>
#include <QSize>

// The mask editor's line and preview script. A mask is one event drawing a
// rectangle twice the script's width and its whole height, clipped to the
// mask rectangle, so that the clip alone decides what is covered.
namespace AssMaskLine {

// PlayResX and PlayResY of the script; 384 x 288 for a missing value or one
// below 1, the sizes libass assumes then.
QSize playRes(const SubCtx::SubtitleData &data);
// Writes those sizes into the script info where it lacks usable ones.
void fillPlayRes(SubCtx::SubtitleData &data);

// The mask event's text, for the original side (the translation stays empty).
QString maskText(const AssMaskContext &mask, const QSize &playRes);
// The mask event: layer -1, the context's times, maskText as original.
SubCtx::SubtitleDialog maskDialog(const AssMaskContext &mask, const QSize &playRes);
// The header and styles of `document` with the one mask event, as ASS.
QString previewScript(const SubCtx::SubtitleData &document, const SubCtx::SubtitleDialog &mask);

// A rectangle in widget pixels (both edge pixels counted) as left, top,
// width and height in script units of a preview `widgetSize` large.
QRect scriptRect(const QRect &widgetRect, const QSize &widgetSize, const QSize &playRes);

} // namespace AssMaskLine
