#pragma once

#include "AssPicture/ConvertPicToAssEditWidget.h"

#include <QImage>
#include <QVBoxLayout>

// The placement widget filling a 400 x 300 editor stand-in, over a screenshot
// of one colour, as the editor keeps it in its preview frame.
inline ConvertPicToAssEditWidget *addPlacement(QWidget *editor, const QColor &screenshot)
{
    auto *layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *placement = new ConvertPicToAssEditWidget(editor);
    layout->addWidget(placement);
    placement->setParentWidget(editor);
    QImage shot(400, 300, QImage::Format_RGB32);
    shot.fill(screenshot);
    placement->setBackground(shot);
    editor->resize(400, 300);
    return placement;
}
