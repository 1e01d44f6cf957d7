/*
 * Walks chosen table lines and has the service convert their Chinese text in the mode picked in
 * the combo box. The combo is filled at login from the service's mode list. setSubtitleTableView()
 * builds the run, setRows() hands it the rows, and the convert button fixes the mode and starts
 * it. The run then calls send() for a row, which either declines the line or asks the service and
 * passes the reply to applyAnswer() of the base class. The view has to be set before the button
 * does anything.
 */
#include "ChineseConversionDialog.h"
#include "ui_ChineseConversionDialog.h"

#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "Network/ServerRequest.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

ChineseConversionDialog::ChineseConversionDialog(QWidget *parent)
    : PacedRequestsDialog(parent), ui(std::make_unique<Ui::ChineseConversionDialog>())
{
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/offset_time.qss"));
    // An equal minimum and maximum makes Qt show a busy bar with no percentage; setRows() gives it
    // a real range.
    ui->progressBar->setRange(0, 0);
    ui->progressBar->setValue(0);
    connect(GlobalSettings::instance(), &GlobalSettings::loginStateChanged, this, [this](bool loggedIn) {
        if (loggedIn)
            loadModes();
    });
    if (GlobalSettings::instance()->hasLogin())
        loadModes();
}

ChineseConversionDialog::~ChineseConversionDialog() = default;

void ChineseConversionDialog::setSubtitleTableView(SubtitleTableView *view)
{
    // Setting up again for the same view would build a second run with its own connections to the
    // bar.
    if (m_tableView == view)
        return;
    m_tableView = view;
    setUpRun(view->subtitleModel(),
             [this](quint64 rowId, const SubCtx::SubtitleDialog &line, const PacedRowRequests::Done &done) {
                 return send(rowId, line, done);
             },
             ui->progressBar);
}

void ChineseConversionDialog::setRows(const QList<int> &rows)
{
    m_rows = rows;
    ui->progressBar->setRange(0, rows.size());
    ui->progressBar->setValue(0);
    if (run())
        run()->setRows(rows);
}

void ChineseConversionDialog::loadModes()
{
    QPointer<ChineseConversionDialog> self(this);
    ServerRequest::queryChineseConversionModes(
        [self](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryChineseConversionModes ok";
            if (!self)
                return;
            const QJsonObject modes = document.object().value(QStringLiteral("data")).toObject();
            // Each login asks again; the list is the service's latest, not a
            // growing repetition of it.
            self->ui->modeCombo->clear();
            // The key travels as item data behind the visible text: an entry "2": "X" shows X and
            // later yields mode 2.
            for (auto it = modes.constBegin(); it != modes.constEnd(); ++it)
                self->ui->modeCombo->addItem(it.value().toString(), it.key());
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::queryChineseConversionModes error" << code << message;
        });
}

void ChineseConversionDialog::on_convertButton_clicked()
{
    if (!run())
        return;
    // Read once per start, so choosing another mode during a run does not mix two modes in it.
    m_conversionMode = ui->modeCombo->currentData().toString().toInt();
    run()->start();
}

void ChineseConversionDialog::on_stopConvertButton_clicked()
{
    close();
}

QString ChineseConversionDialog::stopQuestion() const
{
    return tr("Stop converting?");
}

QString ChineseConversionDialog::completedText(const QString &failedRows) const
{
    if (failedRows.isEmpty())
        return tr("Convert completed!");
    return tr("Convert completed! These lines were not converted: %1").arg(failedRows);
}

// False means that no request went out for this row, and done is then not called; true means that
// done follows with the reply or the error.
bool ChineseConversionDialog::send(quint64 rowId, const SubCtx::SubtitleDialog &line,
                                   const PacedRowRequests::Done &done)
{
    if (!LanguageHelper::containsChineseCharacters(line.text.translation)
        && !LanguageHelper::containsChineseCharacters(line.text.original))
        return false;
    // The text as it was sent goes along with the reply, so that applyAnswer() can tell whether
    // the line has changed since.
    const SubCtx::SubtitleText asked = line.text;
    QPointer<ChineseConversionDialog> self(this);
    ServerRequest::convertChinese(
        m_conversionMode, {asked.translation, asked.original},
        [self, rowId, asked, done](const QJsonDocument &document) {
            qDebug() << "ServerRequest::convertChinese ok";
            const QJsonArray texts = document.object().value(QStringLiteral("data")).toArray();
            // An element the reply lacks leaves its text alone.
            TextAnswer answer;
            if (texts.size() > 0 && texts.at(0).isString())
                answer.translation = texts.at(0).toString();
            if (texts.size() > 1 && texts.at(1).isString())
                answer.original = texts.at(1).toString();
            if (self)
                self->applyAnswer(rowId, asked, answer);
            // Reported even when the dialog is gone. One converted text of the two is enough for
            // the row to count as answered.
            done(answer.translation || answer.original);
        },
        [done](int code, const QString &message) {
            qDebug() << "ServerRequest::convertChinese error" << code << message;
            done(false);
        });
    return true;
}
