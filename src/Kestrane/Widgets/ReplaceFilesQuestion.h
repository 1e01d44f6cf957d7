#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// The one question before a run writes over files it did not create: all
// such files listed, one answer for all. True when the user said Yes.
bool askToReplaceFiles(QWidget *parent, const QStringList &existing);

// The same question for the video tools, answered through the event loop
// (the box is modal to the parent's window, no loop of its own), so a run
// the window follows goes on while it is open. One file: "The output file
// already exists, overwrite?" with Yes and No; several: listed once, with
// "Replace all" and Cancel. Only Yes or "Replace all" replaces: No, Cancel,
// Escape and closing the box keep every file. onConfirmed gets the files
// that may be replaced, at once and without a box when none exists; it is
// not called otherwise, nor once the parent is gone.
void askToReplaceOutputs(QWidget *parent, const QStringList &existing,
                         const std::function<void(const QStringList &confirmed)> &onConfirmed);
