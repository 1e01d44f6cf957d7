#pragma once

#include <QList>
#include <QWidget>

// Lays its widgets out left to right in rows that wrap at its width, and
// fixes its own height to fit them (0 when empty or hidden).
class FlowContainer : public QWidget
{
    Q_OBJECT

public:
    explicit FlowContainer(QWidget *parent = nullptr);

    void setMargins(int left, int top, int right, int bottom);
    void setSpacing(int horizontal, int vertical);
    // The container becomes the widget's parent; a widget the caller did
    // not hide is shown.
    void addWidget(QWidget *widget);
    // Takes over the widgets of a layout placed in a form, then deletes it.
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void doLayout();

    QList<QWidget *> m_widgets;
    int m_left = 5;
    int m_top = 5;
    int m_right = 5;
    int m_bottom = 5;
    int m_horizontalSpacing = 3;
    int m_verticalSpacing = 3;
};
