#pragma once

#include <QObject>
#include <QPointer>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

// Makes one widget accept dragged files and reports its drag-and-drop events
// as signals, so a page can take drops on widgets it does not subclass. The
// target is not owned; the events are valid only during the signal.
class DragDropProxy : public QObject
{
    Q_OBJECT

public:
    explicit DragDropProxy(QObject *parent = nullptr);
    ~DragDropProxy() override;

    // The previous target, if any, is no longer filtered.
    void setProxy(QWidget *widget);

signals:
    void dragEnterTriggered(QDragEnterEvent *event);
    void dragMoveTriggered(QDragMoveEvent *event);
    void dragLeaveTriggered(QDragLeaveEvent *event);
    void dropTriggered(QDropEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
};
