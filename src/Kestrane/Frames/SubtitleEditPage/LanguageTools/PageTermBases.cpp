/*
 * Keeps the editing page's list of term bases and what hangs on it: the cards, the term table, the
 * files on disk, the highlighting conditions and the matched-terms window. A file is read in a
 * one-thread pool and becomes a card in the list; the card's base is the master copy, and the
 * table shows the terms of the current card. A change goes into the card first, then
 * markTermsChanged drops the matcher and schedules the highlighting, and syncTermBaseToLocalFile
 * writes the file. A base whose file could not or may not be written is listed in m_keptInMemory,
 * which the closing methods settle with the user. Cards are found again by local id after a dialog
 * or a pool job, since either gives time for the list to change.
 */
#include "PageTermBases.h"
#include "TermBase/TermHighlight.h"

#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "ui_SubtitleEditPage.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/MatchedTermDialog.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermBaseLanguagesEdit.h"
#include "TermBase/TermBaseParserBase.h"
#include "TermBase/TermBaseParserFactory.h"
#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TermEditDialog.h"
#include "TermBase/XlsxTermBaseParser.h"
#include "TextEdits/DialogTextEdit.h"
#include "TermsTableModel.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/SaveFileName.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent>

namespace {

// The file filters are translated under the context "Application", not under this class, so tr()
// would not find them. The callers wrap the key in QT_TRANSLATE_NOOP with the same context so that
// it is collected for translation.
QString appText(const char *key)
{
    return QCoreApplication::translate("Application", key);
}

} // namespace

// The page's form and its subtitle table must exist already: both are used here to make the
// connections.
PageTermBases::PageTermBases(SubtitleEditPage *page)
    : m_page(page)
{
    // One thread turns each pool into a queue that runs its jobs in the order they were started.
    // Reads and writes have separate pools, so a long read does not hold up the saving of a
    // change.
    m_readPool.setMaxThreadCount(1);
    m_writePool.setMaxThreadCount(1);
    Ui::SubtitleEditPage *ui = page->form();
    ui->termBaseList->setContextMenuPolicy(Qt::CustomContextMenu);

    m_dropProxy = std::make_unique<DragDropProxy>();
    m_dropProxy->setProxy(ui->termBaseList);
    // Qt sends the moves and the drop only to a target that accepted the drag when it entered, so
    // files are accepted here and looked at more closely at the drop.
    connect(m_dropProxy.get(), &DragDropProxy::dragEnterTriggered, this, [](QDragEnterEvent *event) {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    });
    connect(m_dropProxy.get(), &DragDropProxy::dragMoveTriggered, this,
            [](QDragMoveEvent *event) { event->acceptProposedAction(); });
    connect(m_dropProxy.get(), &DragDropProxy::dropTriggered, this, [this, ui](QDropEvent *event) {
        if (!event->mimeData()->hasUrls())
            return;
        // Each dropped file is judged by itself: directories, remote addresses and files of other
        // kinds are passed over, and the rest still load.
        for (const QUrl &url : event->mimeData()->urls()) {
            const QFileInfo info(url.toLocalFile());
            if (url.isLocalFile() && info.isFile() && FileHelper::isTermBaseFile(info.absoluteFilePath())
                && loadTermBaseFile(info.absoluteFilePath()))
                m_selectLastWhenLoaded = true;
        }
        // With no load waiting to select its card, the last card already in the list is selected
        // at once. Otherwise the selection is left to the end of the last read.
        if (!m_selectLastWhenLoaded)
            ui->termBaseList->setCurrentRow(ui->termBaseList->count() - 1);
    });

    connect(ui->termBaseList, &QListWidget::currentItemChanged, this,
            &PageTermBases::loadTermsToTableForCurrentTermBase);
    // "More" leads to the service's page of a cloud base only.
    connect(ui->termBaseList, &QListWidget::currentItemChanged, this, [this, ui] {
        // With no current item the card is null and the button is hidden too.
        const TermBaseItemWidget *card = currentTermBaseItemWidget();
        ui->cloudTermBaseMoreButton->setVisible(card && card->type() == TermBaseItemWidget::Cloud);
    });
    connect(ui->termBaseList, &QListWidget::customContextMenuRequested, this, &PageTermBases::showContextMenu);
    connect(ui->termsTable, &QAbstractItemView::doubleClicked, this, &PageTermBases::on_editTermButton_clicked);
    connect(ui->termKeywordEdit, &QLineEdit::returnPressed, this, &PageTermBases::on_searchTermButton_clicked);
    connect(page->table(), &SubtitleTableView::curDialogChanged, this, &PageTermBases::updateCurrentMatchedTerms);
    // The matched-terms window stays on top of everything: it follows the
    // page away (another tab, a minimised window) and back.
    page->installEventFilter(this);
}

// Notes whether the page is away even while no matched-terms window exists, because
// updateCurrentMatchedTerms reads m_pageAway before it shows one. On return the window appears
// again only if the last match found something and the button is still checked.
bool PageTermBases::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && (event->type() == QEvent::Hide || event->type() == QEvent::Show)) {
        m_pageAway = event->type() == QEvent::Hide;
        if (m_matchedTermDialog)
            m_matchedTermDialog->setVisible(!m_pageAway && m_matchedWanted
                                            && m_page->form()->showMatchedTermButton->isChecked());
    }
    // The event is only watched, never swallowed, so the page handles its own show and hide as
    // usual.
    return QObject::eventFilter(watched, event);
}

// Builds the window at its first use. Code that only wants to hide or show an existing window
// tests m_matchedTermDialog instead, so as not to create it.
MatchedTermDialog *PageTermBases::matchedTermDialog()
{
    if (m_matchedTermDialog)
        return m_matchedTermDialog.get();
    m_matchedTermDialog = std::make_unique<MatchedTermDialog>(m_page);
    MatchedTermDialog *dialog = m_matchedTermDialog.get();
    // The window can appear while the user moves through lines or types; without this attribute it
    // would take the keyboard focus from the editor.
    dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    dialog->hide();
    connect(dialog, &MatchedTermDialog::appendToTranslationRequested, this,
            [this](const QString &text) {
                DialogTextEdit *edit = m_page->translationDialogEdit();
                // textCursor() returns a copy, so moving it to the end inserts the text there and
                // leaves the user's own cursor position alone.
                QTextCursor cursor = edit->textCursor();
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(text);
            });
    connect(dialog, &MatchedTermDialog::insertToCursorRequested, this,
            [this](const QString &text) { m_page->translationDialogEdit()->textCursor().insertText(text); });
    connect(dialog, &MatchedTermDialog::targetTerm, this, &PageTermBases::onTargetTerm);
    return dialog;
}

PageTermBases::~PageTermBases()
{
    // A write under way finishes: the file is never left half written by us
    // (the writers replace it whole), and the change it carries is kept.
    m_writePool.waitForDone();
}

// Null while the table has no model of this kind; termsModel() passes that null on, so test one of
// them before using the table's terms.
TermsFilterModel *PageTermBases::shownTerms() const
{
    return qobject_cast<TermsFilterModel *>(m_page->form()->termsTable->model());
}

TermsTableModel *PageTermBases::termsModel() const
{
    TermsFilterModel *shown = shownTerms();
    return shown ? shown->terms() : nullptr;
}

int PageTermBases::termBaseCount() const
{
    return m_page->form()->termBaseList->count();
}

// Adds the card at the end of the list, which takes over both the item and its widget. The item
// has to be in the list before setItemWidget can attach the card to it. The new terms count as a
// change, so highlighting and matching take them in.
TermBaseItemWidget *PageTermBases::addTermBaseToWorkArea(const TBCtx::TermBase &base, int type,
                                                         const QString &localFile)
{
    QListWidget *list = m_page->form()->termBaseList;
    auto *item = new QListWidgetItem;
    item->setSizeHint(QSize(0, 50));
    auto *card = new TermBaseItemWidget;
    card->setType(TermBaseItemWidget::Type(type));
    card->setTermBase(base);
    card->setLocalFile(localFile);
    list->addItem(item);
    list->setItemWidget(item, card);
    markTermsChanged(base.localId);
    return card;
}

TermBaseItemWidget *PageTermBases::currentTermBaseItemWidget() const
{
    QListWidget *list = m_page->form()->termBaseList;
    QListWidgetItem *item = list->currentItem();
    return item ? qobject_cast<TermBaseItemWidget *>(list->itemWidget(item)) : nullptr;
}

// Walks the list and compares local ids. Null means the base has been closed, which callers coming
// back from a dialog or a pool job must expect.
QListWidgetItem *PageTermBases::findTermBaseItemByBaseId(int baseId) const
{
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i) {
        auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i)));
        if (card && card->termBase().localId == baseId)
            return list->item(i);
    }
    return nullptr;
}

TermBaseItemWidget *PageTermBases::findTermBaseItemWidgetByBaseId(int baseId) const
{
    QListWidgetItem *item = findTermBaseItemByBaseId(baseId);
    return item ? qobject_cast<TermBaseItemWidget *>(m_page->form()->termBaseList->itemWidget(item)) : nullptr;
}

// True means only that the read was started, not that it succeeded: the outcome comes later
// through termBaseLoaded. False means that the file was refused or the user cancelled the
// languages, and then no signal follows.
bool PageTermBases::loadTermBaseFile(const QString &path)
{
    const TBCtx::TermBaseType type = TBCtx::guessTermBaseType(path);
    TBCtx::TermBase base;
    // Only the last suffix is cut off: "medical.v2.xlsx" gives the name "medical.v2".
    base.name = QFileInfo(path).completeBaseName();
    const SubCtx::SubtitleTranslation held = GlobalSettings::instance()->translation;
    QList<int> columns;
    // A file that is no workbook is refused before any question about it.
    const QString refusal = TermBaseParserFactory::quickRefusal(path);
    if (!refusal.isEmpty()) {
        QMessageBox::information(m_page, QString(),
                                 tr("The term base %1 cannot be read: %2").arg(QFileInfo(path).fileName(), refusal),
                                 QMessageBox::Ok);
        return false;
    }
    // For any type but TBX the languages are asked for, starting from the pair in the settings; a
    // workbook also needs to be told which column holds what. Cancelling leaves before the load is
    // counted in m_loadsInFlight.
    if (type != TBCtx::Tbx) {
        TermBaseLanguagesEdit languages(m_page);
        languages.setXlsxSettingVisible(type == TBCtx::Xlsx);
        languages.setPresetLanguages(held.originalLanguage, held.translationLanguage);
        if (languages.exec() != QDialog::Accepted)
            return false;
        base.originalLanguage = languages.originalLanguage();
        base.translationLanguage = languages.translationLanguage();
        if (type == TBCtx::Xlsx)
            columns = languages.xlsxColumnOrder();
    }
    // Read in the pool, one file after the other, so cards come in the order
    // asked; before anything is asked or written a file that cannot be read
    // ends there, with its name and the reason.
    ++m_loadsInFlight;
    auto *watcher = new QFutureWatcher<std::shared_ptr<TermBaseParserFactory::FileRead>>(this);
    // Connected before setFuture, so that even a read that ends at once is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path]() {
        watcher->deleteLater();
        // Counted down before any box is shown below: a box runs an event loop in which the next
        // read's handler may come, and that one must see the right count.
        --m_loadsInFlight;
        const std::shared_ptr<TermBaseParserFactory::FileRead> read = watcher->result();
        // A file that was read may still end without a card, when the user cancels the save name
        // asked for in addLoadedTermBase; the signal then reports false without an error box.
        const bool added = read->ok && addLoadedTermBase(path, read->base, read->keptOut);
        if (!read->ok)
            QMessageBox::information(m_page, QString(),
                                     tr("The term base %1 cannot be read: %2").arg(QFileInfo(path).fileName(), read->error),
                                     QMessageBox::Ok);
        // Only the last of several reads moves the selection. With three files dropped the
        // handlers leave 2, 1 and 0, and the one that reaches 0 selects the last card and clears
        // the flag.
        if (m_loadsInFlight == 0 && m_selectLastWhenLoaded) {
            m_selectLastWhenLoaded = false;
            m_page->form()->termBaseList->setCurrentRow(termBaseCount() - 1);
        }
        emit termBaseLoaded(path, added);
    });
    watcher->setFuture(QtConcurrent::run(&m_readPool, &TermBaseParserFactory::readFile, path, base, held, columns));
    return true;
}

// Turns a finished read into a card. A TBX file stays the card's own file; any other kind needs a
// TBX target to save to, and without one the base is dropped and false returned.
bool PageTermBases::addLoadedTermBase(const QString &path, TBCtx::TermBase &base, const QStringList &keptOut)
{
    if (TBCtx::guessTermBaseType(path) == TBCtx::Tbx) {
        // Loading never writes: the file is the card's as it is.
        addTermBaseToWorkArea(base, TermBaseItemWidget::Local, path);
        // What the file holds beyond the base is remembered by local id, so that the first change
        // asks before it overwrites the file.
        if (!keptOut.isEmpty())
            m_fileKeepsMore.insert(base.localId, keptOut.join(QStringLiteral(", ")));
        return true;
    }
    showToastMessage(nullptr, tr("You opened a non-tbx term base, please save as a tbx file."), QSize(200, 80),
                     3000);
    const QString target = askSaveFileName(m_page, QString(), QString(),
                                                        appText(QT_TRANSLATE_NOOP("Application", "TbxFilter")));
    if (target.isEmpty())
        return false;
    // The card takes the name of the file it is saved to from now on, not that of the file it was
    // read from.
    base.name = QFileInfo(target).completeBaseName();
    addTermBaseToWorkArea(base, TermBaseItemWidget::Local, target);
    // This write goes to the pool; the true below says that the card was added, not that the file
    // is written.
    syncTermBaseToLocalFile(base.localId);
    return true;
}

// Saves a base to its card's file. For a local base true means that the write is queued, and
// termBaseWritten tells how it ended; a cloud base's copy is written before the method returns,
// and no signal is sent. False means that there is no such card, the user refused the write, or
// the cloud copy failed.
bool PageTermBases::syncTermBaseToLocalFile(int baseId)
{
    TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId);
    if (!card)
        return false;
    const auto kept = m_fileKeepsMore.constFind(baseId);
    if (kept != m_fileKeepsMore.constEnd()) {
        if (!confirmLossyWrite(card, kept.value()))
            return false;
        // The user agreed to lose the extra content, so later changes to this base are written
        // without asking again.
        m_fileKeepsMore.remove(baseId);
    }
    if (card->type() == TermBaseItemWidget::Cloud) {
        // The cloud side writes its copies itself, in order with its replies.
        std::unique_ptr<TermBaseParserBase> writer =
            TermBaseParserFactory::create(TBCtx::guessTermBaseType(card->localFile()));
        if (writer->output(card->termBase(), card->localFile()))
            return true;
        reportUnsavedTermBase(baseId, writer->errorString());
        return false;
    }
    // A local base is written in the pool, one write after the other, so the
    // last change is the one the file keeps; the window goes on meanwhile.
    ++m_writesInFlight;
    // The path is taken now, so a write already queued goes to this file even if the card is given
    // another one later.
    const QString file = card->localFile();
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, baseId]() {
        watcher->deleteLater();
        --m_writesInFlight;
        const QString error = watcher->result();
        // A null string means success, so the test is for null and not for empty: an error without
        // a text still counts as a failure.
        if (!error.isNull())
            reportUnsavedTermBase(baseId, error);
        else
            m_keptInMemory.remove(baseId);
        emit termBaseWritten(baseId, error.isNull());
    });
    // The terms as a list are a cheap copy; the base is put together again
    // in the pool.
    const TBCtx::TermBase &held = card->termBase();
    // The job captures values only and never the card, so the card may change or be closed while
    // the write is waiting or running.
    watcher->setFuture(QtConcurrent::run(&m_writePool, [terms = held.termList(), name = held.name,
                                                        original = held.originalLanguage,
                                                        translation = held.translationLanguage, file]() {
        TBCtx::TermBase base;
        base.name = name;
        base.originalLanguage = original;
        base.translationLanguage = translation;
        for (const TBCtx::Term &term : terms)
            base.addTerm(term);
        std::unique_ptr<TermBaseParserBase> writer = TermBaseParserFactory::create(TBCtx::guessTermBaseType(file));
        return writer->output(base, file) ? QString() : writer->errorString();
    }));
    return true;
}

// True only if the user agrees to overwrite. Each other way out returns false, even a successful
// export, because the caller must not write the old file then.
bool PageTermBases::confirmLossyWrite(TermBaseItemWidget *card, const QString &keptOut)
{
    const int baseId = card->termBase().localId;
    const QString fileName = QFileInfo(card->localFile()).fileName();
    const QMessageBox::StandardButton answer = QMessageBox::question(
        m_page, QString(),
        tr("The file %1 holds more than this term base keeps: %2. Writing the change into it drops them. Write the file?")
            .arg(fileName, keptOut),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        return true;
    // Kept in memory; an export to a file of its own keeps the change and
    // leaves the user's file as it was.
    const QString path = askSaveFileName(
        m_page, tr("Export the term base to another file"), QString(),
        appText(QT_TRANSLATE_NOOP("Application", "TermBaseSeparateFilter")));
    // The tests run in this order on purpose: choosing the card's own file must not reach
    // exportTermBase, which would do the very overwrite just refused. An export to another format
    // is written too, but the card does not move to it and the change still counts as kept in
    // memory.
    if (!path.isEmpty() && QFileInfo(path) != QFileInfo(card->localFile()) && exportTermBase(baseId, path)
        && TBCtx::guessTermBaseType(path) == TBCtx::Tbx) {
        // The exported TBX holds the whole base: later changes go there.
        card->setLocalFile(path);
        m_fileKeepsMore.remove(baseId);
        m_keptInMemory.remove(baseId);
        return false;
    }
    m_keptInMemory.insert(baseId);
    m_page->showStatusMessage(tr("The term base %1 was not written to %2; its change is kept in memory.")
                                  .arg(card->termBase().name, fileName));
    return false;
}

// The mark in m_keptInMemory makes closing the card or the page ask about the change; a later pool
// write that succeeds takes it off again.
void PageTermBases::reportUnsavedTermBase(int baseId, const QString &error)
{
    m_keptInMemory.insert(baseId);
    if (const TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId))
        m_page->showStatusMessage(tr("The term base %1 could not be saved to %2: %3; its terms are kept in memory.")
                                      .arg(card->termBase().name, card->localFile(), error));
}

void PageTermBases::on_loadLocalTermBasesButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(m_page, QString(), QString(), appText(QT_TRANSLATE_NOOP("Application", "TermBaseFilter")));
    // Setting the flag after the call is early enough: the read's handler comes through the event
    // loop, so it cannot run before this slot returns.
    if (!path.isEmpty() && loadTermBaseFile(path))
        m_selectLastWhenLoaded = true;
}

// Nothing is created until both the file and the languages are settled. The new base is then
// written at once, still empty, so its file exists from the start.
void PageTermBases::on_createLocalTermBaseButton_clicked()
{
    const QString path = askSaveFileName(m_page, QString(), QString(), appText(QT_TRANSLATE_NOOP("Application", "TbxFilter")));
    if (path.isEmpty())
        return;
    TermBaseLanguagesEdit languages(m_page);
    const SubCtx::SubtitleTranslation held = GlobalSettings::instance()->translation;
    languages.setPresetLanguages(held.originalLanguage, held.translationLanguage);
    if (languages.exec() != QDialog::Accepted)
        return;
    TBCtx::TermBase base;
    base.name = QFileInfo(path).completeBaseName();
    base.originalLanguage = languages.originalLanguage();
    base.translationLanguage = languages.translationLanguage();
    addTermBaseToWorkArea(base, TermBaseItemWidget::Local, path);
    syncTermBaseToLocalFile(base.localId);
    m_page->form()->termBaseList->setCurrentRow(termBaseCount() - 1);
}

// Asks about each base with an unsaved change, in list order, and stops at the first one that is
// not settled. False means the page should stay open; answers already given for earlier bases stay
// in effect.
bool PageTermBases::answerCloseRequest()
{
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i) {
        auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i)));
        if (card && m_keptInMemory.contains(card->termBase().localId) && !settleKeptChange(card))
            return false;
    }
    return true;
}

// True once the change is written, exported or given up, so that the caller may go on closing.
// Cancel, a failed write and an abandoned export give false and leave the mark in m_keptInMemory.
bool PageTermBases::settleKeptChange(TermBaseItemWidget *card)
{
    const int baseId = card->termBase().localId;
    QMessageBox box(QMessageBox::Question, QString(),
                    tr("The term base %1 holds a change that is kept in memory only, not in %2. Write it into that "
                       "file (what only the file holds is dropped), export it to another file, or discard it?")
                        .arg(card->termBase().name, QFileInfo(card->localFile()).fileName()),
                    QMessageBox::NoButton, m_page);
    QPushButton *write = box.addButton(tr("Write"), QMessageBox::AcceptRole);
    QPushButton *exportButton = box.addButton(tr("Export..."), QMessageBox::ActionRole);
    QPushButton *discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    // Escape and closing the box count as Cancel, which fits none of the branches below and ends
    // at the final false.
    box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton *chosen = box.clickedButton();
    if (chosen == discard) {
        m_keptInMemory.remove(baseId);
        return true;
    }
    if (chosen == write) {
        // Written here and now: the page or the card goes next, and a write
        // left to the pool would outlive neither's question.
        m_writePool.waitForDone();
        std::unique_ptr<TermBaseParserBase> writer =
            TermBaseParserFactory::create(TBCtx::guessTermBaseType(card->localFile()));
        if (!writer->output(card->termBase(), card->localFile())) {
            QMessageBox::information(m_page, QString(),
                                     tr("The term base could not be written to %1: %2")
                                         .arg(card->localFile(), writer->errorString()),
                                     QMessageBox::Ok);
            return false;
        }
        m_fileKeepsMore.remove(baseId);
        m_keptInMemory.remove(baseId);
        return true;
    }
    if (chosen == exportButton) {
        const QString path = askSaveFileName(
            m_page, tr("Export the term base to another file"), QString(),
            appText(QT_TRANSLATE_NOOP("Application", "TermBaseSeparateFilter")));
        if (path.isEmpty() || !exportTermBase(baseId, path))
            return false;
        // The card keeps its own file here, unlike in confirmLossyWrite: if the page stays open
        // after all, the next change goes to that file again, with the same question if it holds
        // more.
        m_keptInMemory.remove(baseId);
        return true;
    }
    return false;
}

// Closes one card, after settling any change kept in memory; false means that the user held on to
// it and nothing was removed.
bool PageTermBases::closeTermBase(int baseId)
{
    if (m_keptInMemory.contains(baseId)) {
        TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId);
        if (card && !settleKeptChange(card))
            return false;
    }
    m_keptInMemory.remove(baseId);
    // Deleting the item takes it out of the list together with its card, so no pointer to the card
    // may be used from here on. Deleting null does nothing, so an unknown id does no harm.
    delete findTermBaseItemByBaseId(baseId);
    m_fileKeepsMore.remove(baseId);
    markTermsChanged(baseId);
    updateCurrentMatchedTerms();
    return true;
}

// Writes on the calling thread and returns when the file is done, so the callers can act on the
// result straight away. The card's own file and its marks are left alone.
bool PageTermBases::exportTermBase(int baseId, const QString &path)
{
    TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId);
    if (!card)
        return false;
    std::unique_ptr<TermBaseParserBase> writer = TermBaseParserFactory::create(TBCtx::guessTermBaseType(path));
    if (writer->output(card->termBase(), path))
        return true;
    QMessageBox::information(m_page, QString(),
                             tr("The term base could not be exported to %1: %2").arg(path, writer->errorString()),
                             QMessageBox::Ok);
    return false;
}

void PageTermBases::showContextMenu(const QPoint &pos)
{
    TermBaseItemWidget *card = currentTermBaseItemWidget();
    if (!card)
        return;
    // The id is kept instead of the card: the menu runs an event loop, and the card may be gone
    // when it returns.
    const int baseId = card->termBase().localId;
    QMenu menu(m_page);
    QAction *close = menu.addAction(tr("Close term base"));
    QAction *exportAction = menu.addAction(tr("Export term base"));
    // Listeners may add entries of their own here; if one of those is chosen, neither branch below
    // applies.
    emit contextMenuAboutToShow(&menu, baseId);
    QAction *chosen = menu.exec(m_page->form()->termBaseList->viewport()->mapToGlobal(pos));
    if (chosen == close) {
        closeTermBase(baseId);
    } else if (chosen == exportAction) {
        const QString path =
            askSaveFileName(m_page, QString(), QString(), appText(QT_TRANSLATE_NOOP("Application", "TermBaseSeparateFilter")));
        if (!path.isEmpty())
            exportTermBase(baseId, path);
    }
}

void PageTermBases::appendTermToTable(const TBCtx::Term &term)
{
    if (termsModel())
        termsModel()->appendTerm(term);
}

// Runs on each change of the current card, and with no card it empties the table. The keyword is
// cleared first, so the new terms do not appear filtered by the last search.
void PageTermBases::loadTermsToTableForCurrentTermBase()
{
    if (!termsModel())
        return;
    // The rows come back whole; the keyword stays in its edit for the next search.
    shownTerms()->setKeyword(QString());
    TermBaseItemWidget *card = currentTermBaseItemWidget();
    termsModel()->setTerms(card ? card->termBase().termList() : QList<TBCtx::Term>());
}

// The view counts the rows the search shows, the model counts all of them. If the search shows
// only source rows 3 and 8, the second shown row gives 8 here.
int PageTermBases::currentTermRow() const
{
    const QModelIndex index = m_page->form()->termsTable->currentIndex();
    return index.isValid() && shownTerms() ? shownTerms()->mapToSource(index).row() : -1;
}

int PageTermBases::selectedTermId() const
{
    return termsModel() ? termsModel()->termId(currentTermRow()) : -1;
}

// The common end of adding, editing and removing in the table; the card must already hold the new
// terms, as they are read from it for the file and the highlighting.
void PageTermBases::termsChanged(int baseId)
{
    markTermsChanged(baseId);
    syncTermBaseToLocalFile(baseId);
    // The base's matcher is built again for the matched terms in a turn of
    // its own, after the highlighting's, so the window answers in between.
    m_matchedAfterHighlight = true;
}

TermBaseItemWidget *PageTermBases::cardForTermCommand() const
{
    TermBaseItemWidget *card = currentTermBaseItemWidget();
    if (!card)
        QMessageBox::information(m_page, QString(), tr("Please select a term base!"), QMessageBox::Ok);
    return card;
}

void PageTermBases::on_addTermButton_clicked()
{
    TermBaseItemWidget *card = cardForTermCommand();
    if (!card)
        return;
    TermEditDialog dialog(TermEditDialog::Add, m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cloud base is not touched here: the request goes out as a signal, and neither the card nor
    // the table changes in this method.
    if (card->type() == TermBaseItemWidget::Cloud) {
        emit cloudTermAddRequested(card->termBase().localId, dialog.termData());
        return;
    }
    const int id = card->termBase().addTerm(dialog.termData());
    TBCtx::Term stored;
    // The table gets the term as the base now holds it under its id, rather than the dialog's
    // copy.
    card->termBase().term(id, stored);
    appendTermToTable(stored);
    termsChanged(card->termBase().localId);
}

void PageTermBases::on_editTermButton_clicked()
{
    TermBaseItemWidget *card = cardForTermCommand();
    const int id = selectedTermId();
    TBCtx::Term term;
    // Also ends quietly when no row is selected or the id is not in the current base, for instance
    // after a double click with nothing to edit.
    if (!card || !card->termBase().term(id, term))
        return;
    TermEditDialog dialog(TermEditDialog::Edit, m_page);
    dialog.setTermData(term);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (card->type() == TermBaseItemWidget::Cloud) {
        emit cloudTermModifyRequested(card->termBase().localId, id, dialog.termData());
        return;
    }
    card->termBase().modifyTerm(id, dialog.termData());
    card->termBase().term(id, term);
    termsModel()->setTerm(currentTermRow(), term);
    termsChanged(card->termBase().localId);
}

void PageTermBases::on_removeTermButton_clicked()
{
    TermBaseItemWidget *card = cardForTermCommand();
    if (!card)
        return;
    // The selection is of the rows the search shows: rows it leaves out are
    // never taken, whatever select-all did.
    QList<int> ids;
    QVector<int> rows;
    // Rows and ids are gathered before anything is removed, since each removal would shift the
    // rows that follow.
    for (const QModelIndex &index : m_page->form()->termsTable->selectionModel()->selectedRows()) {
        const int row = shownTerms()->mapToSource(index).row();
        rows << row;
        ids << termsModel()->termId(row);
    }
    if (ids.isEmpty())
        return;
    for (int id : qAsConst(ids))
        card->termBase().removeTerm(id);
    termsModel()->removeTermRows(rows);
    termsChanged(card->termBase().localId);
    // Unlike adding and editing, removal takes effect in a cloud card at once; the signal reports
    // the ids that are already gone.
    if (card->type() == TermBaseItemWidget::Cloud)
        emit cloudTermsRemoved(card->termBase().localId, ids);
}

void PageTermBases::on_searchTermButton_clicked()
{
    // As typed: a blank in the keyword is part of what is sought.
    if (shownTerms())
        shownTerms()->setKeyword(m_page->form()->termKeywordEdit->text());
}

void PageTermBases::on_resetSearchTermButton_clicked()
{
    m_page->form()->termKeywordEdit->clear();
    on_searchTermButton_clicked();
}

void PageTermBases::on_showMatchedTermButton_clicked()
{
    if (m_page->form()->showMatchedTermButton->isChecked())
        updateCurrentMatchedTerms();
    else if (m_matchedTermDialog)
        m_matchedTermDialog->hide();
}

// Adds the text selected in the two editors as one term to each base chosen in the dialog. With no
// selection a field simply starts out empty.
void PageTermBases::on_addToTermsButton_clicked()
{
    if (termBaseCount() == 0) {
        QMessageBox::information(m_page, QString(), tr("Load or create a term base first."), QMessageBox::Ok);
        return;
    }
    TBCtx::Term term;
    term.original = m_page->originalDialogEdit()->textCursor().selectedText();
    term.translation = m_page->translationDialogEdit()->textCursor().selectedText();
    TermEditDialog dialog(TermEditDialog::Add, m_page);
    dialog.setTermData(term);
    dialog.showTermBases(true);
    // The last choice is offered again. It may name bases closed since, so the loop below looks
    // each id up and passes over those without a card.
    dialog.setSelectedTermBasedIds(m_lastChosenTermBaseIds);
    QList<QPair<QString, int>> bases;
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i) {
        if (auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i))))
            bases << qMakePair(card->termBase().name, card->termBase().localId);
    }
    dialog.setTermBases(bases);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastChosenTermBaseIds = dialog.selectedTermBaseIds();
    // Sent before the first cloudSelectionTermAddRequested, so a listener can treat the requests
    // that follow as one batch. It is sent even if no cloud base was chosen.
    emit cloudTermBatchStarted();
    const TBCtx::Term entered = dialog.termData();
    for (int baseId : qAsConst(m_lastChosenTermBaseIds)) {
        if (TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId)) {
            if (card->type() == TermBaseItemWidget::Cloud) {
                emit cloudSelectionTermAddRequested(baseId, entered);
                continue;
            }
            card->termBase().addTerm(entered);
            markTermsChanged(baseId);
            syncTermBaseToLocalFile(baseId);
        }
    }
    // The table and the matches are refreshed once after the loop, not once for each base.
    loadTermsToTableForCurrentTermBase();
    updateCurrentMatchedTerms();
}

// To be called after each change to a card's terms. Dropping the matcher is what makes
// rebuildMatchers index that base again; the others stay as they are.
void PageTermBases::markTermsChanged(int baseId)
{
    ++m_termsGeneration; // a matcher build under way is for older terms
    if (baseId == AllBases)
        m_matchers.clear();
    else
        m_matchers.remove(baseId);
    // From here until takeMatchers runs, m_matcherOrder may name matchers that are no longer
    // there, so it must not be used while this flag is set.
    m_matchersStale = true;
    // Gathering every base's keywords takes a while for large bases: once,
    // in a turn of its own, however many changes come before it.
    if (!m_highlightScheduled) {
        m_highlightScheduled = true;
        QTimer::singleShot(0, this, &PageTermBases::emitHighlightConditions);
    }
}

void PageTermBases::emitHighlightConditions()
{
    // Cleared first, so that a change made while the signal is handled can schedule a new turn.
    m_highlightScheduled = false;
    QList<QList<TBCtx::Term>> bases;
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i)
        if (auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i))))
            bases << card->termBase().termList();
    emit termHighlightConditionsChanged(TermHighlight::conditions(bases));
    if (m_matchedAfterHighlight) {
        m_matchedAfterHighlight = false;
        QTimer::singleShot(0, this, &PageTermBases::updateCurrentMatchedTerms);
    }
}

// Indexes the bases that have no matcher. With bases 1, 2 and 3 and a change in 2, only 2 is
// indexed. After a base was closed there may be nothing to index, but the empty job still runs,
// because takeMatchers then clears away the closed base.
void PageTermBases::rebuildMatchers()
{
    if (m_matcherBuildRunning)
        return; // its end looks again
    // Only the bases changed since the last build are indexed again, in the
    // pool; a closed base's matcher goes with it.
    QVector<QPair<int, QList<TBCtx::Term>>> missing;
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i) {
        auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i)));
        if (card && !m_matchers.contains(card->termBase().localId))
            missing.append({card->termBase().localId, card->termBase().termList()});
    }
    using Built = QVector<QPair<int, TermMatcher>>;
    // Tells whether the result is still current. If the build starts at 7 and a change makes it 8,
    // the result is dropped, the flag stays stale and the update after it starts a new build.
    const int generation = m_termsGeneration;
    m_matcherBuildRunning = true;
    auto *watcher = new QFutureWatcher<Built>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation]() {
        watcher->deleteLater();
        m_matcherBuildRunning = false;
        if (generation == m_termsGeneration)
            takeMatchers(watcher->result());
        updateCurrentMatchedTerms(); // matches, or builds what changed meanwhile
    });
    watcher->setFuture(QtConcurrent::run([missing]() {
        Built built;
        for (const auto &base : missing)
            built.append({base.first, TermMatcher(base.second)});
        return built;
    }));
}

// Joins the new matchers with those still valid and sets up order and id map again from the list.
// The order follows the cards, and a matcher without a card is left out of kept, so it vanishes.
// Only here are the matchers declared fresh.
void PageTermBases::takeMatchers(const QVector<QPair<int, TermMatcher>> &built)
{
    QHash<int, TermMatcher> kept;
    for (const auto &base : built)
        m_matchers.insert(base.first, base.second);
    m_matcherOrder.clear();
    m_termIdMap.clear();
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i) {
        auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i)));
        const auto matcher = card ? m_matchers.constFind(card->termBase().localId) : m_matchers.constEnd();
        if (matcher == m_matchers.constEnd())
            continue;
        // Lets the matched-terms window tell from a term's id which base it came from.
        for (const TBCtx::Term &term : matcher->terms())
            m_termIdMap.insert(term.id, matcher.key());
        kept.insert(matcher.key(), matcher.value());
        m_matcherOrder.append(matcher.key());
    }
    m_matchers = kept;
    m_matchersStale = false;
}

// For terms replaced as a whole: drops the matchers of all bases, sends the highlighting
// conditions at once and then starts matching the current line again.
void PageTermBases::termsReplaced()
{
    highlightReplacedTerms();
    updateCurrentMatchedTerms();
}

void PageTermBases::highlightReplacedTerms()
{
    // The cloud side calls this in a turn of its own already: at once.
    markTermsChanged(AllBases);
    emitHighlightConditions();
}

// Matches the current line against all bases and shows the result. Does nothing without a current
// line or with the button off. While the matchers are stale it only starts a build, whose end
// calls this again, so the line is read afresh then.
void PageTermBases::updateCurrentMatchedTerms()
{
    Ui::SubtitleEditPage *ui = m_page->form();
    const int row = m_page->table()->currentIndex().row();
    if (!ui->showMatchedTermButton->isChecked() || row < 0)
        return;
    if (m_matchersStale) {
        rebuildMatchers(); // its end comes back here
        return;
    }
    QVector<const TermMatcher *> matchers;
    // The ids in m_matcherOrder are all keys of m_matchers once the stale test has passed. The
    // lookup therefore inserts nothing, and the pointers stay valid through the matching.
    for (int baseId : qAsConst(m_matcherOrder))
        matchers.append(&m_matchers[baseId]);
    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(row);
    const QList<TBCtx::Term> matched = TermMatcher::collect(matchers, line.text.original, line.text.translation);
    // No window is built just to stay hidden; one that exists already goes on, so that it is
    // hidden and its old terms are cleared.
    if (matched.isEmpty() && !m_matchedTermDialog)
        return;
    MatchedTermDialog *dialog = matchedTermDialog();
    // Remembered for eventFilter, which uses it to decide whether the window comes back with the
    // page.
    m_matchedWanted = !matched.isEmpty();
    dialog->setVisible(m_matchedWanted && !m_pageAway);
    dialog->setTermIdMap(m_termIdMap);
    dialog->setTerms(matched);
    if (!matched.isEmpty())
        dialog->copyFirstTermTranslationIfNeeded();
}

// Leads from a matched term to its row in the table, opening the term base panel if its button is
// off. A base closed meanwhile ends it quietly.
void PageTermBases::onTargetTerm(int termBaseId, int termId)
{
    QListWidgetItem *item = findTermBaseItemByBaseId(termBaseId);
    if (!item)
        return;
    Ui::SubtitleEditPage *ui = m_page->form();
    if (!ui->smartBaseButton->isChecked())
        ui->smartBaseButton->click();
    // A change of card reloads the table before the next line runs, so the term is looked up in
    // the right base. If the card was current already nothing is reloaded, and a search may still
    // hide the row; that case is handled below.
    ui->termBaseList->setCurrentItem(item);
    const QModelIndex term = termsModel()->index(termsModel()->rowOfTerm(termId), 0);
    if (term.isValid() && !shownTerms()->mapFromSource(term).isValid())
        on_resetSearchTermButton_clicked(); // the search hid it
    // Mapped again, because clearing the search changes which rows are shown and where they stand.
    // A term that is not in the table gives an invalid index and selects nothing.
    const QModelIndex shown = shownTerms()->mapFromSource(term);
    if (shown.isValid())
        ui->termsTable->selectRow(shown.row());
}
