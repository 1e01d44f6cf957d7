/*
 * Takes pictures of the toolbox, the comparison of two subtitle files, its row editor and the
 * spelling check. The two sides are written to a temporary folder first, because the comparison
 * loads them by path. The spelling check works on a table's model and sends its requests to a
 * FakeService, whose address must be set before the check starts. Failures on the way are gathered
 * in one flag, and only a service that can't listen stops the run early.
 */
#include "comparewindows.h"

#include "shots.h"

#include "Core/GlobalSettings.h"
#include "FakeService.h"
#include "MixSubtitleModel.h"
#include "QualityCheck/TypoCheckDialog.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleDialog.h"
#include "VideoToolPage/SubtitleTools/MixSubtitleTextEditDialog.h"
#include "VideoToolPage/VideoToolPage.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Shots::line;
using Shots::settle;

bool shoot(QWidget *window, const QString &folder, const QString &name)
{
    return Shots::shoot(window, folder, QStringLiteral("compare_") + name);
}

// A short write counts as a failure too, since the number of bytes written must equal the size
// asked for.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

bool compareWindows(const QString &folder)
{
    // Starts from default translation settings, so that choices held in the shared object don't
    // show in these pictures.
    GlobalSettings::instance()->translation = SubCtx::SubtitleTranslation();
    bool ok = true;

    VideoToolPage tools;
    tools.resize(800, 300);
    ok &= shoot(&tools, folder, QStringLiteral("toolbox"));

    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("episode01.zh.srt"));
    const QString right = dir.filePath(QStringLiteral("episode01.en.srt"));
    ok &= writeFile(left, "1\n00:00:01,000 --> 00:00:02,960\n你昨晚去哪儿了？\n\n"
                          "2\n00:00:03,100 --> 00:00:04,800\n我在家。\n\n"
                          "3\n00:00:05,000 --> 00:00:07,500\n我们明天见\n\n"
                          "4\n00:00:08,000 --> 00:00:09,400\n好的。\n\n");
    // Differs from the left side on purpose: entry 2 starts at 3.250 instead of 3.100, entry 3
    // ends at 7.000 instead of 7.500, and entry 5 has no partner. Entries 1 and 4 have equal
    // times.
    ok &= writeFile(right, "1\n00:00:01,000 --> 00:00:02,960\nWhere were you last night?\n\n"
                           "2\n00:00:03,250 --> 00:00:04,800\nI was at home.\n\n"
                           "3\n00:00:05,000 --> 00:00:07,000\nSee you tomorrow\n\n"
                           "4\n00:00:08,000 --> 00:00:09,400\nOK.\n\n"
                           "5\n00:00:10,000 --> 00:00:11,000\nBye.\n\n");
    MixSubtitleDialog mix;
    // Each side is told its language outright, Chinese on the left and English on the right.
    SubtitleCompare::ReadChoice chinese;
    chinese.translation = {Common::Chinese, -1, true};
    SubtitleCompare::ReadChoice english;
    english.translation = {Common::English, -1, true};
    QString warning;
    ok &= mix.loadSide(MixSubtitleDialog::LeftSide, left, chinese, &warning);
    ok &= mix.loadSide(MixSubtitleDialog::RightSide, right, english, &warning);
    mix.model(MixSubtitleDialog::LeftSide)->setTag(2, 1);
    // Rows count from 0, so this is entry 2, whose start times differ by 150 ms.
    mix.table(MixSubtitleDialog::LeftSide)->selectRow(1);
    mix.resize(1900, 681); // wide enough for the difference columns
    ok &= shoot(&mix, folder, QStringLiteral("mix"));

    MixSubtitleTextEditDialog editor;
    editor.setSubtitleText({QStringLiteral("我在家。"), QStringLiteral("I was at home.")});
    ok &= shoot(&editor, folder, QStringLiteral("row_editor"));

    // The spelling check against the stand-in, which marks a few misspellings.
    FakeService service;
    if (!service.listen())
        return false;
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    SubtitleTableView table;
    SubCtx::SubtitleData document;
    // The first and third lines hold misspelled words and the second has none. The third also has
    // & and angle brackets, which would be taken for markup if they were shown as rich text
    // without escaping.
    document.dialogs = {line(1000, 2000, "Did you recieve teh letter?", "你收到信了吗？"),
                        line(3000, 4000, "Yes, this morning.", "收到了，今天早上。"),
                        line(5000, 6000, "The wrold is small & <round>.", "世界真小。")};
    table.loadSubtitle(document);
    TypoCheckDialog typos(table.subtitleModel());
    typos.setTickInterval(20);
    typos.updateDialects();
    typos.show();
    settle(10);
    // The spy must exist before the click, or a signal sent early would be missed.
    QSignalSpy finished(&typos, &TypoCheckDialog::checkFinished);
    // The completion box is closed as soon as it appears.
    QTimer closer;
    // The timer also fires inside a nested event loop, such as one a message box runs. It is
    // declared after typos and so destroyed before it, which keeps the captured reference valid.
    // Only boxes that are children of the dialog are found.
    QObject::connect(&closer, &QTimer::timeout, [&typos] {
        for (QWidget *widget : typos.findChildren<QWidget *>())
            if (widget->inherits("QMessageBox") && widget->isVisible())
                widget->close();
    });
    closer.start(20);
    typos.findChild<QPushButton *>(QStringLiteral("checkButton"))->click();
    // Waits at most 10 seconds, and the picture is taken either way.
    finished.wait(10000);
    settle(10);
    ok &= shoot(&typos, folder, QStringLiteral("typo_check"));
    return ok;
}
