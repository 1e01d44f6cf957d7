#include "JobOptions/AvsSettingDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class TestAvsSettingDialog : public QObject
{
    Q_OBJECT

private slots:
    // Untouched, the dialog gives what a default job record holds.
    void defaultsMatchTheJobRecord()
    {
        AvsSettingDialog dialog;
        const FFmpegContext::Params job;
        QCOMPARE(int(dialog.videoFilter()), job.avsVideoFilter);
        QCOMPARE(int(dialog.audioFilter()), job.avsAudioFilter);
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("videoFilterCombo"))->count(), 2);
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("audioFilterCombo"))->count(), 1);
    }

    // Setting a filter takes it when the list offers it, else keeps the
    // choice; closing and showing again keeps it.
    void setFilters_data()
    {
        QTest::addColumn<int>("video");
        QTest::addColumn<int>("audio");
        QTest::addColumn<int>("videoAfter");
        QTest::addColumn<int>("audioAfter");
        QTest::newRow("both LSMASHSource") << 1 << 1 << 1 << 1;
        QTest::newRow("audio cannot be FFmpegSource") << 0 << 0 << 0 << 1;
        QTest::newRow("values outside the list") << 7 << -1 << 0 << 1;
    }
    void setFilters()
    {
        QFETCH(int, video);
        QFETCH(int, audio);
        QFETCH(int, videoAfter);
        QFETCH(int, audioAfter);
        AvsSettingDialog dialog;
        dialog.show();
        dialog.setVideoFilter(FFmpegContext::AvsFilter(video));
        dialog.setAudioFilter(FFmpegContext::AvsFilter(audio));
        dialog.findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        QVERIFY(!dialog.isVisible());
        dialog.show();
        QCOMPARE(int(dialog.videoFilter()), videoAfter);
        QCOMPARE(int(dialog.audioFilter()), audioAfter);
    }

    // A choice made in the list is the one given out.
    void choiceInTheList()
    {
        AvsSettingDialog dialog;
        auto *video = dialog.findChild<QComboBox *>(QStringLiteral("videoFilterCombo"));
        video->setCurrentIndex(video->findText(QStringLiteral("LSMASHSource")));
        QCOMPARE(dialog.videoFilter(), FFmpegContext::LSMASHSource);
    }
};

QTEST_MAIN(TestAvsSettingDialog)
#include "tst_avssettingdialog.moc"
