#include "Widgets/CustomBrowser.h"

#include "Application/WebProfileSetup.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>
#include <QWebEnginePage>

#include <functional>

namespace {

// Decides before the engine does: for a scheme it does not know, the engine
// itself would start the desktop's handler, before any check of ours.
class SchemeGuardPage : public QWebEnginePage
{
public:
    SchemeGuardPage(std::function<void(const QUrl &)> mail, QObject *parent)
        : QWebEnginePage(WebProfileSetup::defaultProfile(), parent)
        , m_mail(std::move(mail))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (CustomBrowser::isWebScheme(url))
            return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
        if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
            // Queued: the holder may close this page's tab.
            QMetaObject::invokeMethod(this, [mail = m_mail, url] { mail(url); }, Qt::QueuedConnection);
        } else {
            qWarning() << "Page address of scheme" << url.scheme() << "not opened";
        }
        return false;
    }

private:
    std::function<void(const QUrl &)> m_mail;
};

} // namespace

CustomBrowser::CustomBrowser(QWidget *parent)
    : QWebEngineView(parent)
{
    setPage(new SchemeGuardPage([this](const QUrl &url) { emit mailRequested(url); }, this));
}

bool CustomBrowser::isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("about")
        || scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

void CustomBrowser::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = page()->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QList<QAction *> unwanted;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        const int webAction = action->data().toInt();
        if (action == page()->action(QWebEnginePage::SavePage)
            || action == page()->action(QWebEnginePage::ViewSource)
            || (action->data().isValid()
                && (webAction == QWebEnginePage::SavePage || webAction == QWebEnginePage::ViewSource)))
            unwanted << action;
    }
    for (QAction *action : unwanted)
        menu->removeAction(action);
    menu->exec(event->globalPos());
}

QWebEngineView *CustomBrowser::createWindow(QWebEnginePage::WebWindowType type)
{
    Q_UNUSED(type)
    // The new page loads into a view that is never shown; its first address
    // is all the holder needs.
    auto view = new QWebEngineView(this);
    // Its first address, of whatever scheme, goes to the holder as a new tab,
    // where the tab's own page decides about it.
    view->setPage(new SchemeGuardPage([this, view](const QUrl &url) {
        view->disconnect(this);
        emit newWindowRequested(url.toString());
        view->deleteLater();
    }, view));
    view->hide();
    connect(view, &QWebEngineView::urlChanged, this, &CustomBrowser::onCreatedViewUrlChanged);
    return view;
}

void CustomBrowser::onCreatedViewUrlChanged(const QUrl &url)
{
    QObject *view = sender();
    if (view)
        view->disconnect(this);
    emit newWindowRequested(url.toString());
    if (view)
        view->deleteLater();
}
