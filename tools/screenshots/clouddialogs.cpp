/*
 * Fills the cloud task dialogs with sample data and saves a picture of each state worth seeing.
 * The batch and sub task dialogs are filled by hand, while the files and upload dialogs ask a
 * FakeService, so RequestHost points at it before they are built. Replies and faults must be set
 * before the dialog or click that sends the matching request. A picture that fails only clears the
 * result, but a service that can't listen or a subtitle that can't be written ends the run at
 * once.
 */
#include "clouddialogs.h"

#include "shots.h"

#include "CloudTaskDialogs/CreateTasksBatchDialog.h"
#include "CloudTaskDialogs/SubTaskEditDialog.h"
#include "CloudTaskDialogs/TaskCloudFileDialog.h"
#include "CloudTaskDialogs/UploadCloudDialog.h"
#include "Core/GlobalSettings.h"
#include "FakeService.h"

#include <QDateTime>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using Shots::settle;

// Adds the common prefix, so "batch_rows" is handed on as "clouddialog_batch_rows".
bool shoot(QWidget *dialog, const QString &folder, const QString &name)
{
    return Shots::shoot(dialog, folder, QStringLiteral("clouddialog_") + name);
}

} // namespace

bool cloudDialogs(const QString &folder)
{
    // Results are joined with &=, which still evaluates its right side when ok is already false,
    // so one failed picture doesn't keep the later ones from being taken.
    bool ok = true;
    {
        CreateTasksBatchDialog dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("batch_empty"));
        dialog.findChild<QLineEdit *>(QStringLiteral("majorTaskNameEdit"))->setText(QStringLiteral("纪录片 第一季"));
        // The three rows cover a task with both files, one with only a video and one with only a
        // subtitle; an empty QString stands for the file that is left out.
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
    // The settings object is shared by the whole program, so the old host is kept here and put
    // back at the end.
    const QString oldHost = GlobalSettings::instance()->setting(GlobalSettings::RequestHost);
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    // Must be in place before TaskCloudFileDialog opens. The size is 700 * 1024 * 1024 bytes, and
    // the upload time is built from local time and sent as milliseconds since the epoch.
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
    // The upload dialog in its two modes, its task list from the service.
    auto task = [](int id, const QString &name, int status) {
        // Builds one entry of the task list; id, name and status vary, and transType stays 2.
        return QJsonObject{{"taskId", id}, {"taskName", name}, {"transType", 2}, {"status", status}};
    };
    // The upload dialog below selects its task by row number, so the order counts: row 1 is the
    // entry with status 4 and row 2 the one with status 6, as long as the list keeps the reply's
    // order.
    service.setRouteReply(QStringLiteral("/pc/queryMineTaskList"), 200,
                          QJsonObject{{"list", QJsonArray{task(1, QStringLiteral("纪录片 第一季 - 第01集"), 3),
                                                          task(2, QStringLiteral("纪录片 第一季 - 第02集"), 4),
                                                          task(3, QStringLiteral("公开课 第七讲"), 6)}}});
    service.setFault(QStringLiteral("/upload4Pc/uploadSrt"), FakeFault::Held);
    // The upload reads the subtitle, so it must exist.
    QTemporaryDir subtitles;
    const QString subtitle = subtitles.filePath(QStringLiteral("第01集.srt"));
    QFile file(subtitle);
    // The checks stop at the first failure, so write() is reached only with an open file; it
    // returns -1 on an error.
    if (!subtitles.isValid() || !file.open(QIODevice::WriteOnly) || file.write("1\n00:00:01,000 --> 00:00:02,000\n你好\n") < 0)
        return false;
    // Closing flushes the buffered text, so the dialog finds the whole subtitle on disk.
    file.close();
    {
        UploadCloudDialog dialog(subtitle, QStringLiteral("/home/user/视频/第01集.mp4"));
        dialog.show();
        settle(20);
        dialog.findChild<QCheckBox *>(QStringLiteral("uploadSubCheck"))->setChecked(true);
        ok &= shoot(&dialog, folder, QStringLiteral("upload_new_task"));
        // Waiting for the subtitle upload, which the service holds.
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        ok &= shoot(&dialog, folder, QStringLiteral("upload_new_task_uploading"));
    }
    {
        UploadCloudDialog dialog(subtitle, QStringLiteral("/home/user/视频/第07讲.mp4"));
        dialog.show();
        settle(20);
        // click() also emits clicked(), which setChecked() would not, so the dialog reacts as it
        // does to a user.
        dialog.findChild<QRadioButton *>(QStringLiteral("attachExistedRadio"))->click();
        dialog.findChild<QListWidget *>(QStringLiteral("taskList"))->setCurrentRow(1);
        dialog.findChild<QCheckBox *>(QStringLiteral("uploadSubCheck"))->setChecked(true);
        ok &= shoot(&dialog, folder, QStringLiteral("upload_attach"));
        // A refused subtitle upload leaves the dialog open with its message.
        service.setFault(QStringLiteral("/upload4Pc/uploadSrt4Detail"), FakeFault::ServerError);
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        settle(20);
        ok &= shoot(&dialog, folder, QStringLiteral("upload_attach_failed"));
        service.setFault(QStringLiteral("/upload4Pc/uploadSrt4Detail"), FakeFault::None);
        dialog.show();
        dialog.findChild<QListWidget *>(QStringLiteral("taskList"))->setCurrentRow(2);
        ok &= shoot(&dialog, folder, QStringLiteral("upload_attach_started"));
    }
    // By now the dialog that sent the held upload is gone, so the late reply can't change a
    // picture.
    service.releaseHeld(QStringLiteral("/upload4Pc/uploadSrt"));
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, oldHost);
    return ok;
}
