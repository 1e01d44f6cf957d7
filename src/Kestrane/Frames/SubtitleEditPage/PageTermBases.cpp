/*
 * Runs the page's term base panel. The cards in the list hold the bases, the terms table shows the
 * current card's terms through a keyword filter, and a separate window shows the terms matched in
 * the current line. A change to a base's terms goes through markTermsChanged(), which drops that
 * base's matcher and sends out new highlight conditions; local changes are then written to the
 * card's file and the current line is matched again. Adding or editing a term of a cloud base is
 * only requested by signal. Matchers are rebuilt late, when a line is next matched.
 */
#include "PageTermBases.h"
#include "TermBase/TermHighlight.h"

#include "SubtitleEditPage.h"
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

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

namespace {

// The context must be the one named in the callers' QT_TRANSLATE_NOOP; otherwise the lookup finds
// nothing and the bare key is shown as the file filter.
QString appText(const char *key)
{
    return QCoreApplication::translate("Application", key);
}

} // namespace

PageTermBases::PageTermBases(SubtitleEditPage *page)
    : m_page(page), m_matchedTermDialog(std::make_unique<MatchedTermDialog>(page))
{
    Ui::SubtitleEditPage *ui = page->form();
    // The window appears by itself as the current line changes, so showing it must not take the
    // keyboard focus from the edit in use.
    m_matchedTermDialog->setAttribute(Qt::WA_ShowWithoutActivating);
    m_matchedTermDialog->hide();
    ui->termBaseList->setContextMenuPolicy(Qt::CustomContextMenu);

    m_dropProxy = std::make_unique<DragDropProxy>();
    m_dropProxy->setProxy(ui->termBaseList);
    connect(m_dropProxy.get(), &DragDropProxy::dragEnterTriggered, this, [](QDragEnterEvent *event) {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    });
    // Needs no test of its own: moves follow an accepted enter, and the enter is accepted only for
    // URLs.
    connect(m_dropProxy.get(), &DragDropProxy::dragMoveTriggered, this,
            [](QDragMoveEvent *event) { event->acceptProposedAction(); });
    connect(m_dropProxy.get(), &DragDropProxy::dropTriggered, this, [this, ui](QDropEvent *event) {
        if (!event->mimeData()->hasUrls())
            return;
        for (const QUrl &url : event->mimeData()->urls()) {
            const QFileInfo info(url.toLocalFile());
            // Folders, remote URLs and files of other kinds are passed over, and the rest of the
            // drop is still loaded.
            if (url.isLocalFile() && info.isFile() && FileHelper::isTermBaseFile(info.absoluteFilePath()))
                loadTermBaseFile(info.absoluteFilePath());
        }
        // Cards are appended, so the last row is the base loaded last. With an empty list the row
        // is -1, which means no current card.
        ui->termBaseList->setCurrentRow(ui->termBaseList->count() - 1);
    });

    connect(ui->termBaseList, &QListWidget::currentItemChanged, this,
            &PageTermBases::loadTermsToTableForCurrentTermBase);
    // "More" leads to the service's page of a cloud base only.
    connect(ui->termBaseList, &QListWidget::currentItemChanged, this, [this, ui] {
        const TermBaseItemWidget *card = currentTermBaseItemWidget();
        ui->cloudTermBaseMoreButton->setVisible(card && card->type() == TermBaseItemWidget::Cloud);
    });
    connect(ui->termBaseList, &QListWidget::customContextMenuRequested, this, &PageTermBases::showContextMenu);
    connect(ui->termsTable, &QAbstractItemView::doubleClicked, this, &PageTermBases::on_editTermButton_clicked);
    connect(ui->termKeywordEdit, &QLineEdit::returnPressed, this, &PageTermBases::on_searchTermButton_clicked);
    connect(page->table(), &SubtitleTableView::curDialogChanged, this, &PageTermBases::updateCurrentMatchedTerms);
    connect(m_matchedTermDialog.get(), &MatchedTermDialog::appendToTranslationRequested, this,
            [this](const QString &text) {
                DialogTextEdit *edit = m_page->translationDialogEdit();
                // textCursor() returns a copy, so moving it to the end does not move the user's
                // own cursor.
                QTextCursor cursor = edit->textCursor();
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(text);
            });
    // Text selected in the edit is replaced, as insertText() removes the cursor's selection first.
    connect(m_matchedTermDialog.get(), &MatchedTermDialog::insertToCursorRequested, this,
            [this](const QString &text) { m_page->translationDialogEdit()->textCursor().insertText(text); });
    connect(m_matchedTermDialog.get(), &MatchedTermDialog::targetTerm, this, &PageTermBases::onTargetTerm);
}

PageTermBases::~PageTermBases() = default;

TermsFilterModel *PageTermBases::shownTerms() const
{
    // Null while the table has no TermsFilterModel. Rows of this model are rows as shown and must
    // be mapped to the source before they are used on termsModel().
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
    // Has to follow setItemWidget(): the highlight conditions are gathered from the cards in the
    // list, and the new base would be missing from them earlier.
    markTermsChanged(base.localId);
    return card;
}

TermBaseItemWidget *PageTermBases::currentTermBaseItemWidget() const
{
    QListWidget *list = m_page->form()->termBaseList;
    QListWidgetItem *item = list->currentItem();
    return item ? qobject_cast<TermBaseItemWidget *>(list->itemWidget(item)) : nullptr;
}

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

// Returns true once the base has a card. For a TBX file that takes no dialog; other kinds need the
// languages and a target file, and cancelling either adds nothing. True does not promise that the
// target was written, since syncTermBaseToLocalFile() reports a failed write itself.
bool PageTermBases::loadTermBaseFile(const QString &path)
{
    const TBCtx::TermBaseType type = TBCtx::guessTermBaseType(path);
    std::unique_ptr<TermBaseParserBase> parser = TermBaseParserFactory::create(type);
    TBCtx::TermBase base;
    base.name = QFileInfo(path).completeBaseName();
    const SubCtx::SubtitleTranslation held = GlobalSettings::instance()->translation;
    // The casts to the concrete parsers here and below hold only while the factory creates exactly
    // that class for the type; both must change together.
    if (type == TBCtx::Tbx) {
        static_cast<TbxTermBaseParser *>(parser.get())->setDocumentLanguages(held.originalLanguage,
                                                                           held.translationLanguage);
    } else {
        TermBaseLanguagesEdit languages(m_page);
        languages.setXlsxSettingVisible(type == TBCtx::Xlsx);
        languages.setPresetLanguages(held.originalLanguage, held.translationLanguage);
        if (languages.exec() != QDialog::Accepted)
            return false;
        base.originalLanguage = languages.originalLanguage();
        base.translationLanguage = languages.translationLanguage();
        if (type == TBCtx::Xlsx)
            static_cast<XlsxTermBaseParser *>(parser.get())->setParseColumnOrder(languages.xlsxColumnOrder());
    }
    // Read before anything is asked or written: a file that cannot be read
    // ends here, with its name and the reason.
    if (!parser->parse(path, base)) {
        QMessageBox::information(m_page, QString(),
                                 tr("The term base %1 cannot be read: %2")
                                     .arg(QFileInfo(path).fileName(), parser->errorString()),
                                 QMessageBox::Ok);
        return false;
    }
    if (type == TBCtx::Tbx) {
        // Loading never writes: the file is the card's as it is.
        addTermBaseToWorkArea(base, TermBaseItemWidget::Local, path);
        // What the parser left out is remembered under the base's id, which makes
        // syncTermBaseToLocalFile() ask before it first writes over the file.
        if (!parser->keptOut().isEmpty())
            m_fileKeepsMore.insert(base.localId, parser->keptOut().join(QStringLiteral(", ")));
        return true;
    }
    showToastMessage(nullptr, tr("You opened a non-tbx term base, please save as a tbx file."), QSize(200, 80),
                     3000);
    const QString target = QFileDialog::getSaveFileName(m_page, QString(), QString(),
                                                        appText(QT_TRANSLATE_NOOP("Application", "TbxFilter")));
    if (target.isEmpty())
        return false;
    // The base takes its name from the new file, not from the one opened: terms.xlsx saved as
    // film.tbx becomes the base "film".
    base.name = QFileInfo(target).completeBaseName();
    addTermBaseToWorkArea(base, TermBaseItemWidget::Local, target);
    // Works only after the card was added, because the base and its path are looked up through the
    // card.
    syncTermBaseToLocalFile(base.localId);
    return true;
}

// Writes the whole base to the card's file. False means that there is no card, that the user
// declined or that the write failed; in the last two cases the card keeps the changed terms.
bool PageTermBases::syncTermBaseToLocalFile(int baseId)
{
    TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId);
    if (!card)
        return false;
    const auto kept = m_fileKeepsMore.constFind(baseId);
    if (kept != m_fileKeepsMore.constEnd() && !confirmLossyWrite(card, kept.value()))
        return false;
    // The writer is chosen from the card's path at each write, as confirmLossyWrite() can move the
    // card to another file.
    std::unique_ptr<TermBaseParserBase> writer =
        TermBaseParserFactory::create(TBCtx::guessTermBaseType(card->localFile()));
    if (writer->output(card->termBase(), card->localFile())) {
        // The file now holds no more than the base does, so later writes need no question. After a
        // failed write the entry stays and the question comes again.
        m_fileKeepsMore.remove(baseId);
        return true;
    }
    reportUnsavedTermBase(baseId, writer->errorString());
    return false;
}

// True tells the caller to write into the card's present file, and only the answer Yes gives it.
// The export branch has done its own writing and therefore returns false as well.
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
    const QString path = QFileDialog::getSaveFileName(
        m_page, tr("Export the term base to another file"), QString(),
        appText(QT_TRANSLATE_NOOP("Application", "TermBaseSeparateFilter")));
    // The order of the tests matters. The card's own file is ruled out before exportTermBase()
    // could write over it, and the format is looked at only after a successful export. An export
    // in another format is thus written, but the card stays with its old file and the next change
    // asks again.
    if (!path.isEmpty() && QFileInfo(path) != QFileInfo(card->localFile()) && exportTermBase(baseId, path)
        && TBCtx::guessTermBaseType(path) == TBCtx::Tbx) {
        // The exported TBX holds the whole base: later changes go there.
        card->setLocalFile(path);
        m_fileKeepsMore.remove(baseId);
        return false;
    }
    m_page->showStatusMessage(tr("The term base %1 was not written to %2; its change is kept in memory.")
                                  .arg(card->termBase().name, fileName));
    return false;
}

void PageTermBases::reportUnsavedTermBase(int baseId, const QString &error)
{
    if (const TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId))
        m_page->showStatusMessage(tr("The term base %1 could not be saved to %2: %3; its terms are kept in memory.")
                                      .arg(card->termBase().name, card->localFile(), error));
}

void PageTermBases::on_loadLocalTermBasesButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(m_page, QString(), QString(), appText(QT_TRANSLATE_NOOP("Application", "TermBaseFilter")));
    if (path.isEmpty())
        return;
    loadTermBaseFile(path);
    m_page->form()->termBaseList->setCurrentRow(termBaseCount() - 1);
}

void PageTermBases::on_createLocalTermBaseButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(m_page, QString(), QString(), appText(QT_TRANSLATE_NOOP("Application", "TbxFilter")));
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
    // Writes the base while it is still empty, so that the file exists from the start. If this
    // fails, the card stays and later changes try again.
    syncTermBaseToLocalFile(base.localId);
    m_page->form()->termBaseList->setCurrentRow(termBaseCount() - 1);
}

// Closing writes nothing, so a change that was kept only in memory goes with the card.
void PageTermBases::closeTermBase(int baseId)
{
    // Deleting the item takes its row out of the list; for an unknown id the pointer is null and
    // delete does nothing. It comes before markTermsChanged(), which would otherwise still count
    // the closed base's terms.
    delete findTermBaseItemByBaseId(baseId);
    m_fileKeepsMore.remove(baseId);
    markTermsChanged(baseId);
    updateCurrentMatchedTerms();
}

// Writes a copy only: the card's file and its entry in m_fileKeepsMore stay as they are, and
// confirmLossyWrite() switches them itself when it wants to.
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
    // The id, not the card, is used after the menu, because an action run from the menu could
    // remove the card.
    const int baseId = card->termBase().localId;
    QMenu menu(m_page);
    QAction *close = menu.addAction(tr("Close term base"));
    QAction *exportAction = menu.addAction(tr("Export term base"));
    // Receivers can add actions of their own here, but must connect them themselves: below, only
    // the two built-in ones are recognised. A dismissed menu gives null and matches neither.
    emit contextMenuAboutToShow(&menu, baseId);
    QAction *chosen = menu.exec(m_page->form()->termBaseList->viewport()->mapToGlobal(pos));
    if (chosen == close) {
        closeTermBase(baseId);
    } else if (chosen == exportAction) {
        const QString path =
            QFileDialog::getSaveFileName(m_page, QString(), QString(), appText(QT_TRANSLATE_NOOP("Application", "TermBaseSeparateFilter")));
        if (!path.isEmpty())
            exportTermBase(baseId, path);
    }
}

void PageTermBases::appendTermToTable(const TBCtx::Term &term)
{
    if (termsModel())
        termsModel()->appendTerm(term);
}

void PageTermBases::loadTermsToTableForCurrentTermBase()
{
    if (!termsModel())
        return;
    // The rows come back whole; the keyword stays in its edit for the next search.
    shownTerms()->setKeyword(QString());
    TermBaseItemWidget *card = currentTermBaseItemWidget();
    // Without a current card, as after the last base is closed, the table is emptied.
    termsModel()->setTerms(card ? card->termBase().termList() : QList<TBCtx::Term>());
}

int PageTermBases::currentTermRow() const
{
    const QModelIndex index = m_page->form()->termsTable->currentIndex();
    // Maps the row as shown to the row in termsModel(). If the search shows only source rows 2 and
    // 5, the second shown row, 1, gives 5.
    return index.isValid() && shownTerms() ? shownTerms()->mapToSource(index).row() : -1;
}

int PageTermBases::selectedTermId() const
{
    return termsModel() ? termsModel()->termId(currentTermRow()) : -1;
}

// To be called after a base's terms were changed in memory. The mark comes first, since the
// matching at the end would otherwise use the matcher built from the old terms.
void PageTermBases::termsChanged(int baseId)
{
    markTermsChanged(baseId);
    syncTermBaseToLocalFile(baseId);
    updateCurrentMatchedTerms();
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
    // A cloud base is left unchanged here, and so is the table; the term appears only when the
    // signal's receiver adds it.
    if (card->type() == TermBaseItemWidget::Cloud) {
        emit cloudTermAddRequested(card->termBase().localId, dialog.termData());
        return;
    }
    const int id = card->termBase().addTerm(dialog.termData());
    TBCtx::Term stored;
    // Read back from the base so that the table row carries the id the base gave the term; later
    // edits and removals find it by that id.
    card->termBase().term(id, stored);
    appendTermToTable(stored);
    termsChanged(card->termBase().localId);
}

void PageTermBases::on_editTermButton_clicked()
{
    TermBaseItemWidget *card = cardForTermCommand();
    const int id = selectedTermId();
    TBCtx::Term term;
    // One test covers a missing card and a missing selection: an id that the base does not hold
    // makes term() return false. Otherwise it fills `term` for the dialog.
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
    for (const QModelIndex &index : m_page->form()->termsTable->selectionModel()->selectedRows()) {
        const int row = shownTerms()->mapToSource(index).row();
        rows << row;
        // Ids and source rows are all collected before anything is removed. Were row 2 taken out
        // at once, the term in row 5 would move to row 4 and the wrong one would follow.
        ids << termsModel()->termId(row);
    }
    if (ids.isEmpty())
        return;
    for (int id : qAsConst(ids))
        card->termBase().removeTerm(id);
    termsModel()->removeTermRows(rows);
    termsChanged(card->termBase().localId);
    // Unlike adding and editing, removal is done on the card first; the signal then names the ids
    // already gone from it.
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
    // Goes through the search with the now empty keyword, which brings all rows back.
    on_searchTermButton_clicked();
}

void PageTermBases::on_showMatchedTermButton_clicked()
{
    // The button already has its new state here. updateCurrentMatchedTerms() tests the same button
    // and keeps the window hidden when the line has no matches.
    if (m_page->form()->showMatchedTermButton->isChecked())
        updateCurrentMatchedTerms();
    else
        m_matchedTermDialog->hide();
}

void PageTermBases::on_addToTermsButton_clicked()
{
    if (termBaseCount() == 0) {
        QMessageBox::information(m_page, QString(), tr("Load or create a term base first."), QMessageBox::Ok);
        return;
    }
    TBCtx::Term term;
    // An edit without a selection gives an empty text, which can be filled in in the dialog.
    term.original = m_page->originalDialogEdit()->textCursor().selectedText();
    term.translation = m_page->translationDialogEdit()->textCursor().selectedText();
    TermEditDialog dialog(TermEditDialog::Add, m_page);
    dialog.setTermData(term);
    dialog.showTermBases(true);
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
    // Sent once for each accepted dialog, before the first cloudSelectionTermAddRequested and even
    // if no cloud base was chosen, so it marks where a new batch begins.
    emit cloudTermBatchStarted();
    const TBCtx::Term entered = dialog.termData();
    for (int baseId : qAsConst(m_lastChosenTermBaseIds)) {
        // An id whose base no longer has a card is skipped.
        if (TermBaseItemWidget *card = findTermBaseItemWidgetByBaseId(baseId)) {
            if (card->type() == TermBaseItemWidget::Cloud) {
                emit cloudSelectionTermAddRequested(baseId, entered);
                continue;
            }
            card->termBase().addTerm(entered);
            // The steps of termsChanged() without its matching, which is done once after the loop
            // for all chosen bases.
            markTermsChanged(baseId);
            syncTermBaseToLocalFile(baseId);
        }
    }
    // The current base may be among those changed, so its rows are loaded afresh; this also lifts
    // a search filter.
    loadTermsToTableForCurrentTermBase();
    updateCurrentMatchedTerms();
}

// Must be called after the cards were changed, since it reads their terms. The highlight
// conditions are rebuilt at once from all cards, while matchers are only dropped and wait for the
// next updateCurrentMatchedTerms().
void PageTermBases::markTermsChanged(int baseId)
{
    if (baseId == AllBases)
        m_matchers.clear();
    else
        m_matchers.remove(baseId);
    m_matchersStale = true;
    QList<QList<TBCtx::Term>> bases;
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i)
        if (auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i))))
            bases << card->termBase().termList();
    emit termHighlightConditionsChanged(TermHighlight::conditions(bases));
}

void PageTermBases::rebuildMatchers()
{
    // Only the bases changed since the last build are indexed again; a
    // closed base's matcher goes with it.
    QHash<int, TermMatcher> kept;
    m_matcherOrder.clear();
    // The map leads from a term's id to its base. insert() overwrites, so if two bases held the
    // same term id, the card further down the list would win.
    m_termIdMap.clear();
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i) {
        auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i)));
        if (!card)
            continue;
        const int baseId = card->termBase().localId;
        auto held = m_matchers.find(baseId);
        // With bases 1, 2 and 3 and a change in 2, the matchers of 1 and 3 are taken over and only
        // 2 is built from its term list.
        TermMatcher matcher = held != m_matchers.end() ? held.value() : TermMatcher(card->termBase().termList());
        for (const TBCtx::Term &term : matcher.terms())
            m_termIdMap.insert(term.id, baseId);
        kept.insert(baseId, matcher);
        // Keeps the order of the cards for matching, which a QHash would not.
        m_matcherOrder.append(baseId);
    }
    m_matchers = kept;
    m_matchersStale = false;
}

void PageTermBases::termsReplaced()
{
    // Has to run first: it drops all matchers, so the matching that follows sees the replaced
    // terms.
    highlightReplacedTerms();
    updateCurrentMatchedTerms();
}

void PageTermBases::highlightReplacedTerms()
{
    markTermsChanged(AllBases);
}

void PageTermBases::updateCurrentMatchedTerms()
{
    Ui::SubtitleEditPage *ui = m_page->form();
    const int row = m_page->table()->currentIndex().row();
    // Leaves the window as it is; hiding it when the button is switched off is done in
    // on_showMatchedTermButton_clicked().
    if (!ui->showMatchedTermButton->isChecked() || row < 0)
        return;
    // Placed after the return above, so term changes cost no indexing while matched terms are
    // switched off.
    if (m_matchersStale)
        rebuildMatchers();
    QVector<const TermMatcher *> matchers;
    // rebuildMatchers() fills m_matcherOrder and m_matchers together, so operator[] finds each id
    // and inserts nothing. The pointers must not outlive a change to the hash.
    for (int baseId : qAsConst(m_matcherOrder))
        matchers.append(&m_matchers[baseId]);
    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(row);
    const QList<TBCtx::Term> matched = TermMatcher::collect(matchers, line.text.original, line.text.translation);
    m_matchedTermDialog->setVisible(!matched.isEmpty());
    m_matchedTermDialog->setTermIdMap(m_termIdMap);
    m_matchedTermDialog->setTerms(matched);
    if (!matched.isEmpty())
        m_matchedTermDialog->copyFirstTermTranslationIfNeeded();
}

// Leads from a term in the matched term window to its row in the terms table. A base closed in the
// meantime ends it without a message.
void PageTermBases::onTargetTerm(int termBaseId, int termId)
{
    QListWidgetItem *item = findTermBaseItemByBaseId(termBaseId);
    if (!item)
        return;
    Ui::SubtitleEditPage *ui = m_page->form();
    // click() rather than setChecked(), so that whatever is connected to the button's clicked
    // signal runs as if the user had pressed it.
    if (!ui->smartBaseButton->isChecked())
        ui->smartBaseButton->click();
    // Has to precede the row lookup: a change of card reloads the table with that base's terms. If
    // the card is already current, no signal comes and a search may still hide the term, which is
    // tested below.
    ui->termBaseList->setCurrentItem(item);
    // A term no longer in the base should give no valid index; both tests below then fail and the
    // selection stays as it was.
    const QModelIndex term = termsModel()->index(termsModel()->rowOfTerm(termId), 0);
    if (term.isValid() && !shownTerms()->mapFromSource(term).isValid())
        on_resetSearchTermButton_clicked(); // the search hid it
    // Mapped again, because resetting the search changes which rows are shown and where.
    const QModelIndex shown = shownTerms()->mapFromSource(term);
    if (shown.isValid())
        ui->termsTable->selectRow(shown.row());
}
