// Held replies, which tests release when an answer must come late, and the
// cloud term bases with their operations.
#include "FakeService.h"

#include <QTcpSocket>

int FakeService::heldCount(const QString &path) const
{
    int count = 0;
    for (const auto &held : m_held)
        count += held.second.path == path && held.first ? 1 : 0;
    return count;
}

void FakeService::releaseHeld(const QString &path, int index)
{
    int seen = 0;
    for (int i = 0; i < m_held.size();) {
        if (m_held.at(i).second.path != path || !m_held.at(i).first) {
            ++i;
            continue;
        }
        if (index >= 0 && seen++ != index) {
            ++i;
            continue;
        }
        const auto held = m_held.takeAt(i);
        answerRoute(held.first, held.second, FakeFault::None);
        if (index >= 0)
            return;
    }
}
