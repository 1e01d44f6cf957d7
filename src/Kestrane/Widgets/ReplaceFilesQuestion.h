#pragma once

#include <QStringList>

class QWidget;

// The one question before a run writes over files it did not create: all
// such files listed, one answer for all. True when the user said Yes.
bool askToReplaceFiles(QWidget *parent, const QStringList &existing);
