/*
 * Recognises a mask event by its text and reads the rectangle and colour out of it. The pieces
 * from parseAssText are walked in order, each giving its tags and whether it draws something, and
 * the context is updated on the way. The walk ends at the first piece that draws with a clip
 * already met.
 */
#include "AssMaskContext.h"

#include "Base/SubCtxAssText.h"

#include <QJsonArray>

bool parseMaskContext(const QString &text, AssMaskContext &context)
{
    const QJsonArray parsed = SubCtx::parseAssText(text).value(QLatin1String("parsed")).toArray();
    // Kept across pieces, so the clip may stand in an earlier block than the drawing; a drawing in
    // a piece before the clip does not count.
    bool clipFound = false;
    for (const QJsonValue &pieceValue : parsed) {
        const QJsonObject piece = pieceValue.toObject();
        // A drawing piece with nothing after its block still holds one empty command.
        bool drawn = false;
        for (const QJsonValue &command : piece.value(QLatin1String("drawing")).toArray())
            drawn = drawn || (!command.toArray().isEmpty() && !command.toArray().first().toString().isEmpty());
        QString colour;
        QString alpha;
        for (const QJsonValue &tagValue : piece.value(QLatin1String("tags")).toArray()) {
            const QJsonObject tag = tagValue.toObject();
            if (tag.contains(QLatin1String("c1"))) {
                colour = tag.value(QLatin1String("c1")).toString();
            } else if (tag.contains(QLatin1String("a1"))) {
                alpha = tag.value(QLatin1String("a1")).toString();
            } else if (tag.contains(QLatin1String("clip"))) {
                const QJsonArray dots = tag.value(QLatin1String("clip")).toObject().value(QLatin1String("dots")).toArray();
                if (dots.size() > 3) {
                    // Fractions are cut towards zero: 10.9 becomes 10.
                    context.left = int(dots.at(0).toDouble());
                    context.top = int(dots.at(1).toDouble());
                    context.right = int(dots.at(2).toDouble());
                    context.bottom = int(dots.at(3).toDouble());
                    clipFound = true;
                }
            }
        }
        // Combined after all tags of the piece are read, so the order of colour and alpha does not
        // matter and the last of each wins.
        if (!colour.isEmpty() || !alpha.isEmpty()) {
            QString currentColour;
            QString currentAlpha;
            SubCtx::formatInlineColorCode(context.color, currentColour, currentAlpha);
            if (colour.isEmpty())
                colour = currentColour;
            const QColor read = SubCtx::parseInlineColorCode(colour, alpha);
            // A code that cannot be read leaves the colour met before it.
            if (read.isValid())
                context.color = read;
        }
        if (clipFound && drawn)
            return true;
    }
    return false;
}
