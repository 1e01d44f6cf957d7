#include "PageStartRequests.h"

#include "Core/GlobalSettings.h"
#include "PageOpenRequests.h"
#include "PageSubtitleFiles.h"
#include "ProjectDialog/ProjectDialog.h"
#include "StartPage/StartPageDialog.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include <QFileDialog>
#include <QPointer>

PageStartRequests::PageStartRequests(SubtitleEditPage *page, PageSubtitleFiles *files, PageOpenRequests *opener)
    : QObject(page)
    , m_page(page)
    , m_files(files)
    , m_opener(opener)
{
}

StartPageDialog *PageStartRequests::checkStartPage()
{
    if (m_startPage)
        return m_startPage;
    m_startPage = new StartPageDialog(m_page);
    // Login, logout and web addresses are served by the page's login state,
    // which hears of the new start page through startPageCreated; cloud
    // tasks once the page can open them.
    connect(m_startPage, &StartPageDialog::tryOpenProject, this, &PageStartRequests::openProjectRequested);
    connect(m_startPage, &StartPageDialog::tryOpenFile, this, &PageStartRequests::openFileRequested);
    emit startPageCreated(m_startPage);
    return m_startPage;
}

void PageStartRequests::onWizardClicked()
{
    StartPageDialog *startPage = checkStartPage();
    startPage->setToTutorial();
    startPage->setMid(GlobalSettings::instance()->mid);
    startPage->show();
}

bool PageStartRequests::replaceProject(int id)
{
    // A cloud task still pushing opens the project once it has closed.
    QPointer<PageStartRequests> self(this);
    if (!m_files->closeProject([self, id]() {
            if (self)
                self->replaceProject(id);
        }))
        return false;
    m_files->openProject(id);
    m_page->setProjectModified(false);
    m_page->updateUiForState();
    return true;
}

void PageStartRequests::openProjectRequested(const QString &id)
{
    if (id.isEmpty())
        return;
    if (!replaceProject(id.toInt()))
        return;
    if (m_startPage)
        m_startPage->close();
}

void PageStartRequests::openFileRequested()
{
    // Over the start page that asked, which closes once a file is chosen.
    QWidget *parent = m_startPage && m_startPage->isVisible() ? static_cast<QWidget *>(m_startPage) : m_page;
    const QString path = QFileDialog::getOpenFileName(parent, tr("video or subtitle file"));
    if (m_startPage)
        m_startPage->close();
    m_opener->openFile(path);
}

void PageStartRequests::onProjectRemoved(int projectId)
{
    if (projectId == m_files->currentProjectId())
        m_files->closeProject();
}

void PageStartRequests::onOpenProjectClicked()
{
    ProjectDialog dialog(GlobalSettings::instance()->mid, m_page);
    connect(&dialog, &ProjectDialog::projectRemoved, this, &PageStartRequests::onProjectRemoved);
    if (dialog.exec() == QDialog::Accepted)
        replaceProject(dialog.selectedProjectId());
}

StartPageDialog *PageStartRequests::startPage() const
{
    return m_startPage;
}
