#pragma once

#include "Base/SubCtx.h"

#include <QString>

class SubtitleModelBase;

// The script a preview frame is rendered from: the document's header,
// styles and extra sections with only the lines on screen at one time, in
// their order. The renderer lays out only the events it shows, so the frame
// is the one the whole document gives, at a cost that does not grow with
// the document's length.
namespace FrameScript {

struct Script
{
    QString text; // ASS, without a byte-order mark
    // The same lines are on screen from validFrom up to, not including,
    // validTo (milliseconds), so a caller may keep the text for that span.
    int validFrom = 0;
    int validTo = 0;
};

// Times are written in centiseconds, so a line is taken when its span
// widened by 10 ms on both sides holds `ms`: an extra line the renderer
// does not show changes nothing, a missing one would.
Script at(const SubtitleModelBase &model, int ms, const SubCtx::SubtitleData &renderTemplate,
          const SubCtx::SubtitleTranslation &translation);

} // namespace FrameScript
