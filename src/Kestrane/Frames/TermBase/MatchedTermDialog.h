#pragma once

#include "TermBase/TBCtx.h"

#include <QDialog>
#include <QMap>
#include <QRect>

class QMenu;

#include <memory>

namespace Ui {
class MatchedTermDialog;
}

// The tool window beside the editor that lists the terms matching the
// current line, each with a menu to copy it, put its translation into the
// translation editor, or jump to it. It decides nothing about matching.
class MatchedTermDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MatchedTermDialog(QWidget *parent = nullptr);
    ~MatchedTermDialog() override;

    // Term id -> id of the term base holding it; read when "Target term" is chosen.
    void setTermIdMap(const QMap<int, int> &map) { m_termIdMap = map; }
    void setTerms(const QList<TBCtx::Term> &terms);
    // With auto copy on, the first listed term's translation goes to the clipboard.
    void copyFirstTermTranslationIfNeeded();

    // The menu of one row, as its "..." button opens it (for tests: the
    // caller owns nothing, the menu deletes itself when closed).
    QMenu *buildActionMenu(const TBCtx::Term &term);

signals:
    void appendToTranslationRequested(const QString &text);
    void insertToCursorRequested(const QString &text);
    void targetTerm(int termBaseId, int termId);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::unique_ptr<Ui::MatchedTermDialog> ui;
    QRect m_lastGeometry;
    QMap<int, int> m_termIdMap;
};
