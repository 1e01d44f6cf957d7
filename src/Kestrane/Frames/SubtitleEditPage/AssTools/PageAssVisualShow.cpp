// The visual line editor's side of the page's visual ASS tools.
#include "PageAssVisual.h"

#include "PageAssTools.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include "AssShow/AssShowDialog.h"
#include "AssShow/AssShowTableHost.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include "Renderer/PreviewRenderer.h"
#include "RoruRidero/RoruRidero.h"
#include "Subtitle/AssMaskContext.h"

#include <QMessageBox>
#include <QUndoStack>

void PageAssVisual::onAssShow()
{
    if (!m_assTools->makeSureSubtitleFileLoaded())
        return;
    if (SubCtx::guessSubtitleType(m_page->currentSubtitleFile()) != SubCtx::Ass) {
        m_assTools->currentSrtFileSaveAsAss();
        return;
    }
    RoruRidero *player = m_page->player();
    // The editor draws over a still frame of the line.
    if (player)
        player->onPause();
    SubtitleTableView *table = m_page->table();
    const int row = table->currentRow();
    if (row < 0 || row >= table->subtitleModel()->rowCount())
        return;
    const SubCtx::SubtitleDialog &line = table->subtitleModel()->dialogRef(row);
    // The shots the editors ask for below wait until this has landed.
    seekForShot(line.start);
    AssMaskContext context;
    if (parseMaskContext(SubCtx::joinSubtitleText(line.text, true), context)
        && QMessageBox::question(m_page, QString(),
                                 tr("It's a mask ass style, edit? Click No to edit normal ass style."),
                                 QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes) {
        openAssMaskEditDialog();
        return;
    }
    openAssEditDialog();
}

void PageAssVisual::openAssEditDialog()
{
    if (!m_assShowDialog)
        createAssShowDialog();
    AssShowDialog *dialog = m_assShowDialog.get();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->setCurrentRow(qMax(0, m_page->table()->currentRow()));
    takeAssShowScreenshot(false);
}

void PageAssVisual::createAssShowDialog()
{
    AssShowTableHost::Parts parts;
    parts.table = m_page->table();
    parts.undoStack = m_page->undoStack();
    parts.renderer = m_page->subtitleRenderer(0);
    parts.screenshot = [this] { return m_assShowShot; };
    parts.renderTemplate = [this] { return m_assTools->renderTemplate(); };
    m_assShowHost = std::make_unique<AssShowTableHost>(parts);
    m_assShowDialog = std::make_unique<AssShowDialog>(m_assShowHost.get(), m_page);
    AssShowDialog *dialog = m_assShowDialog.get();
    // The editor follows the model itself: loads, the page's own commits,
    // undo and redo all reach it through the model's signals.
    dialog->setSubtitleModel();
    connect(dialog, &AssShowDialog::tryScreenShot, this, [this] { takeAssShowScreenshot(true); });
    connect(dialog, &AssShowDialog::tryOpenPicture, m_page, &SubtitleEditPage::tryOpenImage2Ass);
    connect(dialog, &AssShowDialog::tryUndo, m_page->undoStack(), &QUndoStack::undo);
    connect(dialog, &AssShowDialog::tryRedo, m_page->undoStack(), &QUndoStack::redo);
    connect(dialog, &AssShowDialog::trySeek, this, &PageAssVisual::seekForShot);
}

void PageAssVisual::takeAssShowScreenshot(bool warnIfNoVideo)
{
    AssShowDialog *dialog = m_assShowDialog.get();
    shootAfterSeek([this, dialog, warnIfNoVideo] {
        screenShotForAss(dialog, [this, dialog, warnIfNoVideo](const QImage &picture, const QString &) {
            // A failed shot keeps the last frame rather than none.
            if (!picture.isNull())
                m_assShowShot = picture;
            dialog->updateFrame(true, warnIfNoVideo);
        });
    });
}
