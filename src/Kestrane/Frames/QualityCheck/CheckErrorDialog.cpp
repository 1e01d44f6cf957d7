/*
 * Builds a row of controls for each check in QualityCheckTable, converts the controls to a
 * Settings value and back, and runs the chosen checks on a worker thread. runChecks() copies what
 * the worker needs and keeps ids, titles and colours in m_pending; onRunFinished() joins these
 * with the hits and fills the result table. The check index links table, controls, settings and
 * hits. Stored settings and template files use the same JSON, loaded on construction or import and
 * written on destruction or export.
 */
#include "CheckErrorDialog.h"
#include "ui_CheckErrorDialog.h"

#include "AssStyles/ColorButton.h"
#include "CheckResultModel.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "CustomContentsDialog.h"
#include "Linguist/LanguageHelper.h"
#include "SubtitleModelBase.h"
#include "SubtitleReverseCheckDialog.h"
#include "Widgets/QuestionButton.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtConcurrent>

namespace {

constexpr int kRowHeight = 40;

// The check table holds untranslated strings, so they are looked up here, in this dialog's
// context, whenever one is shown.
QString checkText(const char *source)
{
    return QCoreApplication::translate("CheckErrorDialog", source);
}

// Falls back to 2 for anything but a positive whole number: "3" gives 3, while "0", "-1" and "abc"
// give 2.
int charsPerCountSetting()
{
    bool ok = false;
    const int n = GlobalSettings::instance()->setting(GlobalSettings::NoEastAsiaCharCountAsOne).toInt(&ok);
    return ok && n > 0 ? n : 2;
}

} // namespace

CheckErrorDialog::CheckErrorDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CheckErrorDialog>())
{
    // The sheet comes before the form. Under a parent with a sheet of its
    // own, a sheet set later reaches only widgets polished after it: the
    // form's lists, polished while it is built, kept the palette's light
    // colour under their rows.
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/check_error.qss")));
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    m_checkGroup = new QButtonGroup(this);
    // The group exists to deliver the toggles of all check boxes through one signal; left
    // exclusive, it would allow only one check at a time.
    m_checkGroup->setExclusive(false);
    buildRows();
    connect(m_checkGroup, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton *, bool) { updateSelectAllCheck(); });
    ui->checkItemsTabWidget->setCurrentIndex(0);

    m_results = new CheckResultModel(this);
    ui->errorTable->setModel(m_results);
    ui->errorTable->verticalHeader()->hide();
    ui->errorTable->horizontalHeader()->setStretchLastSection(true);
    ui->errorTable->setColumnWidth(0, 100);
    connect(ui->errorTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { onTableCurrentChanged(current); });
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &CheckErrorDialog::onRunFinished);

    const QByteArray stored = GlobalSettings::instance()->setting(GlobalSettings::CheckErrorSetting).toUtf8();
    // Last in the constructor, because it writes into the row controls and the toggles it causes
    // update the select-all box. Text that is not valid JSON counts as an empty object.
    loadSettingsFromJsonDocument(QJsonDocument::fromJson(stored));
}

CheckErrorDialog::~CheckErrorDialog()
{
    // Waits for the worker to end before the dialog's members are destroyed.
    stopRun();
    const QByteArray json = saveSettingsToJsonDocument().toJson(QJsonDocument::Compact);
    GlobalSettings::instance()->setSetting(GlobalSettings::CheckErrorSetting, QString::fromUtf8(json));
}

void CheckErrorDialog::buildRows()
{
    const auto &rows = QualityCheckTable::rows();
    // Sized before the loop: buildRow() fills its entry through a reference, which a later growth
    // of the vector would invalidate. Each row.index must lie below the number of rows.
    m_rows.resize(rows.size());
    // Rows per tab, from which the content heights follow: 7 rows give 7 * 40 = 280 pixels.
    int counts[2] = {0, 0};
    for (const QualityCheckTable::Row &row : rows) {
        QWidget *content = row.tab == 0 ? ui->timelineAreaContent : ui->textAreaContent;
        content->layout()->addWidget(buildRow(row, m_rows[row.index]));
        ++counts[row.tab == 0 ? 0 : 1];
    }
    // The row containers are exactly as high as their rows, so that each
    // scroll area scrolls over the rows and nothing else.
    ui->timelineAreaContent->setFixedHeight(kRowHeight * counts[0]);
    ui->textAreaContent->setFixedHeight(kRowHeight * counts[1]);
}

// Creates the controls a check's kind calls for and records them in widgets. A row has a time
// editor, a spin box or neither; settings() and setSettings() tell the cases apart by which
// pointer is set, so a new kind with an editor of its own must be handled there too.
QWidget *CheckErrorDialog::buildRow(const QualityCheckTable::Row &row, CheckRowWidgets &widgets)
{
    const QString stem = QLatin1String(row.stem);
    // Starts without a parent; the layout in buildRows() gives it one.
    auto *strip = new QFrame;
    strip->setObjectName(QStringLiteral("checkRow"));
    strip->setFixedHeight(kRowHeight);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 0, 6, 0);

    widgets.checkBox = new QCheckBox(strip);
    widgets.checkBox->setObjectName(stem + QLatin1String("Check"));
    // The check index serves as the button's id in the group.
    m_checkGroup->addButton(widgets.checkBox, row.index);
    layout->addWidget(widgets.checkBox);

    widgets.colorButton = new ColorButton(strip);
    widgets.colorButton->setObjectName(stem + QLatin1String("Button"));
    widgets.colorButton->setFixedSize(20, 20);
    widgets.colorButton->setColor(QColor(QLatin1String(row.color)));
    layout->addWidget(widgets.colorButton);

    layout->addWidget(new QLabel(checkText(row.leadText), strip));
    switch (row.kind) {
    case QualityCheckTable::TimeParameter:
        widgets.timeEdit = new SubtitleTimeEdit(strip);
        widgets.timeEdit->setObjectName(stem + QLatin1String("TimeEdit"));
        widgets.timeEdit->setFixedSize(120, 28);
        widgets.timeEdit->setAlignment(Qt::AlignCenter);
        widgets.timeEdit->setValue(row.defaultValue);
        layout->addWidget(widgets.timeEdit);
        break;
    case QualityCheckTable::LimitParameter:
    case QualityCheckTable::CountParameter:
        widgets.spinBox = new QSpinBox(strip);
        widgets.spinBox->setObjectName(stem + QLatin1String("Spin"));
        widgets.spinBox->setRange(row.minimum, row.maximum);
        widgets.spinBox->setValue(row.defaultValue);
        widgets.spinBox->setAlignment(Qt::AlignCenter);
        widgets.spinBox->setMinimumWidth(50);
        widgets.spinBox->setFixedHeight(28);
        layout->addWidget(widgets.spinBox);
        break;
    case QualityCheckTable::ContentsParameter: {
        auto *button = new QPushButton(checkText(QT_TRANSLATE_NOOP("CheckErrorDialog", "Contents setting")), strip);
        button->setObjectName(stem + QLatin1String("SettingButton"));
        button->setFixedSize(90, 28);
        // The lambda captures the index alone, and editContents() looks the row up again at the
        // click.
        const int check = row.index;
        connect(button, &QPushButton::clicked, this, [this, check] { editContents(check); });
        layout->addWidget(button);
        break;
    }
    case QualityCheckTable::NoParameter:
        break;
    }
    if (row.unitText)
        layout->addWidget(new QLabel(checkText(row.unitText), strip));
    // Three checks get a question button with an explanation; for the others help stays null and
    // no button is made.
    const char *help = nullptr;
    if (row.index == QualityCheckTable::indexOfKey(QStringLiteral("TextMisplaced")))
        help = QT_TRANSLATE_NOOP("CheckErrorDialog", "Text misplaced description");
    else if (row.index == QualityCheckTable::indexOfKey(QStringLiteral("TranslationEmpty"))
             || row.index == QualityCheckTable::indexOfKey(QStringLiteral("OriginalEmpty")))
        help = QT_TRANSLATE_NOOP("CheckErrorDialog", "Empty subtitle description");
    if (help) {
        auto *question = new QuestionButton(strip);
        question->setObjectName(stem + QLatin1String("QuestionButton"));
        question->setDescription(checkText(help));
        layout->addWidget(question);
    }
    layout->addStretch(1);
    return strip;
}

// Null is accepted: a run then checks no rows, the filter button emits an empty list, and the
// reverse check does nothing.
void CheckErrorDialog::setSubtitleModel(SubtitleModelBase *model)
{
    m_subtitleModel = model;
}

void CheckErrorDialog::clearResults()
{
    // Stopped first, as a run still under way would otherwise fill the table again after it was
    // cleared.
    stopRun();
    m_results->clear();
}

void CheckErrorDialog::switchTab(int index)
{
    ui->checkItemsTabWidget->setCurrentIndex(index);
}

QCheckBox *CheckErrorDialog::checkBoxAt(int check) const
{
    return check >= 0 && check < m_rows.size() ? m_rows.at(check).checkBox : nullptr;
}

ColorButton *CheckErrorDialog::colorButtonAt(int check) const
{
    return check >= 0 && check < m_rows.size() ? m_rows.at(check).colorButton : nullptr;
}

// Reads the controls into a copy of the defaults, so a check with neither time editor nor spin box
// keeps its default value. The contents come from m_rows, where editContents() puts them, as no
// control in the row holds them.
QualityCheckTable::Settings CheckErrorDialog::settings() const
{
    QualityCheckTable::Settings settings = QualityCheckTable::defaults();
    for (int i = 0; i < m_rows.size(); ++i) {
        const CheckRowWidgets &row = m_rows.at(i);
        settings.enabled[i] = row.checkBox->isChecked();
        if (row.timeEdit)
            settings.parameters[i].value = row.timeEdit->value();
        else if (row.spinBox)
            settings.parameters[i].value = row.spinBox->value();
        settings.parameters[i].contents = row.contents;
    }
    return settings;
}

void CheckErrorDialog::setSettings(const QualityCheckTable::Settings &settings)
{
    // Bounded by both lengths, so settings with fewer entries than there are rows leave the
    // remaining rows untouched.
    for (int i = 0; i < m_rows.size() && i < settings.enabled.size(); ++i) {
        CheckRowWidgets &row = m_rows[i];
        row.checkBox->setChecked(settings.enabled.at(i));
        if (row.timeEdit)
            row.timeEdit->setValue(settings.parameters.at(i).value);
        else if (row.spinBox)
            row.spinBox->setValue(settings.parameters.at(i).value);
        row.contents = settings.parameters.at(i).contents;
    }
}

QJsonDocument CheckErrorDialog::saveSettingsToJsonDocument() const
{
    return QJsonDocument(QualityCheckTable::toJson(settings()));
}

void CheckErrorDialog::loadSettingsFromJsonDocument(const QJsonDocument &document)
{
    // The present settings are the base onto which applyJson() writes the document.
    QualityCheckTable::Settings current = settings();
    QualityCheckTable::applyJson(document.object(), current);
    setSettings(current);
}

// Returns false with a message in error, which may be null, if the file is too large, unreadable
// or not a settings object. The controls change only after the whole template was accepted, so a
// failed import leaves them as they were.
bool CheckErrorDialog::importTemplate(const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString tooLarge = tr("The template %1 is larger than 1 MB, which no check template is.").arg(shown);
    // Told before a read, so that a huge file is never read whole.
    if (QFileInfo(path).size() > QualityCheckTable::MaxTemplateBytes) {
        if (error)
            *error = tooLarge;
        return false;
    }
    QByteArray bytes;
    QString reason;
    if (!FileHelper::readWholeFile(path, bytes, &reason)) {
        if (error)
            *error = tr("The template %1 cannot be read: %2").arg(shown, reason);
        return false;
    }
    QualityCheckTable::Settings current = settings();
    switch (QualityCheckTable::readTemplate(bytes, current)) {
    case QualityCheckTable::TemplateOk:
        setSettings(current);
        return true;
    // Judged on the bytes actually read, so a file that grew after the first size test is still
    // refused.
    case QualityCheckTable::TemplateTooLarge:
        if (error)
            *error = tooLarge;
        return false;
    case QualityCheckTable::TemplateNotAnObject:
        break;
    }
    if (error)
        *error = tr("The template %1 holds no check settings.").arg(shown);
    return false;
}

bool CheckErrorDialog::exportTemplate(const QString &path, QString *error) const
{
    if (FileHelper::writeToFile(path, saveSettingsToJsonDocument().toJson(QJsonDocument::Indented)))
        return true;
    if (error)
        *error = tr("The template %1 cannot be written.").arg(QDir::toNativeSeparators(path));
    return false;
}

bool CheckErrorDialog::isRunning() const
{
    return m_watcher.isRunning();
}

void CheckErrorDialog::on_checkButton_clicked()
{
    runChecks();
}

// Ends any earlier run, takes a snapshot of the input on this thread and hands it to a worker. It
// returns at once; the outcome arrives in onRunFinished().
void CheckErrorDialog::runChecks()
{
    stopRun();
    m_results->clear();
    QualityCheckTable::Input input;
    input.pair = GlobalSettings::instance()->translation;
    input.charsPerCount = charsPerCountSetting();
    // Starts from empty lists, since the loops below append to them.
    m_pending = PendingRun();
    if (m_subtitleModel) {
        const int count = m_subtitleModel->rowCount();
        input.dialogs.reserve(count);
        m_pending.rowIds.reserve(count);
        for (int row = 0; row < count; ++row) {
            // Copied into the input, so that the user can go on editing the model during the run.
            const SubCtx::SubtitleDialog &dialog = m_subtitleModel->dialogRef(row);
            input.dialogs.append(dialog);
            // Kept parallel to input.dialogs: a hit's row number indexes both lists.
            m_pending.rowIds.append(dialog.id);
        }
    }
    // Titles and colours as they are at the click: a colour chosen later
    // paints the next run.
    for (int i = 0; i < m_rows.size(); ++i) {
        m_pending.titles.append(checkText(QualityCheckTable::rows().at(i).title));
        m_pending.colors.append(m_rows.at(i).colorButton->color());
    }
    // The result is not used; the call comes here so that the instance is first asked for on this
    // thread and not by the worker.
    LanguageHelper::instance();
    const QualityCheckTable::Settings chosen = settings();
    // Each run gets a flag of its own, shared by the dialog and the worker. Reusing one flag would
    // mean resetting it, and a run still stopping could then miss its cancellation.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelled = cancelled;
    // Everything is captured by value, so the worker touches neither the widgets nor the model.
    m_watcher.setFuture(QtConcurrent::run([input, chosen, cancelled] {
        return QualityCheckTable::run(input, chosen, [cancelled] { return cancelled->load(); });
    }));
}

// Sets the running worker's flag and blocks until it ends; with no run under way it returns at
// once. The wait lasts as long as the check in progress.
void CheckErrorDialog::stopRun()
{
    if (!m_watcher.isRunning())
        return;
    if (m_cancelled)
        *m_cancelled = true;
    // A cancelled run stops after the check it is in; its hits are dropped.
    m_watcher.waitForFinished();
}

void CheckErrorDialog::onRunFinished()
{
    // The finished signal also comes for a cancelled run, whose hits may be incomplete.
    if (m_cancelled && *m_cancelled)
        return;
    const QVector<QualityCheckTable::Hit> hits = m_watcher.result();
    QVector<CheckResultModel::Result> results;
    results.reserve(hits.size());
    // Rows count from 0 in a hit but from 1 in the table: hit.row 4 is shown as 5 and takes its id
    // from rowIds at 4. The id goes along because row numbers shift when subtitles are inserted or
    // deleted.
    for (const QualityCheckTable::Hit &hit : hits)
        results.append({m_pending.rowIds.value(hit.row), hit.row + 1, m_pending.titles.value(hit.check),
                        m_pending.colors.value(hit.check)});
    m_results->setResults(results);
    emit checksFinished();
}

void CheckErrorDialog::onTableCurrentChanged(const QModelIndex &current)
{
    // The current index becomes invalid when the table is emptied, and no subtitle is to be
    // selected then.
    if (!current.isValid())
        return;
    emit tableItemSelected(m_results->rowIdAt(current.row()));
}

void CheckErrorDialog::on_filterButton_clicked()
{
    QList<int> rows;
    if (m_subtitleModel) {
        for (const CheckResultModel::Result &result : m_results->results()) {
            // Ids are turned back into present row numbers, as the model may have changed since
            // the run. A negative answer is left out; a row hit by two checks is listed twice.
            const int row = m_subtitleModel->rowOf(result.rowId);
            if (row >= 0)
                rows.append(row);
        }
    }
    emit filterRows(rows);
    hide();
}

// Looks for overlaps in the model as it is now, whatever the last run found. The results are
// cleared even if there was no overlap, so the checks have to be run again to see any.
void CheckErrorDialog::on_eliminateButton_clicked()
{
    QList<int> rows;
    if (m_subtitleModel) {
        // Starts at 1 because each row is compared with the one before it. If that one ends at
        // 2000, a start of 1800 is listed and a start of 2000 is not.
        for (int row = 1; row < m_subtitleModel->rowCount(); ++row)
            if (m_subtitleModel->dialogRef(row).start < m_subtitleModel->dialogRef(row - 1).end)
                rows.append(row);
    }
    if (!rows.isEmpty())
        emit eliminateOverlapRows(rows);
    clearResults();
}

void CheckErrorDialog::on_reverseCheckButton_clicked()
{
    if (!m_subtitleModel)
        return;
    SubtitleReverseCheckDialog dialog(m_subtitleModel, this);
    // Passes the inner dialog's request on as this dialog's own signal; the inner dialog lives
    // only until exec() returns.
    connect(&dialog, &SubtitleReverseCheckDialog::reverseSubtitleRequested, this,
            &CheckErrorDialog::reverseSubtitleRequested);
    dialog.exec();
}

void CheckErrorDialog::on_importButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "CheckErrorTemplateFilter"));
    if (path.isEmpty())
        return;
    QString error;
    if (!importTemplate(path, &error))
        QMessageBox::information(this, QString(), error);
}

void CheckErrorDialog::on_exportButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "CheckErrorTemplateFilter"));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportTemplate(path, &error))
        QMessageBox::information(this, QString(), error);
}

void CheckErrorDialog::on_closeButton_clicked()
{
    // Hiding neither stops a run nor stores the settings; the destructor does both.
    hide();
}

void CheckErrorDialog::on_selectAllCheck_clicked()
{
    // Keeps updateSelectAllCheck() out while the rows change one by one; otherwise the first
    // toggled row could set the box back to partially checked.
    m_selectingAll = true;
    // A click on an empty three-state box moves it to partially checked, which is taken to mean
    // all. So a click leads from empty or partial to checked, and from checked to empty.
    if (ui->selectAllCheck->checkState() == Qt::PartiallyChecked)
        ui->selectAllCheck->setCheckState(Qt::Checked);
    const bool checked = ui->selectAllCheck->checkState() == Qt::Checked;
    for (const CheckRowWidgets &row : qAsConst(m_rows))
        row.checkBox->setChecked(checked);
    m_selectingAll = false;
}

// Derives the box from the rows: of 12 rows, none checked gives unchecked, 12 give checked, and 5
// give partially checked. With no rows at all it is partially checked.
void CheckErrorDialog::updateSelectAllCheck()
{
    if (m_selectingAll)
        return;
    int checked = 0;
    for (const CheckRowWidgets &row : qAsConst(m_rows))
        checked += row.checkBox && row.checkBox->isChecked() ? 1 : 0;
    const int unchecked = m_rows.size() - checked;
    if (checked == 0 && unchecked > 0)
        ui->selectAllCheck->setCheckState(Qt::Unchecked);
    else if (checked > 0 && unchecked == 0)
        ui->selectAllCheck->setCheckState(Qt::Checked);
    else
        ui->selectAllCheck->setCheckState(Qt::PartiallyChecked);
}

// Works on a copy of the row's contents, so cancelling changes nothing. Accepted contents stay in
// m_rows, and a run already started does not see them.
void CheckErrorDialog::editContents(int check)
{
    CustomContentsDialog dialog(this);
    dialog.setContents(m_rows.at(check).contents);
    if (dialog.exec() == QDialog::Accepted)
        m_rows[check].contents = dialog.contents();
}
