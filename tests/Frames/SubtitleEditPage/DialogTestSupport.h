#pragma once

#include <QPushButton>
#include <QTest>

// A dialog's widget by object name (the test stops when it is missing), and
// a click on a button found that way.
template <typename T>
inline T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

inline void click(QWidget *parent, const char *button)
{
    QTest::mouseClick(child<QPushButton>(parent, button), Qt::LeftButton);
}
