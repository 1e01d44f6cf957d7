#pragma once

#include "TermBase/TBCtx.h"
#include "TermBase/TermBaseParserFactory.h"
#include "TermBase/TermsCheck.h"

#include <QDialog>
#include <QFutureWatcher>

#include <QVector>

#include <atomic>
#include <memory>

class DragDropProxy;
class SubtitleTableModel;
class TermsTableModel;

namespace Ui {
class TermsCheckDialog;
}

// Checks the open subtitle's translations against a term-base file and lists
// every line that misses an agreed translation; choosing a result reports the
// line's row now (nothing when the line is gone). The check runs in the thread pool; the table model is only read.
class TermsCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // A result names its line by the model's row id, so it still finds the
    // line after a sort, an insert or a removal.
    static constexpr int RowIdRole = 5000;

    TermsCheckDialog(SubtitleTableModel *model, QWidget *parent = nullptr);
    ~TermsCheckDialog() override;

    // Asks the languages (and columns) of a text or xlsx file, then reads
    // the file in the thread pool (termBaseRead tells the end; the reason
    // is shown when it cannot be read). False when the user cancels or a
    // workbook is refused before anything is asked.
    bool openTermBaseFile(const QString &path);
    bool isReading() const { return m_reading; }
    void loadTermBase(const TBCtx::TermBase &termBase);
    void addResult(int row, const TBCtx::Term &term);
    bool isChecking() const { return m_watcher.isRunning(); }

public slots:
    // Empties both tables; the loaded term base stays for the next check.
    void reset();

signals:
    void dialogRowSelected(int row);
    void checkFinished(int hits);
    void termBaseRead(const QString &path, bool ok);

private slots:
    void on_openTermBaseButton_clicked();
    void on_checkButton_clicked();

private:
    // A file's read, with the terms as the table shows them, both made in
    // the pool: listing a million terms takes a second.
    struct ReadBase
    {
        std::shared_ptr<TermBaseParserFactory::FileRead> read;
        QVector<TBCtx::Term> terms;
    };

    void init();
    void showTermBase(const TBCtx::TermBase &termBase, QVector<TBCtx::Term> terms);
    void showResults();
    void refuseTermBase(const QString &path, const QString &reason);

    std::unique_ptr<Ui::TermsCheckDialog> ui;
    SubtitleTableModel *m_model;
    TBCtx::TermBase m_termBase;
    // The loaded base's terms as the view shows them: one copy of the list,
    // no item per cell, so a base of a million terms shows at once.
    TermsTableModel *m_termsModel;
    QVector<TBCtx::Term> m_loadedTerms; // the base's terms in its order, kept through reset()
    QVector<TBCtx::Term> m_checkedTerms;
    std::unique_ptr<DragDropProxy> m_dropProxy;
    QFutureWatcher<QVector<TermsCheck::Hit>> m_watcher;
    QVector<TermsCheck::Hit> m_pending;
    int m_shown = 0;
    std::atomic_bool m_cancel{false};
    bool m_discard = false; // the running check was for a document since unloaded
    int m_readSerial = 0; // the latest read asked for; earlier answers are dropped
    bool m_reading = false;
};
