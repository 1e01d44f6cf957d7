#include "Picture/PictureAssText.h"

#include "Picture/RasterToAss.h"

#include <QRegularExpression>

namespace PictureAssText {

namespace {

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

// One field of h:m:s.z: 1 to `maxDigits` digits, at most `limit`; -1 otherwise.
int readField(const QStringRef &text, int maxDigits, int limit)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value <= limit ? value : -1;
}

// Milliseconds since midnight of h:m:s.z as a clock time reads it, 0 when it
// does not read. By hand: the toolkit's time parser looks up the local time
// zone on every call, which for a picture's thousands of lines stalls the
// window.
int readTime(const QStringRef &text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    const QVector<QStringRef> hms = text.left(dot).split(QLatin1Char(':'));
    if (hms.size() != 3)
        return 0;
    const int h = readField(hms[0], 2, 23), m = readField(hms[1], 2, 59), s = readField(hms[2], 2, 59);
    const int z = readField(text.mid(dot + 1), 3, 999);
    if (h < 0 || m < 0 || s < 0 || z < 0)
        return 0;
    return ((h * 60 + m) * 60 + s) * 1000 + z;
}

} // namespace

QString backgroundLine(int left, int top, int width, int height, const QColor &color, int startMs, int endMs)
{
    const int right = width - 1, bottom = height - 1;
    return QStringLiteral("Dialogue:0,%1,%2,Default,,0,0,0,,{\\an7\\1c&H%3%4%5&\\1a&H%6&\\3c&H000000&\\3a&H00&"
                          "\\bord0\\shad0\\pos(%7,%8)\\p1}m %9 %10 l %11 %12 %13 %14 %15 %16 {\\p0}\n")
        .arg(RasterToAss::eventTime(startMs), RasterToAss::eventTime(endMs), hex2(color.blue()), hex2(color.green()),
             hex2(color.red()), hex2(255 - color.alpha()), QString::number(left), QString::number(top),
             QStringLiteral("0"))
        .arg(0)
        .arg(right)
        .arg(0)
        .arg(right)
        .arg(bottom)
        .arg(0)
        .arg(bottom);
}

QString viewText(const QString &background, const QString &picture, const QString &omission)
{
    if (background.isEmpty() && picture.isEmpty())
        return QString();
    if (picture.size() <= ViewCharacters)
        return background + picture;
    // Only the shown part is copied: a complete raster text runs to millions
    // of characters.
    QString shown = background.left(ViewCharacters);
    shown += picture.leftRef(ViewCharacters - shown.size());
    return shown + QStringLiteral("\n\n") + omission + QString(36, QLatin1Char('.'));
}

SubCtx::SubtitleData emptyScript(int playResX, int playResY)
{
    SubCtx::SubtitleData document;
    document.type = SubCtx::Ass;
    document.scriptInfo.insert(QStringLiteral("PlayResX"), QString::number(playResX));
    document.scriptInfo.insert(QStringLiteral("PlayResY"), QString::number(playResY));
    return document;
}

void parseGeneratedDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    const QVector<QStringRef> lines = text.splitRef(lineBreaks, Qt::SkipEmptyParts);
    const QString prefix = QStringLiteral("Dialogue:");
    for (const QStringRef &line : lines) {
        if (!line.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QVector<QStringRef> f = line.mid(prefix.size()).split(QLatin1Char(','));
        // A line without all ten fields is no event of ours.
        if (f.size() < 10)
            continue;
        SubCtx::SubtitleDialog dialog;
        // The converter writes "Dialogue: %d,": the numbers are read
        // without the blanks around them, as an ASS reader reads them.
        dialog.attributes.insert(QStringLiteral("Layer"), f[0].trimmed().toString());
        dialog.attributes.insert(QStringLiteral("Style"), f[3].toString());
        dialog.attributes.insert(QStringLiteral("Name"), f[4].toString());
        dialog.attributes.insert(QStringLiteral("MarginL"), f[5].trimmed().toString());
        dialog.attributes.insert(QStringLiteral("MarginR"), f[6].trimmed().toString());
        dialog.attributes.insert(QStringLiteral("MarginV"), f[7].trimmed().toString());
        dialog.attributes.insert(QStringLiteral("Effect"), f[8].toString());
        dialog.start = readTime(f[1].trimmed());
        dialog.end = readTime(f[2].trimmed());
        // The text is everything after the ninth comma, its own commas kept.
        int textStart = prefix.size();
        for (int i = 0; i < 9; ++i)
            textStart += f[i].size() + 1;
        dialog.text.original = line.mid(textStart).toString();
        dialogs.append(dialog);
    }
}

} // namespace PictureAssText
