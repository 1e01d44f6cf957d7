#include "clouddialogs.h"

#include "shots.h"

#include "CloudTaskDialogs/CreateTasksBatchDialog.h"
#include "CloudTaskDialogs/SubTaskEditDialog.h"
#include "CloudTaskDialogs/TaskCloudFileDialog.h"
#include "Core/GlobalSettings.h"
#include "FakeService.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLineEdit>

namespace {

using Shots::settle;

bool shoot(QWidget *dialog, const QString &folder, const QString &name)
{
    return Shots::shoot(dialog, folder, QStringLiteral("clouddialog_") + name);
}

} // namespace

bool cloudDialogs(const QString &folder)
{
    bool ok = true;
    {
        CreateTasksBatchDialog dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("batch_empty"));
        dialog.findChild<QLineEdit *>(QStringLiteral("majorTaskNameEdit"))->setText(QStringLiteral("纪录片 第一季"));
        dialog.addTask({QStringLiteral("纪录片 第一季 - 子任务 1"), QStringLiteral("/home/user/视频/第01集.mp4"),
                        QStringLiteral("/home/user/字幕/第01集.srt")});
        dialog.addTask({QStringLiteral("第02集"), QStringLiteral("/home/user/视频/第02集.mp4"), QString()});
        dialog.addTask({QStringLiteral("第03集"), QString(), QStringLiteral("/home/user/字幕/第03集.ass")});
        ok &= shoot(&dialog, folder, QStringLiteral("batch_rows"));
    }
    {
        SubTaskEditDialog dialog;
        dialog.preset({QStringLiteral("纪录片 第一季 - 子任务 4"), QStringLiteral("/home/user/视频/第04集.mp4"), QString()});
        ok &= shoot(&dialog, folder, QStringLiteral("sub_task_edit"));
    }
    FakeService service;
    if (!service.listen())
        return false;
    const QString oldHost = GlobalSettings::instance()->setting(GlobalSettings::RequestHost);
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    service.setRouteReply(
        QStringLiteral("/pc/queryVideoUrl"), 200,
        QJsonObject{{"srtName", ""},
                    {"videoName", QStringLiteral("第01集 正片.mp4")},
                    {"videoUploadTime", double(QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)).toMSecsSinceEpoch())},
                    {"videoSize", 734003200},
                    {"video", QString(service.baseUrl() + QStringLiteral("/files/1.mp4"))}});
    {
        TaskCloudFileDialog dialog(1);
        dialog.show();
        settle(20);
        ok &= shoot(&dialog, folder, QStringLiteral("task_files"));
    }
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, oldHost);
    return ok;
}
