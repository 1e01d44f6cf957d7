#include "cloudwindows.h"

#include "shots.h"

#include "FakeCloudTask.h"
#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "MainWindow.h"
#include "Network/OnlineProjectData.h"
#include "SubtitleEditPage/Dialogs/LookupWordDialog.h"
#include "SubtitleEditPage/PageCloudTask.h"
#include "SubtitleEditPage/PageWordLookup.h"
#include "SubtitleEditPage/SubtitleEditPage.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

using Shots::wait;

bool save(QWidget *widget, const QString &folder, const QString &name)
{
    return Shots::save(widget->grab(), folder, QStringLiteral("cloud_") + name);
}

} // namespace

bool cloudWindows(const QString &folder)
{
    FakeService service;
    if (!service.listen())
        return false;
    service.cloudTask()->build(57, 6, {-1, 3}, 30, 1);
    service.cloudTask()->setField(QStringLiteral("taskName"), QStringLiteral("纪录片 第一集"));
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    settings->setLoginState();

    bool ok = true;
    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    wait(300);
    auto *page = window.findChild<SubtitleEditPage *>();
    page->pullOnlineProject(57, false);
    QElapsedTimer waited;
    waited.start();
    const auto fetched = [page]() {
        const OnlineProjectData &project = page->onlineProject();
        if (project.subUnits.isEmpty())
            return false;
        for (const OnlineSubUnit &unit : project.subUnits)
            if (unit.localFile.isEmpty())
                return false;
        return true;
    };
    while (!fetched() && waited.elapsed() < 10000)
        wait(50);
    // The current version, so that the cards name translator and progress.
    auto *combo = page->findChild<QComboBox *>(QStringLiteral("snapshotCombo"));
    combo->setCurrentIndex(combo->findData(3));
    wait(500);
    ok &= save(&window, folder, QStringLiteral("task"));

    LookupWordDialog *lookup = page->wordLookup()->lookupWordDialog();
    lookup->lookup(QStringLiteral("documentary"), QStringLiteral("en"), QStringLiteral("cn"));
    lookup->show();
    waited.restart();
    while (lookup->findChild<QPlainTextEdit *>()->toPlainText().isEmpty() && waited.elapsed() < 5000)
        wait(50);
    ok &= save(lookup, folder, QStringLiteral("lookup"));
    lookup->hide();
    page->tryCloseCloudTask();
    settings->setLogoutState();
    return ok;
}
