#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QListWidgetItem;
namespace Ui {
class WordsHighlightDialog;
}

// The list of words the page marks in its table or filters it by, with the
// scope (translations 1, originals 2) and whole-word options. It draws
// nothing: any change of the list or an option switches the marks on and
// asks the page to redraw them.
class WordsHighlightDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WordsHighlightDialog(QWidget *parent = nullptr);
    ~WordsHighlightDialog() override;

    bool highlightEnabled() const { return m_highlightEnabled; }
    QStringList highlightedWords() const;
    bool wholeWord() const;
    int matchScope() const;

    // What the buttons do once their input dialogs answered: trimmed words,
    // an empty one refused (false, nothing emitted).
    bool addWord(const QString &word);
    bool editCurrentWord(const QString &word);
    // The list files of the import and export buttons; false with the reason.
    bool importWords(const QString &path, QString *error);
    bool exportWords(const QString &path, QString *error) const;

signals:
    void highlightRequested();
    void cancelHighlightRequested();
    void filterRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_importButton_clicked();
    void on_exportButton_clicked();
    void on_translationCheck_toggled(bool checked);
    void on_originalCheck_toggled(bool checked);
    void on_wholeWordCheck_toggled(bool checked);
    void on_highlightButton_clicked();
    void on_cancelHighlightButton_clicked();
    void on_filterButton_clicked();
    void on_wordsList_itemDoubleClicked(QListWidgetItem *item);

private:
    void requestHighlight();
    bool askWord(const QString &title, const QString &label, QString &word);

    std::unique_ptr<Ui::WordsHighlightDialog> ui;
    bool m_highlightEnabled = false;
};
