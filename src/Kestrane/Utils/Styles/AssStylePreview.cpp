/*
 * Builds one-line ASS scripts that show a style template or a single style, converts style colours
 * between text and QColor, and crops a rendered frame to a label. Both script builders edit a copy
 * of what they are given, add an event from sampleLine and let writeAss turn the document into
 * text. No state is kept between calls.
 */
#include "Styles/AssStylePreview.h"

#include "Subtitle/SubCtxAssStyle.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QPainter>

#include <memory>

namespace AssStylePreview {

namespace {

QString writeAss(const SubCtx::SubtitleData &document)
{
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(SubCtx::Ass));
    QString text;
    writer->output(document, text);
    return text;
}

SubCtx::SubtitleDialog sampleLine(const QString &translation, const QString &original)
{
    SubCtx::SubtitleDialog line;
    // The defaults go in first, so that a caller can still replace single attributes, as
    // styleSampleScript does with the style name.
    SubCtx::fillDefaultDialogAttributes(line);
    line.start = 0;
    // In milliseconds; the preview time of 2.5 s falls in the middle of the line.
    line.end = 5000;
    line.text.translation = translation;
    line.text.original = original;
    return line;
}

} // namespace

// ASS alpha counts transparency and QColor's counts opacity, so it is turned round: "&H80FF0000"
// gives red 0, green 0, blue 255 and alpha 255 - 128 = 127.
QColor parseStyleColour(const QString &text)
{
    QStringRef rest = QStringRef(&text).trimmed();
    int base = 10;
    if (rest.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)
        || rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        rest = rest.mid(2);
        base = 16;
    }
    bool negative = false;
    // The sign is looked for after the prefix: "&H-1" is negative, while "-&H1" stops at the "&"
    // and gives 0.
    if (!rest.isEmpty() && (rest.at(0) == QLatin1Char('-') || rest.at(0) == QLatin1Char('+'))) {
        negative = rest.at(0) == QLatin1Char('-');
        rest = rest.mid(1);
    }
    // Digits up to the first other character, wrapping at 32 bits as libass does.
    quint32 value = 0;
    for (const QChar c : rest) {
        const int digit = c.isDigit() ? c.digitValue()
                          : (base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            break;
        value = value * quint32(base) + quint32(digit);
    }
    // Negation wraps in unsigned arithmetic: -1 becomes FFFFFFFF, a fully transparent white.
    if (negative)
        value = quint32(0) - value;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF),
                  255 - int((value >> 24) & 0xFF));
}

QString formatStyleColour(const QColor &colour)
{
    return QString::asprintf("&H%02X%02X%02X%02X", 255 - colour.alpha(), colour.blue(), colour.green(),
                             colour.red());
}

QSize playResolution(const SubCtx::SubtitleData &document)
{
    const int x = document.scriptInfo.value(QStringLiteral("PlayResX")).toInt();
    const int y = document.scriptInfo.value(QStringLiteral("PlayResY")).toInt();
    // Text that is no whole number converts to 0, and one such side replaces both: 1920 without a
    // PlayResY gives 384 x 288.
    if (x == 0 || y == 0)
        return QSize(FrameWidth, FrameHeight);
    return QSize(x, y);
}

QString templateSampleScript(const SubCtx::SubtitleData &styleTemplate, const QString &translationStyle,
                             const QString &originalStyle, const QString &translationSample,
                             const QString &originalSample, bool scaleToFrame)
{
    SubCtx::SubtitleData document = styleTemplate;
    document.dialogs = {sampleLine(QLatin1String("{\\r") + translationStyle + QLatin1Char('}') + translationSample,
                                   QLatin1String("{\\r") + originalStyle + QLatin1Char('}') + originalSample)};
    if (scaleToFrame) {
        // Read before the keys are removed; afterwards playResolution would answer 288 and the
        // factor would be 1. A script 1080 high gets 288 / 1080, about 0.267.
        const int height = playResolution(document).height();
        // The frame has no play resolution of its own then: libass takes
        // 384 x 288 for a script without one.
        document.scriptInfo.remove(QStringLiteral("PlayResX"));
        document.scriptInfo.remove(QStringLiteral("PlayResY"));
        for (SubCtx::SubtitleStyle &style : document.styles)
            SubCtx::adjustStyleByScale(style, float(double(FrameHeight) / height));
    }
    return writeAss(document);
}

QString styleSampleScript(const SubCtx::SubtitleStyle &style, int playResolutionHeight,
                          const QString &translationSample, const QString &originalSample)
{
    SubCtx::SubtitleStyle sample = style;
    sample.attributes.insert(QStringLiteral("MarginL"), 5);
    sample.attributes.insert(QStringLiteral("MarginR"), 5);
    sample.attributes.insert(QStringLiteral("MarginV"), 15);
    sample.attributes.insert(QStringLiteral("Alignment"), 2);
    // The lower bound keeps a height of 0 from dividing by zero; 720 gives a factor of 0.4.
    SubCtx::adjustStyleByScale(sample, float(double(FrameHeight) / qMax(1, playResolutionHeight)));
    SubCtx::SubtitleData document;
    document.type = SubCtx::Ass;
    document.styles = {sample};
    SubCtx::SubtitleDialog line = sampleLine(translationSample, originalSample);
    // The event refers to its style by name, so it has to carry the name of the one style in the
    // script.
    line.attributes.insert(QStringLiteral("Style"), sample.attributes.value(QStringLiteral("Name")));
    document.dialogs = {line};
    return writeAss(document);
}

QImage cutForLabel(const QImage &frame, const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    QImage cut(size, QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    // A 200 x 100 label on a 384 x 288 frame skips 92 columns and 188 rows. For a label larger
    // than the frame the offsets turn negative and the transparent fill shows around the picture.
    const int left = (frame.width() - size.width()) / 2;
    const int top = frame.height() - size.height();
    painter.drawImage(-left, -top, frame);
    return cut;
}

} // namespace AssStylePreview
