/*
 * Provokes a "not found" answer from a local service and writes a picture of the message box it
 * brings up. The route and host are set before the query goes out, and the box is then looked for
 * among the application's top-level windows.
 */
#include "servicewindows.h"

#include "shots.h"

#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "Network/CustomUrlQuery.h"
#include "Network/ServerRequest.h"
#include "Widgets/ServiceTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>

namespace {

using Shots::wait;

QMessageBox *openBox()
{
    // Only a visible box counts, so one that has been closed but not yet deleted is passed over.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

bool serviceWindows(const QString &folder)
{
    FakeService service;
    if (!service.listen())
        return false;
    service.addRoute("POST", QStringLiteral("/pc/queryTranslateDetail"), [](const FakeRequest &) {
        return FakeService::serviceReply(
            404, QStringLiteral("任务不存在或已被删除。<a href='https://example.invalid/help'>查看帮助</a> <b>#4711</b>"));
    });
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    ServiceTextBox::showNotFoundNotices();

    QWidget window;
    window.resize(640, 400);
    auto edit = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    wait(200);
    // Both callbacks are empty because the outcome is read from the box on screen.
    ServerRequest::queryTaskDetail(4711, [](const QJsonDocument &) {}, [](int, const QString &) {});
    QElapsedTimer clock;
    clock.start();
    // Polls about every 30 ms and gives up after ten seconds.
    while (!openBox() && clock.elapsed() < 10000)
        wait(30);
    QMessageBox *box = openBox();
    if (!box)
        return false;
    wait(300);
    const QString path = folder + QStringLiteral("/service_not_found.png");
    const bool saved = box->grab().save(path);
    if (!saved)
        qWarning("could not write %s", qPrintable(path));
    box->close();
    wait(50);
    return saved;
}
