/*
 * Keeps the mask rectangles as owned raw pointers, plus a pointer to the current one. Creating a
 * rectangle makes it current; destroying one goes through destroy, which falls back to the first
 * one left. Pointers handed out earlier are dead once destroy or reset has deleted their
 * rectangle, so callers must fetch them again.
 */
#include "WatermarkMaskEditManager.h"

WatermarkMaskEditManager::~WatermarkMaskEditManager()
{
    qDeleteAll(m_edits);
}

WatermarkMaskEdit *WatermarkMaskEditManager::createWatermarkMaskEdit(const QRect &editRect)
{
    auto *edit = new WatermarkMaskEdit;
    edit->setEditRect(editRect);
    m_edits.append(edit);
    m_current = edit;
    return edit;
}

WatermarkMaskEdit *WatermarkMaskEditManager::drawWatermarkMaskEdit(const QRect &editRect)
{
    // Counting down keeps the indices still to be visited valid while destroy shortens the list.
    for (int i = int(m_edits.size()) - 1; i >= 0; --i) {
        if (m_edits.at(i)->isPlaceholder())
            destroy(i);
    }
    return createWatermarkMaskEdit(editRect);
}

WatermarkMaskEdit *WatermarkMaskEditManager::getWatermarkMaskEdit(const QPoint &point) const
{
    for (WatermarkMaskEdit *edit : m_edits) {
        if (edit->isOnMaskRect(point))
            return edit;
    }
    return nullptr;
}

void WatermarkMaskEditManager::getWatermarkMaskEdit(int index, WatermarkMaskEdit **edit) const
{
    if (edit && index >= 0 && index < m_edits.size())
        *edit = m_edits.at(index);
}

bool WatermarkMaskEditManager::isOnCloseButton(const QPoint &point) const
{
    for (const WatermarkMaskEdit *edit : m_edits) {
        if (edit->isOnCloseBotton(point))
            return true;
    }
    return false;
}

// The index must lie inside the list, as takeAt requires. The first remaining rectangle becomes
// current even when the destroyed one was not the current one.
void WatermarkMaskEditManager::destroy(int index)
{
    delete m_edits.takeAt(index);
    m_current = m_edits.isEmpty() ? nullptr : m_edits.first();
}

void WatermarkMaskEditManager::delWatermarkMaskEdit(const QPoint &point)
{
    for (int i = 0; i < m_edits.size(); ++i) {
        if (m_edits.at(i)->isOnCloseBotton(point)) {
            destroy(i);
            return;
        }
    }
}

// The caller has to delete the rectangle afterwards, because the destructor and reset only reach
// those still in the list.
void WatermarkMaskEditManager::delWatermarkMaskEdit(WatermarkMaskEdit *edit)
{
    m_edits.removeOne(edit);
}

void WatermarkMaskEditManager::delCurrentWatermarkMaskEdit()
{
    if (!m_current)
        return;
    const int index = m_edits.indexOf(m_current);
    if (index >= 0) {
        destroy(index);
    } else {
        // A rectangle taken out of the list belongs to whoever took it.
        m_current = m_edits.isEmpty() ? nullptr : m_edits.first();
    }
}

void WatermarkMaskEditManager::setWatermarkMaskEditHover(WatermarkMaskEdit *edit, bool hover)
{
    // Clearing first leaves at most one rectangle hovered; a null edit just clears.
    for (WatermarkMaskEdit *each : m_edits)
        each->setHover(false);
    if (edit)
        edit->setHover(hover);
}

WatermarkMaskEdit *WatermarkMaskEditManager::reset()
{
    qDeleteAll(m_edits);
    m_edits.clear();
    // A null rectangle contains no point, so the placeholder is not found by position until it
    // gets an edit rectangle. This call also replaces m_current, which still points to a deleted
    // object here.
    WatermarkMaskEdit *edit = createWatermarkMaskEdit(QRect());
    edit->setPlaceholder(true);
    return edit;
}
