/*
 * Merges the stored local projects with the given user's online ones into one list of entries and
 * sorts it by modification time.
 */
#include "Core/ProjectListing.h"

#include "Core/LocalStorage.h"

#include <algorithm>

namespace ProjectListing {

QList<Entry> listProjects(const LocalStorage &storage, bool loggedIn, int mid)
{
    QList<Entry> entries;
    const QList<LocalStorage::OfflineProject> local = storage.listOfflineProjects();
    entries.reserve(local.size());
    for (const LocalStorage::OfflineProject &project : local)
        entries.append({project.id, project.name, project.last_modified_time, 0, false});
    // Without a login, mid is never used, so its value does not matter then.
    if (loggedIn) {
        for (const LocalStorage::OnlineProject &project : storage.listOnlineProjectsByMid(mid))
            entries.append({project.id, project.name, project.last_modified_time, project.task_id, true});
    }
    // The comparison must stay strict: std::sort has undefined behaviour with >=.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.lastModified > b.lastModified; });
    return entries;
}

} // namespace ProjectListing
