/*
 * Runs small ribbon commands for the page, one slot each and independent of one another. They
 * share only the page, which is the parent of each viewer and whose signal asks for the tab
 * change, and a guarded pointer to the viewer opened last.
 */
#include "PageToolCommands.h"
#include "ViewSubtitleDialog.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include "Core/GlobalSettings.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr int FileTransferTab = 2;

} // namespace

PageToolCommands::PageToolCommands(SubtitleEditPage *page) : QObject(page), m_page(page)
{
    setObjectName(QStringLiteral("pageToolCommands"));
}

ViewSubtitleDialog *PageToolCommands::lastViewer() const
{
    return m_lastViewer.data();
}

void PageToolCommands::onViewSubtitleClicked()
{
    auto *viewer = new ViewSubtitleDialog(m_page);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    m_lastViewer = viewer;
    viewer->show();
}

void PageToolCommands::onCustomerServiceClicked()
{
    const QString address = GlobalSettings::instance()->setting(GlobalSettings::CustomerServiceUrl).trimmed();
    if (address.isEmpty())
        return;
    const QUrl url(address, QUrl::StrictMode);
    // A text such as "help/index" can pass as a valid relative URL, so the scheme is checked as
    // well.
    if (!url.isValid() || url.scheme().isEmpty()) {
        qWarning().noquote() << "Customer service address is no URL:" << address;
        return;
    }
    if (!QDesktopServices::openUrl(url))
        qWarning().noquote() << "Could not open the customer service page" << url.toString();
}

void PageToolCommands::onTransferClicked()
{
    emit m_page->switchTab(FileTransferTab);
}
