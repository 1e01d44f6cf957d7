#pragma once

#include "TestSupport.h"

#include <QPushButton>
#include <QTest>

// A click on a dialog's button by object name; the test stops when it is
// missing.
inline void click(QWidget *parent, const char *button)
{
    QTest::mouseClick(requireChild<QPushButton>(parent, button), Qt::LeftButton);
}
