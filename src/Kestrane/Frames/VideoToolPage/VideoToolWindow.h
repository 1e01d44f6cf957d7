#pragma once

#include "Media/ToolPathCheck.h"

#include <QString>

#include <functional>

class QWidget;

// What the toolbox's plain-widget windows share: their window flags, look
// and file drops, the messages of their path checks, and their painting.
namespace VideoToolWindow {

// A dialog window with minimise, maximise and close buttons, the tool
// windows' style sheet, and a dropped file's local path handed to `open`.
void setUp(QWidget *window, const QString &title, const std::function<void(const QString &)> &open);

// The toast text that follows a path field's label; empty when it passed.
QString pathProblem(ToolPathCheck::Result result);

// The folder the user keeps the program's files in.
QString userDataPath();

// The style sheet's background, which a plain widget does not draw itself.
void paintBackground(QWidget *window);

} // namespace VideoToolWindow
