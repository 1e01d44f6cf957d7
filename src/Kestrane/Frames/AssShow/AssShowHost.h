#pragma once

#include "Base/SubCtx.h"

#include <QImage>

class PreviewRenderer;
class SubtitleModelBase;

// What the visual line editor needs of the page that opens it. The editor
// holds no document of its own: it reads the page's model, renders through
// the page's renderer and hands every change back to be pushed on the
// page's undo stack.
class AssShowHost
{
public:
    virtual ~AssShowHost() = default;

    virtual SubtitleModelBase *subtitleModel() const = 0;
    // The page's current row, -1 when it has none.
    virtual int currentRow() const = 0;
    // Not owned; lives as long as the page.
    virtual PreviewRenderer *frameRenderer() const = 0;
    // The video frame the line is drawn over; a null image when there is none.
    virtual QImage screenshot() const = 0;
    // The template a document in another format than ASS is rendered with.
    virtual SubCtx::SubtitleData renderTemplate() const = 0;
    // Puts `line` into `row` as one undo step; commits with the same gesture
    // number into the same line merge into that step.
    virtual void commitLine(int row, const SubCtx::SubtitleDialog &line, int gesture) = 0;
};
