/*
 * Runs the form that describes a job's advertisement, filled by hand or from a subscription. A
 * table of bindings ties each stored setting to its control as text, and loading, saving and the
 * snapshot taken before an update all walk that table. An accepted request disables the Update
 * button; the subscription's signals then fill the form, report progress or put the snapshot back,
 * and each ending passes through endRequest(). Settings are written by OK, apart from the update
 * time, which is stored when an update finishes.
 */
#include "AdSettingDialog.h"
#include "ui_AdSettingDialog.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Widgets/MessageWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QJsonDocument>
#include <QListView>

namespace {

const QSize kToastSize(200, 80);
constexpr int kToastMs = 3000;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The alignment items in order, with the corner each stands for.
struct Corner
{
    bool left;
    bool top;
};
// The order must match the items init() adds to alignCombo, because the combo's index is used
// directly here: index 2 is {false, false}, the bottom right. Moving an entry in one place alone
// would store the wrong corner.
constexpr Corner kCorners[] = {{true, true}, {false, true}, {false, false}, {true, false}};

// Gives the combo index of a corner. The four entries cover every pair of flags, so the loop finds
// a match and the last return is just a formal end. Left false with top true gives 1.
int cornerIndex(bool left, bool top)
{
    for (int i = 0; i < 4; ++i)
        if (kCorners[i].left == left && kCorners[i].top == top)
            return i;
    return 0;
}

// Looks the key up in the "Application" translation context. Without a translation Qt returns the
// key itself, which would then serve as the dialog's filter.
QString applicationFilter(const char *key)
{
    return QCoreApplication::translate("Application", key);
}

} // namespace

AdSettingDialog::AdSettingDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::AdSettingDialog>()),
      m_subscription(new AdSubscription(advertisementFolder(), this))
{
    // setupUi creates the controls that init() and the bindings point to, so it comes first. It
    // also connects the on_..._clicked and on_..._toggled slots by object name: renaming a control
    // in the form cuts its slot off without a compile error.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/ad_setting.qss")));
    init();
}

AdSettingDialog::~AdSettingDialog() = default;

QString AdSettingDialog::advertisementFolder()
{
    return QDir::fromNativeSeparators(Common::appDataPath()) + QStringLiteral("/advertisement");
}

void AdSettingDialog::init()
{
    // Creates missing parent folders too, and does nothing when the folder is already there.
    QDir().mkpath(advertisementFolder());
    ui->instructionEdit->setPlainText(tr("Ad response instruction"));
    // Disabled by hand because toggled is sent on a change alone: loading "0" into a check that is
    // already unticked sends nothing, and the spin box would stay enabled.
    ui->headVideoVolNormalizationSpin->setEnabled(false);
    ui->tailVideoVolNormalizationSpin->setEnabled(false);
    ui->alignCombo->setView(new QListView(ui->alignCombo));
    ui->alignCombo->addItems({tr("Top left"), tr("Top right"), tr("Bottom right"), tr("Bottom left")});

    connect(m_subscription, &AdSubscription::replied, this, [this](const QByteArray &body) {
        // A body that does not parse as JSON gives a null document and is shown as plain text, so
        // the user still sees what the server answered.
        const QJsonDocument document = QJsonDocument::fromJson(body);
        ui->responseEdit->setPlainText(document.isNull() ? QString::fromUtf8(body)
                                                         : QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
    });
    connect(m_subscription, &AdSubscription::upToDate, this, [this] {
        toast(tr("The ad config is up-to-date"));
        endRequest();
    });
    connect(m_subscription, &AdSubscription::fetchFailed, this, [this](const QString &reason) {
        // Each opening asks; a subscription that cannot be reached is said
        // only to the user who pressed Update.
        if (m_forced)
            toast(reason);
        endRequest();
    });
    connect(m_subscription, &AdSubscription::updateStarted, this, &AdSettingDialog::showUpdate);
    connect(m_subscription, &AdSubscription::downloadProgress, this, &AdSettingDialog::showProgress);
    connect(m_subscription, &AdSubscription::downloadCompleted, this,
            [this](int kind) { setProgressText(kind, tr("Download finished.")); });
    // The time goes into the settings at once, without waiting for OK; the next requestConfig()
    // passes it as the stored time.
    connect(m_subscription, &AdSubscription::updateFinished, this, [this](qint64 updateTime) {
        GlobalSettings::instance()->setSetting(GlobalSettings::AdUpdateTime, QString::number(updateTime));
        endRequest();
    });
    connect(m_subscription, &AdSubscription::updateFailed, this, [this](int kind, const QString &reason) {
        // The snapshot goes back first, then both labels are emptied before the failed kind gets
        // its text, so that no "received" or "finished" from the other video remains. When a
        // subtitle or the picture failed, both labels end up empty and the toast alone tells the
        // reason.
        setFormValues(m_beforeUpdate);
        setProgressText(AdSubscription::HeadVideo, QString());
        setProgressText(AdSubscription::TailVideo, QString());
        setProgressText(kind, tr("Download failed."));
        toast(reason);
        endRequest();
    });

    // The bindings must exist before loading, which walks them; with an empty table the controls
    // would keep the form's own defaults.
    bindSettings();
    loadSettings();
}

// Builds the table that loadSettings(), saveSettings(), formValues() and setFormValues() share.
// Every value travels as a string: "1" or "0" for a tick, decimal digits for numbers and times,
// the text itself for line edits. A control added here is loaded, saved and restored with no
// further code, but clear(), showUpdate() and adSetting() name their controls one by one. The
// lambdas hold plain pointers to controls, so they must not be called once the form is gone.
void AdSettingDialog::bindSettings()
{
    auto group = [this](GlobalSettings::SettingKey key, QGroupBox *box) {
        // Any stored text other than "1", the empty one included, unticks the box.
        m_bindings.push_back({key, [box] { return flag(box->isChecked()); },
                              [box](const QString &v) { box->setChecked(v == QLatin1String("1")); }});
    };
    auto check = [this](GlobalSettings::SettingKey key, QCheckBox *box) {
        m_bindings.push_back({key, [box] { return flag(box->isChecked()); },
                              [box](const QString &v) { box->setChecked(v == QLatin1String("1")); }});
    };
    auto text = [this](GlobalSettings::SettingKey key, QLineEdit *edit) {
        m_bindings.push_back({key, [edit] { return edit->text(); }, [edit](const QString &v) { edit->setText(v); }});
    };
    auto number = [this](GlobalSettings::SettingKey key, QSpinBox *spin) {
        // Empty or unreadable text becomes 0, and the spin box then moves a value outside its
        // range to the nearest limit.
        m_bindings.push_back({key, [spin] { return QString::number(spin->value()); },
                              [spin](const QString &v) { spin->setValue(v.toInt()); }});
    };
    auto time = [this](GlobalSettings::SettingKey key, SubtitleTimeEdit *edit) {
        // These values are milliseconds, the unit in which showUpdate() sets them.
        m_bindings.push_back({key, [edit] { return QString::number(edit->value()); },
                              [edit](const QString &v) { edit->setValue(v.toInt()); }});
    };
    // The two flags share the combo: each is written against the other's
    // current value. No item current stores "0" and "0".
    QComboBox *align = ui->alignCombo;
    auto corner = [align]() -> Corner {
        const int index = align->currentIndex();
        return index < 0 ? Corner{false, false} : kCorners[index];
    };
    text(GlobalSettings::AdSubscriptionUrl, ui->subscriptionEdit);
    group(GlobalSettings::AdHeadVideoEnabled, ui->headVideoGroup);
    text(GlobalSettings::AdHeadVideoFile, ui->headVideoEdit);
    check(GlobalSettings::AdHeadVideoVolumeNormalizationEnabled, ui->headVideoVolNormalizationCheck);
    number(GlobalSettings::AdHeadVideoVolumeNormalizationValue, ui->headVideoVolNormalizationSpin);
    group(GlobalSettings::AdHeadSubtitleEnabled, ui->headSubtitleGroup);
    text(GlobalSettings::AdHeadSubtitleFile, ui->headSubtitleEdit);
    time(GlobalSettings::AdHeadSubtitleStartTime, ui->headSubtitleStartTimeEdit);
    group(GlobalSettings::AdTailSubtitleEnabled, ui->tailSubtitleGroup);
    text(GlobalSettings::AdTailSubtitleFile, ui->tailSubtitleEdit);
    time(GlobalSettings::AdTailSubtitleStartTime, ui->tailSubtitleStartTimeEdit);
    group(GlobalSettings::AdBodySubtitleEnabled, ui->bodySubtitleGroup);
    text(GlobalSettings::AdBodySubtitleFile, ui->bodySubtitleEdit);
    time(GlobalSettings::AdBodySubtitleStartTime, ui->bodySubtitleStartTimeEdit);
    group(GlobalSettings::AdTailVideoEnabled, ui->tailVideoGroup);
    text(GlobalSettings::AdTailVideoFile, ui->tailVideoEdit);
    check(GlobalSettings::AdTailVideoVolumeNormalizationEnabled, ui->tailVideoVolNormalizationCheck);
    number(GlobalSettings::AdTailVideoVolumeNormalizationValue, ui->tailVideoVolNormalizationSpin);
    group(GlobalSettings::AdWatermarkEnabled, ui->watermarkGroup);
    text(GlobalSettings::AdWatermarkFile, ui->watermarkEdit);
    // Writing one flag keeps the other as the combo shows it, so the pair comes out right from any
    // starting item once both are written. With "0" and "0" stored and the top left current, the
    // left flag moves the combo to index 1 (top right) and the top flag then to 2 (bottom right).
    m_bindings.push_back({GlobalSettings::AdWatermarkAlignLeft, [corner] { return flag(corner().left); },
                          [align, corner](const QString &v) {
                              align->setCurrentIndex(cornerIndex(v == QLatin1String("1"), corner().top));
                          }});
    m_bindings.push_back({GlobalSettings::AdWatermarkAlignTop, [corner] { return flag(corner().top); },
                          [align, corner](const QString &v) {
                              align->setCurrentIndex(cornerIndex(corner().left, v == QLatin1String("1")));
                          }});
    number(GlobalSettings::AdWatermarkXMargin, ui->xMarginSpin);
    number(GlobalSettings::AdWatermarkYMargin, ui->yMarginSpin);
    time(GlobalSettings::AdWatermarkStartTime, ui->watermarkStartTimeEdit);
    time(GlobalSettings::AdWatermarkEndTime, ui->watermarkEndTimeEdit);
}

// Takes the snapshot that a failed update puts back. The URL is left out so that the restore
// cannot overwrite an address typed while the update was running.
AdSettingDialog::FormValues AdSettingDialog::formValues() const
{
    FormValues values;
    for (const Binding &binding : m_bindings)
        if (binding.key != GlobalSettings::AdSubscriptionUrl)
            values.insert(binding.key, binding.read());
    return values;
}

// Writes in the order of the bindings, not of the map's keys. A control whose key is missing from
// the values, as the URL is in a snapshot, stays untouched.
void AdSettingDialog::setFormValues(const FormValues &values)
{
    for (const Binding &binding : m_bindings)
        if (values.contains(binding.key))
            binding.write(values.value(binding.key));
}

void AdSettingDialog::loadSettings()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // Writing a control sends its change signals, so loading a ticked normalization check also
    // enables its spin box through the toggled slot.
    for (const Binding &binding : m_bindings)
        binding.write(settings->setting(binding.key));
}

void AdSettingDialog::saveSettings()
{
    GlobalSettings *settings = GlobalSettings::instance();
    for (const Binding &binding : m_bindings)
        settings->setSetting(binding.key, binding.read());
}

// Reads the controls, not the settings, so edits that OK has not stored yet count as well. The
// fields of an unticked group keep the defaults of the record.
FFmpegContext::Advertisement AdSettingDialog::adSetting() const
{
    FFmpegContext::Advertisement ad;
    if (ui->headVideoGroup->isChecked()) {
        ad.headVideo = ui->headVideoEdit->text();
        // The volume is handed over only when both the group and its normalization check are
        // ticked; otherwise the field keeps its default, whatever the disabled spin box shows.
        if (ui->headVideoVolNormalizationCheck->isChecked())
            ad.headVideoVolume = ui->headVideoVolNormalizationSpin->value();
    }
    if (ui->headSubtitleGroup->isChecked()) {
        ad.headSubtitle = ui->headSubtitleEdit->text();
        ad.headSubtitleStart = ui->headSubtitleStartTimeEdit->value();
    }
    if (ui->tailSubtitleGroup->isChecked()) {
        ad.tailSubtitle = ui->tailSubtitleEdit->text();
        ad.tailSubtitleStart = ui->tailSubtitleStartTimeEdit->value();
    }
    if (ui->bodySubtitleGroup->isChecked()) {
        ad.bodySubtitle = ui->bodySubtitleEdit->text();
        ad.bodySubtitleStart = ui->bodySubtitleStartTimeEdit->value();
    }
    if (ui->tailVideoGroup->isChecked()) {
        ad.tailVideo = ui->tailVideoEdit->text();
        if (ui->tailVideoVolNormalizationCheck->isChecked())
            ad.tailVideoVolume = ui->tailVideoVolNormalizationSpin->value();
    }
    if (ui->watermarkGroup->isChecked()) {
        const int index = ui->alignCombo->currentIndex();
        // With no item current the picture goes to the bottom right, the same choice the two
        // alignment bindings store as "0" and "0".
        const Corner corner = index < 0 ? Corner{false, false} : kCorners[index];
        ad.watermark.enabled = true;
        ad.watermark.imageFile = ui->watermarkEdit->text();
        ad.watermark.alignLeft = corner.left;
        ad.watermark.alignTop = corner.top;
        ad.watermark.xMargin = ui->xMarginSpin->value();
        ad.watermark.yMargin = ui->yMarginSpin->value();
        ad.watermark.showRanges = {{ui->watermarkStartTimeEdit->value(), ui->watermarkEndTimeEdit->value()}};
    }
    return ad;
}

bool AdSettingDialog::requestConfig(bool force)
{
    // A missing or unreadable time reads as 0.
    const qint64 stored = GlobalSettings::instance()->setting(GlobalSettings::AdUpdateTime).toLongLong();
    if (!m_subscription->request(ui->subscriptionEdit->text(), force, stored))
        return false;
    // Noted only after the request was accepted, so a refused call cannot change whether the
    // running request reports its failure. The button stays disabled until endRequest().
    m_forced = force;
    ui->updateButton->setEnabled(false);
    return true;
}

void AdSettingDialog::clear()
{
    for (QGroupBox *group : {ui->headVideoGroup, ui->headSubtitleGroup, ui->tailSubtitleGroup, ui->bodySubtitleGroup,
                             ui->tailVideoGroup, ui->watermarkGroup})
        group->setChecked(false);
    for (QLineEdit *edit : {ui->headVideoEdit, ui->headSubtitleEdit, ui->tailSubtitleEdit, ui->bodySubtitleEdit,
                            ui->tailVideoEdit, ui->watermarkEdit})
        edit->clear();
    // The progress texts go too, so an update that starts with clear() does not show what the
    // previous one left.
    ui->headVideoDownloadProgressLabel->clear();
    ui->tailVideoDownloadProgressLabel->clear();
    for (SubtitleTimeEdit *edit : {ui->headSubtitleStartTimeEdit, ui->tailSubtitleStartTimeEdit,
                                   ui->bodySubtitleStartTimeEdit, ui->watermarkStartTimeEdit,
                                   ui->watermarkEndTimeEdit})
        edit->setValue(0);
    ui->xMarginSpin->setValue(0);
    ui->yMarginSpin->setValue(0);
}

void AdSettingDialog::showUpdate(const AdSubscription::Config &config)
{
    // Must come before clear(): a snapshot taken after it would hold empty groups, and a failed
    // update would wipe what the user had entered.
    m_beforeUpdate = formValues();
    clear();
    // Fills and ticks the group of each item; kinds the subscription does not name stay unticked
    // and empty from clear(). When two items have the same kind, the later one wins. The path
    // entered is the file's final place, set as the update starts, while progress and completion
    // are reported later.
    for (const AdSubscription::Item &item : config.items) {
        const QString path = m_subscription->finalPath(item);
        switch (item.kind) {
        case AdSubscription::HeadVideo:
            ui->headVideoGroup->setChecked(true);
            ui->headVideoEdit->setText(path);
            break;
        case AdSubscription::HeadSubtitle:
            ui->headSubtitleGroup->setChecked(true);
            ui->headSubtitleEdit->setText(path);
            ui->headSubtitleStartTimeEdit->setValue(item.showTimeMs);
            break;
        case AdSubscription::TailSubtitle:
            ui->tailSubtitleGroup->setChecked(true);
            ui->tailSubtitleEdit->setText(path);
            ui->tailSubtitleStartTimeEdit->setValue(item.showTimeMs);
            break;
        case AdSubscription::BodySubtitle:
            ui->bodySubtitleGroup->setChecked(true);
            ui->bodySubtitleEdit->setText(path);
            ui->bodySubtitleStartTimeEdit->setValue(item.showTimeMs);
            break;
        case AdSubscription::TailVideo:
            ui->tailVideoGroup->setChecked(true);
            ui->tailVideoEdit->setText(path);
            break;
        // The picture is the one kind with an end time. Its margins are 0 after clear(), while the
        // corner remains the one the user chose.
        case AdSubscription::Picture:
            ui->watermarkGroup->setChecked(true);
            ui->watermarkEdit->setText(path);
            ui->watermarkStartTimeEdit->setValue(item.showTimeMs);
            ui->watermarkEndTimeEdit->setValue(item.disappearTimeMs);
            break;
        default:
            break;
        }
    }
    if (!config.skipped.isEmpty())
        toast(tr("Skipped, no file name in the address: %1").arg(config.skipped.join(QStringLiteral(", "))));
}

void AdSettingDialog::showProgress(int kind, qint64 received, qint64 total)
{
    // A total of 0 would divide by zero, so the label keeps its last text. Multiplying before
    // dividing keeps the percent in whole numbers: 512 of 2048 bytes is 51200 / 2048 = 25, and 199
    // of 200 shows 99, since the rest is cut off.
    if (total != 0)
        setProgressText(kind, tr("%1% received...").arg(received * 100 / total));
}

// Only the two videos have a progress label. Subtitles and the picture pass through here without
// effect, so callers need not check the kind.
void AdSettingDialog::setProgressText(int kind, const QString &text)
{
    if (kind == AdSubscription::HeadVideo)
        ui->headVideoDownloadProgressLabel->setText(text);
    else if (kind == AdSubscription::TailVideo)
        ui->tailVideoDownloadProgressLabel->setText(text);
}

void AdSettingDialog::endRequest()
{
    // Enabled before the signal: a listener may call requestConfig() from its slot, which disables
    // the button again, and the reverse order would undo that.
    ui->updateButton->setEnabled(true);
    emit configRequestEnded();
}

void AdSettingDialog::toast(const QString &text)
{
    showToastMessage(this, text, kToastSize, kToastMs);
}

void AdSettingDialog::browse(QLineEdit *edit, const QString &filter)
{
    // A cancelled dialog returns an empty string, and the field then keeps its text.
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (!chosen.isEmpty())
        edit->setText(QDir::toNativeSeparators(chosen));
}

void AdSettingDialog::on_headVideoBrowseButton_clicked()
{
    browse(ui->headVideoEdit, applicationFilter("VideoFileFilter"));
}

void AdSettingDialog::on_headSubtitleBrowseButton_clicked()
{
    browse(ui->headSubtitleEdit, PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
}

void AdSettingDialog::on_tailSubtitleBrowseButton_clicked()
{
    browse(ui->tailSubtitleEdit, PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
}

void AdSettingDialog::on_bodySubtitleBrowseButton_clicked()
{
    browse(ui->bodySubtitleEdit, PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
}

void AdSettingDialog::on_tailVideoBrowseButton_clicked()
{
    browse(ui->tailVideoEdit, applicationFilter("VideoFileFilter"));
}

void AdSettingDialog::on_watermarkBrowseButton_clicked()
{
    browse(ui->watermarkEdit, applicationFilter("ImageFileFilter"));
}

// Runs for ticks set by the bindings too, so the spin box follows its check when settings are
// loaded or a snapshot is put back.
void AdSettingDialog::on_headVideoVolNormalizationCheck_toggled(bool checked)
{
    ui->headVideoVolNormalizationSpin->setEnabled(checked);
}

void AdSettingDialog::on_tailVideoVolNormalizationCheck_toggled(bool checked)
{
    ui->tailVideoVolNormalizationSpin->setEnabled(checked);
}

void AdSettingDialog::on_hisUrlButton_clicked()
{
    // Changes the field alone; the address is used by the next request and stored by OK.
    ui->subscriptionEdit->setText(GlobalSettings::instance()->defaultSetting(GlobalSettings::AdSubscriptionUrl));
}

void AdSettingDialog::on_clearButton_clicked()
{
    clear();
}

void AdSettingDialog::on_updateButton_clicked()
{
    // Forced, so the stored time does not hold the update back and a failed fetch is shown. The
    // result can be ignored: the button is disabled while a request runs.
    requestConfig(true);
}

void AdSettingDialog::on_okButton_clicked()
{
    // Stores all bindings, those of unticked groups included, so a group ticked again later still
    // has its file and times.
    saveSettings();
    close();
}
