#include "Timeline/AxisBlockIndex.h"

#include <algorithm>
#include <climits>

AxisBlockIndex::AxisBlockIndex() = default;
AxisBlockIndex::~AxisBlockIndex() = default;

bool AxisBlockIndex::add(AxisDialogBlock *block)
{
    std::unique_ptr<AxisDialogBlock> owned(block);
    if (!block || m_byKey.count(block->key))
        return false;
    Node &node = m_byKey[block->key];
    node.block = std::move(owned);
    node.order = m_nextOrder++;
    m_dirty = true;
    return true;
}

bool AxisBlockIndex::remove(qint64 key)
{
    const auto it = m_byKey.find(key);
    if (it == m_byKey.end())
        return false;
    if (m_floating == it->second.block.get())
        m_floating = nullptr;
    m_byKey.erase(it);
    m_dirty = true;
    return true;
}

void AxisBlockIndex::clear()
{
    m_floating = nullptr;
    m_sorted.clear();
    m_maxEnd.clear();
    m_byKey.clear();
    m_dirty = false;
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

void AxisBlockIndex::sort() const
{
    m_sorted.clear();
    m_sorted.reserve(m_byKey.size());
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
}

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
    for (auto it = m_sorted.begin() + (firstEnd - m_maxEnd.begin()); it < last; ++it) {
        const Node *node = *it;
        if (node->block->end >= fromMs && node->block.get() != m_floating)
            out->push_back({ node->block.get(), node->order, node->parity });
    }
    if (m_floating && m_floating->start <= toMs && m_floating->end >= fromMs) {
        const Node &node = m_byKey.at(m_floating->key);
        out->push_back({ node.block.get(), node.order, node.parity });
    }
    std::sort(out->begin(), out->end(), [](const Hit &a, const Hit &b) { return a.order < b.order; });
}
