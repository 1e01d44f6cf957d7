#pragma once

#include "AssShowHost.h"

#include <QPointer>

#include <functional>

class QUndoStack;
class SubtitleTableView;

// The editor's host over a subtitle table and the undo stack its commands
// go on: commits are AssGestureCommands, so one drag, held key or spin-box
// run is one undo step however many commits it makes.
class AssShowTableHost : public AssShowHost
{
public:
    struct Parts
    {
        SubtitleTableView *table = nullptr;
        QUndoStack *undoStack = nullptr;
        PreviewRenderer *renderer = nullptr;
        std::function<QImage()> screenshot;        // none: no background
        std::function<SubCtx::SubtitleData()> renderTemplate; // none: an empty template
    };

    explicit AssShowTableHost(const Parts &parts);

    SubtitleModelBase *subtitleModel() const override;
    int currentRow() const override;
    PreviewRenderer *frameRenderer() const override { return m_parts.renderer; }
    QImage screenshot() const override;
    SubCtx::SubtitleData renderTemplate() const override;
    void commitLine(int row, const SubCtx::SubtitleDialog &line, int gesture) override;

private:
    Parts m_parts;
};
