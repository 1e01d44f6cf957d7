#pragma once

#include "Media/ToolPathCheck.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the toolbox's plain-widget windows share: their window flags, look
// and file drops, the messages of their path checks, and their painting.
namespace VideoToolWindow {

// A dialog window with minimise, maximise and close buttons and the tool
// windows' style sheet.
void setUpFrame(QWidget *window, const QString &title);
// setUpFrame, and a file dropped anywhere on the window: its local path is
// handed to `open` (the first of several).
void setUp(QWidget *window, const QString &title, const std::function<void(const QString &)> &open);

// Dragged files are taken by `target` (for a list or table its viewport too,
// where the mouse really is) and the local paths of a drop handed to `take`.
// A drag without files is left to the target.
void takeDrops(QWidget *target, const std::function<void(const QStringList &)> &take);

// The toast text that follows a path field's label; empty when it passed.
QString pathProblem(ToolPathCheck::Result result);
// Checks a path field and, when it fails, says so in a toast on the window
// ("video input file_path does not exist.").
bool checkPath(QWidget *window, const QString &path, const QString &label, bool isOutput);
// The same for an output folder, which must exist (empty or not).
bool checkFolder(QWidget *window, const QString &path, const QString &label);
// A short notice that goes by itself.
void toast(QWidget *window, const QString &text);

// The folder the user keeps the program's files in.
QString userDataPath();

// The style sheet's background, which a plain widget does not draw itself.
void paintBackground(QWidget *window);

} // namespace VideoToolWindow
