#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class LocalStorage;

// The projects a user can reopen: every local project and, while a user is
// logged in, that user's cloud-task projects, newest first.
namespace ProjectListing {

struct Entry
{
    int id = 0;
    QString name;
    QDateTime lastModified;
    int taskId = 0; // 0 for a local project
    bool online = false;
};

// Projects with equal times come in no defined order.
QList<Entry> listProjects(const LocalStorage &storage, bool loggedIn, int mid);

} // namespace ProjectListing
