/*
 * Checks the watermark dialog against the application settings: stored text fills a new dialog,
 * and a choice accepted with OK is stored as text again. The settings are shared by the whole
 * process, so init() puts the keys used here back to their defaults before a test runs.
 * storedValues() and storeValues() handle them as string lists in the order of kKeys, and the
 * table rows follow that order. record() builds the structure that watermark() is compared with.
 * The last tests go through preset() and through the file dialog, which a timer answers.
 */
#include "JobOptions/WatermarkDialog.h"

#include "Core/GlobalSettings.h"

#include "../SubtitleEditPage/FileDialogChoice.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

// Position carries the meaning in the string lists of the tests: path, left, top, two margins,
// size flag, width, height. Moving a key here means moving the values in those rows too.
const QList<GlobalSettings::SettingKey> kKeys{
    GlobalSettings::WatermarkFile,           GlobalSettings::WatermarkAlignLeft,
    GlobalSettings::WatermarkAlignTop,       GlobalSettings::WatermarkXMargin,
    GlobalSettings::WatermarkYMargin,        GlobalSettings::WatermarkCustomSizeEnabled,
    GlobalSettings::WatermarkCustomWidth,    GlobalSettings::WatermarkCustomHeight};

// Reads the settings and not a dialog, so a test can tell what was stored from what the widgets
// show.
QStringList storedValues()
{
    QStringList values;
    for (GlobalSettings::SettingKey key : kKeys)
        values << GlobalSettings::instance()->setting(key);
    return values;
}

void storeValues(const QStringList &values)
{
    // value(i) gives an empty string past the end, so a list that is too short stores empty text
    // for the remaining keys instead of leaving them alone.
    for (int i = 0; i < kKeys.size(); ++i)
        GlobalSettings::instance()->setSetting(kKeys.at(i), values.value(i));
}

// False for left or top means the right or the bottom side. The show ranges stay as constructed
// and enabled is set, so the result can be compared directly with what the dialog returns.
FFmpegContext::Watermark record(const QString &file, bool left, bool top, int x, int y, bool scaled, int width,
                                int height)
{
    FFmpegContext::Watermark watermark;
    watermark.enabled = true;
    watermark.imageFile = file;
    watermark.alignLeft = left;
    watermark.alignTop = top;
    watermark.xMargin = x;
    watermark.yMargin = y;
    watermark.scaled = scaled;
    watermark.width = width;
    watermark.height = height;
    return watermark;
}

} // namespace

// Lets addColumn and QFETCH carry the structure in the data tables. It has to stand at global
// scope and before the first use of the type there.
Q_DECLARE_METATYPE(FFmpegContext::Watermark)

class TestWatermarkDialog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so what one row
    // accepts with OK cannot fill the dialog of the next.
    void init()
    {
        for (GlobalSettings::SettingKey key : kKeys)
            GlobalSettings::instance()->setSetting(key, GlobalSettings::instance()->defaultSetting(key));
    }

    // Nothing stored yet: an empty path, the top left corner at no distance,
    // and no size of its own (the boxes clamp the stored 0 to their 2).
    void firstUse()
    {
        WatermarkDialog dialog;
        QCOMPARE(dialog.imagePath(), QString());
        QVERIFY(dialog.isLeftMargin());
        QVERIFY(dialog.isTopMargin());
        QCOMPARE(dialog.leftOrRightMargin(), 0);
        QCOMPARE(dialog.topOrBottomMargin(), 0);
        QVERIFY(!dialog.isUseImageSize());
        QCOMPARE(dialog.imageWidth(), 2);
        QCOMPARE(dialog.imageHeight(), 2);
        QVERIFY(!requireChild<QSpinBox>(&dialog, "widthSpinBox")->isEnabled());
        QVERIFY(!requireChild<QSpinBox>(&dialog, "heightSpinBox")->isEnabled());
        // Fixes the starting size in pixels, so a change to the dialog's layout may need new
        // numbers here.
        QCOMPARE(dialog.size(), QSize(496, 211));
    }

    // What the user sets and accepts is stored as text and is where the next
    // dialog starts.
    void acceptedChoiceIsStored_data()
    {
        QTest::addColumn<FFmpegContext::Watermark>("choice");
        QTest::addColumn<QStringList>("stored");
        // Read against kKeys: "0", "0" for right and bottom, the margins 12 and 34, "1" for the
        // size flag, then 320 and 180.
        QTest::newRow("right bottom, own size")
            << record(QStringLiteral("/pics/logo.png"), false, false, 12, 34, true, 320, 180)
            << QStringList{"/pics/logo.png", "0", "0", "12", "34", "1", "320", "180"};
        // These values lie on the ends of the ranges, 0 and 4096 for margins, 2 and 4096 for
        // sizes, and must pass unchanged.
        QTest::newRow("left top, own size off keeps the boxes")
            << record(QStringLiteral("/pics/a b.gif"), true, true, 4096, 0, false, 2, 4096)
            << QStringList{"/pics/a b.gif", "1", "1", "4096", "0", "0", "2", "4096"};
        // An empty path does not keep OK from accepting; it is stored as empty text.
        QTest::newRow("left bottom, no picture")
            << record(QString(), true, false, 0, 7, false, 256, 256)
            << QStringList{"", "1", "0", "0", "7", "0", "256", "256"};
    }
    void acceptedChoiceIsStored()
    {
        QFETCH(FFmpegContext::Watermark, choice);
        QFETCH(QStringList, stored);
        {
            // The block ends this dialog's life before the settings are read, so the next dialog
            // can take its values from storage alone.
            WatermarkDialog dialog;
            requireChild<QLineEdit>(&dialog, "imageLineEdit")->setText(choice.imageFile);
            // A click on one radio button releases the others of its group, so the left/right and
            // top/bottom pairs must be separate groups; otherwise choosing top would undo left.
            requireChild<QRadioButton>(&dialog, choice.alignLeft ? "leftRadioButton" : "rightRadioButton")->click();
            requireChild<QRadioButton>(&dialog, choice.alignTop ? "topRadioButton" : "bottomRadioButton")->click();
            requireChild<QSpinBox>(&dialog, "leftOrRightSpinBox")->setValue(choice.xMargin);
            requireChild<QSpinBox>(&dialog, "topOrBottomSpinBox")->setValue(choice.yMargin);
            requireChild<QCheckBox>(&dialog, "imageSizeCheckBox")->setChecked(choice.scaled);
            QCOMPARE(requireChild<QSpinBox>(&dialog, "widthSpinBox")->isEnabled(), choice.scaled);
            // setValue also works on a disabled box, so the sizes are set, and expected in
            // storage, in the rows where the tick is off.
            requireChild<QSpinBox>(&dialog, "widthSpinBox")->setValue(choice.width);
            requireChild<QSpinBox>(&dialog, "heightSpinBox")->setValue(choice.height);
            dialog.show();
            requireChild<QPushButton>(&dialog, "okButton")->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.watermark(), choice);
        }
        QCOMPARE(storedValues(), stored);
        WatermarkDialog next;
        QCOMPARE(next.watermark(), choice);
        // The new dialog has to derive this state from the stored flag, as nobody has clicked the
        // check box in it.
        QCOMPARE(requireChild<QSpinBox>(&next, "widthSpinBox")->isEnabled(), choice.scaled);
    }

    // Stored text is read as the boxes allow: clamped to their ranges, and
    // anything but "1" is the other corner.
    void storedTextIsClamped_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<FFmpegContext::Watermark>("shown");
        // Width "0" rises to 2 and height "99999" falls to 4096, while the empty margin reads as
        // 0.
        QTest::newRow("sizes below and above the range")
            << QStringList{"p.png", "1", "1", "0", "", "1", "0", "99999"}
            << record(QStringLiteral("p.png"), true, true, 0, 0, true, 2, 4096);
        // Two ways to the same 0: "-5" is a number below the range, "abc" is no number at all.
        QTest::newRow("negative and unreadable margins")
            << QStringList{"p.png", "1", "1", "-5", "abc", "0", "300", "200"}
            << record(QStringLiteral("p.png"), true, true, 0, 0, false, 300, 200);
        // The size flag follows the same rule as the corners: "on" is not "1", so the picture gets
        // no size of its own. The margin "5000" is cut to 4096.
        QTest::newRow("other flag texts")
            << QStringList{"p.png", "true", "yes", "5000", "6", "on", "16", "9"}
            << record(QStringLiteral("p.png"), false, false, 4096, 6, false, 16, 9);
    }
    void storedTextIsClamped()
    {
        QFETCH(QStringList, stored);
        QFETCH(FFmpegContext::Watermark, shown);
        // Comes before the dialog is built, because that is when the stored text has to reach the
        // widgets.
        storeValues(stored);
        WatermarkDialog dialog;
        QCOMPARE(dialog.watermark(), shown);
    }

    // Only OK stores: closing or rejecting after changes leaves the settings.
    void leavingOtherwiseStoresNothing_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("window closed") << true;
        QTest::newRow("rejected") << false;
    }
    void leavingOtherwiseStoresNothing()
    {
        QFETCH(bool, closeWindow);
        // Path, side, size flag and width differ from what is set below, so a wrongly stored
        // change would show in the comparison.
        storeValues({"/keep/me.png", "1", "0", "3", "4", "1", "100", "50"});
        const QStringList before = storedValues();
        WatermarkDialog dialog;
        dialog.show();
        requireChild<QLineEdit>(&dialog, "imageLineEdit")->setText(QStringLiteral("/other.png"));
        requireChild<QRadioButton>(&dialog, "rightRadioButton")->click();
        requireChild<QSpinBox>(&dialog, "widthSpinBox")->setValue(999);
        requireChild<QCheckBox>(&dialog, "imageSizeCheckBox")->setChecked(false);
        // Closing a visible QDialog ends in reject() through its close event, so both rows expect
        // the same result by different ways.
        if (closeWindow)
            dialog.close();
        else
            dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(storedValues(), before);
    }

    // preset takes the picture, corner, margins and size, not the record's
    // own enabled flag or show ranges; the result is always enabled, shown
    // all the time, and carries the size boxes' values also without a size
    // of its own.
    void presetThenWatermark()
    {
        FFmpegContext::Watermark given = record(QStringLiteral("/x/y.bmp"), false, true, 20, 30, false, 640, 360);
        given.enabled = false;
        given.showRanges = {{1000, 2000}};
        WatermarkDialog dialog;
        dialog.preset(given);
        QVERIFY(!requireChild<QSpinBox>(&dialog, "widthSpinBox")->isEnabled());
        // Copied from the given record and changed in two fields, so the remaining ones, 640 and
        // 360 among them, must come back as they went in.
        FFmpegContext::Watermark expected = given;
        expected.enabled = true;
        expected.showRanges.clear();
        QCOMPARE(dialog.watermark(), expected);

        given.scaled = true;
        dialog.preset(given);
        QVERIFY(requireChild<QSpinBox>(&dialog, "widthSpinBox")->isEnabled());
        QVERIFY(requireChild<QSpinBox>(&dialog, "heightSpinBox")->isEnabled());
        // A record that keeps the tick as it was still sets the boxes' state.
        requireChild<QSpinBox>(&dialog, "widthSpinBox")->setEnabled(false);
        // The tick is already on, so the check box sends no toggled signal this time; preset has
        // to set the state of the size boxes itself.
        dialog.preset(given);
        QVERIFY(requireChild<QSpinBox>(&dialog, "widthSpinBox")->isEnabled());
    }

    // The browse button opens in the folder of the path shown, offers the
    // picture patterns of the shipped catalogue, and writes the chosen file;
    // a cancelled choice changes nothing.
    void browseChoosesAPicture()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/kestrane_zh.qm")));
        // Installed before the dialog is built, so its texts can come out translated. Should a
        // failed check return early, the translator's destructor takes it out again.
        QCoreApplication::installTranslator(&translator);
        QTemporaryDir dir;
        // The two pictures lie in different folders, so the folder in which the file dialog opens
        // tells which path it started from.
        const QString old = writeTestFile(dir.path(), QStringLiteral("old/old.png"), "x");
        const QString chosen = writeTestFile(dir.path(), QStringLiteral("new/pick.jpg"), "x");
        WatermarkDialog dialog;
        dialog.show();
        requireChild<QLineEdit>(&dialog, "imageLineEdit")->setText(old);

        // The first round picks a file, the second, with an empty answer, cancels. They share one
        // dialog, so the second starts from the path written by the first.
        for (const QString &answer : {chosen, QString()}) {
            QString folder;
            QStringList filters;
            // The click below does not return while the modal file dialog is open, so the answer
            // has to come from a timer that fires inside that dialog's event loop.
            QTimer answerer;
            answerer.setInterval(20);
            connect(&answerer, &QTimer::timeout, this, [&] {
                auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                // The file dialog may not be up yet at this tick; the timer keeps running and
                // looks again 20 ms later.
                if (!files || !files->isVisible())
                    return;
                // Stopped first, so that no further tick answers the same dialog again.
                answerer.stop();
                // Read before a file is chosen, since choosing one may move the dialog to another
                // folder.
                folder = files->directory().absolutePath();
                filters = files->nameFilters();
                if (answer.isEmpty()) {
                    files->reject();
                    return;
                }
                chooseFileIn(files, answer);
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual,
                // so the file dialog's own version still runs.
                static_cast<QDialog *>(files)->accept();
            });
            answerer.start();
            requireChild<QPushButton>(&dialog, "imageBrowseButton")->click();
            QCOMPARE(filters, QStringList({QStringLiteral("图片文件 (*.png *.jpg *.jpeg *.gif *.bmp *.tiff)"),
                                           QStringLiteral("所有文件 (*.*)")}));
            // Holds in both rounds: after the cancel the path is still the one picked before. The
            // dialog shows it with the platform's separators.
            QCOMPARE(dialog.imagePath(), QDir::toNativeSeparators(chosen));
            // The picking round opens in the folder of old, the cancelled one in the folder of
            // chosen.
            QCOMPARE(folder, QFileInfo(answer.isEmpty() ? chosen : old).absolutePath());
        }
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(TestWatermarkDialog)
#include "tst_watermarkdialog.moc"
