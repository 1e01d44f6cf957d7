/*
 * Turns a mask context into an ASS event, wraps that event in a script for the preview, and
 * converts widget rectangles to script units. The script size from playRes ties these together: it
 * sizes the drawing and sets the scale of scriptRect, so one mask needs the same size in both.
 */
#include "AssMaskLine.h"

#include "AssParser.h"
#include "Base/SubCtxAssText.h"

#include <cmath>

namespace AssMaskLine {

namespace {

const int DefaultPlayResX = 384;
const int DefaultPlayResY = 288;

int usableSize(const SubCtx::SubtitleData &data, const char *key, int fallback)
{
    bool ok = false;
    const int value = data.scriptInfo.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
    // Each side falls back by itself: 1920 with no PlayResY gives 1920 x 288. A fraction such as
    // "720.5" is no whole number and falls back too.
    return ok && value >= 1 ? value : fallback;
}

// Single precision and halves upwards, as the editor has always scaled.
int scaled(int pixels, float factor)
{
    return int(std::floor(float(pixels) * factor + 0.5f));
}

} // namespace

QSize playRes(const SubCtx::SubtitleData &data)
{
    return {usableSize(data, "PlayResX", DefaultPlayResX), usableSize(data, "PlayResY", DefaultPlayResY)};
}

void fillPlayRes(SubCtx::SubtitleData &data)
{
    const QSize size = playRes(data);
    // Usable values are written again as plain numbers, so " 1280 " becomes "1280".
    data.scriptInfo.insert(QStringLiteral("PlayResX"), QString::number(size.width()));
    data.scriptInfo.insert(QStringLiteral("PlayResY"), QString::number(size.height()));
}

QString maskText(const AssMaskContext &mask, const QSize &playRes)
{
    QString colour;
    QString alpha;
    SubCtx::formatInlineColorCode(mask.color, colour, alpha);
    const QString width = QString::number(playRes.width() * 2);
    const QString height = QString::number(playRes.height());
    // Top-left alignment at position 0, 0 makes drawing units equal script coordinates, and
    // without border and shadow only the fill is seen. A 1280 x 720 script draws "m 0 0 l 2560 0
    // 2560 720 0 720". The two halves fill their own placeholders, so %1 and %2 differ between
    // them.
    return QStringLiteral("{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c%1\\1a%2\\clip(%3, %4, %5, %6)}")
               .arg(colour, alpha, QString::number(mask.left), QString::number(mask.top),
                    QString::number(mask.right), QString::number(mask.bottom))
           + QStringLiteral("m 0 0 l %1 0 %1 %2 0 %2{\\p0}").arg(width, height);
}

SubCtx::SubtitleDialog maskDialog(const AssMaskContext &mask, const QSize &playRes)
{
    SubCtx::SubtitleDialog dialog;
    // Below every other line, so text stays readable over the mask.
    dialog.attributes.insert(QStringLiteral("Layer"), -1);
    dialog.start = mask.from;
    dialog.end = mask.to;
    dialog.text.original = maskText(mask, playRes);
    return dialog;
}

QString previewScript(const SubCtx::SubtitleData &document, const SubCtx::SubtitleDialog &mask)
{
    SubCtx::SubtitleData script;
    script.type = SubCtx::Ass;
    // Copied as it stands: the preview has a play resolution only if the document holds one, for
    // instance from fillPlayRes. Other events and extra sections are left out.
    script.scriptInfo = document.scriptInfo;
    script.customInfo = document.customInfo;
    script.styles = document.styles;
    script.dialogs.append(mask);
    AssParser parser;
    QString text;
    parser.output(script, text);
    return text;
}

QRect scriptRect(const QRect &widgetRect, const QSize &widgetSize, const QSize &playRes)
{
    if (widgetSize.width() < 1 || widgetSize.height() < 1)
        return {};
    const float sx = float(double(playRes.width()) / widgetSize.width());
    const float sy = float(double(playRes.height()) / widgetSize.height());
    // Width and height are scaled rather than the right and bottom edges, because QRect's right()
    // is left + width - 1. With a 640 x 360 widget and a 1280 x 720 script, left 10 and width 100
    // become 20 and 200.
    return {scaled(widgetRect.left(), sx), scaled(widgetRect.top(), sy), scaled(widgetRect.width(), sx),
            scaled(widgetRect.height(), sy)};
}

} // namespace AssMaskLine
