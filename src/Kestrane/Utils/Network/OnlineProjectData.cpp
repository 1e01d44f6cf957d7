#include "Network/OnlineProjectData.h"

#include <algorithm>

void OnlineSubUnit::updateSpanAndFirstIndex()
{
    bool any = false;
    int first = 0;
    int last = 0;
    int smallestIndex = 0;
    for (int i = 0; i < subtitleData.dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog &dialog = subtitleData.dialogs.at(i);
        smallestIndex = i == 0 ? dialog.subIndex : std::min(smallestIndex, dialog.subIndex);
        const int duration = dialog.end - dialog.start;
        if (duration < 1 || duration > 29999)
            continue;
        first = any ? std::min(first, dialog.start) : dialog.start;
        last = any ? std::max(last, dialog.end) : dialog.end;
        any = true;
    }
    firstSubIndex = subtitleData.dialogs.isEmpty() ? 1 : smallestIndex;
    if (any) {
        spanStart = first;
        spanEnd = last;
    }
}

OnlineProjectData::OnlineProjectData()
{
    clear();
}

void OnlineProjectData::clear()
{
    isAdmin = false;
    name.clear();
    taskId = -1;
    isTransTask = true;
    subUnitFetchedReported = false;
    status = -1;
    aiStatus = -1;
    canEdit = false;
    selectedPartId = -1;
    selectedSnapId = -1;
    workingSnapId = -2;
    attachedTermBaseIds.clear();
    partList.clear();
    snapshotList.clear();
    subUnits.clear();
}

QString OnlineProjectData::subUnitKey(int partId, int snapId)
{
    return QStringLiteral("p%1s%2").arg(partId).arg(snapId);
}

void OnlineProjectData::createParts(const QList<OnlinePart> &parts)
{
    partList = parts;
    snapshotList.clear();
    subUnits.clear();
}

bool OnlineProjectData::modifyPart(int partId, const OnlinePart &part)
{
    for (OnlinePart &held : partList) {
        if (held.partId == partId) {
            held = part;
            return true;
        }
    }
    return false;
}

bool OnlineProjectData::modifyPartLastModifiedTime(int partId, qint64 time)
{
    for (OnlinePart &held : partList) {
        if (held.partId == partId) {
            held.lastModifyTime = time;
            return true;
        }
    }
    return false;
}

bool OnlineProjectData::findPart(int partId, OnlinePart &part) const
{
    for (const OnlinePart &held : partList) {
        if (held.partId == partId) {
            part = held;
            return true;
        }
    }
    return false;
}

void OnlineProjectData::addSnapshot(const OnlineSnapshot &snapshot)
{
    snapshotList.append(snapshot);
    for (const OnlinePart &part : qAsConst(partList)) {
        OnlineSubUnit unit;
        unit.partId = part.partId;
        unit.snapId = snapshot.snapId;
        subUnits.insert(subUnitKey(part.partId, snapshot.snapId), unit);
    }
}

bool OnlineProjectData::modifySnapshot(int snapId, const OnlineSnapshot &snapshot)
{
    for (OnlineSnapshot &held : snapshotList) {
        if (held.snapId == snapId) {
            held = snapshot;
            return true;
        }
    }
    return false;
}

bool OnlineProjectData::findSnapshot(int snapId, OnlineSnapshot &snapshot) const
{
    for (const OnlineSnapshot &held : snapshotList) {
        if (held.snapId == snapId) {
            snapshot = held;
            return true;
        }
    }
    return false;
}

void OnlineProjectData::removeSnapshot(int snapId)
{
    for (int i = 0; i < snapshotList.size(); ++i) {
        if (snapshotList.at(i).snapId != snapId)
            continue;
        snapshotList.removeAt(i);
        for (const OnlinePart &part : qAsConst(partList))
            subUnits.remove(subUnitKey(part.partId, snapId));
        return;
    }
}

bool OnlineProjectData::findSubUnit(int partId, int snapId, OnlineSubUnit &unit) const
{
    const auto it = subUnits.constFind(subUnitKey(partId, snapId));
    if (it == subUnits.cend())
        return false;
    unit = it.value();
    return true;
}

bool OnlineProjectData::modifySubUnit(int partId, int snapId, const OnlineSubUnit &unit)
{
    const auto it = subUnits.find(subUnitKey(partId, snapId));
    if (it == subUnits.end())
        return false;
    it.value() = unit;
    return true;
}

bool OnlineProjectData::modifySubUnitSyncState(int partId, int snapId, OnlineSubUnit::SyncState state)
{
    const auto it = subUnits.find(subUnitKey(partId, snapId));
    if (it == subUnits.end())
        return false;
    it->syncState = state;
    return true;
}

SubCtx::SubtitleData OnlineProjectData::combineSubUnits(int snapId) const
{
    SubCtx::SubtitleData combined;
    combined.type = SubCtx::Srt;
    for (const OnlinePart &part : partList) {
        const auto it = subUnits.constFind(subUnitKey(part.partId, snapId));
        if (it != subUnits.cend())
            combined.dialogs.append(it->subtitleData.dialogs);
    }
    // Stable, so lines starting together keep their part order.
    std::stable_sort(combined.dialogs.begin(), combined.dialogs.end());
    return combined;
}

bool OnlineProjectData::isWorkingSubUnit(int partId, int snapId) const
{
    Q_UNUSED(partId)
    return canEdit && snapId == workingSnapId;
}
