/*
 * Walks the model's rows once, copies those on screen at the given time into a document and
 * renders that to ASS text, while narrowing the span in which the same rows stay on screen.
 */
#include "FrameScript.h"

#include "SubtitleModelBase.h"
#include "Subtitle/SubtitleSafetyFiles.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int kRoundingMs = 10;
} // namespace

namespace FrameScript {

Script at(const SubtitleModelBase &model, int ms, const SubCtx::SubtitleData &renderTemplate,
          const SubCtx::SubtitleTranslation &translation)
{
    SubCtx::SubtitleData document = model.subtitleAttributes();
    // Comment events are never drawn; dropping them keeps the script small.
    document.commentEvents.clear();
    Script script;
    script.validFrom = std::numeric_limits<int>::min();
    script.validTo = std::numeric_limits<int>::max();
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        const SubCtx::SubtitleDialog &line = model.dialogRef(row);
        const int from = line.start - kRoundingMs;
        const int to = line.end + kRoundingMs;
        if (from <= ms && ms < to) {
            document.dialogs.append(line);
            script.validTo = std::min(script.validTo, to);
            script.validFrom = std::max(script.validFrom, from);
        } else if (from > ms) {
            script.validTo = std::min(script.validTo, from);
        } else {
            script.validFrom = std::max(script.validFrom, to);
        }
    }
    const QByteArray bytes = SubtitleSafetyFiles::renderedSubtitleBytes(document, renderTemplate, translation);
    // The renderer puts its own byte-order mark in front.
    script.text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    return script;
}

} // namespace FrameScript
