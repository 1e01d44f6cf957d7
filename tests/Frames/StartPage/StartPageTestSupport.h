/*
 * Gives the start page tests project records of a chosen age and a receiver for addresses the
 * program opens. The records go straight into a LocalStorage, so a test can fix their order by age
 * before it builds a window. UrlCatcher works through handlers registered for the whole process,
 * so it takes effect from its construction until it is destroyed.
 */
#pragma once

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Catches what the program hands to the desktop to open, for every scheme
// the tests use.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        // The handler is looked up by the slot's name, so renaming open() also means changing this
        // string.
        for (const char *scheme : {"http", "https", "file", "ftp", "quorvel"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        // The handlers point at this object and must go before it does; the schemes have to match
        // those of the constructor.
        for (const char *scheme : {"http", "https", "file", "ftp", "quorvel"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// A local project record `minutesAgo` minutes old; returns its id.
inline int addLocalProject(LocalStorage *storage, const QString &name, int minutesAgo,
                           const QString &subtitle = QString())
{
    LocalStorage::OfflineProject project;
    project.name = name;
    project.subtitle_file = subtitle;
    project.last_modified_time = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    return storage->addOfflineProject(project);
}

inline int addCloudProject(LocalStorage *storage, const QString &name, int minutesAgo, int mid, int taskId)
{
    LocalStorage::OnlineProject project;
    project.name = name;
    project.mid = mid;
    project.task_id = taskId;
    project.last_modified_time = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    return storage->addOnlineProject(project);
}

// Removes every project record.
inline void clearProjects(LocalStorage *storage)
{
    for (const LocalStorage::OfflineProject &project : storage->listOfflineProjects())
        storage->deleteProject(project.id);
    // Cloud records are listed per mid, so only those of 7 and 8 are reached; a test that uses
    // another mid has to add it here.
    for (int mid : {7, 8})
        for (const LocalStorage::OnlineProject &project : storage->listOnlineProjectsByMid(mid))
            storage->deleteProject(project.id);
}
