/*
 * Presets the watermark, advanced argument and AviSynth dialogs and saves a picture of each.
 * Nothing is encoded and no picture file is made; the dialogs get only values and paths. The
 * advanced dialog is built twice, so the second argument list starts from a fresh dialog.
 */
#include "joboptionwindows.h"

#include "shots.h"

#include "JobOptions/AdvVideoMakeSettingDialog.h"
#include "JobOptions/AvsSettingDialog.h"
#include "JobOptions/WatermarkDialog.h"

bool jobOptionWindows(const QString &folder)
{
    bool ok = true;
    WatermarkDialog watermark;
    FFmpegContext::Watermark picture;
    picture.imageFile = QStringLiteral("/home/user/Pictures/channel_logo.png");
    // Picks the side other than the default-looking left one, with unequal margins of 24 and 16,
    // so that mixed-up fields would show in the picture.
    picture.alignLeft = false;
    picture.xMargin = 24;
    picture.yMargin = 16;
    picture.scaled = true;
    picture.width = 160;
    picture.height = 90;
    watermark.preset(picture);
    ok &= Shots::shoot(&watermark, folder, QStringLiteral("joboptions_watermark"));

    AdvVideoMakeSettingDialog advanced;
    // The list is flat, and a value follows its option as a separate entry. "-deinterlace" has no
    // value, so the entries can't simply be read in pairs.
    advanced.presetParams({QStringLiteral("-f"), QStringLiteral("mp4"), QStringLiteral("-deinterlace"),
                           QStringLiteral("-r"), QStringLiteral("25"), QStringLiteral("-profile:v"),
                           QStringLiteral("high"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                           QStringLiteral("-ac"), QStringLiteral("2")});
    ok &= Shots::shoot(&advanced, folder, QStringLiteral("joboptions_advanced"));
    AdvVideoMakeSettingDialog freeArguments;
    // The filter text holds a comma and a space but is one entry, so it must stay a single
    // argument when shown as text.
    freeArguments.presetParams({QStringLiteral("-vf"), QStringLiteral("scale=1280:720, setsar=1"),
                                QStringLiteral("-threads"), QStringLiteral("4")});
    ok &= Shots::shoot(&freeArguments, folder, QStringLiteral("joboptions_advanced_free"));

    AvsSettingDialog avs;
    ok &= Shots::shoot(&avs, folder, QStringLiteral("joboptions_avs"));
    return ok;
}
