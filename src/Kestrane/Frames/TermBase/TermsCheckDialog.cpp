/*
 * Reads a term base file and lists the subtitle lines that the check reports against its terms. A
 * file chosen or dropped goes to openTermBaseFile, which asks for languages where needed and reads
 * in the pool; showTermBase then takes the terms. The check button copies lines and terms and runs
 * TermsCheck in the pool, and showResults lists the hits in batches. Widgets and models are
 * touched on the GUI thread only; the workers get copies, apart from m_cancel, which the check
 * polls. reset drops a running check when its terms are replaced.
 */
#include "TermsCheckDialog.h"
#include "ui_TermsCheckDialog.h"

#include "TermBaseLanguagesEdit.h"

#include "Base/SubCtx.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "SubtitleTableModel.h"
#include "TermBase/TermBaseParserFactory.h"
#include "TermsTableModel.h"
#include "Widgets/DragDropProxy.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QtConcurrent>

namespace {

// Results are added a batch per turn of the event loop, so a long list
// does not hold the window still.
constexpr int ResultBatch = 500;

} // namespace

TermsCheckDialog::TermsCheckDialog(SubtitleTableModel *model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TermsCheckDialog>()), m_model(model),
      m_termsModel(new TermsTableModel({tr("Term original"), tr("Term translation")}, this))
{
    ui->setupUi(this);
    init();
}

// The check's worker reads m_cancel through this, so it must end before the members go; the flag
// asks it to stop early. A file read still going needs no wait, as its worker holds only copies.
TermsCheckDialog::~TermsCheckDialog()
{
    m_cancel = true;
    m_watcher.waitForFinished();
}

void TermsCheckDialog::init()
{
    m_dropProxy = std::make_unique<DragDropProxy>();
    m_dropProxy->setProxy(ui->termbaseTable);
    connect(m_dropProxy.get(), &DragDropProxy::dragEnterTriggered, this, [](QDragEnterEvent *event) {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    });
    connect(m_dropProxy.get(), &DragDropProxy::dragMoveTriggered, this,
            [](QDragMoveEvent *event) { event->acceptProposedAction(); });
    connect(m_dropProxy.get(), &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        // The drag was accepted for any URL, so the file type is tested here. Of several files the
        // first one counts.
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty())
            return;
        const QString path = urls.first().toLocalFile();
        if (!FileHelper::isTermBaseFile(path)) {
            QMessageBox::information(this, QString(), tr("The term base file is not supported!"), QMessageBox::Ok);
            return;
        }
        openTermBaseFile(path);
    });

    ui->termbaseTable->setModel(m_termsModel);
    // The original and the translation; the model's other columns stay out.
    for (int column = 2; column < TermsTableModel::ColumnCount; ++column)
        ui->termbaseTable->setColumnHidden(column, true);
    ui->termbaseTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->termbaseTable->setColumnWidth(0, 150);
    ui->termbaseTable->setColumnWidth(1, 200);
    ui->resultTable->setHorizontalHeaderLabels({tr("Index"), tr("Subtitle dialog"), tr("Reference term")});
    ui->resultTable->setColumnWidth(0, 80);
    ui->resultTable->setColumnWidth(1, 300);
    ui->resultTable->setColumnWidth(2, 200);
    connect(ui->resultTable, &QTableWidget::currentItemChanged, this, [this](QTableWidgetItem *current) {
        if (!current)
            return;
        // The result carries the line's row id, not its row number, and rowOf finds where that
        // line is now. Without a model, or with a negative row, no signal is sent.
        const QTableWidgetItem *first = ui->resultTable->item(current->row(), 0);
        const int row = first && m_model ? m_model->rowOf(first->data(RowIdRole).value<quint64>()) : -1;
        if (row >= 0)
            emit dialogRowSelected(row);
    });
    connect(&m_watcher, &QFutureWatcher<QVector<TermsCheck::Hit>>::finished, this, [this] {
        // A discarded check still goes through showResults, with no hits: that enables the button
        // again and sends checkFinished(0), so a listener is not left waiting.
        m_pending = m_discard ? QVector<TermsCheck::Hit>() : m_watcher.result();
        m_discard = false;
        m_shown = 0;
        showResults();
    });
}

// Returns without waiting for a running check. m_cancel asks the worker to stop, since a
// QtConcurrent::run task cannot be cancelled through its future; m_discard makes the finished slot
// ignore whatever hits are still delivered.
void TermsCheckDialog::reset()
{
    if (m_watcher.isRunning()) {
        m_cancel = true;
        m_discard = true;
    }
    m_termsModel->setTermVector({});
    ui->resultTable->setRowCount(0);
    m_pending.clear();
}

void TermsCheckDialog::on_openTermBaseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", QT_TRANSLATE_NOOP("Application", "TermBaseFilter")));
    if (!path.isEmpty())
        openTermBaseFile(path);
}

// True means that the read has started, not that it worked; termBaseRead tells that later. A file
// refused at once or a cancelled dialog gives false and no signal.
bool TermsCheckDialog::openTermBaseFile(const QString &path)
{
    // A file that is no workbook is refused before any question about it.
    const QString refusal = TermBaseParserFactory::quickRefusal(path);
    if (!refusal.isEmpty()) {
        refuseTermBase(path, refusal);
        return false;
    }
    TBCtx::TermBase base;
    base.originalLanguage = Common::English;
    base.translationLanguage = Common::Chinese;
    const TBCtx::TermBaseType type = TBCtx::guessTermBaseType(path);
    const SubCtx::SubtitleTranslation held = GlobalSettings::instance()->translation;
    QList<int> columns;
    // A Tbx file raises no question and goes to the parser with English and Chinese; columns stays
    // empty for all but Xlsx.
    if (type != TBCtx::Tbx) {
        TermBaseLanguagesEdit languages(this);
        languages.setXlsxSettingVisible(type == TBCtx::Xlsx);
        languages.setPresetLanguages(held.originalLanguage, held.translationLanguage);
        if (languages.exec() != QDialog::Accepted) {
            m_termsModel->setTermVector({});
            return false;
        }
        base.originalLanguage = languages.originalLanguage();
        base.translationLanguage = languages.translationLanguage();
        if (type == TBCtx::Xlsx)
            columns = languages.xlsxColumnOrder();
    }
    m_termsModel->setTermVector({});
    m_termBase = TBCtx::TermBase();
    m_loadedTerms.clear();
    m_termBase.originalLanguage = base.originalLanguage;
    m_termBase.translationLanguage = base.translationLanguage;
    // Read in the pool, as the editing page reads its bases: a large file
    // takes seconds. A later choice wins; the check waits for the terms.
    const int serial = ++m_readSerial;
    m_reading = true;
    ui->checkButton->setEnabled(false);
    ui->statusLabel->setText(tr("Reading %1...").arg(QFileInfo(path).fileName()));
    auto *watcher = new QFutureWatcher<ReadBase>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial, path] {
        watcher->deleteLater();
        // With file A as serial 1 and B as serial 2, A's answer compares 1 with 2 and leaves
        // everything, m_reading included, to B.
        if (serial != m_readSerial)
            return;
        m_reading = false;
        ui->statusLabel->clear();
        // A check started before the read may still be running; showResults then enables the
        // button when that is done.
        ui->checkButton->setEnabled(!m_watcher.isRunning());
        ReadBase done = watcher->result();
        if (!done.read->ok) {
            reset();
            // The message box runs its own event loop, so termBaseRead goes out only after the
            // user closes it.
            refuseTermBase(path, done.read->error);
            emit termBaseRead(path, false);
            return;
        }
        showTermBase(done.read->base, std::move(done.terms));
        emit termBaseRead(path, true);
    });
    watcher->setFuture(QtConcurrent::run([path, base, held, columns] {
        ReadBase done{TermBaseParserFactory::readFile(path, base, held, columns), {}};
        if (done.read->ok) {
            done.terms = done.read->base.termList().toVector();
            // Freed here rather than on the GUI thread once the answer is
            // taken: the terms go on in the list.
            done.read->base.clear();
        }
        return done;
    }));
    return true;
}

void TermsCheckDialog::refuseTermBase(const QString &path, const QString &reason)
{
    QMessageBox::information(this, QString(),
                             tr("The term base %1 cannot be read: %2").arg(QFileInfo(path).fileName(), reason),
                             QMessageBox::Ok);
}

void TermsCheckDialog::loadTermBase(const TBCtx::TermBase &termBase)
{
    showTermBase(termBase, termBase.termList().toVector());
}

void TermsCheckDialog::showTermBase(const TBCtx::TermBase &termBase, QVector<TBCtx::Term> terms)
{
    reset();
    // The terms live in m_loadedTerms; of the base only its name and
    // languages are kept. A whole copy would rebuild its ordered map, half a
    // second on the GUI thread at a million terms.
    if (&termBase != &m_termBase) {
        // This empties m_termBase first; if termBase were that same object, its name and languages
        // would be gone before they are copied.
        m_termBase = TBCtx::TermBase();
        m_termBase.name = termBase.name;
        m_termBase.originalLanguage = termBase.originalLanguage;
        m_termBase.translationLanguage = termBase.translationLanguage;
    }
    m_loadedTerms = std::move(terms);
    m_termsModel->setTermVector(m_loadedTerms);
}

void TermsCheckDialog::on_checkButton_clicked()
{
    // The disabled button alone is not enough: showResults enables it at the end of a listing even
    // while a file is being read.
    if (m_watcher.isRunning() || isReading())
        return;
    ui->resultTable->setRowCount(0);
    m_pending.clear();
    // Hits name their term by index, so the list that was checked is kept here; m_loadedTerms may
    // be replaced before the hits are shown.
    m_checkedTerms = m_loadedTerms;
    const int rows = m_model ? m_model->rowCount() : 0;
    QVector<TermsCheck::Line> lines;
    lines.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const SubCtx::SubtitleDialog dialog = m_model->dialogData(row);
        lines.append({dialog.text.original, dialog.text.translation});
    }
    const SubCtx::SubtitleTranslation held = GlobalSettings::instance()->translation;
    const bool originalSpaced = LanguageHelper::languageUseWhiteSpace(held.originalLanguage);
    const bool translationSpaced = LanguageHelper::languageUseWhiteSpace(held.translationLanguage);
    const QVector<TBCtx::Term> terms = m_checkedTerms;
    // An earlier reset may have left the flag set, which would tell the new check to stop; it has
    // to be cleared before the worker starts.
    m_cancel = false;
    ui->checkButton->setEnabled(false);
    ui->statusLabel->setText(tr("Checking..."));
    m_watcher.setFuture(QtConcurrent::run([this, terms, lines, originalSpaced, translationSpaced] {
        return TermsCheck(QList<TBCtx::Term>(terms.cbegin(), terms.cend()))
            .run(lines, originalSpaced, translationSpaced, [this] { return m_cancel.load(); });
    }));
}

// Adds one batch and queues itself for the next: 1200 hits bring m_shown to 500, 1000 and 1200 in
// three turns. If reset empties m_pending in between, the next turn adds nothing and finishes with
// a count of 0.
void TermsCheckDialog::showResults()
{
    QTableWidget *table = ui->resultTable;
    const int end = qMin(m_pending.size(), m_shown + ResultBatch);
    table->setUpdatesEnabled(false);
    for (; m_shown < end; ++m_shown) {
        const TermsCheck::Hit &hit = m_pending.at(m_shown);
        // The subtitle may have lost lines since they were copied; a hit beyond the last row is
        // passed over.
        if (hit.row < m_model->rowCount())
            addResult(hit.row, m_checkedTerms.at(hit.term));
    }
    table->setUpdatesEnabled(true);
    if (m_shown < m_pending.size()) {
        QTimer::singleShot(0, this, [this] { showResults(); });
        return;
    }
    ui->checkButton->setEnabled(true);
    ui->statusLabel->setText(tr("%n line(s) listed", nullptr, m_pending.size()));
    emit checkFinished(m_pending.size());
}

void TermsCheckDialog::addResult(int row, const TBCtx::Term &term)
{
    QTableWidget *table = ui->resultTable;
    const int at = table->rowCount();
    table->insertRow(at);
    auto *index = new QTableWidgetItem(m_model->index(row, 0).data().toString());
    index->setTextAlignment(Qt::AlignCenter);
    // Row numbers shift when lines are added or removed, so the id is stored for the jump from
    // this result to its line.
    index->setData(RowIdRole, QVariant::fromValue(m_model->rowId(row)));
    table->setItem(at, 0, index);
    table->setItem(at, 1, new QTableWidgetItem(m_model->index(row, 3).data().toString()));
    table->setItem(at, 2, new QTableWidgetItem(term.original + QStringLiteral(" : ") + term.translation));
}
