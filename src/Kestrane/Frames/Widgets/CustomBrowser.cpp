#include "Widgets/CustomBrowser.h"

#include "Widgets/SchemeGuardPage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEnginePage>

CustomBrowser::CustomBrowser(QWidget *parent)
    : QWebEngineView(parent)
{
    setPage(new SchemeGuardPage(this, [this](const QUrl &url) { emit mailRequested(url); }));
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
    view->setPage(new SchemeGuardPage(view, [this, view](const QUrl &url) {
        view->disconnect(this);
        emit newWindowRequested(url.toString());
        view->deleteLater();
    }));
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
