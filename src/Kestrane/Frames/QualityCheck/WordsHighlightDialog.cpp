/*
 * Keeps a list of words and the options for matching them, and tells its owner by signals when
 * marking or filtering is wanted. The button handlers ask for input and pass it to the public add,
 * edit, import and export methods, which open no window themselves. Changes run through
 * requestHighlight, so the owner can read the words, the whole-word option and the scope back from
 * the getters when the signal arrives.
 */
#include "WordsHighlightDialog.h"
#include "ui_WordsHighlightDialog.h"

#include "Check/WordsListFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

WordsHighlightDialog::WordsHighlightDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WordsHighlightDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

WordsHighlightDialog::~WordsHighlightDialog() = default;

QStringList WordsHighlightDialog::highlightedWords() const
{
    QStringList words;
    for (int i = 0; i < ui->wordsList->count(); ++i)
        words.append(ui->wordsList->item(i)->text());
    return words;
}

bool WordsHighlightDialog::wholeWord() const
{
    return ui->wholeWordCheck->isChecked();
}

int WordsHighlightDialog::matchScope() const
{
    // The two boxes add up as bits: none gives 0, translation 1, original 2 and both 3.
    return (ui->translationCheck->isChecked() ? 1 : 0) + (ui->originalCheck->isChecked() ? 2 : 0);
}

void WordsHighlightDialog::requestHighlight()
{
    // Set before the signal, so a receiver that asks highlightEnabled gets true.
    m_highlightEnabled = true;
    emit highlightRequested();
}

bool WordsHighlightDialog::addWord(const QString &word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return false;
    ui->wordsList->addItem(trimmed);
    requestHighlight();
    return true;
}

bool WordsHighlightDialog::editCurrentWord(const QString &word)
{
    QListWidgetItem *item = ui->wordsList->currentItem();
    const QString trimmed = word.trimmed();
    if (!item || trimmed.isEmpty())
        return false;
    item->setText(trimmed);
    requestHighlight();
    return true;
}

bool WordsHighlightDialog::importWords(const QString &path, QString *error)
{
    // The file is read into a local list, so a failed read leaves the shown words as they were.
    // Imported words are appended to those present, duplicates included.
    QStringList words;
    QString reason;
    if (!WordsListFile::read(path, words, &reason)) {
        // Both arguments go in with one call, so a "%2" in the path itself is not taken for the
        // place of the reason.
        if (error)
            *error = tr("The word list %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    ui->wordsList->addItems(words);
    requestHighlight();
    return true;
}

bool WordsHighlightDialog::exportWords(const QString &path, QString *error) const
{
    if (WordsListFile::write(path, highlightedWords()))
        return true;
    if (error)
        *error = tr("The word list cannot be written to %1.").arg(QDir::toNativeSeparators(path));
    return false;
}

// The word goes in as the text to start from and is overwritten only when the user accepts;
// cancelling returns false and leaves it as it was.
bool WordsHighlightDialog::askWord(const QString &title, const QString &label, QString &word)
{
    QInputDialog input(this);
    input.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    input.setInputMode(QInputDialog::TextInput);
    input.setWindowTitle(title);
    input.setLabelText(label);
    input.setTextValue(word);
    if (input.exec() != QDialog::Accepted)
        return false;
    word = input.textValue();
    return true;
}

void WordsHighlightDialog::on_addButton_clicked()
{
    QString word;
    if (askWord(tr("Add word"), tr("Add a word for highlight"), word))
        addWord(word);
}

void WordsHighlightDialog::on_editButton_clicked()
{
    QListWidgetItem *item = ui->wordsList->currentItem();
    if (!item)
        return;
    QString word = item->text();
    // editCurrentWord looks up the current item again, so the pointer taken above is not used
    // after the input dialog has run.
    if (askWord(tr("Edit word"), tr("Edit a word for highlight"), word))
        editCurrentWord(word);
}

void WordsHighlightDialog::on_wordsList_itemDoubleClicked(QListWidgetItem *)
{
    on_editButton_clicked();
}

void WordsHighlightDialog::on_removeButton_clicked()
{
    // Deleting a QListWidgetItem also takes it out of its list. This acts on the selection,
    // whereas editing acts on the current item.
    qDeleteAll(ui->wordsList->selectedItems());
    requestHighlight();
}

void WordsHighlightDialog::on_clearButton_clicked()
{
    ui->wordsList->clear();
    requestHighlight();
}

void WordsHighlightDialog::on_importButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "TextFileFilter"));
    if (path.isEmpty())
        return;
    QString error;
    if (!importWords(path, &error))
        QMessageBox::information(this, QString(), error);
}

void WordsHighlightDialog::on_exportButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "TextFileFilter"));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportWords(path, &error))
        QMessageBox::information(this, QString(), error);
}

void WordsHighlightDialog::on_translationCheck_toggled(bool)
{
    requestHighlight();
}

void WordsHighlightDialog::on_originalCheck_toggled(bool)
{
    requestHighlight();
}

void WordsHighlightDialog::on_wholeWordCheck_toggled(bool)
{
    requestHighlight();
}

void WordsHighlightDialog::on_highlightButton_clicked()
{
    requestHighlight();
}

void WordsHighlightDialog::on_cancelHighlightButton_clicked()
{
    // The words stay in the list, so the highlight button can bring the marks back.
    m_highlightEnabled = false;
    emit cancelHighlightRequested();
}

void WordsHighlightDialog::on_filterButton_clicked()
{
    emit filterRequested();
}

void WordsHighlightDialog::closeEvent(QCloseEvent *event)
{
    // Reopening shows the window where it was closed.
    setGeometry(geometry());
    QDialog::closeEvent(event);
}
