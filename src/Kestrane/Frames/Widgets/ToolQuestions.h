#pragma once

#include <QString>

#include <functional>

class QWidget;

// The questions and notices of the tool windows: boxes with an empty title,
// modal to their window but answered through the event loop, so a run the
// window follows goes on while one is open. A question goes on on Yes
// alone: No, Escape and closing the box all leave things as they are.
namespace ToolQuestions {

void ask(QWidget *parent, const QString &text, const std::function<void()> &onYes);
void tell(QWidget *parent, const QString &text);
// A notice of something that went wrong.
void warn(QWidget *parent, const QString &text);

} // namespace ToolQuestions
