#pragma once

#include "Timeline/AxisDialogBlock.h"

#include <memory>
#include <unordered_map>
#include <vector>

// The timeline's blocks: owned, found by key, and kept sorted by start with
// the running maximum of their ends, so that the blocks under a time range
// are found by binary search instead of a pass over all blocks. Every block
// also keeps the order in which it was added, which decides between
// overlapping blocks, and the parity (0 or 1) of its place in the last sort.
class AxisBlockIndex
{
public:
    struct Hit
    {
        AxisDialogBlock *block;
        quint64 order;
        int parity;
    };

    AxisBlockIndex();
    ~AxisBlockIndex();

    // Takes ownership. A block whose key is present is refused and deleted.
    bool add(AxisDialogBlock *block);
    // Deletes the block; false when no block has the key.
    bool remove(qint64 key);
    void clear();
    AxisDialogBlock *find(qint64 key) const;
    int size() const { return static_cast<int>(m_byKey.size()); }

    // Call after changing a block's times in place; the next query sorts again.
    void markChanged() { m_dirty = true; }
    // Gives a block of the index new times. While the block keeps its place
    // among its neighbours only the running maximum of ends after it is
    // brought up to date (as far as it changes), so retiming one line of a
    // long document costs no sort. True when no sort is due.
    bool changeTimes(AxisDialogBlock *block, int start, int end);
    bool isSortDue() const { return m_dirty; }
    void sort() const;

    // A block being dragged changes at every mouse move; it is looked at on
    // its own until the drag ends, so no move needs a sort.
    void setFloating(const AxisDialogBlock *block);

    // Blocks with start <= toMs and end >= fromMs, in the order they were added.
    void overlapping(int fromMs, int toMs, std::vector<Hit> *out) const;

private:
    struct Node
    {
        std::unique_ptr<AxisDialogBlock> block;
        quint64 order = 0;
        int parity = 0;
    };

    // The running maximum of ends from place i on, as far as it changes.
    void refreshMaxEndFrom(size_t i) const;
    // Whether one more block may be put into or taken out of the sorted list
    // in place; a burst of them (a document loaded or cleared row by row)
    // is left to one sort instead.
    bool mayChangeInPlace();
    size_t placeOf(const Node *node) const;

    std::unordered_map<qint64, Node> m_byKey;
    mutable std::vector<Node *> m_sorted;
    mutable std::vector<int> m_maxEnd; // m_maxEnd[i]: largest end of m_sorted[0..i]
    mutable bool m_dirty = false;      // m_sorted may miss blocks, hold removed ones or be out of order
    mutable int m_inPlaceBudget = 0;   // in-place insertions and removals left before a sort is cheaper
    const AxisDialogBlock *m_floating = nullptr;
    quint64 m_nextOrder = 0;
};
