#pragma once

#include "SubtitleEditPage/Editing/FindReplaceContext.h"

#include <QDialog>

namespace Ui {
class FindReplaceDialog;
}

// The page's find and replace window. It searches nothing: each button
// emits the request with the tab's parameters and the page does the work.
// Closing only hides it; its fields and pair list stay.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    using FindReplaceContext = ::FindReplaceContext;
    enum Tab { FindTab = 0, ReplaceTab = 1 };

    explicit FindReplaceDialog(QWidget *parent = nullptr);
    ~FindReplaceDialog() override;

    void switchTab(int tab);
    void setFindContent(const QString &text);
    void setReplaceFrom(const QString &text);
    void setReplaceTo(const QString &text);
    QString findContent() const;
    bool findCaseSensitive() const;
    bool findWholeWord() const;
    FindReplaceContext findContext() const;
    FindReplaceContext replaceContext() const;

    void addReplacePair(const QString &from, const QString &to);
    // Reads a template into the pair table; a file that cannot be read leaves
    // the table as it was and answers false with the reason.
    bool loadTemplate(const QString &path, QString *error);
    bool saveTemplate(const QString &path, QString *error) const;

signals:
    void findPrevious(const FindReplaceContext &context);
    void findNext(const FindReplaceContext &context);
    void filter(const FindReplaceContext &context);
    void replaceSelectedText(const FindReplaceContext &context);
    void replaceInSelectedRows(const FindReplaceContext &context);
    void replaceInAll(const FindReplaceContext &context);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_findPrevButton_clicked();
    void on_findNextButton_clicked();
    void on_filterButton_clicked();
    void on_findForReplaceButton_clicked();
    void on_replaceSelectedTextButton_clicked();
    void on_replaceSelectedRowsButton_clicked();
    void on_replaceAllButton_clicked();
    void on_findRegExpCheck_toggled(bool checked);
    void on_replaceRegExpCheck_toggled(bool checked);
    void on_replaceTransCheck_toggled(bool checked);
    void on_replaceOriginalCheck_toggled(bool checked);
    void on_byLineCheck_toggled(bool checked);
    void on_useReplaceBatchCheck_toggled(bool checked);
    void on_tabWidget_currentChanged(int index);
    void on_addPairButton_clicked();
    void on_removePairButton_clicked();
    void on_clearTemplateButton_clicked();
    void on_loadTemplateButton_clicked();
    void on_saveTemplateButton_clicked();
    void on_selectAllPairsCheck_clicked(bool checked);
    void on_replacePairTable_cellChanged(int row, int column);

private:
    void init();
    QList<QPair<QString, QString>> collectReplacePairs() const;
    void updateSelectAllCheckbox();
    void adjustDialogSize();

    Ui::FindReplaceDialog *ui;
};
