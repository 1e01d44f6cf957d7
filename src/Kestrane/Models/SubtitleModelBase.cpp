/*
 * Holds subtitle lines as table rows, each with its dialog and a cache built by createRow, and
 * finds them by a dialog id that stays with a line through edits and moves. m_rowOfId maps ids to
 * rows and is brought up to date only when rowOf needs it; code that shifts rows calls
 * markPositionsStale. Removed lines can leave a successor, so that comments anchored to them find
 * a place on output. A cache has to be rebuilt when a text, the text settings or the format
 * changes.
 */
#include "SubtitleModelBase.h"

#include "Base/SubCtxAssText.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QTime>

#include <algorithm>

namespace {

// Comment anchors are followed through this many removed lines at most; a
// longer chain can only come from a cycle, and the comment then goes last.
constexpr int kMaxSuccessorSteps = 100000;

QSharedPointer<SubtitleParserBase> makeParser(int type, const SubCtx::SubtitleTranslation &translation)
{
    QSharedPointer<SubtitleParserBase> parser(SubtitleParserFactory::create(type));
    parser->setSubtitleTranslation(translation);
    return parser;
}

} // namespace

// m_parser is built from m_textSettings, and members are initialised in the order the class
// declares them, so m_textSettings must be declared first.
SubtitleModelBase::SubtitleModelBase(QObject *parent)
    : QAbstractTableModel(parent),
      m_parser(makeParser(SubCtx::Srt, m_textSettings.translation))
{
    qRegisterMetaType<SubCtx::SubtitleDialog>();
    qRegisterMetaType<SubtitleTextSettings>();
}

SubtitleModelBase::~SubtitleModelBase() = default;

void SubtitleModelBase::load(const SubCtx::SubtitleData &data)
{
    // Comes first because it also frees the ids: the loaded lines can then keep theirs, and the
    // comment anchors in the attributes go on matching.
    clearItems();
    m_parser = makeParser(data.type, m_textSettings.translation);
    m_attributes = data;
    m_attributes.dialogs.clear();

    const int count = data.dialogs.size();
    if (count == 0) {
        emit documentLoaded();
        return;
    }
    beginInsertRows(QModelIndex(), 0, count - 1);
    m_rows.reserve(size_t(count));
    m_rowOfId.reserve(count);
    for (const SubCtx::SubtitleDialog &source : data.dialogs) {
        Row row(source);
        SubCtx::clearHtmlTags(row.dialog);
        takeIdentity(row.dialog);
        m_rowOfId.insert(row.dialog.id, int(m_rows.size()));
        row.cache = createRow(row.dialog);
        m_rows.push_back(std::move(row));
    }
    // The ids were entered with their final rows, so all positions are valid.
    m_positionsValidBelow = int(m_rows.size());
    endInsertRows();
    emit documentLoaded();
}

void SubtitleModelBase::reserveRows(int count)
{
    if (count <= rowCount())
        return;
    m_rows.reserve(size_t(count));
    m_rowOfId.reserve(count);
}

// Changes no data; it only announces column 0 from first down to the last row, for callers that
// have moved rows.
void SubtitleModelBase::reindex(int first)
{
    const int last = rowCount() - 1;
    first = qMax(first, 0);
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, 0), {Qt::DisplayRole});
}

bool SubtitleModelBase::insertDialogData(int row, const SubCtx::SubtitleDialog &dialog)
{
    return insertDialogs(row, {dialog});
}

bool SubtitleModelBase::insertDialogs(int row, const QList<SubCtx::SubtitleDialog> &dialogs)
{
    if (row < 0 || row > rowCount() || dialogs.isEmpty())
        return false;
    std::vector<Row> fresh;
    fresh.reserve(size_t(dialogs.size()));
    for (const SubCtx::SubtitleDialog &dialog : dialogs) {
        Row entry(dialog);
        takeIdentity(entry.dialog);
        // Claimed at once so that two copies of one line in the list get two ids.
        m_rowOfId.insert(entry.dialog.id, row + int(fresh.size()));
        entry.cache = createRow(entry.dialog);
        fresh.push_back(std::move(entry));
    }
    markPositionsStale(row);
    beginInsertRows(QModelIndex(), row, row + dialogs.size() - 1);
    m_rows.insert(m_rows.begin() + row, std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    endInsertRows();
    return true;
}

bool SubtitleModelBase::removeDialogs(int row, int count)
{
    if (row < 0 || count <= 0 || row + count > rowCount())
        return false;
    const int last = row + count - 1;
    if (!m_attributes.commentEvents.isEmpty()) {
        // A comment whose line goes keeps its place before the line that
        // follows; should that line come back first, the chain is followed.
        const quint64 successor = last + 1 < rowCount() ? m_rows[size_t(last + 1)].dialog.id : 0;
        QSet<quint64> anchors;
        for (const SubCtx::CommentEvent &comment : qAsConst(m_attributes.commentEvents))
            anchors.insert(comment.beforeDialogId);
        // Successors already recorded count as anchors too. With a comment before B, removing B
        // stores B to C; removing C must then store C to D, or the chain would break off at C.
        for (auto it = m_removedSuccessor.cbegin(); it != m_removedSuccessor.cend(); ++it)
            anchors.insert(it.value());
        for (int r = row; r <= last; ++r) {
            const quint64 id = m_rows[size_t(r)].dialog.id;
            if (anchors.contains(id))
                m_removedSuccessor.insert(id, successor);
        }
    }
    beginRemoveRows(QModelIndex(), row, last);
    // Needs the rows still in m_rows, as it reads their ids. Once forgotten, the ids are free, so
    // undo can insert the lines under them again.
    forgetIdentity(row, last);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + last + 1);
    markPositionsStale(row);
    endRemoveRows();
    return true;
}

bool SubtitleModelBase::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid())
        return false;
    return removeDialogs(row, count);
}

void SubtitleModelBase::updateDialogData(int row, const SubCtx::SubtitleDialog &dialog)
{
    if (!rowInRange(row))
        return;
    Row &entry = m_rows[size_t(row)];
    const SubCtx::SubtitleDialog old = entry.dialog;
    entry.dialog = dialog;
    // The row keeps its id whatever the dialog brings; m_rowOfId and the comment anchors depend on
    // it.
    entry.dialog.id = old.id;
    updateItemTexts(row);
    // A copy: a listener that changes the rows must not see it move.
    const SubCtx::SubtitleDialog fresh = m_rows[size_t(row)].dialog;
    emit dialogDataUpdated(row, old, fresh);
}

// Each dialog swaps places with the line in its row, so a second call in the opposite direction
// undoes the first. With rows 4, 4, dialogs A, B and X in the model, the forward walk leaves B in
// the model and X, A in the list; backwards, A returns first, then X, and the list is A, B again.
void SubtitleModelBase::exchangeDialogs(const QList<int> &rows, QVector<SubCtx::SubtitleDialog> &dialogs,
                                        bool backwards)
{
    const int count = qMin(rows.size(), dialogs.size());
    int first = rowCount();
    int last = -1;
    // Saved and restored rather than cleared, so an exchange started by a listener does not end
    // the outer one's flag.
    const bool wasExchanging = m_exchanging;
    m_exchanging = true;
    for (int step = 0; step < count; ++step) {
        const int i = backwards ? count - 1 - step : step;
        const int row = rows.at(i);
        if (!rowInRange(row))
            continue;
        Row &entry = m_rows[size_t(row)];
        SubCtx::SubtitleDialog &held = dialogs[i];
        const quint64 id = entry.dialog.id;
        std::swap(entry.dialog, held);
        entry.dialog.id = id;
        // After the swap held is the old line; the cache is rebuilt only when one of the two texts
        // differs.
        if (entry.dialog.text.translation != held.text.translation
            || entry.dialog.text.original != held.text.original)
            entry.cache = createRow(entry.dialog);
        first = qMin(first, row);
        last = qMax(last, row);
        // A copy: a listener that changes the rows must not see it move.
        const SubCtx::SubtitleDialog fresh = entry.dialog;
        emit dialogDataUpdated(row, held, fresh);
    }
    m_exchanging = wasExchanging;
    // A listener may have removed rows meanwhile. When no row was exchanged, last is still -1 and
    // nothing is announced.
    last = qMin(last, rowCount() - 1);
    if (first <= last)
        dialogsExchanged(first, last);
}

void SubtitleModelBase::dialogsExchanged(int first, int last)
{
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

SubCtx::SubtitleDialog SubtitleModelBase::dialogData(int row) const
{
    return rowInRange(row) ? m_rows[size_t(row)].dialog : SubCtx::SubtitleDialog();
}

// A row out of range gives a shared empty dialog. A reference into m_rows may dangle once rows are
// added, removed or reordered, so it is for immediate use.
const SubCtx::SubtitleDialog &SubtitleModelBase::dialogRef(int row) const
{
    static const SubCtx::SubtitleDialog none;
    return rowInRange(row) ? m_rows[size_t(row)].dialog : none;
}

quint64 SubtitleModelBase::rowId(int row) const
{
    return rowInRange(row) ? m_rows[size_t(row)].dialog.id : 0;
}

// Stored positions below m_positionsValidBelow are right; the others may be stale. A lookup there
// renumbers the rows from the mark to the end in one pass, so a run of lookups after an edit pays
// for this once. With the mark at 100 of 1000 rows, an id stored at 40 is answered at once and one
// stored at 500 renumbers 900 rows.
int SubtitleModelBase::rowOf(quint64 id) const
{
    const auto it = m_rowOfId.constFind(id);
    if (id == 0 || it == m_rowOfId.cend())
        return -1;
    if (it.value() < m_positionsValidBelow)
        return it.value();
    for (int r = m_positionsValidBelow; r < rowCount(); ++r)
        m_rowOfId[m_rows[size_t(r)].dialog.id] = r;
    m_positionsValidBelow = rowCount();
    return m_rowOfId.value(id, -1);
}

QVector<quint64> SubtitleModelBase::rowIds() const
{
    QVector<quint64> ids;
    ids.reserve(rowCount());
    for (const Row &row : m_rows)
        ids.append(row.dialog.id);
    return ids;
}

void SubtitleModelBase::output(SubCtx::SubtitleData &data) const
{
    data = m_attributes;
    data.type = m_parser->type();
    data.dialogs.reserve(rowCount());
    for (const Row &row : m_rows)
        data.dialogs.append(row.dialog);
    // Anchors of removed lines are followed from successor to successor until one is in the table:
    // with B to C and C to D, a comment before B goes before D, or before C if C has come back.
    // Only the copy in data is changed, so after an undo that restores B the comment is before B
    // again.
    for (SubCtx::CommentEvent &comment : data.commentEvents) {
        quint64 anchor = comment.beforeDialogId;
        for (int step = 0; anchor != 0 && rowOf(anchor) < 0; ++step)
            anchor = step < kMaxSuccessorSteps ? m_removedSuccessor.value(anchor, 0) : 0;
        comment.beforeDialogId = anchor;
    }
}

void SubtitleModelBase::setSubtitleAttributes(const SubCtx::SubtitleData &data)
{
    const int oldType = m_parser->type();
    m_attributes = data;
    m_attributes.dialogs.clear();
    m_parser = makeParser(data.type, m_textSettings.translation);
    // The plain form of the texts follows the format.
    if (m_parser->type() != oldType && rowCount() > 0) {
        for (int r = 0; r < rowCount(); ++r)
            m_rows[size_t(r)].cache = createRow(m_rows[size_t(r)].dialog);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    emit attributesChanged();
}

SubCtx::SubtitleData SubtitleModelBase::subtitleAttributes() const
{
    return m_attributes;
}

SubtitleParserBase *SubtitleModelBase::parser() const
{
    return m_parser.data();
}

int SubtitleModelBase::startIndex() const
{
    return m_startIndex;
}

void SubtitleModelBase::setStartIndex(int startIndex)
{
    m_startIndex = startIndex;
}

int SubtitleModelBase::tag(int row) const
{
    return rowInRange(row) ? m_rows[size_t(row)].dialog.tag : 0;
}

void SubtitleModelBase::setTag(int row, int tag)
{
    if (!rowInRange(row))
        return;
    m_rows[size_t(row)].dialog.tag = tag;
    forceRepaint(row);
}

void SubtitleModelBase::markCurrent(int row, bool current)
{
    if (!rowInRange(row))
        return;
    m_rows[size_t(row)].current = current;
    forceRepaint(row);
}

bool SubtitleModelBase::isCurrent(int row) const
{
    return rowInRange(row) && m_rows[size_t(row)].current;
}

void SubtitleModelBase::forceRepaint(int row)
{
    if (!rowInRange(row))
        return;
    // The new stamp is what RepaintStampRole returns; dataChanged then tells the views to read the
    // row again.
    m_rows[size_t(row)].repaintStamp = QTime::currentTime().msecsSinceStartOfDay();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void SubtitleModelBase::clearItems()
{
    if (!m_rows.empty()) {
        beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
        m_rows.clear();
        m_rows.shrink_to_fit();
        m_rowOfId.clear();
        m_positionsValidBelow = 0;
        endRemoveRows();
    }
    // Outside the test, since a table emptied by removals can still hold successors.
    m_removedSuccessor.clear();
    m_attributes = SubCtx::SubtitleData();
    m_parser = makeParser(SubCtx::Srt, m_textSettings.translation);
}

SubtitleTextSettings SubtitleModelBase::textSettings() const
{
    return m_textSettings;
}

void SubtitleModelBase::setTextSettings(const SubtitleTextSettings &settings)
{
    if (settings == m_textSettings)
        return;
    m_textSettings = settings;
    // The parser and textSettingsUpdated come before the caches, so the rows are rebuilt under the
    // new settings.
    m_parser->setSubtitleTranslation(settings.translation);
    textSettingsUpdated();
    if (rowCount() > 0) {
        for (Row &row : m_rows)
            row.cache = createRow(row.dialog);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    emit textSettingsChanged(settings);
}

void SubtitleModelBase::setSortRole(int role)
{
    m_sortRole = role;
}

int SubtitleModelBase::sortRole() const
{
    return m_sortRole;
}

// Ranks row numbers instead of moving rows, then has applyOrder carry out the move once. Rows
// without a key come last in both directions, and rows with equal keys keep their order.
void SubtitleModelBase::sort(int column, Qt::SortOrder order)
{
    const int count = rowCount();
    if (count < 2 || column < 0 || column >= columnCount())
        return;

    // Keys are read once; numbers compare numerically, texts by character code.
    std::vector<qint64> numbers;
    QVector<QString> texts;
    std::vector<char> present(static_cast<size_t>(count), 0);
    bool numeric = true;
    bool anyKey = false;
    for (int r = 0; r < count; ++r) {
        const QVariant key = sortValue(r, column, m_sortRole);
        if (!key.isValid())
            continue;
        if (!anyKey) {
            anyKey = true;
            const int type = key.userType();
            // The first valid key decides the type for the whole column, and later keys are
            // converted to it.
            numeric = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
                   || type == QMetaType::ULongLong || type == QMetaType::Bool;
            if (numeric)
                numbers.assign(size_t(count), 0);
            else
                texts.resize(count);
        }
        present[size_t(r)] = 1;
        if (numeric)
            numbers[size_t(r)] = key.toLongLong();
        else
            texts[r] = key.toString();
    }
    if (!anyKey)
        return;

    // Texts compare by UTF-16 code units. Their first four units, packed
    // into one number, decide most comparisons without touching the text.
    std::vector<quint64> prefixes;
    if (!numeric) {
        prefixes.assign(static_cast<size_t>(count), 0);
        for (int r = 0; r < count; ++r) {
            const QString &text = texts.at(r);
            quint64 prefix = 0;
            // A missing unit counts as 0, so AB becomes 0x0041004200000000 and sorts before ABC,
            // 0x0041004200430000; equal prefixes are settled by the full texts.
            for (int i = 0; i < 4; ++i)
                prefix = (prefix << 16) | (i < text.size() ? text.at(i).unicode() : 0u);
            prefixes[size_t(r)] = prefix;
        }
    }
    const auto textLess = [&](int a, int b) {
        if (prefixes[size_t(a)] != prefixes[size_t(b)])
            return prefixes[size_t(a)] < prefixes[size_t(b)];
        return texts.at(a) < texts.at(b);
    };

    std::vector<int> ranked(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
        ranked[size_t(r)] = r;
    const bool ascending = order == Qt::AscendingOrder;
    const auto before = [&](int a, int b) {
        if (!present[size_t(a)] || !present[size_t(b)])
            return present[size_t(a)] && !present[size_t(b)];
        // Descending swaps the operands rather than negating the result: negated, two equal keys
        // would each come before the other, which stable_sort does not allow.
        if (numeric)
            return ascending ? numbers[size_t(a)] < numbers[size_t(b)] : numbers[size_t(b)] < numbers[size_t(a)];
        return ascending ? textLess(a, b) : textLess(b, a);
    };
    std::stable_sort(ranked.begin(), ranked.end(), before);
    for (int r = 0; r < count; ++r)
        m_rows[size_t(r)].positionBeforeSort = r;
    applyOrder(ranked);
}

// Builds a full permutation even from a list that no longer fits: unknown and repeated ids are
// skipped, and rows not listed follow in their present order. Rows A, B, C, D with ids C, X, A
// give 2, 0, 1, 3, so the table becomes C, A, B, D.
void SubtitleModelBase::restoreRowOrder(const QVector<quint64> &ids)
{
    const int count = rowCount();
    std::vector<int> order;
    order.reserve(size_t(count));
    std::vector<char> placed(static_cast<size_t>(count), 0);
    for (const quint64 id : ids) {
        const int r = rowOf(id);
        if (r >= 0 && !placed[size_t(r)]) {
            placed[size_t(r)] = 1;
            order.push_back(r);
        }
    }
    for (int r = 0; r < count; ++r) {
        if (!placed[size_t(r)])
            order.push_back(r);
    }
    applyOrder(order);
}

// order gives for each new place the row it comes from and must name every row once, since the
// rows are moved out of m_rows. newRowOf is the inverse and carries the persistent indexes along:
// with 2, 0, 1 the old row 2 goes to 0, row 0 to 1 and row 1 to 2.
void SubtitleModelBase::applyOrder(const std::vector<int> &order)
{
    const int count = rowCount();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(static_cast<size_t>(count));
    for (int to = 0; to < count; ++to)
        newRowOf[size_t(order[size_t(to)])] = to;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &old : from)
        to.append(old.isValid() && rowInRange(old.row())
                      ? index(newRowOf[size_t(old.row())], old.column())
                      : QModelIndex());
    changePersistentIndexList(from, to);

    std::vector<Row> sorted;
    sorted.reserve(size_t(count));
    for (const int r : order)
        sorted.push_back(std::move(m_rows[size_t(r)]));
    m_rows.swap(sorted);
    markPositionsStale(0);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant SubtitleModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headerLabels.size() && m_headerLabels.at(section).isValid())
        return m_headerLabels.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool SubtitleModelBase::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0
        || section >= columnCount())
        return false;
    // Grown on demand: labelling section 3 first makes four entries, and headerData falls back to
    // Qt's own label for the three invalid ones.
    if (m_headerLabels.size() <= section)
        m_headerLabels.resize(section + 1);
    m_headerLabels[section] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

int SubtitleModelBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The row must be in range; there is no fallback here as in dialogRef.
const SubtitleRowCache &SubtitleModelBase::rowCache(int row) const
{
    return m_rows[size_t(row)].cache;
}

void SubtitleModelBase::setRowCache(int row, const SubtitleRowCache &cache)
{
    if (rowInRange(row))
        m_rows[size_t(row)].cache = cache;
}

QVariant SubtitleModelBase::sortValue(int row, int column, int role) const
{
    return baseData(index(row, column), role);
}

QVariant SubtitleModelBase::baseData(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rowInRange(index.row()))
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case CurrentRole:
        return index.column() == 0 ? QVariant(row.current) : QVariant();
    case RepaintStampRole:
        return row.repaintStamp;
    case PositionBeforeSortRole:
        return row.positionBeforeSort;
    default:
        return QVariant();
    }
}

// Keeps the id a line brings unless it is 0 or already in the table, so a removed line comes back
// under its own id while a copy gets a new one. The caller must enter the id in m_rowOfId before
// the next line is checked.
void SubtitleModelBase::takeIdentity(SubCtx::SubtitleDialog &dialog)
{
    if (dialog.id == 0 || m_rowOfId.contains(dialog.id))
        dialog.id = SubCtx::newDialogId();
}

void SubtitleModelBase::forgetIdentity(int first, int last)
{
    for (int r = first; r <= last; ++r)
        m_rowOfId.remove(m_rows[size_t(r)].dialog.id);
}

void SubtitleModelBase::markPositionsStale(int first) const
{
    // Only lowered here; rowOf raises it again after renumbering.
    m_positionsValidBelow = qMin(m_positionsValidBelow, first);
}
