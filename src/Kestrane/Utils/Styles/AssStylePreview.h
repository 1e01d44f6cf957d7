#pragma once

#include "Base/SubCtx.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// What the style dialogs need around a preview and a style's fields: the
// sample scripts they render, the cut of the frame a label shows, and the
// colour and number forms of ASS style fields as libass reads them.
namespace AssStylePreview {

// The frame every style preview renders, in script pixels, and its time.
constexpr int FrameWidth = 384;
constexpr int FrameHeight = 288;
constexpr double FrameSeconds = 2.5;

// A style colour as libass reads it: "&H" or "&h" (or "0x") and hexadecimal
// digits, otherwise a decimal number, an optional sign and a trailing "&"
// allowed; the value is AABBGGRR, the alpha a transparency. Text without
// digits reads as 0, opaque black, as libass draws it.
QColor parseStyleColour(const QString &text);
// "&HAABBGGRR" in upper case.
QString formatStyleColour(const QColor &colour);

// "PlayResX" and "PlayResY" as whole numbers; 384 x 288 when either is 0 or
// missing.
QSize playResolution(const SubCtx::SubtitleData &document);

// The template with one sample line (0 to 5 s): the translation sample in
// the translation style over the original sample in the original style,
// each switched on by a reset code. Its styles are scaled to a 288-pixel-high
// script when scaleToFrame is set.
QString templateSampleScript(const SubCtx::SubtitleData &styleTemplate, const QString &translationStyle,
                             const QString &originalStyle, const QString &translationSample,
                             const QString &originalSample, bool scaleToFrame);
// One style alone, placed at the bottom centre whatever its margins and
// alignment say, scaled from a script playResolutionHeight high to the frame.
QString styleSampleScript(const SubCtx::SubtitleStyle &style, int playResolutionHeight,
                          const QString &translationSample, const QString &originalSample);

// The part of the frame a label of `size` shows: centred across, its bottom
// row the frame's; outside the frame it is transparent.
QImage cutForLabel(const QImage &frame, const QSize &size);

} // namespace AssStylePreview
