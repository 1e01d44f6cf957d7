#pragma once

#include "Base/SubCtx.h"

#include <QString>

#include <functional>

class QPixmap;
class QWidget;

// What every family of pictures needs: turns of the event loop so that
// layouts, paints and replies arrive, a PNG written into the output folder,
// and a sample line.
namespace Shots {

// Runs the event loop for `ms` milliseconds.
void wait(int ms);

// At least `turns` turns of 30 ms; with `done`, more turns until it holds or
// `timeoutMs` have passed. Returns done(), or true without one.
bool settle(int turns = 5, const std::function<bool()> &done = {}, int timeoutMs = 10000);

// Writes FOLDER/NAME.png; false, with a warning, when it cannot.
bool save(const QPixmap &pixmap, const QString &folder, const QString &name);

// Shows `widget`, lets it settle (five turns, or `settleWidget` where given),
// writes its picture as FOLDER/NAME.png and hides it again.
bool shoot(QWidget *widget, const QString &folder, const QString &name,
           const std::function<void()> &settleWidget = {});

SubCtx::SubtitleDialog line(int start, int end, const char *original, const char *translation);

} // namespace Shots
