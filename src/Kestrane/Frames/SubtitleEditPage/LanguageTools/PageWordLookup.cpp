/*
 * Looks up the selected text in a dictionary window and can lead on to the dictionary's full page.
 * The button's slot checks login, language pair and selection in that order and stops at the first
 * that fails. When the window asks for details, the second slot builds the address with detailUrl
 * and hands it to the page through its navigate signal.
 */
#include "PageWordLookup.h"

#include "SubtitleEditPage/Editing/ActiveEditorTracker.h"
#include "Core/GlobalSettings.h"
#include "LookupWordDialog.h"
#include "Linguist/LanguageHelper.h"
#include "SubtitleEditPage/Online/PageCloudTask.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "TextEdits/DialogTextEdit.h"
#include "ui_SubtitleEditPage.h"

#include <QMessageBox>
#include <QUrl>

// The translation editor is passed as a function, so the tracker can ask the page for the current
// one instead of keeping a pointer fixed now.
PageWordLookup::PageWordLookup(SubtitleEditPage *page, PageCloudTask *cloud)
    : QObject(page), m_page(page), m_cloud(cloud),
      m_activeEdit(new ActiveEditorTracker(page->form()->upDialogEdit, page->form()->downDialogEdit, page->table(),
                                           [page]() { return page->translationDialogEdit(); }, this))
{
    setObjectName(QStringLiteral("pageWordLookup"));
}

LookupWordDialog *PageWordLookup::lookupWordDialog()
{
    if (!m_dialog) {
        m_dialog = new LookupWordDialog(m_page);
        // Connected only when the window is made, so a detail request runs the slot once however
        // often the window is reused.
        connect(m_dialog, &LookupWordDialog::detailRequested, this, &PageWordLookup::onDetailRequested);
    }
    return m_dialog;
}

QString PageWordLookup::detailUrl(const QString &base, const QString &word, const QString &from, const QString &to,
                                  int taskId)
{
    const auto item = [](const char *key, const QString &value) -> QString {
        return QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    // The dictionary page decodes its keyword once more itself, so the word
    // travels encoded twice ("a b" as "a%2520b").
    const QString keyword = QString::fromLatin1(QUrl::toPercentEncoding(word));
    // item encodes the already encoded keyword again, turning each % into %25: "é" is first
    // %C3%A9, then %25C3%25A9.
    QStringList items{item("from", from), item("to", to), item("keyword", keyword),
                      item("isShowSub", QStringLiteral("1"))};
    if (taskId != -1)
        items << item("taskId", QString::number(taskId));
    // A base with a query is extended: "page?v=2" becomes "page?v=2&from=...", while "page"
    // becomes "page?from=...".
    return base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + items.join(QLatin1Char('&'));
}

void PageWordLookup::on_queryWordsButton_clicked()
{
    if (!m_cloud->checkLogin())
        return;
    const SubCtx::SubtitleTranslation pair = GlobalSettings::instance()->translation;
    if (pair.translationLanguage == Common::NoLanguage) {
        QMessageBox::information(m_page, QString(), tr("Word loop up not supported in no translation subtitle!"));
        return;
    }
    // Trimming makes a selection of blanks alone count as no selection.
    const QString selected = m_activeEdit->activeEdit()->textCursor().selectedText().trimmed();
    if (selected.isEmpty()) {
        QMessageBox::information(m_page, QString(), tr("Please select texts!"));
        return;
    }
    LanguageHelper::LanguageDescriptor from;
    LanguageHelper::LanguageDescriptor to;
    LanguageHelper::instance()->findLanguageDescriptor(pair.originalLanguage, from);
    LanguageHelper::instance()->findLanguageDescriptor(pair.translationLanguage, to);
    lookupWordDialog()->lookup(selected, from.code, to.code);
    // m_dialog is set by now, because the line above went through lookupWordDialog.
    m_dialog->show();
    m_dialog->raise();
}

void PageWordLookup::onDetailRequested(const QString &word, const QString &from, const QString &to)
{
    // The task id is read at this moment, not when the word was looked up.
    emit m_page->navigate(detailUrl(GlobalSettings::instance()->setting(GlobalSettings::QueryWordsUrl), word, from, to,
                                    m_cloud->onlineProject().taskId));
    emit m_page->switchTab(1);
}
