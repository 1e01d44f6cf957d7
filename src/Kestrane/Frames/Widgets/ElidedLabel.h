#pragma once

#include <QColor>
#include <QLabel>

// A one-line label that cuts its text with an ellipsis at the right end
// instead of growing, and can take another colour under the mouse
// ("qproperty-hoverColor" in a style sheet). Only the plain text is painted.
class ElidedLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_hoverColor;
};
