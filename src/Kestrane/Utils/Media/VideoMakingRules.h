#pragma once

#include "Base/SubCtx.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The automatic values of the video making tab that need no widget: the
// proposed output name, the fonts a subtitle asks for, and what one reading
// of a subtitle file gives the tab.
namespace VideoMakingRules {

// FOLDER/BASE + tag + "." + suffix, BASE the video's name without its last
// suffix, in native separators. Empty for an empty video path.
QString outputFileFor(const QString &videoPath, const QString &tag, const QString &suffix);

// The "Fontname" of every style and every name written after "\fn" in the
// lines' texts, up to the next "\" or "}" (a name with a blank never
// matches), without duplicates.
QSet<QString> wantedFontNames(const SubCtx::SubtitleData &data);
// The wanted names that are not, in exact case, installed; sorted so that
// the list reads the same every time.
QStringList missingFonts(const QSet<QString> &wanted, const QSet<QString> &installed);

// One reading of a subtitle file. Safe to run in the thread pool.
struct SubtitleFacts
{
    QString codecName;     // the detected encoding; empty when unreadable
    int endTimeMs = 0;     // the largest line end; 0 without lines
    QSet<QString> fontNames;
};
SubtitleFacts readSubtitle(const QString &path);

} // namespace VideoMakingRules
