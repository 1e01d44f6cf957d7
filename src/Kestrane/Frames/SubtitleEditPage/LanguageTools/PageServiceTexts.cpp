/*
 * Sends subtitle text to the service for translation and splitting, runs the conversion and batch
 * dialogs, and puts their answers into the table as undo steps. The button slots pass guard first.
 * Since rows may move or change while a request is under way, a single translation or a split
 * remembers its line by row id and earlier content, and both are compared when the answer comes.
 * Translated and converted lines end in applyLine, split pieces in pushSplit. Request callbacks
 * hold a QPointer to this object, so an answer that comes after its end changes nothing.
 */
#include "PageServiceTexts.h"

#include "AnsweredLine.h"
#include "Base/SubCtxAssText.h"
#include "Core/GlobalSettings.h"
#include "ChineseConversionDialog.h"
#include "TranslateBatchDialog.h"
#include "Linguist/LanguageHelper.h"
#include "ModifySubtitleCommand.h"
#include "Network/AiSplitTimes.h"
#include "Network/ServerRequest.h"
#include "SplitSubtitleCommand.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/TranslationPropertyDialog.h"

#include "Widgets/ServiceTextBox.h"
#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

namespace {

// What the waiting box of one split and the answer share.
struct SplitWait
{
    // A QPointer because the box deletes itself on close, while the request's callbacks may still
    // hold this struct.
    QPointer<QMessageBox> box;
    bool settled = false; // the local split was chosen or the answer applied
};

} // namespace

PageServiceTexts::PageServiceTexts(const Context &context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

PageServiceTexts::~PageServiceTexts() = default;

ChineseConversionDialog *PageServiceTexts::chineseConversionDialog()
{
    if (m_conversionDialog)
        return m_conversionDialog.get();
    m_conversionDialog = std::make_unique<ChineseConversionDialog>(m_context.page);
    // Passed on as commitRequested, the signal a machine translation also sends before its line is
    // applied.
    connect(m_conversionDialog.get(), &ChineseConversionDialog::aboutToApplyAnswer, this,
            &PageServiceTexts::commitRequested);
    connect(m_conversionDialog.get(), &ChineseConversionDialog::dialogModifyRequested, this,
            &PageServiceTexts::applyLine);
    return m_conversionDialog.get();
}

void PageServiceTexts::information(const QString &text) const
{
    ServiceTextBox::informationAndWait(m_context.page, text);
}

// Login is tested before editability, so a logged-out user with a locked table gets one message,
// not two. The state is fetched at each call because both values can change between clicks.
bool PageServiceTexts::guard()
{
    const PageState state = m_context.state();
    if (!state.hasLogin) {
        information(tr("Please login!"));
        return false;
    }
    if (!state.isEditable) {
        information(tr("The current content is not editable!"));
        return false;
    }
    return true;
}

// True at once when a target language is set. Otherwise the user is asked, and accepting the
// dialog with the target still unset counts as a refusal. The global pair is replaced, and the
// change announced, only after a valid choice.
bool PageServiceTexts::makeSureTargetLanguageValid()
{
    if (GlobalSettings::instance()->translation.translationLanguage != Common::NoLanguage)
        return true;
    information(tr("The target language is unspecified, please specify!"));
    TranslationPropertyDialog dialog(m_context.page);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const SubCtx::SubtitleTranslation pair = dialog.subtitleTranslation();
    if (pair.translationLanguage == Common::NoLanguage)
        return false;
    GlobalSettings::instance()->translation = pair;
    emit languagePairChanged();
    return true;
}

void PageServiceTexts::applyLine(int row, const SubCtx::SubtitleDialog &line)
{
    // A late answer finds the table locked (a submitted part, an AI run).
    if (!m_context.state().isEditable) {
        qDebug() << "answer dropped: the table is not editable now";
        return;
    }
    // Pushing runs the command's redo, so the table already holds the new line when the row is
    // selected.
    m_context.undoStack->push(new ModifySubtitleCommand(m_context.table, {row}, {line}));
    m_context.table->selectRow(row);
}

void PageServiceTexts::on_machineTransButton_clicked()
{
    if (!guard())
        return;
    // The row is tested first, so no language dialog opens when there is no line to translate.
    const int row = m_context.table->currentRow();
    if (row < 0 || !makeSureTargetLanguageValid())
        return;
    const SubtitleModelBase *model = m_context.table->subtitleModel();
    const SubCtx::SubtitleDialog line = model->dialogData(row);
    // Styles are stripped from this copy only. The untouched line.text is captured below as
    // `asked`, for answeredLine to compare with the line as it is when the answer comes.
    QString text = line.text.original;
    SubCtx::clearAssStyleForLine(text);
    // An original of override blocks only has nothing to translate either.
    if (text.isEmpty()) {
        information(tr("The original text is empty!"));
        return;
    }
    const SubCtx::SubtitleTranslation &pair = GlobalSettings::instance()->translation;
    const LanguageHelper *languages = LanguageHelper::instance();
    const quint64 rowId = model->rowId(row);
    // The request can outlast this object; self is null then, and both callbacks test it before
    // use.
    QPointer<PageServiceTexts> self(this);
    ServerRequest::translate(
        text, languages->serviceCode(pair.originalLanguage), languages->serviceCode(pair.translationLanguage),
        m_context.taskId(),
        [self, rowId, asked = line.text](const QJsonDocument &document) {
            qDebug() << "ServerRequest::translate ok";
            // A missing or misshapen level yields an empty object or an undefined value, not an
            // error, so the single isString test below covers a reply without "data", without
            // "txt" or with a number in its place.
            const QJsonValue translation =
                document.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("txt"));
            if (!self || !translation.isString())
                return;
            // Sent before the line is looked up, so that whatever a directly connected receiver
            // commits is already in the model when answeredLine compares it with `asked`.
            emit self->commitRequested();
            int now = -1;
            SubCtx::SubtitleDialog answered;
            if (answeredLine(*self->m_context.table->subtitleModel(), rowId, asked,
                             TextAnswer{translation.toString(), std::nullopt, true}, &now, &answered))
                self->applyLine(now, answered);
        },
        [self](int code, const QString &message) {
            qDebug() << "ServerRequest::translate error" << code << message;
            // Only these two codes bring the service's message before the user; other failures end
            // in the log and leave the line as it is.
            if (self && (code == 403 || code == 405))
                self->information(message);
        });
}

void PageServiceTexts::on_machineTransBatchButton_clicked()
{
    if (!guard() || !makeSureTargetLanguageValid())
        return;
    if (m_context.table->subtitleModel()->rowCount() == 0)
        return;
    // On the heap because it has to outlive exec by m_batchLingerMs. With the page as parent it is
    // still deleted if the page goes first.
    auto *dialog = new TranslateBatchDialog(m_context.table, m_context.taskId(), m_context.page);
    connect(dialog, &TranslateBatchDialog::aboutToApplyAnswer, this, &PageServiceTexts::commitRequested);
    connect(dialog, &TranslateBatchDialog::dialogModifyRequested, this, &PageServiceTexts::applyLine);
    // Started before exec, which does not return until the dialog is closed.
    dialog->start();
    dialog->exec();
    // Answers already under way still land while it lingers.
    QTimer::singleShot(m_batchLingerMs, Qt::CoarseTimer, dialog, &QObject::deleteLater);
}

void PageServiceTexts::on_chineseConversionButton_clicked()
{
    if (!guard())
        return;
    if (m_context.table->subtitleModel()->rowCount() == 0)
        return;
    const QList<int> rows = m_context.table->selectedRows();
    if (rows.isEmpty()) {
        information(tr("Please select rows needed converted!"));
        return;
    }
    ChineseConversionDialog *dialog = chineseConversionDialog();
    // The dialog is kept between uses, so table and rows are set anew before each run; otherwise
    // it would work on the previous click's selection.
    dialog->setSubtitleTableView(m_context.table);
    dialog->setRows(rows);
    dialog->exec();
}

// `split` is the line as it was when the pieces were cut. The row is looked up again by id: a line
// taken from row 4 is split at row 6 if two rows were inserted above it meanwhile.
void PageServiceTexts::pushSplit(quint64 rowId, const SubCtx::SubtitleDialog &split,
                                 const QList<SubCtx::SubtitleDialog> &pieces)
{
    const SubtitleModelBase *model = m_context.table->subtitleModel();
    const int row = model->rowOf(rowId);
    // The pieces were cut from the line as it was; a line that has gone or
    // changed since would be replaced by stale text.
    if (row < 0 || !(model->dialogRef(row) == split)) {
        qDebug() << "split answer dropped: the line has gone or changed";
        return;
    }
    m_context.undoStack->push(new SplitSubtitleCommand(m_context.table, row, pieces));
}

// Without a login, or with m_aiStatus other than 2, the given pieces go in at once. Otherwise the
// service is asked for times, and the same pieces serve as the fallback for the local button, a
// refused reply and a failed request.
void PageServiceTexts::splitRow(int row, const QList<SubCtx::SubtitleDialog> &pieces)
{
    const SubtitleModelBase *model = m_context.table->subtitleModel();
    if (row < 0 || row >= model->rowCount() || pieces.isEmpty())
        return;
    const SubCtx::SubtitleDialog line = model->dialogData(row);
    const quint64 rowId = model->rowId(row);
    if (!GlobalSettings::instance()->hasLogin() || m_aiStatus != 2) {
        pushSplit(rowId, line, pieces);
        return;
    }
    auto wait = std::make_shared<SplitWait>();
    auto *box = new QMessageBox(QMessageBox::Information, QString(),
                                tr("Waiting for splitting, you can select local split."), QMessageBox::NoButton,
                                m_context.page);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *local = box->addButton(tr("Local split"), QMessageBox::AcceptRole);
    wait->box = box;
    QPointer<PageServiceTexts> self(this);
    connect(box, &QMessageBox::buttonClicked, this, [this, wait, local, rowId, line, pieces](QAbstractButton *button) {
        // A press after the answer has settled the split is ignored, so at most one of the two
        // results reaches pushSplit.
        if (button != local || wait->settled)
            return;
        wait->settled = true;
        pushSplit(rowId, line, pieces);
    });
    // The pieces travel as one text with a newline between them: "Hello there." and "Come in." are
    // sent as two lines, with the start and end of the whole line. Translations are not sent.
    QStringList originals;
    for (const SubCtx::SubtitleDialog &piece : pieces)
        originals << piece.text.original;
    // Shared by the success and error callbacks, and outlives splitRow because it captures by
    // value, with `wait` as a shared pointer. The flag is set before the box is accepted, so
    // nothing run by the closing can settle the split again. The box is closed even when this
    // object is gone; only the push needs self.
    const auto settle = [self, wait, rowId, line](const QList<SubCtx::SubtitleDialog> &split) {
        if (wait->settled)
            return;
        wait->settled = true;
        // The box goes before the table changes under it.
        if (wait->box)
            wait->box->accept();
        if (self)
            self->pushSplit(rowId, line, split);
    };
    ServerRequest::splitDialogForAI(
        m_context.taskId(), originals.join(QLatin1Char('\n')), line.start, line.end,
        [settle, pieces, line](const QJsonDocument &document) {
            qDebug() << "ServerRequest::splitDialogForAI ok";
            // A copy, since the captured pieces are const in this lambda. A refused reply still
            // goes on to settle, so the box closes and the line is split either way.
            QList<SubCtx::SubtitleDialog> timed = pieces;
            if (!AiSplitTimes::apply(document, line.start, line.end, &timed))
                qDebug() << "split times of the service refused; local times kept";
            settle(timed);
        },
        [settle, pieces](int code, const QString &message) {
            qDebug() << "ServerRequest::splitDialogForAI error" << code << message;
            // A failed request still splits the line, with the pieces and times worked out
            // locally, and closes the waiting box.
            settle(pieces);
        });
    // Modal to the page without a loop of its own: the answer or the
    // user's choice settles it from the page's event loop.
    box->open();
}
