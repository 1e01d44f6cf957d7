/*
 * The constructor runs the TextMisplaced check over the whole document and puts the rows of its
 * hits into a ListModel, all checked at first. Ticks in the view go through setData() and the
 * select-all box through setAllChecked(); both update the checked count and then emit dataChanged,
 * which brings the select-all box in line. Processing hands the checked rows to whoever listens to
 * reverseSubtitleRequested() and closes the dialog.
 */
#include "SubtitleReverseCheckDialog.h"
#include "ui_SubtitleReverseCheckDialog.h"

#include "Check/QualityCheckTable.h"
#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "SubtitleModelBase.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMessageBox>

// The listed lines: the table row of each, its check flag and a count of the
// checked ones. Texts come from the document's model at the listed row.
class SubtitleReverseCheckDialog::ListModel : public QAbstractTableModel
{
public:
    // Every line starts checked, so the count starts at the number of rows. From here on it must
    // change together with m_checked, since it is never recounted.
    ListModel(SubtitleModelBase *source, const QList<int> &rows, const QStringList &headers, QObject *parent)
        : QAbstractTableModel(parent), m_source(source), m_rows(rows.begin(), rows.end()), m_headers(headers),
          m_checked(rows.size(), true), m_checkedCount(rows.size())
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_headers.size();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row();
        switch (role) {
        case Qt::DisplayRole:
            // The text is fetched on each request through the row number stored at construction,
            // so these numbers hold only as long as no rows are inserted into or removed from the
            // source.
            return m_source->index(m_rows.at(row), index.column()).data(Qt::DisplayRole).toString();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::CheckStateRole:
            return index.column() == 0 ? QVariant(m_checked.at(row) ? Qt::Checked : Qt::Unchecked) : QVariant();
        case TableRowRole:
            return index.column() == 0 ? QVariant(m_rows.at(row)) : QVariant();
        default:
            return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
            return false;
        const bool checked = value.toInt() == Qt::Checked;
        // Setting the state a line already has leaves the count alone and emits nothing, but still
        // reports success.
        if (m_checked.at(index.row()) != checked) {
            m_checked[index.row()] = checked;
            // The count has to move before the signal, because updateSelectAllCheckbox() reads it
            // from within dataChanged.
            m_checkedCount += checked ? 1 : -1;
            emit dataChanged(index, index, {Qt::CheckStateRole});
        }
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags base = QAbstractTableModel::flags(index);
        return index.column() == 0 ? base | Qt::ItemIsUserCheckable : base;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_headers.value(section);
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // One change signal over the whole check column.
    void setAllChecked(bool checked)
    {
        // With no rows the last index below would be row -1, which is invalid.
        if (m_rows.isEmpty())
            return;
        m_checked.fill(checked);
        m_checkedCount = checked ? m_rows.size() : 0;
        // One signal for the range updates the select-all box once instead of once per line, and
        // it comes after the count is set.
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0), {Qt::CheckStateRole});
    }

    QList<int> rows(bool checkedOnly) const
    {
        QList<int> result;
        for (int i = 0; i < m_rows.size(); ++i)
            if (!checkedOnly || m_checked.at(i))
                result.append(m_rows.at(i));
        return result;
    }

    int size() const { return m_rows.size(); }
    int checkedCount() const { return m_checkedCount; }

private:
    SubtitleModelBase *m_source;
    QVector<int> m_rows;
    QStringList m_headers;
    QVector<bool> m_checked;
    int m_checkedCount;
};

SubtitleReverseCheckDialog::SubtitleReverseCheckDialog(SubtitleModelBase *model, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SubtitleReverseCheckDialog>())
    , m_model(model)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // checkReversedSubtitles() reads m_model, which the initializer list has already set. The
    // dialog is the list's QObject parent and deletes it.
    m_list = new ListModel(model, checkReversedSubtitles(), {tr("Index"), tr("From"), tr("To"), tr("Subtitle")}, this);
    ui->subtitleTable->setModel(m_list);
    ui->subtitleTable->verticalHeader()->setDefaultSectionSize(50);
    const int widths[] = {100, 120, 120, 510};
    for (int column = 0; column < 4; ++column)
        ui->subtitleTable->setColumnWidth(column, widths[column]);
    connect(m_list, &QAbstractItemModel::dataChanged, this, &SubtitleReverseCheckDialog::updateSelectAllCheckbox);
    // Filling the list emits no dataChanged, so the first state is set by hand. An empty list is
    // skipped, as 0 of 0 would fall through to partially checked; the box then keeps the state
    // given by the form.
    if (m_list->size() > 0)
        updateSelectAllCheckbox();
}

SubtitleReverseCheckDialog::~SubtitleReverseCheckDialog() = default;

QList<int> SubtitleReverseCheckDialog::checkReversedSubtitles() const
{
    QualityCheckTable::Input input;
    input.pair = GlobalSettings::instance()->translation;
    // Without a model or a translation language there is nothing to compare, and the dialog opens
    // with an empty list.
    if (!m_model || input.pair.translationLanguage == -1)
        return {};
    const int count = m_model->rowCount();
    input.dialogs.reserve(count);
    for (int row = 0; row < count; ++row)
        input.dialogs.append(m_model->dialogRef(row));
    QualityCheckTable::Settings settings = QualityCheckTable::defaults();
    // The position in enabled is looked up by key, so this does not depend on the order of the
    // checks in the table.
    settings.enabled[QualityCheckTable::indexOfKey(QStringLiteral("TextMisplaced"))] = true;
    // The returned object is not used here; the call reaches the instance on this thread before
    // run() spreads its work over the thread pool.
    LanguageHelper::instance();
    QList<int> rows;
    // The dialogs were appended in row order, so a hit's row is also the model row.
    for (const QualityCheckTable::Hit &hit : QualityCheckTable::run(input, settings))
        rows.append(hit.row);
    return rows;
}

QList<int> SubtitleReverseCheckDialog::listedRows() const
{
    return m_list->rows(false);
}

QList<int> SubtitleReverseCheckDialog::checkedRows() const
{
    return m_list->rows(true);
}

void SubtitleReverseCheckDialog::on_selectAllCheck_clicked(bool checked)
{
    // clicked() comes from the user only, not from setCheckState(), so updateSelectAllCheckbox()
    // can set the box without ending up here again. Once the box has been partially checked it is
    // tristate, and a click on the unchecked box passes through the partial state; that arrives as
    // true, checks all lines, and the resulting signal makes the box fully checked.
    m_list->setAllChecked(checked);
}

void SubtitleReverseCheckDialog::updateSelectAllCheckbox()
{
    // Of 5 lines, 5 checked give a checked box, 0 an unchecked one and 3 a partial one.
    const int checked = m_list->checkedCount();
    if (checked > 0 && checked == m_list->size())
        ui->selectAllCheck->setCheckState(Qt::Checked);
    else if (checked == 0 && m_list->size() > 0)
        ui->selectAllCheck->setCheckState(Qt::Unchecked);
    else
        ui->selectAllCheck->setCheckState(Qt::PartiallyChecked);
}

void SubtitleReverseCheckDialog::on_processButton_clicked()
{
    // The signal is sent even when no line is checked, with an empty list. As the dialog then ends
    // with reject(), just like the close button, its result does not show whether lines were
    // processed; the signal does.
    emit reverseSubtitleRequested(checkedRows());
    QMessageBox::information(this, QString(), tr("Process completed"));
    reject();
}

void SubtitleReverseCheckDialog::on_closeButton_clicked()
{
    reject();
}
