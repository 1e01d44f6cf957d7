#pragma once

#include <QObject>

#include <functional>

// Calls a task once, from the event loop, right after the first paint event
// of the watched object (a window), so that work started then costs the
// window's first appearance nothing. The watcher is a child of the watched
// object: a window destroyed before its first paint never calls the task.
class AfterFirstPaint : public QObject
{
public:
    static void call(QObject *watched, std::function<void()> task);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(QObject *watched, std::function<void()> task);

    std::function<void()> m_task;
};
