/*
 * Serves the subtitle table cell by cell, making display texts from a row's dialog plus a few
 * numbers cached per row, and deriving line numbers and gaps from the row's position. Text changes
 * run through createRow, which refills those numbers, while time edits need no new cache because
 * times are read from the dialog at each call. The model also listens to its own insertion,
 * removal, layout and dialog signals, refreshes the spacing cells whose neighbours changed, and
 * schedules a rebuild of a time-ordered index. Playback look-ups read that index and check each
 * entry against the line ids, so they still give usable answers while a rebuild is pending.
 */
#include "SubtitleTableModel.h"

#include "Core/DelayTask.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Text/TextHelper.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter; // 132
constexpr int kMaxShownSpeed = 100;

// Built on the first call and shared afterwards, so painting many cells does not construct a
// locale each time.
const QLocale &englishLocale()
{
    static const QLocale locale(QLocale::English);
    return locale;
}

// Uses English digit grouping whatever the system locale is: 1500 becomes "1,500".
QString englishNumber(int value)
{
    return englishLocale().toString(value);
}

// Puts two counts into one cache number, the translation in the upper 16 bits. Counts of 12 and 30
// give 12 * 65536 + 30 = 786462. The original is clamped to 65535 so that it cannot spill into the
// translation's half.
int packCounts(int translation, int original)
{
    return (qBound(0, translation, 0xFFFF) << 16) | qBound(0, original, 0xFFFF);
}

} // namespace

SubtitleTableModel::SubtitleTableModel(QObject *parent)
    : SubtitleModelBase(parent), sortTask(new DelayTask(DelayTask::Restart, this))
{
    // A burst of changes, such as a document arriving in blocks, keeps restarting this 100 ms wait
    // and so ends in one rebuild of the time index.
    sortTask->setDelayTime(100);
    connect(this, &QAbstractItemModel::rowsInserted, this, &SubtitleTableModel::onRowsInserted);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SubtitleTableModel::onRowsRemoved);
    connect(this, &QAbstractItemModel::layoutChanged, this, &SubtitleTableModel::onLayoutChanged);
    connect(this, &SubtitleModelBase::dialogDataUpdated, this, &SubtitleTableModel::onDialogDataUpdated);
}

void SubtitleTableModel::load(const SubCtx::SubtitleData &data)
{
    // Forgets the previous document's choice before the new rows arrive: the next
    // prepareCharCountSort answers false for either text, and the count column has no sort key
    // until then.
    charCountSortScope = -1;
    m_charCountKeyScope = 0;
    SubtitleModelBase::load(data);
}

int SubtitleTableModel::countChars(const QString &text, int language) const
{
    return TextHelper::countChars(text, Common::Language(language), textSettings().otherCharsPerCount);
}

// Reads the current text settings and the document's parser, so the result goes stale when either
// changes. Nothing here depends on the dialog's times.
SubtitleRowCache SubtitleTableModel::createRow(const SubCtx::SubtitleDialog &dialog) const
{
    const SubtitleTextSettings settings = textSettings();
    const int originalLanguage = settings.translation.originalLanguage;
    const int translationLanguage = settings.translation.translationLanguage;
    SubtitleParserBase *format = parser();

    // Lines are newlines plus one: "a\nb" gives 2, and an empty text still counts as 1.
    SubtitleRowCache cache;
    // The displayed text itself is not kept: it costs more memory than it
    // takes to make again for the rows on screen, or once for a sort.
    cache.numbers[LineCountNumber] = displayedDialogText(dialog).count(QLatin1Char('\n')) + 1;
    cache.numbers[TranslationCountNumber] = countChars(dialog.text.translation, translationLanguage);
    cache.numbers[OriginalCountNumber] = countChars(dialog.text.original, originalLanguage);
    // The plain form is counted again only where it differs from the raw text.
    const QString plainTranslation = format->toPlainSubtitle(dialog.text.translation);
    const QString plainOriginal = format->toPlainSubtitle(dialog.text.original);
    const int plainTranslationCount = plainTranslation == dialog.text.translation
                                          ? cache.numbers[TranslationCountNumber]
                                          : countChars(plainTranslation, translationLanguage);
    const int plainOriginalCount = plainOriginal == dialog.text.original
                                       ? cache.numbers[OriginalCountNumber]
                                       : countChars(plainOriginal, originalLanguage);
    cache.numbers[PlainCountsNumber] = packCounts(plainTranslationCount, plainOriginalCount);
    return cache;
}

// The row before is signalled too, because its spacing is measured up to this row's start.
void SubtitleTableModel::updateItemTexts(int row)
{
    if (!rowInRange(row))
        return;
    setRowCache(row, createRow(dialogRef(row)));
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    updateNextSpacing(row - 1, row - 1);
}

// A flat table: no cell has children, so a valid parent has no columns.
int SubtitleTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SubtitleTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rowInRange(index.row()) || index.column() >= ColumnCount)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column);
    case Qt::TextAlignmentRole:
        // The subtitle column gives no alignment and leaves it to the view's default.
        return column != SubtitleColumn ? QVariant(kCentred) : QVariant();
    case SortKeyRole:
        return sortValue(row, column, SortKeyRole);
    case TranslationCountRole:
        return column == CharCountColumn ? QVariant(rowCache(row).numbers[TranslationCountNumber]) : QVariant();
    case OriginalCountRole:
        return column == CharCountColumn ? QVariant(rowCache(row).numbers[OriginalCountNumber]) : QVariant();
    default:
        return baseData(index, role);
    }
}

QVariant SubtitleTableModel::displayText(int row, int column) const
{
    const SubCtx::SubtitleDialog &dialog = dialogRef(row);
    switch (column) {
    case IndexColumn:
        // With a start index of 1, row 0 shows "1". Nothing is stored, so inserting or moving rows
        // needs no renumbering of data.
        return QString::number(row + startIndex());
    case FromColumn:
        return SubCtx::msecsToTimeString(dialog.start, QStringLiteral(","));
    case ToColumn:
        return SubCtx::msecsToTimeString(dialog.end, QStringLiteral(","));
    case SubtitleColumn:
        return displayedDialogText(dialog);
    case CharCountColumn:
        return charCountText(row);
    case WordSpeedColumn:
        return speedText(row);
    case StyleColumn:
        return dialog.attributes.value(QStringLiteral("Style")).toString();
    case DurationColumn:
        return englishNumber(dialog.end - dialog.start);
    case NextSpacingColumn:
        return englishNumber(nextSpacing(row));
    case LineCountColumn:
        return QString::number(rowCache(row).numbers[LineCountNumber]);
    default:
        return QVariant();
    }
}

// The index and word speed columns fall through to an invalid key, which the base takes as
// unsortable and leaves the order alone. Times, durations and counts are returned as numbers, not
// as the formatted cell text, so 900 sorts before 1500.
QVariant SubtitleTableModel::sortValue(int row, int column, int role) const
{
    if (role != SortKeyRole || !rowInRange(row))
        return SubtitleModelBase::sortValue(row, column, role);
    const SubCtx::SubtitleDialog &dialog = dialogRef(row);
    switch (column) {
    case FromColumn:
        return dialog.start;
    case ToColumn:
        return dialog.end;
    case SubtitleColumn:
        return displayedDialogText(dialog);
    case CharCountColumn:
        // The key follows the scope last accepted by prepareCharCountSort, so that call has to
        // come before sorting this column.
        if (m_charCountKeyScope == SubCtx::TranslationScope)
            return rowCache(row).numbers[TranslationCountNumber];
        if (m_charCountKeyScope == SubCtx::OriginalScope)
            return rowCache(row).numbers[OriginalCountNumber];
        return QVariant();
    case StyleColumn:
        return dialog.attributes.value(QStringLiteral("Style")).toString();
    case DurationColumn:
        return dialog.end - dialog.start;
    case NextSpacingColumn:
        return nextSpacing(row);
    case LineCountColumn:
        return rowCache(row).numbers[LineCountNumber];
    default:
        return QVariant();
    }
}

QString SubtitleTableModel::charCountText(int row) const
{
    if (!rowInRange(row))
        return QString();
    const SubCtx::SubtitleDialog &dialog = dialogRef(row);
    const SubCtx::SubtitleTranslation translation = textSettings().translation;
    QSet<int> translationLines;
    QSet<int> originalLines;
    // The sets hold line positions within the joined text, so this call and displayedDialogText
    // must use the same translationFirst; otherwise lines would be counted under the wrong
    // language.
    SubCtx::pickSubtitleLines(dialog.text, translation.translationFirst, translationLines, originalLines);
    const QString displayed = displayedDialogText(dialog);
    const QVector<QStringRef> lines = displayed.splitRef(QLatin1Char('\n'));
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        int language;
        // A line found in neither set gets no count, and one found in both is counted as
        // translation.
        if (translationLines.contains(i))
            language = translation.translationLanguage;
        else if (originalLines.contains(i))
            language = translation.originalLanguage;
        else
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::number(countChars(lines.at(i).toString(), language));
    }
    return text;
}

QString SubtitleTableModel::speedText(int row) const
{
    const SubCtx::SubtitleDialog &dialog = dialogRef(row);
    // Also keeps the division below from meeting a zero duration.
    if (dialog.start >= dialog.end)
        return QString();
    const qint64 duration = qint64(dialog.end) - dialog.start;
    const int packed = rowCache(row).numbers[PlainCountsNumber];
    // Characters per second, rounded down: 30 characters in 2000 ms give 15. 250 in the same time
    // give 125, which is over the limit and shows as blank.
    const auto speed = [duration](int count) {
        const qint64 value = qint64(count) * 1000 / duration;
        return value <= kMaxShownSpeed ? QString::number(value) : QString();
    };
    // The newline stays even when a speed is blank, so the original's value keeps its place on the
    // second line.
    return speed(packed >> 16) + QLatin1Char('\n') + speed(packed & 0xFFFF);
}

// Milliseconds from this row's end to the next row's start. Overlapping lines give a negative
// value: an end of 5000 before a start of 4800 yields -200. The last row gives 0.
int SubtitleTableModel::nextSpacing(int row) const
{
    if (!rowInRange(row + 1))
        return 0;
    return dialogRef(row + 1).start - dialogRef(row).end;
}

// Qt asks with an invalid index about drops between rows or on the empty area, so that case has to
// accept drops as well.
Qt::ItemFlags SubtitleTableModel::flags(const QModelIndex &index) const
{
    // Rows are dragged and dropped as a whole, never edited in place.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QString SubtitleTableModel::displayedDialogText(const SubCtx::SubtitleDialog &dialog) const
{
    return parser()->toPlainSubtitle(
        SubCtx::joinSubtitleText(dialog.text, textSettings().translation.translationFirst));
}

// Callers may pass row - 1 without checking: for row 0 the range becomes 0..-1 after clipping and
// nothing is signalled.
void SubtitleTableModel::updateNextSpacing(int first, int last)
{
    first = qMax(first, 0);
    last = qMin(last, rowCount() - 1);
    if (first <= last)
        emit dataChanged(index(first, NextSpacingColumn), index(last, NextSpacingColumn));
}

bool SubtitleTableModel::prepareCharCountSort(SubCtx::SubtitleScope scope)
{
    // Another scope is remembered for the comparison below but leaves the sort key as it was.
    // Asking for translation, translation, original answers false, true, false.
    if (scope == SubCtx::TranslationScope || scope == SubCtx::OriginalScope)
        m_charCountKeyScope = scope;
    const bool same = scope == charCountSortScope;
    charCountSortScope = scope;
    return same;
}

QList<int> SubtitleTableModel::listPerformingRowsByTime(int ms) const
{
    QList<int> rows;
    if (performRows.isEmpty())
        return rows;
    // Entries are ordered by start; the running maximum of the ends tells
    // where, going back from the last entry that has started, no earlier
    // entry can still be showing.
    const auto started = std::partition_point(performRows.cbegin(), performRows.cend(),
                                              [ms](const PerformRow &entry) { return entry.start <= ms; });
    // With entries 0-10000, 1000-2000 and 3000-4000 and ms = 3500, all three have started and each
    // running maximum is 10000, so the walk goes back to the first. The loop below then drops the
    // second, which has ended, and returns the other two.
    int first = int(started - performRows.cbegin());
    while (first > 0 && m_performMaxEnd.at(first - 1) > ms)
        --first;
    const int stop = int(started - performRows.cbegin());
    for (int i = first; i < stop; ++i) {
        const PerformRow &entry = performRows.at(i);
        if (entry.end <= ms)
            continue;
        // The index may lag edits: a row that no longer holds the line is
        // found again by its id, and a line that is gone is left out.
        const int row = rowId(entry.row) == entry.id ? entry.row : rowOf(entry.id);
        if (row >= 0)
            rows.append(row);
    }
    return rows;
}

void SubtitleTableModel::delaySortDialogs()
{
    sortTask->doTask([this] { sortDialogsImmediately(); });
}

// Rebuilds the index from the present rows at once, without waiting for the timer. performRows and
// m_performMaxEnd must be filled together, since the look-up uses one position for both.
void SubtitleTableModel::sortDialogsImmediately()
{
    const int count = rowCount();
    performRows.resize(0);
    performRows.reserve(count);
    for (int r = 0; r < count; ++r) {
        const SubCtx::SubtitleDialog &dialog = dialogRef(r);
        performRows.append({r, dialog.start, dialog.end, dialog.id});
    }
    std::sort(performRows.begin(), performRows.end());
    m_performMaxEnd.resize(count);
    int maxEnd = std::numeric_limits<int>::min();
    for (int i = 0; i < count; ++i) {
        // The maximum never falls along the index, which lets the look-up stop at the first value
        // not above ms.
        maxEnd = qMax(maxEnd, performRows.at(i).end);
        m_performMaxEnd[i] = maxEnd;
    }
}

void SubtitleTableModel::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(last)
    if (parent.isValid())
        return;
    // The row above the insertion now has a new follower, so its gap changed.
    updateNextSpacing(first - 1, first - 1);
    delaySortDialogs();
}

void SubtitleTableModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(last)
    if (parent.isValid())
        return;
    // The row above the gap now borders a different line, or has become the last row with a
    // spacing of 0.
    updateNextSpacing(first - 1, first - 1);
    delaySortDialogs();
}

// The time index holds times and ids but no text, so an edit that keeps both times leaves it
// valid.
void SubtitleTableModel::onDialogDataUpdated(int row, const SubCtx::SubtitleDialog &oldDlgData,
                                             const SubCtx::SubtitleDialog &newDlgData)
{
    Q_UNUSED(row)
    if (oldDlgData.start == newDlgData.start && oldDlgData.end == newDlgData.end)
        return;
    // Restarting the timer for each of many rows costs more than the rest
    // of their update; an exchange asks once when it is done.
    if (exchangingDialogs())
        m_sortAfterExchange = true;
    else
        delaySortDialogs();
}

void SubtitleTableModel::dialogsExchanged(int first, int last)
{
    SubtitleModelBase::dialogsExchanged(first, last);
    // The base has signalled the span itself; the row just above it measures its gap to the span's
    // first row.
    updateNextSpacing(first - 1, first - 1);
    if (m_sortAfterExchange) {
        m_sortAfterExchange = false;
        delaySortDialogs();
    }
}

void SubtitleTableModel::onLayoutChanged(const QList<QPersistentModelIndex> &parents,
                                         QAbstractItemModel::LayoutChangeHint hint)
{
    Q_UNUSED(parents)
    if (hint != QAbstractItemModel::VerticalSortHint)
        return;
    // Reordering can change any row's follower, so the whole spacing column is signalled. Row
    // numbers in the time index are stale until the rebuild, and look-ups meanwhile go by id.
    updateNextSpacing(0, rowCount() - 1);
    delaySortDialogs();
}
