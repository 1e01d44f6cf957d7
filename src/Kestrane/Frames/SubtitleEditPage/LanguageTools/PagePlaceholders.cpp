/*
 * Writes the names found in the subtitle lines to a text file the user picks, and on the other
 * button reads name pairs from a file and replaces them in the translations. Both slots work over
 * all rows, and the rules for finding, reading and replacing names are those of NamePlaceholders.
 * Nothing is remembered between the two clicks: the file on disk is the only link. Only replacing
 * changes the table, through a single pushModify.
 */
#include "PagePlaceholders.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Text/NamePlaceholders.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

PagePlaceholders::PagePlaceholders(QWidget *page, SubtitleTableView *table, QUndoStack *undoStack)
    : PageCommandBase(table, undoStack, page), m_page(page),
      m_openFile([](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
    setObjectName(QStringLiteral("pagePlaceholders"));
}

void PagePlaceholders::on_extractPlaceholdersButton_clicked()
{
    const SubCtx::SubtitleTranslation pair = GlobalSettings::instance()->translation;
    if (pair.translationLanguage == Common::NoLanguage) {
        QMessageBox::information(m_page, QString(), tr("There is no target language, extract failed!"));
        return;
    }
    LanguageHelper::LanguageDescriptor original;
    if (!LanguageHelper::instance()->findLanguageDescriptor(pair.originalLanguage, original))
        return;
    // The pattern depends on the code of the original language, so a language without a descriptor
    // has already ended the click without a message.
    const QRegularExpression pattern(NamePlaceholders::patternFor(original.code));
    const QStringList names = NamePlaceholders::extractNames(linesOf(allRows()), pattern);
    const QString path =
        QFileDialog::getSaveFileName(m_page, QString(), QString(), PageFileQuestions::fileFilter("TextFileFilter"));
    if (path.isEmpty())
        return;
    if (!FileHelper::writeToFile(path, NamePlaceholders::listFileBytes(names))) {
        QMessageBox::information(m_page, QString(), tr("The placeholder list could not be written to %1.").arg(path));
        return;
    }
    m_openFile(path);
}

void PagePlaceholders::on_replacePlaceholdersButton_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(m_page, QString(), QString(), PageFileQuestions::fileFilter("TextFileFilter"));
    if (path.isEmpty())
        return;
    const QList<QPair<QString, QString>> pairs = NamePlaceholders::readPairs(FileHelper::readFromFile(path));
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    const QList<int> all = allRows();
    const QList<SubCtx::SubtitleDialog> current = linesOf(all);
    // rows and lines grow in step: entry n of lines is the new content of row rows[n]. If only
    // rows 2 and 5 contain a listed name, the command holds just those two lines.
    for (int i = 0; i < all.size(); ++i) {
        SubCtx::SubtitleDialog line = current.at(i);
        if (NamePlaceholders::replaceNames(line.text.translation, pairs)) {
            rows << all.at(i);
            lines << line;
        }
    }
    // Without a replacement nothing is pushed, so no empty undo step appears, and the completion
    // message stays away too.
    if (rows.isEmpty())
        return;
    pushModify(rows, lines);
    QMessageBox::information(m_page, QString(), tr("Replace completed!"));
}
