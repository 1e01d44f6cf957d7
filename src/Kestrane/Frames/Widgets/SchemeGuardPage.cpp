/*
 * Sorts navigations by scheme in acceptNavigationRequest. Web schemes continue to the engine's own
 * decision; for the rest the page answers false and so stays where it is.
 */
#include "Widgets/SchemeGuardPage.h"

#include "Application/WebProfileSetup.h"

#include <QDesktopServices>
#include <QDebug>

// An empty function is replaced here, so m_mail can be called later without a test.
SchemeGuardPage::SchemeGuardPage(QObject *parent, MailFunction mail)
    : QWebEnginePage(WebProfileSetup::defaultProfile(), parent)
    , m_mail(mail ? std::move(mail) : MailFunction(&SchemeGuardPage::openMail))
{
}

bool SchemeGuardPage::isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("about")
        || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

void SchemeGuardPage::openMail(const QUrl &url)
{
    // file: and programs' own schemes would run local handlers on a page's
    // say; the mail program only writes a mail the user still sends.
    QDesktopServices::openUrl(url);
}

bool SchemeGuardPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isWebScheme(url))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // The lambda holds its own copies of the function and the address, so a mail function that
    // closes the page does not destroy itself while it runs.
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        QMetaObject::invokeMethod(this, [mail = m_mail, url] { mail(url); }, Qt::QueuedConnection);
    else
        qWarning() << "Page address of scheme" << url.scheme() << "not opened";
    return false;
}
