/*
 * Feeds the table's rows to the translation service through the paced run of the base class. The
 * constructor registers send as the run's step for a row, and start then selects all rows and sets
 * it going. For a row that needs no request send returns false; otherwise the reply's text goes to
 * applyAnswer, and both the success and the error path end in done, which tells the run the
 * outcome.
 */
#include "TranslateBatchDialog.h"
#include "ui_TranslateBatchDialog.h"

#include "Base/SubCtxAssText.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "Network/ServerRequest.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

TranslateBatchDialog::TranslateBatchDialog(SubtitleTableView *view, int taskId, QWidget *parent)
    : PacedRequestsDialog(parent), ui(std::make_unique<Ui::TranslateBatchDialog>()), m_view(view), m_taskId(taskId)
{
    // Must come before setUpRun, which is handed the form's progress bar.
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/offset_time.qss"));
    const SubCtx::SubtitleTranslation &pair = GlobalSettings::instance()->translation;
    m_fromCode = LanguageHelper::instance()->serviceCode(pair.originalLanguage);
    m_toCode = LanguageHelper::instance()->serviceCode(pair.translationLanguage);
    setUpRun(view->subtitleModel(),
             [this](quint64 rowId, const SubCtx::SubtitleDialog &line, const PacedRowRequests::Done &done) {
                 return send(rowId, line, done);
             },
             ui->progressBar);
}

TranslateBatchDialog::~TranslateBatchDialog() = default;

bool TranslateBatchDialog::isPlaceholder(const QString &translation)
{
    // Static, so the resource is read and compiled once, at the first call. Trimming drops a final
    // line break that would otherwise be part of the pattern.
    static const QRegularExpression pattern(
        FileHelper::readFromFile(QStringLiteral(":/regex/placeholder_subtitle.re")).trimmed());
    return pattern.match(translation).hasMatch();
}

void TranslateBatchDialog::start()
{
    run()->setAllRows();
    // The total is valid only after setAllRows. With no rows the maximum stays 1, since a range of
    // 0 to 0 would turn the bar into an endless busy indicator.
    ui->progressBar->setRange(0, qMax(1, run()->total()));
    ui->progressBar->setValue(0);
    run()->start();
}

void TranslateBatchDialog::stop()
{
    run()->stop();
}

void TranslateBatchDialog::on_stopTransButton_clicked()
{
    close();
}

QString TranslateBatchDialog::stopQuestion() const
{
    return tr("Stop translating?");
}

QString TranslateBatchDialog::completedText(const QString &failedRows) const
{
    if (failedRows.isEmpty())
        return tr("Translate completed!");
    return tr("Translate completed! These lines got no translation: %1").arg(failedRows);
}

bool TranslateBatchDialog::send(quint64 rowId, const SubCtx::SubtitleDialog &line, const PacedRowRequests::Done &done)
{
    if (!line.text.translation.isEmpty() && !isPlaceholder(line.text.translation))
        return false;
    // The styles are cleared on a copy, so the line's own text is untouched; a line left empty by
    // this is not sent.
    QString text = line.text.original;
    SubCtx::clearAssStyleForLine(text);
    if (text.isEmpty())
        return false;
    // line is only a reference, so the callback keeps its own copy of the texts as they were when
    // asked.
    const SubCtx::SubtitleText asked = line.text;
    // The reply may come after the dialog is deleted; self is then null and the answer is dropped,
    // but done is still called.
    QPointer<TranslateBatchDialog> self(this);
    ServerRequest::translate(
        text, m_fromCode, m_toCode, m_taskId,
        [self, rowId, asked, done](const QJsonDocument &document) {
            qDebug() << "ServerRequest::translate ok";
            // Missing levels read as empty objects, so a reply such as {"data":null} gives no
            // string here and is reported as failed.
            const QJsonValue translation =
                document.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("txt"));
            if (self && translation.isString())
                self->applyAnswer(rowId, asked, TextAnswer{translation.toString(), std::nullopt, true});
            done(translation.isString());
        },
        [self, done](int code, const QString &message) {
            qDebug() << "ServerRequest::translate error" << code << message;
            // Refused first: the run must not report itself complete over it.
            if (self && (code == 403 || code == 405))
                self->refuse(message);
            // Other codes, such as 500, come here without refuse.
            done(false);
        });
    // True means that a request was made, not that it succeeded.
    return true;
}
