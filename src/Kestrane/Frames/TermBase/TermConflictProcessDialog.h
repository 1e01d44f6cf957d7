#pragma once

#include "TermBase/TBCtx.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TermConflictProcessDialog;
}

// The service's term-conflict page for one conflicting term. The page gets
// the term through "_resetTermConflict" and reports through the program's
// bridge: its wanted size, and when the user is done. Reports count only
// while this dialog is shown, since the bridge is shared with every page.
class TermConflictProcessDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TermConflictProcessDialog(QWidget *parent = nullptr);
    ~TermConflictProcessDialog() override;

    // Hands the term to the page, at once or when the page has loaded; the
    // id goes out with conflictProcessDone.
    void setTerm(int termBaseId, const TBCtx::Term &term);
    // The script that shows `term` in the page: the compact JSON of its six
    // keys as one exact string literal.
    static QString resetScript(int termBaseId, const TBCtx::Term &term);

public slots:
    // Loads the service's term-conflict page.
    void load();

signals:
    void conflictProcessDone(int termBaseId);

private:
    std::unique_ptr<Ui::TermConflictProcessDialog> ui;
    int m_termBaseId = -1;
    // The latest term's script, for a page that was loading when it came.
    QString m_resetScript;
    bool m_loading = false;
};
