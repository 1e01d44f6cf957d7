#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QListWidgetItem;
namespace Ui {
class CustomContentsDialog;
}

// Edits one list of texts (a contents check's entries). Any text is kept as
// typed, the empty one and repeats included; the caller reads contents()
// only when the dialog was accepted.
class CustomContentsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CustomContentsDialog(QWidget *parent = nullptr);
    ~CustomContentsDialog() override;

    void setContents(const QStringList &contents);
    QStringList contents() const;

    // Appends or (for the current entry) replaces a text as the input
    // dialogs of the buttons do; for tests and the buttons alike.
    void addContent(const QString &text);
    bool modifyCurrent(const QString &text);

private slots:
    void on_addButton_clicked();
    void on_modifyButton_clicked();
    void on_removeButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_contentList_itemDoubleClicked(QListWidgetItem *item);

private:
    std::unique_ptr<Ui::CustomContentsDialog> ui;
};
