#include "ViewSubtitleDialog.h"
#include "ui_ViewSubtitleDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/Editing/LineClipboard.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Subtitle/SubtitleFileIO.h"
#include "SubtitleTableModel.h"
#include "Widgets/DragDropProxy.h"

#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include <algorithm>

namespace {

// The list shows the first four columns of the editing page's table model.
constexpr int ShownColumns = SubtitleTableModel::SubtitleColumn + 1;
constexpr int MinimumRowHeight = 40;
constexpr int RowPadding = 10;

} // namespace

ViewSubtitleDialog::ViewSubtitleDialog(QWidget *parent)
    : PageParameterDialog(parent, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
    , ui(new Ui::ViewSubtitleDialog)
    , m_ownQuestions(std::make_unique<PageFileQuestions>(this))
    , m_questions(m_ownQuestions.get())
{
    ui->setupUi(this);
    finishForm();
    setAcceptDrops(true);
    init();
}

ViewSubtitleDialog::~ViewSubtitleDialog()
{
    delete ui;
}

void ViewSubtitleDialog::init()
{
    // The page's own model, read only here: a plain view never edits, and
    // the columns past the text are hidden.
    m_model = new SubtitleTableModel(this);
    m_model->setHeaderData(SubtitleTableModel::IndexColumn, Qt::Horizontal, tr("Index"));
    m_model->setHeaderData(SubtitleTableModel::FromColumn, Qt::Horizontal, tr("Start time"));
    m_model->setHeaderData(SubtitleTableModel::ToColumn, Qt::Horizontal, tr("End time"));
    m_model->setHeaderData(SubtitleTableModel::SubtitleColumn, Qt::Horizontal, tr("Dialog text"));
    ui->subtitleTable->setModel(m_model);
    for (int column = ShownColumns; column < SubtitleTableModel::ColumnCount; ++column)
        ui->subtitleTable->setColumnHidden(column, true);
    ui->subtitleTable->setColumnWidth(SubtitleTableModel::IndexColumn, 80);
    ui->subtitleTable->setColumnWidth(SubtitleTableModel::FromColumn, 120);
    ui->subtitleTable->setColumnWidth(SubtitleTableModel::ToColumn, 120);
    ui->subtitleTable->horizontalHeader()->setStretchLastSection(true);

    auto *copy = new QShortcut(QKeySequence::Copy, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &ViewSubtitleDialog::doCopy);

    auto *drops = new DragDropProxy(this);
    drops->setProxy(this);
    connect(drops, &DragDropProxy::dropTriggered, this, &ViewSubtitleDialog::onDropped);
}

void ViewSubtitleDialog::setQuestions(PageFileQuestions *questions)
{
    m_questions = questions ? questions : m_ownQuestions.get();
}

void ViewSubtitleDialog::on_browseButton_clicked()
{
    const QString path = m_questions->openFileName(QString(), QStringLiteral("SrtAssFileFilter"));
    if (!path.isEmpty())
        loadSubtitleFile(path);
}

void ViewSubtitleDialog::on_closeButton_clicked()
{
    close();
}

void ViewSubtitleDialog::onDropped(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty())
        return;
    // Only the first file counts, and only SRT or ASS; anything else is
    // passed over without a word, as a drop that does not fit.
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || !FileHelper::isSubtitleFile(path))
        return;
    const int type = SubCtx::guessSubtitleType(path);
    if (type != SubCtx::Srt && type != SubCtx::Ass)
        return;
    event->acceptProposedAction();
    loadSubtitleFile(path);
}

bool ViewSubtitleDialog::loadSubtitleFile(const QString &path)
{
    const QString refusal = SubtitleFileIO::checkOpenable(path);
    if (!refusal.isEmpty()) {
        m_questions->tell(refusal);
        return false;
    }
    PageFileQuestions::Preview preview;
    if (!m_questions->preview(path, false, preview))
        return false;
    SubtitleFileIO::ReadResult read;
    QString error;
    // Read as the preview chose, so an encoding picked there over a wrong
    // guess is the one the lines are shown in.
    if (!preview.read(path, read, &error)) {
        m_questions->tell(tr("%1 could not be opened: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    ui->fileEdit->setText(QDir::toNativeSeparators(path));
    SubtitleTextSettings settings = SubtitleTextSettings::fromGlobalSettings();
    settings.translation = preview.translation;
    m_model->setTextSettings(settings);
    m_model->load(read.document);
    fitRowHeights();
    const QString warning = SubtitleFileIO::partialReadWarning(read.errors);
    if (!warning.isEmpty())
        m_questions->tell(warning);
    return true;
}

void ViewSubtitleDialog::fitRowHeights()
{
    // From the line count of each row's text rather than by measuring every
    // cell, so a file of 100,000 lines lists at once; with the header's
    // updates off each resize is constant time.
    QHeaderView *header = ui->subtitleTable->verticalHeader();
    const int lineHeight = ui->subtitleTable->fontMetrics().lineSpacing();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // The model has counted the shown text's lines already.
        const int lines = m_model->index(row, SubtitleTableModel::LineCountColumn).data().toInt();
        const int height = std::max(MinimumRowHeight, lines * lineHeight + RowPadding);
        if (height != header->defaultSectionSize())
            header->resizeSection(row, height);
    }
    header->setUpdatesEnabled(updates);
}

void ViewSubtitleDialog::doCopy()
{
    QList<int> rows;
    const QModelIndexList selected = ui->subtitleTable->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(rows.size());
    for (int row : qAsConst(rows))
        lines.append(m_model->dialogData(row));
    LineClipboard::copyToClipboard(lines);
}

void ViewSubtitleDialog::on_subtitleTable_customContextMenuRequested(const QPoint &pos)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Copy"), this, &ViewSubtitleDialog::doCopy);
    menu->popup(ui->subtitleTable->viewport()->mapToGlobal(pos));
}
