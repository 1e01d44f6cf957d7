/*
 * Wires two independent converters into one form. Unit fields are handed to one ConversionManager
 * per tab, driven by the factor table, and need no slot here. Time fields meet in updateTimeEdits:
 * each slot turns its own field into milliseconds and passes itself as the source, and the others
 * are rewritten from that number. Signals of the rewritten fields are blocked, so one edit causes
 * one pass.
 */
#include "UnitConversionDialog.h"
#include "ui_UnitConversionDialog.h"

#include "ConversionManager.h"

#include <QDebug>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QTime>

namespace {

// One unit field. Its value times multiFactor plus addFactor is the value in the tab's base unit,
// the row with factors 1 and 0. For example 212 in fahrenheitEdit gives 212 * 0.55555556 -
// 17.7777778, about 100 in celsiusEdit.
struct Unit
{
    // Index into the constructor's managers array, so it must stay below UnitTabs.
    int tab;
    // Object name of the QLineEdit in the form. It is looked up at run time, so a field renamed in
    // the form still compiles and shows up as a warning and a missing conversion.
    const char *edit;
    double multiFactor;
    double addFactor;
};

// The factors as the converter has always used them, roundings included.
const Unit Units[] = {
    {0, "metreEdit", 1, 0},
    {0, "cmEdit", 0.01, 0},
    {0, "kmEdit", 1000, 0},
    {0, "feetEdit", 0.3048, 0},
    {0, "inchEdit", 0.0254, 0},
    {0, "mileEdit", 1609.344, 0},
    {0, "yardEdit", 0.9144, 0},
    {0, "furlongEdit", 201.168, 0},
    {1, "kgEdit", 1, 0},
    {1, "gramEdit", 0.001, 0},
    {1, "ounceEdit", 0.0283495, 0},
    {1, "jinEdit", 0.5, 0},
    {1, "poundEdit", 0.4535924, 0},
    {1, "stoneEdit", 6.3502932, 0},
    {1, "tonEdit", 1000, 0},
    {2, "newtonEdit", 1, 0},
    {2, "lbfEdit", 4.448222, 0},
    {2, "kiloNewtonEdit", 1000, 0},
    {2, "tonForceEdit", 9806.65, 0},
    {3, "sqMeterEdit", 1, 0},
    {3, "sqCmEdit", 0.0001, 0},
    {3, "sqKmEdit", 1000000, 0},
    {3, "sqFeetEdit", 0.092903, 0},
    {3, "sqInchEdit", 0.0006452, 0},
    {3, "sqMileEdit", 2589988.110336, 0},
    {3, "sqYardEdit", 0.8361274, 0},
    {3, "acreEdit", 4046.8564224, 0},
    {3, "hectareEdit", 10000, 0},
    {3, "chineseMuEdit", 666.6666667, 0},
    {4, "cbMeterEdit", 1, 0},
    {4, "cbCmEdit", 1e-06, 0},
    {4, "cbFeetEdit", 0.0283168, 0},
    {4, "cbInchEdit", 1.64e-05, 0},
    {4, "cbYardEdit", 0.7645536, 0},
    {4, "bushelEdit", 0.036368, 0},
    {5, "literEdit", 1, 0},
    {5, "milliliterEdit", 0.001, 0},
    {5, "liquidOunceEdit", 0.02841, 0},
    {5, "pintEdit", 0.56826125, 0},
    {5, "gallonEdit", 4.5460919, 0},
    {6, "celsiusEdit", 1, 0},
    {6, "fahrenheitEdit", 0.55555556, -17.7777778},
};

// QIntValidator lets a number above the top through as "intermediate" while
// it has no more digits than the top; a count field takes none of them.
class CountValidator : public QIntValidator
{
public:
    CountValidator(int top, QObject *parent) : QIntValidator(0, top, parent) {}

    State validate(QString &input, int &position) const override
    {
        const State state = QIntValidator::validate(input, position);
        // An empty text stays Intermediate, or the user could not clear the field to type a new
        // number. With a top of 86399, a typed 90000 is refused at its last digit.
        return state == Intermediate && !input.isEmpty() ? Invalid : state;
    }
};

// One more than the highest tab in Units; raise it together with a new tab there.
constexpr int UnitTabs = 7;
constexpr int DayMs = 86400000;

} // namespace

UnitConversionDialog::UnitConversionDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::UnitConversionDialog>())
{
    ui->setupUi(this);
    ui->unitTab->setCurrentIndex(0);
    ConversionManager *managers[UnitTabs];
    // The dialog is the parent and deletes the managers; the array just serves to reach them while
    // the table is read.
    for (ConversionManager *&manager : managers)
        manager = new ConversionManager(this);
    for (const Unit &unit : Units) {
        auto *edit = findChild<QLineEdit *>(QLatin1String(unit.edit));
        if (!edit) {
            qWarning() << "no unit field" << unit.edit;
            continue;
        }
        managers[unit.tab]->addLineEdit(edit, unit.multiFactor, unit.addFactor);
    }
    // 86399 is the last whole second of a day, so the value times 1000 fits an int.
    ui->totalSecsEdit->setValidator(new CountValidator(86399, ui->totalSecsEdit));
    ui->totalMsecsEdit->setValidator(new CountValidator(DayMs - 1, ui->totalMsecsEdit));
    // The fields start empty: switching the format is no user's time.
    const QSignalBlocker blocker(ui->assTimeEdit);
    ui->assTimeEdit->setFormat(SubtitleTimeEdit::CentisecondFormat);
}

UnitConversionDialog::~UnitConversionDialog() = default;

void UnitConversionDialog::updateTimeEdits(int milliseconds, QLineEdit *source)
{
    // The source is left alone, because rewriting it would disturb the text and cursor while the
    // user types.
    if (source != ui->totalSecsEdit) {
        const QSignalBlocker blocker(ui->totalSecsEdit);
        // Six significant digits: 1500 ms shows as 1.5 and 12345678 ms as 12345.7.
        ui->totalSecsEdit->setText(QString::number(milliseconds / 1000.0, 'g', 6));
    }
    if (source != ui->totalMsecsEdit) {
        const QSignalBlocker blocker(ui->totalMsecsEdit);
        ui->totalMsecsEdit->setText(QString::number(milliseconds));
    }
    // QTime covers a single day, so a time outside it has no clock text. Inside it the
    // milliseconds are cut, not rounded: 3661500 shows as 01:01:01.
    const bool inDay = milliseconds >= 0 && milliseconds < DayMs;
    ui->hmsEdit->setText(inDay ? QTime::fromMSecsSinceStartOfDay(milliseconds).toString(QStringLiteral("hh:mm:ss"))
                               : QString());
    if (source != ui->srtTimeEdit) {
        const QSignalBlocker blocker(ui->srtTimeEdit);
        ui->srtTimeEdit->setValue(milliseconds);
    }
    if (source != ui->assTimeEdit) {
        const QSignalBlocker blocker(ui->assTimeEdit);
        ui->assTimeEdit->setValue(milliseconds);
    }
}

// textEdited comes from the user's typing and not from setText. An emptied field converts to 0, so
// the other fields then show zero.
void UnitConversionDialog::on_totalSecsEdit_textEdited(const QString &text)
{
    updateTimeEdits(int(text.toDouble() * 1000), ui->totalSecsEdit);
}

void UnitConversionDialog::on_totalMsecsEdit_textEdited(const QString &text)
{
    updateTimeEdits(text.toInt(), ui->totalMsecsEdit);
}

// Unlike textEdited, this signal is not tied to typing by its name, so updateTimeEdits blocks it
// while it sets the field.
void UnitConversionDialog::on_srtTimeEdit_valueChanged()
{
    updateTimeEdits(ui->srtTimeEdit->value(), ui->srtTimeEdit);
}

void UnitConversionDialog::on_assTimeEdit_valueChanged()
{
    updateTimeEdits(ui->assTimeEdit->value(), ui->assTimeEdit);
}
