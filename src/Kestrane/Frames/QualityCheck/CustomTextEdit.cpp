#include "CustomTextEdit.h"

#include <QLabel>

CustomTextEdit::CustomTextEdit(QWidget *parent) : QTextEdit(parent) {}

CustomTextEdit::CustomTextEdit(const QString &text, QWidget *parent) : QTextEdit(text, parent) {}

QSize CustomTextEdit::sizeHint() const
{
    // A wrapping label of the edit's size measures the height its content needs.
    QLabel measure;
    measure.setWordWrap(true);
    measure.setTextFormat(Qt::RichText);
    measure.resize(size());
    measure.setText(toHtml());
    return QSize(QAbstractScrollArea::sizeHint().width(), measure.sizeHint().height());
}

void CustomTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
}
