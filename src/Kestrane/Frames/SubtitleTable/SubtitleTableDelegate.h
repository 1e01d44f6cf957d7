#pragma once

#include "Text/HighlightHelper.h"

#include <QStyledItemDelegate>

class QTableView;

// Paints the cells of the subtitle table: tagged lines in a signal colour
// with a tag icon, each text line of a cell in its own band, keyword
// highlights in the subtitle column and a frame around the current row. For
// any model other than the subtitle table model it paints as the default
// delegate does. Paints only the cells it is asked for: nothing here walks
// the rows.
class SubtitleTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SubtitleTableDelegate(QObject *parent = nullptr);

    // The view whose header gives the columns' visual order; not owned.
    void setTableView(QTableView *view);

    // The caller repaints afterwards. Many keywords (the terms of big term
    // bases) are made ready in the thread pool: the marks painted until then
    // are the previous ones, and highlightCompiled() says when to repaint.
    void setHighlight(const QList<HighlightHelper::HighlightCondition> &conditions);
    void resetHighlight();
    bool isHighlightPending() const { return m_highlightPending; }
    QList<HighlightHelper::HighlightCondition> highlightConditions() const { return m_highlightConditions; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

signals:
    // Ctrl+Return or Ctrl+Enter in an open cell editor.
    void editorCommitRequested(QWidget *editor);
    void highlightCompiled();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void paintLines(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintFrame(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QTableView *m_tableView = nullptr;
    QList<HighlightHelper::HighlightCondition> m_highlightConditions;
    // The conditions of each side, compiled once per set: every repaint cuts
    // the visible lines with them.
    QVector<KeywordMatcher> m_translationMatchers;
    QVector<KeywordMatcher> m_originalMatchers;
    quint64 m_highlightGeneration = 0;
    bool m_highlightPending = false;
};
