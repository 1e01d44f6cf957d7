#pragma once

#include <QTextEdit>

// A text edit whose size hint is as tall as its whole content wrapped at its
// current width, so that a table row holding it grows to show every line.
class CustomTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit CustomTextEdit(QWidget *parent = nullptr);
    CustomTextEdit(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
