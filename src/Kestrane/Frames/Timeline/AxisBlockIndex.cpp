/*
 * Owns blocks by key and finds those that overlap a span of milliseconds. m_sorted lists them by
 * start, then by order of adding, and m_maxEnd holds at each place the largest end so far, so a
 * query can skip blocks at both ends. Changes either patch both lists together or set m_dirty, and
 * the next query sorts. m_sorted points at the nodes inside m_byKey and must not be read while
 * m_dirty is set.
 */
#include "Timeline/AxisBlockIndex.h"

#include <algorithm>
#include <climits>

namespace {

// Orders are unique, so equal starts still have one fixed sequence, which placeOf needs to find a
// node by binary search.
bool sortsBefore(int startA, quint64 orderA, int startB, quint64 orderB)
{
    return startA != startB ? startA < startB : orderA < orderB;
}

// In-place changes of the sorted list move its tail; past this many since
// the last sort, one sort is cheaper.
constexpr int InPlaceBudget = 64;

} // namespace

AxisBlockIndex::AxisBlockIndex() = default;
AxisBlockIndex::~AxisBlockIndex() = default;

bool AxisBlockIndex::add(AxisDialogBlock *block)
{
    // Takes ownership before any check: a block refused for a duplicate key is deleted on return,
    // so the caller must not touch it after false.
    std::unique_ptr<AxisDialogBlock> owned(block);
    if (!block || m_byKey.count(block->key))
        return false;
    Node &node = m_byKey[block->key];
    node.block = std::move(owned);
    node.order = m_nextOrder++;
    if (m_dirty)
        return true;
    // The newest block goes after every block that starts no later.
    const auto place = std::upper_bound(m_sorted.begin(), m_sorted.end(), block->start,
                                        [](int start, const Node *other) { return start < other->block->start; });
    // Appending at the end moves nothing and spends no budget; the order of the two tests keeps it
    // so.
    if (place != m_sorted.end() && !mayChangeInPlace()) {
        m_dirty = true;
        return true;
    }
    // Taken before the insert, which invalidates the iterator.
    const size_t i = static_cast<size_t>(place - m_sorted.begin());
    m_sorted.insert(place, &node);
    node.parity = static_cast<int>(i % 2);
    // With ends 50 and 90, a block ending at 70 put between them turns the maxima 50, 90 into 50,
    // 70, 90.
    m_maxEnd.insert(m_maxEnd.begin() + static_cast<std::ptrdiff_t>(i), i == 0 ? block->end : std::max(m_maxEnd[i - 1], block->end));
    refreshMaxEndFrom(i + 1);
    return true;
}

bool AxisBlockIndex::remove(qint64 key)
{
    const auto it = m_byKey.find(key);
    if (it == m_byKey.end())
        return false;
    // The pointer must go before the block is deleted below. The list is marked for a sort instead
    // of being searched for a block that was being dragged.
    if (m_floating == it->second.block.get()) {
        m_floating = nullptr;
        m_dirty = true;
    }
    if (!m_dirty) {
        const size_t i = placeOf(&it->second);
        if (i < m_sorted.size() && (i + 1 == m_sorted.size() || mayChangeInPlace())) {
            m_sorted.erase(m_sorted.begin() + static_cast<std::ptrdiff_t>(i));
            m_maxEnd.erase(m_maxEnd.begin() + static_cast<std::ptrdiff_t>(i));
            // Maxima can fall after a removal: ends 50, 90, 60 have maxima 50, 90, 90, and without
            // the middle block they become 50, 60.
            refreshMaxEndFrom(i);
        } else {
            m_dirty = true;
        }
    }
    // Comes last, since placeOf reads the block. If the list was not patched it still holds a
    // pointer to this node, which m_dirty keeps from being used.
    m_byKey.erase(it);
    return true;
}

// Gives the size of the list when the node is not found. The search compares times, so the block
// must still have those it was sorted by.
size_t AxisBlockIndex::placeOf(const Node *node) const
{
    const auto place = std::lower_bound(m_sorted.begin(), m_sorted.end(), node, [](const Node *a, const Node *b) {
        return sortsBefore(a->block->start, a->order, b->block->start, b->order);
    });
    return place != m_sorted.end() && *place == node ? static_cast<size_t>(place - m_sorted.begin()) : m_sorted.size();
}

// Each yes spends one unit, so ask just before a change that moves the tail. sort() and clear()
// refill the budget.
bool AxisBlockIndex::mayChangeInPlace()
{
    if (m_inPlaceBudget <= 0)
        return false;
    --m_inPlaceBudget;
    return true;
}

// Needs both lists at equal length and the maxima before i correct. The new or changed block may
// stand at i or just before it.
void AxisBlockIndex::refreshMaxEndFrom(size_t i) const
{
    // From the first place whose running maximum stays as it was on, every
    // later one stays too.
    int maxEnd = i == 0 ? INT_MIN : m_maxEnd[i - 1];
    for (size_t j = i; j < m_sorted.size(); ++j) {
        maxEnd = std::max(maxEnd, m_sorted[j]->block->end);
        if (m_maxEnd[j] == maxEnd)
            break;
        m_maxEnd[j] = maxEnd;
    }
}

// m_nextOrder runs on, so blocks added later still get higher orders than the earlier ones.
void AxisBlockIndex::clear()
{
    m_floating = nullptr;
    m_sorted.clear();
    m_maxEnd.clear();
    m_byKey.clear();
    m_dirty = false;
    m_inPlaceBudget = InPlaceBudget;
}

AxisDialogBlock *AxisBlockIndex::find(qint64 key) const
{
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : it->second.block.get();
}

void AxisBlockIndex::setFloating(const AxisDialogBlock *block)
{
    if (m_floating && !block)
        m_dirty = true; // the drag is over: its block goes back to its place
    m_floating = block;
}

// True means the list is in order and needs no sort. A block that is null or not held here keeps
// its times, and the answer just tells the present state.
bool AxisBlockIndex::changeTimes(AxisDialogBlock *block, int start, int end)
{
    const auto found = block ? m_byKey.find(block->key) : m_byKey.end();
    if (found == m_byKey.end() || found->second.block.get() != block)
        return !m_dirty;
    Node *node = &found->second;
    if (m_dirty) {
        block->start = start;
        block->end = end;
        return false;
    }
    // Its place in the sorted list, found by its times before the change.
    const size_t i = placeOf(node);
    block->start = start;
    block->end = end;
    if (i == m_sorted.size()) {
        m_dirty = true;
        return false;
    }
    // Comparing with the two neighbours is enough, as the rest has not moved. Between starts 100
    // and 300, a block going from 200 to 250 keeps its place, while 350 calls for a sort.
    const bool afterPrevious = i == 0
        || !sortsBefore(start, node->order, m_sorted[i - 1]->block->start, m_sorted[i - 1]->order);
    const bool beforeNext = i + 1 == m_sorted.size()
        || sortsBefore(start, node->order, m_sorted[i + 1]->block->start, m_sorted[i + 1]->order);
    if (!afterPrevious || !beforeNext) {
        m_dirty = true;
        return false;
    }
    // Starts at the block itself because its end may have grown or shrunk.
    refreshMaxEndFrom(i);
    return true;
}

void AxisBlockIndex::sort() const
{
    m_sorted.clear();
    m_sorted.reserve(m_byKey.size());
    // Const so that queries can sort on demand; the cast is needed because the parity is written
    // into nodes reached through the const map.
    for (const auto &entry : m_byKey)
        m_sorted.push_back(const_cast<Node *>(&entry.second));
    std::sort(m_sorted.begin(), m_sorted.end(), [](const Node *a, const Node *b) {
        if (a->block->start != b->block->start)
            return a->block->start < b->block->start;
        return a->order < b->order;
    });
    m_maxEnd.resize(m_sorted.size());
    int maxEnd = INT_MIN;
    for (size_t i = 0; i < m_sorted.size(); ++i) {
        m_sorted[i]->parity = static_cast<int>(i % 2);
        maxEnd = std::max(maxEnd, m_sorted[i]->block->end);
        m_maxEnd[i] = maxEnd;
    }
    m_dirty = false;
    m_inPlaceBudget = InPlaceBudget;
}

// Both bounds count as overlap. With blocks 0-50, 10-90 and 60-70 and the span 80-150, the maxima
// 50, 90, 90 let the walk start at the second block; it is a hit, and the third is dropped by its
// own end.
void AxisBlockIndex::overlapping(int fromMs, int toMs, std::vector<Hit> *out) const
{
    out->clear();
    if (m_dirty)
        sort();
    // Blocks that start after toMs are past the end; before the first place
    // whose running maximum of ends reaches fromMs, every block ends too early.
    const auto last = std::upper_bound(m_sorted.begin(), m_sorted.end(), toMs,
                                       [](int ms, const Node *node) { return ms < node->block->start; });
    const auto firstEnd = std::lower_bound(m_maxEnd.begin(), m_maxEnd.end(), fromMs);
    // Compared with < because the first place can lie beyond the last one when toMs is below
    // fromMs; the loop then does not run.
    for (auto it = m_sorted.begin() + (firstEnd - m_maxEnd.begin()); it < last; ++it) {
        const Node *node = *it;
        // The parity of its place now: blocks put in or taken out in place
        // shift the places after them.
        if (node->block->end >= fromMs && node->block.get() != m_floating)
            out->push_back({ node->block.get(), node->order, static_cast<int>((it - m_sorted.begin()) % 2) });
    }
    // The floating block is tested by its own times, whatever its place in the list. It must be
    // held here, since at() throws for an unknown key.
    if (m_floating && m_floating->start <= toMs && m_floating->end >= fromMs) {
        const Node &node = m_byKey.at(m_floating->key);
        // Uses the parity stored by add() or the latest sort, not one from its current place, so
        // it does not flip as other blocks shift around it.
        out->push_back({ node.block.get(), node.order, node.parity });
    }
    // Hits leave in order of adding, not of start, with the floating block sorted in among them.
    std::sort(out->begin(), out->end(), [](const Hit &a, const Hit &b) { return a.order < b.order; });
}
