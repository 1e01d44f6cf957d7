#pragma once

#include "WebPageScript.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

// Stands in for the desktop's handler of one scheme while it lives, keeping
// every address handed to it.
class DesktopUrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit DesktopUrlCatcher(const QString &scheme)
        : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopUrlCatcher() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }

private:
    QString m_scheme;
};

// Clicks the middle of the page's element `id` with the mouse, as a user
// does: the engine starts another scheme's handler only on a user's
// gesture, never for a script's click. False when the element is not there.
inline bool clickPageElement(QWebEngineView *view, const QString &id)
{
    const QVariantList centre =
        evaluate(view->page(), QStringLiteral("(function () { var e = document.getElementById('%1');"
                                              " if (!e) return [];"
                                              " var r = e.getBoundingClientRect();"
                                              " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                   .arg(id))
            .toList();
    if (centre.size() != 2)
        return false;
    QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(centre.at(0).toInt(), centre.at(1).toInt()));
    return true;
}
