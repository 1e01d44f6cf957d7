/*
 * Lets the user pick common FFmpeg arguments from controls or type a list by hand. The text in
 * paramsEdit is the result: in the normal mode each control change rebuilds it through
 * updateParams(), while in custom mode the controls are locked and the text is edited directly.
 * presetParams() goes the other way, from a list to the controls, and falls back to custom mode
 * when the list holds an option the controls do not know. Since setting a control rewrites the
 * text, code that wants a certain text must set it last.
 */
#include "AdvVideoMakeSettingDialog.h"
#include "ui_AdvVideoMakeSettingDialog.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Media/ArgumentText.h"

#include <QComboBox>
#include <QListView>

namespace {

// These names are shared by updateParams(), which writes them, presetParams(), which looks for
// them, and knownOptions(). An option added to the first two but not to knownOptions() would send
// every list containing it to custom mode.
const QString kFormat = QStringLiteral("-f");
const QString kDeinterlace = QStringLiteral("-deinterlace");
const QString kFrameRate = QStringLiteral("-r");
const QString kProfile = QStringLiteral("-profile:v");
const QString kLevel = QStringLiteral("-level");
const QString kPixelFormat = QStringLiteral("-pix_fmt");
const QString kThreads = QStringLiteral("-threads");
const QString kChannels = QStringLiteral("-ac");

// Kept as item data in the two on/off combos. Off is 0, which is also what the missing data of a
// still empty combo converts to, so an updateParams() that runs while init() is filling them sees
// both as off.
enum Switch { Off = 0, On = 1 };

// Empty value: the first item; else the first item carrying it. A value no
// item carries leaves the combo as it was.
void selectByData(QComboBox *combo, const QString &value)
{
    if (value.isEmpty()) {
        combo->setCurrentIndex(0);
        return;
    }
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Empty value: "Auto", the first item; else the item showing it.
void selectByText(QComboBox *combo, const QString &value)
{
    const int index = value.isEmpty() ? 0 : combo->findText(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Adds the option with its value, or nothing when the value is empty. That covers the "Auto",
// "None" and "No specified" items, whose data is empty, and a combo with no current item.
void appendChosen(QStringList &arguments, const QString &option, const QComboBox *combo)
{
    const QString value = combo->currentData().toString();
    if (!value.isEmpty())
        arguments << option << value;
}

} // namespace

AdvVideoMakeSettingDialog::AdvVideoMakeSettingDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::AdvVideoMakeSettingDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/adv_video_make_setting.qss")));
    init();
    // init() ends in reset(), which leaves the text empty; this call then writes the defaults into
    // it. A new dialog therefore starts with "-profile:v high", and with yuv420p if the format
    // list has it, unlike one that was reset later.
    updateParams();
}

AdvVideoMakeSettingDialog::~AdvVideoMakeSettingDialog() = default;

const QStringList &AdvVideoMakeSettingDialog::knownOptions()
{
    // Holds option names, not their values: "-f" is in the list, "mp4" is not.
    static const QStringList options{kFormat,      kDeinterlace, kFrameRate, kProfile,
                                     kLevel,       kPixelFormat, kThreads,   kChannels};
    return options;
}

void AdvVideoMakeSettingDialog::init()
{
    for (QComboBox *combo : ui->knownArgsGroup->findChildren<QComboBox *>())
        combo->setView(new QListView(combo));
    {
        // The first item of each combo sends a change while the others are
        // still empty; reset() below sets the text that counts.
        ui->formatCombo->addItem(tr("No specified"), QString());
        // The item's data is what goes into the arguments, not its label: "ts(mpegts)" gives "-f
        // mpegts".
        ui->formatCombo->addItem(QStringLiteral("mp4"), QStringLiteral("mp4"));
        ui->formatCombo->addItem(QStringLiteral("ts(mpegts)"), QStringLiteral("mpegts"));
        ui->formatCombo->addItem(QStringLiteral("mkv(matroska)"), QStringLiteral("matroska"));
        ui->formatCombo->addItem(QStringLiteral("avi"), QStringLiteral("avi"));

        ui->deinterlaceCombo->addItem(tr("Close deinterlace"), int(Off));
        ui->deinterlaceCombo->addItem(tr("Open deinterlace"), int(On));

        ui->frameRateTypeCombo->addItem(tr("Keep original"), int(Off));
        ui->frameRateTypeCombo->addItem(tr("Custom"), int(On));
        ui->frameRateValueCombo->addItems(
            {QStringLiteral("23.976"), QStringLiteral("25"), QStringLiteral("29.97")});

        ui->profileCombo->addItem(tr("None"), QString());
        ui->profileCombo->addItem(tr("High profile"), QStringLiteral("high"));
        ui->profileCombo->addItem(tr("Baseline profile"), QStringLiteral("baseline"));
        ui->profileCombo->addItem(tr("Main profile"), QStringLiteral("main"));

        ui->levelCombo->addItem(tr("Auto"), QString());
        // Each pair is the number shown and the value passed on: {"4", "4.0"} shows as "Level 4"
        // and gives "-level 4.0".
        static const char *const levels[][2] = {
            {"1", "1.0"},   {"1b", "1b"},   {"1.1", "1.1"}, {"1.2", "1.2"}, {"1.3", "1.3"},
            {"2", "2.0"},   {"2.1", "2.1"}, {"2.2", "2.2"}, {"3", "3.0"},   {"3.1", "3.1"},
            {"3.2", "3.2"}, {"4", "4.0"},   {"4.1", "4.1"}, {"4.2", "4.2"}, {"5", "5.0"},
            {"5.1", "5.1"}, {"5.2", "5.2"}, {"6", "6.0"},   {"6.1", "6.1"}, {"6.2", "6.2"}};
        for (const auto &level : levels)
            ui->levelCombo->addItem(tr("Level %1").arg(QLatin1String(level[0])), QLatin1String(level[1]));

        ui->pixFmtCombo->addItem(tr("Auto"), QString());
        // One name a line, CR LF between lines, in ffmpeg's own order.
        const QStringList formats = FileHelper::readFromFile(QStringLiteral(":/data/pixel_formats.txt"))
                                        .split(QStringLiteral("\r\n"));
        // Label and data are the same, so a format found by its text in presetParams() is also the
        // one appendChosen() writes.
        for (const QString &format : formats)
            ui->pixFmtCombo->addItem(format, format);

        ui->threadCombo->addItem(tr("Auto"), QString());
        for (int threads = 1; threads <= 16; ++threads)
            ui->threadCombo->addItem(QString::number(threads), QString::number(threads));
    }
    ui->frameRateValueCombo->setEnabled(false);
    // Filling the empty combo made its first rate current; the field starts blank instead, as it
    // does whenever the original rate is kept.
    ui->frameRateValueCombo->setEditText(QString());
    ui->customArgsQuestionButton->setDescription(tr("You can custom FFmpeg args."));
    reset();
}

void AdvVideoMakeSettingDialog::reset()
{
    ui->formatCombo->setCurrentIndex(0);
    ui->deinterlaceCombo->setCurrentIndex(ui->deinterlaceCombo->findData(int(Off)));
    ui->frameRateTypeCombo->setCurrentIndex(ui->frameRateTypeCombo->findData(int(Off)));
    ui->frameRateValueCombo->setEditText(QString());
    ui->profileCombo->setCurrentIndex(ui->profileCombo->findData(QStringLiteral("high")));
    ui->levelCombo->setCurrentIndex(0);
    // If the list lacks this format, findText gives -1, no item is current and no "-pix_fmt" is
    // written.
    ui->pixFmtCombo->setCurrentIndex(ui->pixFmtCombo->findText(QStringLiteral("yuv420p")));
    ui->threadCombo->setCurrentIndex(0);
    ui->dualSoundCheck->setChecked(false);
    ui->customArgsCheck->setChecked(false);
    // Last, so that the controls' own rebuilds above do not count: a reset
    // dialog gives no arguments until a control changes.
    ui->paramsEdit->clear();
    m_knownArgs.clear();
}

void AdvVideoMakeSettingDialog::updateParams()
{
    // Rebuilt from nothing at each change, always in the order below. With mkv, a custom rate of
    // 25, the high profile, yuv420p, 4 threads and dual sound the text is "-f matroska -r 25
    // -profile:v high -pix_fmt yuv420p -threads 4 -ac 2"; the level, left at "Auto", adds nothing.
    m_knownArgs.clear();
    appendChosen(m_knownArgs, kFormat, ui->formatCombo);
    if (ui->deinterlaceCombo->currentData().toInt() == On)
        m_knownArgs << kDeinterlace;
    if (ui->frameRateTypeCombo->currentData().toInt() == On) {
        // Only that it reads as a number is asked, so "0" passes.
        const QString rate = ui->frameRateValueCombo->currentText();
        bool isNumber = false;
        rate.toDouble(&isNumber);
        // An empty or unreadable rate leaves "-r" out altogether. The conversion expects a decimal
        // point in every locale, so "23,976" is not taken.
        if (isNumber)
            m_knownArgs << kFrameRate << rate;
    }
    appendChosen(m_knownArgs, kProfile, ui->profileCombo);
    appendChosen(m_knownArgs, kLevel, ui->levelCombo);
    appendChosen(m_knownArgs, kPixelFormat, ui->pixFmtCombo);
    appendChosen(m_knownArgs, kThreads, ui->threadCombo);
    if (ui->dualSoundCheck->isChecked())
        m_knownArgs << kChannels << QStringLiteral("2");
    ui->paramsEdit->setPlainText(m_knownArgs.join(QLatin1Char(' ')));
}

// Splits the text, not m_knownArgs, so arguments typed in custom mode count and a reset dialog
// gives an empty list.
QStringList AdvVideoMakeSettingDialog::params() const
{
    return ArgumentText::split(ui->paramsEdit->toPlainText());
}

void AdvVideoMakeSettingDialog::presetParams(const QStringList &args)
{
    selectByData(ui->formatCombo, Common::nextString(args, kFormat));
    ui->deinterlaceCombo->setCurrentIndex(ui->deinterlaceCombo->findData(int(args.contains(kDeinterlace) ? On : Off)));
    const QString rate = Common::nextString(args, kFrameRate);
    if (!rate.isEmpty()) {
        // The type goes first: its slot enables the rate field, which then takes the value. Going
        // back to "Keep original" empties the field in that same slot.
        ui->frameRateTypeCombo->setCurrentIndex(ui->frameRateTypeCombo->findData(int(On)));
        ui->frameRateValueCombo->setEditText(rate);
    } else {
        ui->frameRateTypeCombo->setCurrentIndex(ui->frameRateTypeCombo->findData(int(Off)));
    }
    selectByData(ui->profileCombo, Common::nextString(args, kProfile));
    selectByData(ui->levelCombo, Common::nextString(args, kLevel));
    selectByText(ui->pixFmtCombo, Common::nextString(args, kPixelFormat));
    selectByText(ui->threadCombo, Common::nextString(args, kThreads));
    ui->dualSoundCheck->setChecked(Common::nextString(args, kChannels) == QLatin1String("2"));

    bool allKnown = true;
    // Only entries that start with "-" are tested, and values are not told apart from options:
    // "-crf" is unknown, and so is a negative value such as "-1". One of them is enough for custom
    // mode.
    for (const QString &arg : args)
        if (arg.startsWith(QLatin1Char('-')) && !knownOptions().contains(arg))
            allKnown = false;
    if (allKnown) {
        ui->customArgsCheck->setChecked(false);
        // The controls may already have shown these values, so no control
        // changed: the text is rebuilt here, or a reset dialog would keep
        // its empty text and lose the list.
        updateParams();
    } else {
        ui->customArgsCheck->setChecked(true);
        // Set after all the controls, whose changes above each replaced the text with the known
        // arguments alone.
        ui->paramsEdit->setPlainText(ArgumentText::join(args));
    }
}

void AdvVideoMakeSettingDialog::on_formatCombo_currentIndexChanged(int)
{
    updateParams();
}

void AdvVideoMakeSettingDialog::on_deinterlaceCombo_currentIndexChanged(int)
{
    updateParams();
}

void AdvVideoMakeSettingDialog::on_frameRateTypeCombo_currentIndexChanged(int)
{
    updateParams();
    if (ui->frameRateTypeCombo->currentData().toInt() != Off) {
        ui->frameRateValueCombo->setEnabled(true);
    } else {
        ui->frameRateValueCombo->setEnabled(false);
        // If the field held a rate, emptying it sends a text change and so a second rebuild, which
        // gives the same text because the type is already off.
        ui->frameRateValueCombo->setEditText(QString());
    }
}

void AdvVideoMakeSettingDialog::on_frameRateValueCombo_currentTextChanged(const QString &)
{
    // Runs at each keystroke, so a half-typed rate that is not yet a number just leaves "-r" out
    // for the moment.
    updateParams();
}

void AdvVideoMakeSettingDialog::on_profileCombo_currentIndexChanged(int)
{
    updateParams();
}

void AdvVideoMakeSettingDialog::on_levelCombo_currentIndexChanged(int)
{
    updateParams();
}

void AdvVideoMakeSettingDialog::on_pixFmtCombo_currentIndexChanged(int)
{
    updateParams();
}

void AdvVideoMakeSettingDialog::on_threadCombo_currentIndexChanged(int)
{
    updateParams();
}

void AdvVideoMakeSettingDialog::on_dualSoundCheck_stateChanged(int)
{
    updateParams();
}

// Ticking keeps the present text as a starting point for editing. Unticking rebuilds it from the
// controls, which discards whatever was typed by hand.
void AdvVideoMakeSettingDialog::on_customArgsCheck_toggled(bool on)
{
    ui->knownArgsGroup->setEnabled(!on);
    ui->paramsEdit->setReadOnly(!on);
    if (!on)
        updateParams();
}

void AdvVideoMakeSettingDialog::on_okButton_clicked()
{
    accept();
}

void AdvVideoMakeSettingDialog::on_cancelButton_clicked()
{
    // Restores nothing: the controls and the text stay as edited, so the caller has to go by the
    // dialog's result before using params().
    reject();
}
