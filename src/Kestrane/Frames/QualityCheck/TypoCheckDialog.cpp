/*
 * Runs a spelling check over the lines of the subtitle model and lists the lines with findings. A
 * repeating timer takes one line id per tick and sends up to two requests, one per side; the
 * replies meet in an in-flight table keyed by id, and a line is counted once both sides are done.
 * When the ids are used up, a single-shot timer bounds the wait for the remaining replies before
 * the summary is shown. A run number travels with each request, so that stopping or restarting
 * makes late replies fall away.
 */
#include "TypoCheckDialog.h"
#include "ui_TypoCheckDialog.h"

#include "Base/SubCtxAssText.h"
#include "Core/GlobalSettings.h"
#include "CustomTextEdit.h"
#include "Linguist/LanguageHelper.h"
#include "Network/ServerRequest.h"
#include "SubtitleModelBase.h"

#include "Widgets/ServiceTextBox.h"
#include <QComboBox>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace {

// Shows each entry's "value" and keeps its "key" as item data, the part that later goes out with a
// check. A reply without a data array gives an empty one and adds nothing.
void fillDialectCombo(const QJsonDocument &reply, QComboBox *combo)
{
    const QJsonArray data = reply.object().value(QStringLiteral("data")).toArray();
    for (const QJsonValue &value : data) {
        if (!value.isObject())
            continue;
        const QJsonObject item = value.toObject();
        combo->addItem(item.value(QStringLiteral("value")).toString(), item.value(QStringLiteral("key")).toString());
    }
    qDebug() << "ServerRequest::listSpellingDialects ok";
}

void requestDialects(int language, QComboBox *combo)
{
    const QString code = LanguageHelper::instance()->serviceCode(Common::Language(language));
    // The reply can come after the dialog and its combo box are gone; the guarded pointer is then
    // null and the reply is ignored.
    QPointer<QComboBox> target(combo);
    ServerRequest::listSpellingDialects(
        code,
        [target](const QJsonDocument &reply) {
            if (target)
                fillDialectCombo(reply, target);
        },
        [](int errorCode, const QString &message) {
            qDebug() << "ServerRequest::listSpellingDialects error" << errorCode << message;
        });
}

} // namespace

TypoCheckDialog::TypoCheckDialog(SubtitleModelBase *model, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TypoCheckDialog>()), m_model(model),
      m_checkTimer(new QTimer(this)), m_drainTimer(new QTimer(this))
{
    ui->setupUi(this);
    init();
}

TypoCheckDialog::~TypoCheckDialog() = default;

void TypoCheckDialog::init()
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    ui->originalDialectCombo->setView(new QListView(ui->originalDialectCombo));
    ui->translationDialectCombo->setView(new QListView(ui->translationDialectCombo));
    ui->resultTable->setColumnCount(3);
    ui->resultTable->setHorizontalHeaderLabels({tr("Index"), tr("Dialog"), tr("Typo suggestion")});
    ui->resultTable->setColumnWidth(0, 80);
    ui->resultTable->setColumnWidth(1, 400);
    ui->resultTable->setColumnWidth(2, 600);
    connect(ui->resultTable, &QTableWidget::currentItemChanged, this, &TypoCheckDialog::onCurrentItemChanged);
    m_checkTimer->setInterval(500);
    connect(m_checkTimer, &QTimer::timeout, this, &TypoCheckDialog::onCheckTimeout);
    m_drainTimer->setSingleShot(true);
    connect(m_drainTimer, &QTimer::timeout, this, &TypoCheckDialog::finishRun);
}

void TypoCheckDialog::setTickInterval(int ms)
{
    m_checkTimer->setInterval(ms);
}

void TypoCheckDialog::updateDialects()
{
    ui->originalDialectCombo->clear();
    ui->translationDialectCombo->clear();
    const SubCtx::SubtitleTranslation pair = GlobalSettings::instance()->translation;
    requestDialects(pair.originalLanguage, ui->originalDialectCombo);
    // -1 stands for a document without a translation. The group is unchecked as well as disabled,
    // because the check button reads the check mark alone.
    if (pair.translationLanguage == -1) {
        ui->translationGroup->setEnabled(false);
        ui->translationGroup->setChecked(false);
    } else {
        ui->translationGroup->setEnabled(true);
        requestDialects(pair.translationLanguage, ui->translationDialectCombo);
    }
}

void TypoCheckDialog::on_checkButton_clicked()
{
    if (m_running)
        return;
    const bool checkOriginal = ui->originalGroup->isChecked();
    const bool checkTranslation = ui->translationGroup->isChecked();
    if (!checkOriginal && !checkTranslation) {
        QMessageBox::information(this, QString(), tr("Please select a check option at least!"));
        return;
    }
    // Choices and dialects are fixed here for the whole run, so changing the boxes while it goes
    // on does not mix settings between lines.
    m_checkOriginal = checkOriginal;
    m_checkTranslation = checkTranslation;
    m_originalDialect = ui->originalDialectCombo->currentData().toString();
    m_translationDialect = ui->translationDialectCombo->currentData().toString();
    ui->resultTable->setRowCount(0);
    m_inFlight.clear();
    m_permissionErrorShown = false;
    m_checkedLines = 0;
    m_uncheckedLines = 0;
    m_failureReasons.clear();
    m_lastSummary.clear();
    // The lines of a run are those present at its start, followed by id.
    m_runIds = m_model->rowIds();
    m_nextRow = 0;
    ++m_run;
    m_running = true;
    m_checkTimer->start();
    updateResultLabel();
}

void TypoCheckDialog::onCheckTimeout()
{
    // With three lines, ticks one to three send them and the fourth stops the timer. Until that
    // fourth tick the run does not finish by itself, even if all replies are in.
    if (m_nextRow < m_runIds.size()) {
        const int position = m_nextRow++;
        ui->checkingLabel->setText(tr("Checking %1 / %2...").arg(position + 1).arg(m_runIds.size()));
        checkRow(m_runIds.at(position));
        return;
    }
    m_checkTimer->stop();
    finishWhenDrained();
}

void TypoCheckDialog::checkRow(quint64 id)
{
    const int row = m_model->rowOf(id);
    if (row < 0)
        return; // deleted since the start: nothing to check
    SubCtx::SubtitleDialog dialog = m_model->dialogData(row);
    SubCtx::clearAssStyleForDialog(dialog);
    LineState state;
    state.sent[OriginalSide] = dialog.text.original;
    state.sent[TranslationSide] = dialog.text.translation;
    const bool wanted[2] = {m_checkOriginal, m_checkTranslation};
    const QString dialects[2] = {m_originalDialect, m_translationDialect};
    QList<int> toSend;
    // A side that is not wanted or has no text is marked done at once, so that the line waits for
    // the other side alone. A line with nothing to send enters neither count.
    for (int side : {OriginalSide, TranslationSide}) {
        if (!wanted[side] || state.sent[side].isEmpty())
            state.done[side] = true;
        else
            toSend << side;
    }
    if (toSend.isEmpty())
        return;
    // Entered before any request goes out, since onReply drops a reply whose id it does not find.
    m_inFlight.insert(id, state);
    const int run = m_run;
    QPointer<TypoCheckDialog> self(this);
    for (int side : toSend) {
        ServerRequest::checkSpelling(
            state.sent[side], dialects[side],
            [self, run, id, side](const QJsonDocument &reply) {
                qDebug() << "ServerRequest::checkSpelling ok";
                if (self)
                    self->onReply(run, id, side, SpellingFindings::parseTypos(reply), false, QString());
            },
            [self, run, id, side](int code, const QString &message) {
                qDebug() << "ServerRequest::checkSpelling error" << code << message;
                // The run is tested before the 403 branch too: a late refusal from a stopped run
                // must not reset the present one.
                if (!self || run != self->m_run || !self->m_running)
                    return;
                if (code == 403 && !self->m_permissionErrorShown) {
                    self->m_permissionErrorShown = true;
                    self->reset();
                    ServiceTextBox::informationAndWait(self, message);
                    return;
                }
                self->onReply(run, id, side, {}, true, message);
            });
    }
}

void TypoCheckDialog::onReply(int run, quint64 id, int side, const QList<TypoData> &typos, bool failed,
                              const QString &reason)
{
    // A reply of an ended run, or of a line already given up, is dropped.
    if (run != m_run || !m_running)
        return;
    auto it = m_inFlight.find(id);
    if (it == m_inFlight.end())
        return;
    it->typos[side] = typos;
    it->done[side] = true;
    // One failed side marks the whole line as failed, while the findings of the other side are
    // kept. Equal reasons collapse in the set and are named once in the summary.
    if (failed) {
        it->failed = true;
        m_failureReasons.insert(reason.isEmpty() ? tr("no answer") : reason);
    }
    resolveIfComplete(id);
}

void TypoCheckDialog::resolveIfComplete(quint64 id)
{
    const auto it = m_inFlight.constFind(id);
    if (it == m_inFlight.cend() || !it->done[OriginalSide] || !it->done[TranslationSide])
        return;
    // Copied out because the entry is erased before the rest uses it; finishWhenDrained must find
    // the table without this line.
    const LineState state = *it;
    m_inFlight.erase(it);
    if (state.failed)
        ++m_uncheckedLines;
    else
        ++m_checkedLines;
    // Tested apart from the failure count: a line whose translation failed but whose original has
    // a typo is counted as unchecked and still listed.
    const bool found = !SpellingFindings::usableTypos(state.sent[OriginalSide], state.typos[OriginalSide]).isEmpty()
                       || !SpellingFindings::usableTypos(state.sent[TranslationSide], state.typos[TranslationSide])
                               .isEmpty();
    if (found)
        addTypoRow(id, state);
    // While lines are still being sent, an empty table merely means that the replies are quick;
    // the run may end here once the timer has stopped.
    if (!m_checkTimer->isActive())
        finishWhenDrained();
}

void TypoCheckDialog::addTypoRow(quint64 id, const LineState &state)
{
    const int row = m_model->rowOf(id);
    if (row < 0)
        return;
    const int at = ui->resultTable->rowCount();
    ui->resultTable->insertRow(at);
    // The texts as they were sent, so the marks fall where the service meant them.
    const QString original = SpellingFindings::markedHtml(state.sent[OriginalSide], state.typos[OriginalSide]);
    const QString translation =
        SpellingFindings::markedHtml(state.sent[TranslationSide], state.typos[TranslationSide]);
    QStringList shown;
    const bool translationFirst = GlobalSettings::instance()->translation.translationFirst;
    for (const QString &text : translationFirst ? QStringList{translation, original} : QStringList{original, translation})
        if (!text.isEmpty())
            shown << text;
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setText(shown.join(QStringLiteral("<br/>")));
    auto *suggestions = new CustomTextEdit(this);
    suggestions->setReadOnly(true);
    suggestions->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    suggestions->setHtml(SpellingFindings::suggestionsHtml(state.sent[OriginalSide], state.typos[OriginalSide],
                                                           state.sent[TranslationSide],
                                                           state.typos[TranslationSide]));
    // The number shown is the line's row at this moment; the id stored with it is what a later
    // selection goes by.
    auto *index = new QTableWidgetItem(QString::number(row + 1));
    index->setTextAlignment(Qt::AlignCenter);
    index->setData(RowIdRole, QVariant::fromValue(id));
    ui->resultTable->setItem(at, 0, index);
    // Items under the cell widgets: without them the current item of these two cells would be null
    // and selecting them would lead nowhere.
    ui->resultTable->setItem(at, 1, new QTableWidgetItem);
    ui->resultTable->setItem(at, 2, new QTableWidgetItem);
    ui->resultTable->setCellWidget(at, 1, label);
    ui->resultTable->setCellWidget(at, 2, suggestions);
    ui->resultTable->resizeRowToContents(at);
    updateResultLabel();
}

// Reached from the last timer tick and from each line completed after it. Replies do not restart
// the wait: with the default of 10000 ms it ends ten seconds after it began, however many came in
// meanwhile.
void TypoCheckDialog::finishWhenDrained()
{
    if (!m_running)
        return;
    if (m_inFlight.isEmpty()) {
        finishRun();
        return;
    }
    // Replies still in flight get a bounded wait; the rest count as not checked.
    if (!m_drainTimer->isActive()) {
        ui->checkingLabel->setText(tr("Waiting for %1 replies...").arg(m_inFlight.size()));
        m_drainTimer->start(m_replyWaitMs);
    }
}

void TypoCheckDialog::finishRun()
{
    if (!m_running)
        return;
    // Counted before stopRun, which empties the table. With five lines answered and two silent,
    // the summary reports two unchecked lines and the reason "no answer".
    if (!m_inFlight.isEmpty()) {
        m_uncheckedLines += m_inFlight.size();
        m_failureReasons.insert(tr("no answer"));
    }
    stopRun();
    QStringList reasons = m_failureReasons.values();
    reasons.sort();
    if (m_uncheckedLines == 0)
        m_lastSummary = tr("Spelling check completed!");
    else if (m_checkedLines == 0)
        m_lastSummary = tr("The spelling check failed: none of the %1 lines could be checked (%2).")
                            .arg(m_uncheckedLines)
                            .arg(reasons.join(QStringLiteral("; ")));
    else
        m_lastSummary = tr("Spelling check completed, but %1 lines could not be checked (%2).")
                            .arg(m_uncheckedLines)
                            .arg(reasons.join(QStringLiteral("; ")));
    // The run is already stopped and the summary stored, so a receiver can read both; the signal
    // goes out ahead of the message.
    emit checkFinished();
    // The reasons are the service's own texts: shown as written, no link live.
    ServiceTextBox::informationAndWait(this, m_lastSummary);
}

void TypoCheckDialog::stopRun()
{
    m_running = false;
    ++m_run; // replies still on their way belong to no run now
    m_checkTimer->stop();
    m_drainTimer->stop();
    m_inFlight.clear();
    ui->checkingLabel->clear();
}

// Rows found so far stay listed; neither a summary nor checkFinished follows.
void TypoCheckDialog::on_stopCheckButton_clicked()
{
    stopRun();
}

void TypoCheckDialog::reset()
{
    stopRun();
    ui->resultTable->setRowCount(0);
    ui->resultLabel->clear();
}

void TypoCheckDialog::updateResultLabel()
{
    ui->resultLabel->setText(tr("%1 errors checked").arg(ui->resultTable->rowCount()));
}

// Emptying the table makes the current item null. Any cell of a row leads to the id in column 0,
// and the id to the present row: a line that moved from row 4 to row 6 is selected at 6, and a
// deleted one emits nothing.
void TypoCheckDialog::onCurrentItemChanged(QTableWidgetItem *current)
{
    if (!current)
        return;
    const QTableWidgetItem *index = ui->resultTable->item(current->row(), 0);
    if (!index)
        return;
    const int row = m_model->rowOf(index->data(RowIdRole).value<quint64>());
    if (row >= 0)
        emit dialogRowSelected(row);
}
