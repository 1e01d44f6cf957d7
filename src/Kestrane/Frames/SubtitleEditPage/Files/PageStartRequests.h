#pragma once

#include <QObject>
#include <QPointer>

class PageOpenRequests;
class PageSubtitleFiles;
class StartPageDialog;
class SubtitleEditPage;

// The editing page's side of the start page and the project list: it keeps
// the one start page, shows it, and serves its open requests. The start
// page only asks; this acts on the page's files.
class PageStartRequests : public QObject
{
    Q_OBJECT

public:
    // Not owned: the page, its subtitle files and its opener outlive this.
    PageStartRequests(SubtitleEditPage *page, PageSubtitleFiles *files, PageOpenRequests *opener);

    // The start page, made and wired on first need (a child of the page);
    // never shown here.
    StartPageDialog *checkStartPage();
    StartPageDialog *startPage() const;

public slots:
    // "Help" and the start-up: the start page at its Tutorial entry.
    void onWizardClicked();
    // The project list; the chosen project replaces the open one.
    void onOpenProjectClicked();

    // The start page's requests. A close that the user cancels opens
    // nothing and leaves the start page up.
    void openProjectRequested(const QString &id);
    void openFileRequested();
    // A project record deleted in the project list: the open one closes.
    void onProjectRemoved(int projectId);

signals:
    // The start page has just been made; its login requests are served
    // elsewhere.
    void startPageCreated(StartPageDialog *startPage);

private:
    // Closes the open project, then opens `id`; false when the close was
    // cancelled.
    bool replaceProject(int id);

    SubtitleEditPage *m_page;
    PageSubtitleFiles *m_files;
    PageOpenRequests *m_opener;
    QPointer<StartPageDialog> m_startPage;
};
