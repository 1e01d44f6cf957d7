#include "Widgets/CustomBrowser.h"

#include "Application/WebProfileSetup.h"

#include <QContextMenuEvent>
#include <QMenu>

CustomBrowser::CustomBrowser(QWidget *parent)
    : QWebEngineView(parent)
{
    // Before the view makes its page on the default profile.
    WebProfileSetup::defaultProfile();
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
