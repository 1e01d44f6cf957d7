#pragma once

#include "TermBase/TBCtx.h"

#include <QDialog>

#include <memory>

class QTableWidgetItem;
namespace Ui {
class ConflictTermsDialog;
}

// The conflicting terms of one "add to term library", to be settled one
// after another on the service's conflict page. Not modal: it stays beside
// the page while the user works through it.
class ConflictTermsDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int TermBaseIdRole = 5000;
    static constexpr int TermRole = 5001;

    explicit ConflictTermsDialog(QWidget *parent = nullptr);
    ~ConflictTermsDialog() override;

    void clear();
    int rowCount() const;

public slots:
    void appendTerm(int termBaseId, const QString &termBaseName, const TBCtx::Term &term);
    // The first row of the base goes; none when no row has it.
    void removeTermByTermBaseId(int termBaseId);

signals:
    void conflictTermProcessRequested(int termBaseId, const TBCtx::Term &term);

private slots:
    void on_conflictTermsTable_itemDoubleClicked(QTableWidgetItem *item);
    void on_processButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::ConflictTermsDialog> ui;
};
