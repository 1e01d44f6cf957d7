#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>

// The hit list of a quality-check run: one row per hit, column 0 the line's
// number at the run, column 1 the check's title, both on the colour the
// check's swatch had then. A hit keeps the id of its line, not the row, so
// that it finds the line after sorts, insertions and removals
// (SubtitleModelBase::rowOf; -1 once the line is gone).
class CheckResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { RowIdRole = 8000 }; // column 0: quint64, the line's id

    struct Result
    {
        quint64 rowId = 0;
        int number = 0;   // the line's row plus 1 at the run
        QString title;    // shown as given (already translated)
        QColor color;
    };

    explicit CheckResultModel(QObject *parent = nullptr);

    // The text colour for a result row of this colour: black or white,
    // whichever reads better on it.
    static QColor textColorOn(const QColor &background);

    void setResults(const QVector<Result> &results);
    void clear();
    const QVector<Result> &results() const { return m_results; }
    // The id of result `row`; 0 for none.
    quint64 rowIdAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<Result> m_results;
};
