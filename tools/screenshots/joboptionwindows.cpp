#include "joboptionwindows.h"

#include "shots.h"

#include "JobOptions/AdSettingDialog.h"
#include "JobOptions/AdvVideoMakeSettingDialog.h"
#include "JobOptions/AvsSettingDialog.h"
#include "JobOptions/WatermarkDialog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

bool jobOptionWindows(const QString &folder)
{
    bool ok = true;
    WatermarkDialog watermark;
    FFmpegContext::Watermark picture;
    picture.imageFile = QStringLiteral("/home/user/Pictures/channel_logo.png");
    picture.alignLeft = false;
    picture.xMargin = 24;
    picture.yMargin = 16;
    picture.scaled = true;
    picture.width = 160;
    picture.height = 90;
    watermark.preset(picture);
    ok &= Shots::shoot(&watermark, folder, QStringLiteral("joboptions_watermark"));

    AdvVideoMakeSettingDialog advanced;
    advanced.presetParams({QStringLiteral("-f"), QStringLiteral("mp4"), QStringLiteral("-deinterlace"),
                           QStringLiteral("-r"), QStringLiteral("25"), QStringLiteral("-profile:v"),
                           QStringLiteral("high"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                           QStringLiteral("-ac"), QStringLiteral("2")});
    ok &= Shots::shoot(&advanced, folder, QStringLiteral("joboptions_advanced"));
    AdvVideoMakeSettingDialog freeArguments;
    freeArguments.presetParams({QStringLiteral("-vf"), QStringLiteral("scale=1280:720, setsar=1"),
                                QStringLiteral("-threads"), QStringLiteral("4")});
    ok &= Shots::shoot(&freeArguments, folder, QStringLiteral("joboptions_advanced_free"));

    AvsSettingDialog avs;
    ok &= Shots::shoot(&avs, folder, QStringLiteral("joboptions_avs"));

    // The advertisement as a finished subscription leaves it.
    AdSettingDialog ad;
    const QString adFolder = AdSettingDialog::advertisementFolder();
    ad.findChild<QGroupBox *>(QStringLiteral("headVideoGroup"))->setChecked(true);
    ad.findChild<QLineEdit *>(QStringLiteral("headVideoEdit"))->setText(adFolder + QStringLiteral("/opening.mp4"));
    ad.findChild<QLabel *>(QStringLiteral("headVideoDownloadProgressLabel"))->setText(QCoreApplication::translate("AdSettingDialog", "Download finished."));
    ad.findChild<QGroupBox *>(QStringLiteral("watermarkGroup"))->setChecked(true);
    ad.findChild<QLineEdit *>(QStringLiteral("watermarkEdit"))->setText(adFolder + QStringLiteral("/logo.png"));
    ad.findChild<QPlainTextEdit *>(QStringLiteral("responseEdit"))
        ->setPlainText(QStringLiteral("{\n    \"adUpdateTime\": 1700000000,\n    \"ads\": [\n        {\n"
                                      "            \"adType\": 1,\n            \"url\": "
                                      "\"https://ads.example.invalid/opening.mp4\"\n        }\n    ]\n}\n"));
    ok &= Shots::shoot(&ad, folder, QStringLiteral("joboptions_ad"));
    return ok;
}
