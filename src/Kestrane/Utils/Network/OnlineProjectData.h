#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QMap>
#include <QString>

// One stretch of a cloud task's time line, as the task-detail reply lists it.
struct OnlinePart
{
    int partId = -1;
    QString partName;
    int transMid = -1;
    QString transName;
    qint64 lastModifyTime = -1; // the service's number; only compared and replaced
    QString currentProcess;
};

// One version of a cloud task.
struct OnlineSnapshot
{
    int snapId = -1;
    QString versionName;
};

// The lines of one part in one version.
struct OnlineSubUnit
{
    enum SyncState { Normal = 0, Syncing = 1, Failed = 2 };

    int partId = -1;
    int snapId = -1;
    int spanStart = -1; // milliseconds, over lines lasting 1..29999 ms
    int spanEnd = -1;
    QString localFile; // empty until the content has been fetched
    SubCtx::SubtitleData subtitleData;
    int firstSubIndex = -1;
    SyncState syncState = Normal;
    // Lines the service held for the part when last fetched or pushed.
    int serviceLineCount = 0;

    // Sets the span and the first sub-index from subtitleData: the span over
    // lines lasting 1..29999 ms (unchanged when none does), the first index 1
    // for no lines.
    void updateSpanAndFirstIndex();
};

// The cloud task open in the editing page: header fields, parts, versions and
// one sub-unit per (part, version). A plain value; taskId -1 means no cloud
// task is open. Lookups by id take the first match.
class OnlineProjectData
{
public:
    OnlineProjectData();

    void clear();

    // Replaces the parts and drops every version and sub-unit.
    void createParts(const QList<OnlinePart> &parts);
    bool modifyPart(int partId, const OnlinePart &part);
    bool modifyPartLastModifiedTime(int partId, qint64 time);
    bool findPart(int partId, OnlinePart &part) const;
    QList<OnlinePart> parts() const { return partList; }

    // Appends the version and gives every part a fresh, empty sub-unit of it
    // (replacing any under the same key).
    void addSnapshot(const OnlineSnapshot &snapshot);
    bool modifySnapshot(int snapId, const OnlineSnapshot &snapshot);
    bool findSnapshot(int snapId, OnlineSnapshot &snapshot) const;
    QList<OnlineSnapshot> snapshots() const { return snapshotList; }
    // Removes the first version of the id and all its sub-units.
    void removeSnapshot(int snapId);

    bool findSubUnit(int partId, int snapId, OnlineSubUnit &unit) const;
    // False, and nothing inserted, for a key that does not exist.
    bool modifySubUnit(int partId, int snapId, const OnlineSubUnit &unit);
    bool modifySubUnitSyncState(int partId, int snapId, OnlineSubUnit::SyncState state);
    // Every line of the version, parts in order, sorted by start time; an SRT
    // document without styles or header fields.
    SubCtx::SubtitleData combineSubUnits(int snapId) const;
    bool isWorkingSubUnit(int partId, int snapId) const;

    // "p12s-1" for part 12 in version -1.
    static QString subUnitKey(int partId, int snapId);

    bool isAdmin = false;
    QString name;
    int taskId = -1;
    bool isTransTask = true;
    bool subUnitFetchedReported = false;
    int status = -1;
    int aiStatus = -1;
    bool canEdit = false;
    int selectedPartId = -1;
    int selectedSnapId = -1;
    int workingSnapId = -2; // -1 is a valid version id, so -2 stands for none
    QList<int> attachedTermBaseIds;
    QList<OnlinePart> partList;
    QList<OnlineSnapshot> snapshotList;
    QMap<QString, OnlineSubUnit> subUnits;
};
