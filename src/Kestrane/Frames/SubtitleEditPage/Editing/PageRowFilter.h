#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QTableView;
class SubtitleModelBase;
class SubtitleDialogFilterBase;
class SpecifiedDialogFilter;

// The page's row filters and their effect on the table: the six choices of
// the filter box, in order, and showing exactly a filter's rows.
class PageRowFilter : public QObject
{
    Q_OBJECT

public:
    PageRowFilter(QTableView *table, SubtitleModelBase *model, QObject *parent = nullptr);
    ~PageRowFilter() override;

    // The filter box's entry texts, in filter order.
    static QStringList entryTexts();
    int filterCount() const { return int(m_filters.size()); }
    // Owned here; valid as long as this object.
    SubtitleDialogFilterBase *filterAt(int index) const;
    SpecifiedDialogFilter *specifiedFilter() const;

    // Shows the rows of filter `index` and hides the others.
    void applyFilter(int index);
    // Loads `rows` into the specified filter and applies it.
    void showRows(const QList<int> &rows);
    // Shows exactly `rows`. Only rows whose state changes are touched, since
    // hiding or showing a row costs the header a section update.
    void setVisibleRows(const QList<int> &rows);
    // Shows the rows of `table` whose entry is true and hides the others,
    // touching only rows whose state changes.
    static void setRowsVisible(QTableView *table, const std::vector<bool> &visible);

private:
    QPointer<QTableView> m_table;
    SubtitleModelBase *m_model;
    std::vector<std::unique_ptr<SubtitleDialogFilterBase>> m_filters;
};
