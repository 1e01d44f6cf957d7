#include "PagePictureToAss.h"

#include "PageAssTools.h"
#include "PageAssVisual.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include "AddNewLinesCommand.h"
#include "AssPicture/AssPictureEditDialog.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QMessageBox>
#include <QUndoStack>

PagePictureToAss::PagePictureToAss(SubtitleEditPage *page, PageAssTools *assTools, PageAssVisual *assVisual)
    : QObject(page), m_page(page), m_assTools(assTools), m_assVisual(assVisual)
{
    setObjectName(QStringLiteral("pagePictureToAss"));
}

PagePictureToAss::~PagePictureToAss() = default;

void PagePictureToAss::exitTask()
{
    if (m_dialog)
        m_dialog->exitTask();
}

void PagePictureToAss::on_imageToAssButton_clicked()
{
    if (m_page->currentSubtitleFile().isEmpty()) {
        QMessageBox::information(m_page, QString(), tr("Subtitle file not loaded!"));
        return;
    }
    if (SubCtx::guessSubtitleType(m_page->currentSubtitleFile()) != SubCtx::Ass) {
        m_assTools->currentSrtFileSaveAsAss();
        return;
    }
    AssPictureEditDialog *dialog = ensureDialog();
    takeScreenshot();
    dialog->setSubtitleData(m_page->table()->subtitleModel()->subtitleAttributes());
    if (dialog->isMinimized())
        dialog->setWindowState((dialog->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    else
        dialog->show();
    dialog->raise();
}

AssPictureEditDialog *PagePictureToAss::ensureDialog()
{
    if (m_dialog)
        return m_dialog;
    // A child of the page: it goes with the page, and its destructor waits
    // for its worker.
    m_dialog = new AssPictureEditDialog(m_page);
    connect(m_dialog, &AssPictureEditDialog::sendInsertCommand, this, &PagePictureToAss::insertGeneratedLines);
    connect(m_dialog, &AssPictureEditDialog::tryScreenShot, this, &PagePictureToAss::takeScreenshot);
    SubtitleTableModel *model = m_page->table()->subtitleModel();
    connect(model, &SubtitleModelBase::documentLoaded, this, &PagePictureToAss::onDocumentChanged);
    connect(model, &SubtitleModelBase::attributesChanged, this, &PagePictureToAss::onDocumentChanged);
    return m_dialog;
}

void PagePictureToAss::onDocumentChanged()
{
    // The picture is placed in the pixels of the script its lines go into:
    // a new document or new script properties bring their own PlayRes.
    if (m_dialog && m_dialog->isVisible())
        m_dialog->setSubtitleData(m_page->table()->subtitleModel()->subtitleAttributes());
}

void PagePictureToAss::insertGeneratedLines()
{
    QString text;
    m_dialog->getTextContent(text);
    if (text.isEmpty())
        return;
    QList<SubCtx::SubtitleDialog> lines;
    AssPictureEditDialog::parseNoTextDialogs(text, lines);
    if (lines.isEmpty())
        return;
    emit commitRequested();
    SubtitleTableView *table = m_page->table();
    m_page->undoStack()->push(new AddNewLinesCommand(table, qMax(0, table->currentRow()), lines));
}

void PagePictureToAss::takeScreenshot()
{
    AssPictureEditDialog *dialog = m_dialog;
    m_assVisual->screenShotForAss(dialog,
                                  [dialog](const QImage &picture, const QString &) { dialog->setVideoScreenshot(picture); });
}
