/*
 * Links a set of line edits so that typing in one converts its value to base units and from there
 * into each of the others. The factors travel with the edits as dynamic properties, so the one
 * slot serves all fields.
 */
#include "ConversionManager.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

const char *const MultiFactor = "unitMultiFactor";
const char *const AddFactor = "unitAddFactor";

} // namespace

ConversionManager::ConversionManager(QObject *parent)
    : QObject(parent),
      m_validator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+\\-.e]*")), this))
{
}

void ConversionManager::addLineEdit(QLineEdit *edit, double multiFactor, double addFactor)
{
    edit->setProperty(MultiFactor, multiFactor);
    edit->setProperty(AddFactor, addFactor);
    m_edits.append(edit);
    // textEdited fires for user input but not for setText(), so rewriting the other fields does
    // not call the slot again.
    connect(edit, &QLineEdit::textEdited, this, &ConversionManager::onLineEditTextEdited);
    edit->setValidator(m_validator);
}

QString ConversionManager::formatValue(double value)
{
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.000000001 prints as "-0.00000000" and is trimmed to "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

void ConversionManager::onLineEditTextEdited(const QString &text)
{
    auto *source = qobject_cast<QLineEdit *>(sender());
    if (!source)
        return;
    // Text that is no number counts as 0, the empty text too.
    const double value = text.toDouble();
    // With factors 2 and 3, typing 5 gives base 13; a field with factors 4 and 1 then shows (13 -
    // 1) / 4 = 3. The multiplier is a divisor there, so it must not be 0.
    const double base = source->property(AddFactor).toDouble() + source->property(MultiFactor).toDouble() * value;
    for (QLineEdit *edit : qAsConst(m_edits)) {
        if (edit == source)
            continue;
        const double multiply = edit->property(MultiFactor).toDouble();
        const double add = edit->property(AddFactor).toDouble();
        edit->setText(formatValue((base - add) / multiply));
    }
}
