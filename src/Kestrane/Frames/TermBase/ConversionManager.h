#pragma once

#include <QList>
#include <QObject>

class QLineEdit;
class QRegularExpressionValidator;

// Keeps the fields of one kind of quantity in step: typing a value into any
// field rewrites every other one. A value v in a field stands for
// v * multiply + add base units.
class ConversionManager : public QObject
{
    Q_OBJECT

public:
    explicit ConversionManager(QObject *parent = nullptr);

    void addLineEdit(QLineEdit *edit, double multiFactor, double addFactor);

    // x in fixed notation with 8 decimals, trailing zeros and point dropped.
    static QString formatValue(double value);

private slots:
    void onLineEditTextEdited(const QString &text);

private:
    QList<QLineEdit *> m_edits;
    QRegularExpressionValidator *m_validator;
};
