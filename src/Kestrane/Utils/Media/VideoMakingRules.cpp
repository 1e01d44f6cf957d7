/*
 * Works out plain values from paths and parsed subtitles and keeps no results between calls. The
 * longest path runs through readSubtitle: it decodes the file to text, has a parser turn that into
 * dialogs and styles, takes the latest line end and passes the data to wantedFontNames. The set
 * found there can serve as the wanted side of missingFonts, while outputFileFor works on the path
 * alone.
 */
#include "Media/VideoMakingRules.h"

#include "Core/TextCodecDetector.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace VideoMakingRules {

QString outputFileFor(const QString &videoPath, const QString &tag, const QString &suffix)
{
    if (videoPath.isEmpty())
        return QString();
    const QFileInfo video(videoPath);
    // Only the last suffix is cut: "/v/a.b.mkv" with tag "_x" and suffix "mp4" becomes
    // "/v/a.b_x.mp4" before the separators are converted.
    return QDir::toNativeSeparators(video.absolutePath() + QLatin1Char('/') + video.completeBaseName() + tag +
                                    QLatin1Char('.') + suffix);
}

QSet<QString> wantedFontNames(const SubCtx::SubtitleData &data)
{
    QSet<QString> names;
    for (const SubCtx::SubtitleStyle &style : data.styles) {
        const QString name = style.attributes.value(QStringLiteral("Fontname")).toString();
        if (!name.isEmpty())
            names.insert(name);
    }
    // Lazy up to the first "\" or "}", and no blank inside: "{\fnMicrosoft
    // YaHei}" names nothing, as the override parser would read it.
    static const QRegularExpression override(QStringLiteral("\\\\fn(\\S+?)[\\\\}]"));
    for (const SubCtx::SubtitleDialog &line : data.dialogs) {
        const QString text = SubCtx::joinSubtitleText(line.text, true);
        auto matches = override.globalMatch(text);
        // Group 1 holds the bare name, so "{\fnArial\b1}" adds "Arial".
        while (matches.hasNext())
            names.insert(matches.next().captured(1));
    }
    return names;
}

QStringList missingFonts(const QSet<QString> &wanted, const QSet<QString> &installed)
{
    QStringList missing;
    for (const QString &name : wanted) {
        if (!installed.contains(name))
            missing.append(name);
    }
    std::sort(missing.begin(), missing.end());
    return missing;
}

SubtitleFacts readSubtitle(const QString &path)
{
    SubtitleFacts facts;
    if (path.isEmpty())
        return facts;
    QString text;
    facts.codecName = TextCodecDetector::fileToString(path, text);
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(path));
    // Without a parser the codec name found above is still returned, with end time 0 and no fonts.
    if (!parser)
        return facts;
    SubCtx::SubtitleData data;
    parser->parse(text, data);
    for (const SubCtx::SubtitleDialog &line : qAsConst(data.dialogs))
        facts.endTimeMs = std::max(facts.endTimeMs, line.end);
    facts.fontNames = wantedFontNames(data);
    return facts;
}

} // namespace VideoMakingRules
