#include "Picture/PictureAssText.h"

#include "Picture/RasterToAss.h"

#include <QRegularExpression>
#include <QTime>

namespace PictureAssText {

namespace {

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

int readTime(const QString &text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("h:m:s.z"));
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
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
        dialog.attributes.insert(QStringLiteral("Layer"), f[0].toString());
        dialog.attributes.insert(QStringLiteral("Style"), f[3].toString());
        dialog.attributes.insert(QStringLiteral("Name"), f[4].toString());
        dialog.attributes.insert(QStringLiteral("MarginL"), f[5].toString());
        dialog.attributes.insert(QStringLiteral("MarginR"), f[6].toString());
        dialog.attributes.insert(QStringLiteral("MarginV"), f[7].toString());
        dialog.attributes.insert(QStringLiteral("Effect"), f[8].toString());
        dialog.start = readTime(f[1].toString());
        dialog.end = readTime(f[2].toString());
        // The text is everything after the ninth comma, its own commas kept.
        int textStart = prefix.size();
        for (int i = 0; i < 9; ++i)
            textStart += f[i].size() + 1;
        dialog.text.original = line.mid(textStart).toString();
        dialogs.append(dialog);
    }
}

} // namespace PictureAssText
