/*
 * Drives the advanced video options dialog through its child widgets and compares the argument
 * list from params() with literal lists. Data goes both ways: apply() turns "object=value" strings
 * into widget changes that must show up in params(), and presetParams() takes a list that must
 * come back from params() and appear in the controls. The text box paramsEdit holds the same list
 * as text, locked until customArgsCheck is ticked. Each test builds its own dialogs, so none
 * depends on another. The last test passes the list on to FFmpegWork and needs an ffmpeg with
 * libx264 and aac.
 */
#include "JobOptions/AdvVideoMakeSettingDialog.h"

#include "Media/FFmpegContext.h"
#include "Media/FFmpegWork.h"

#include "../../Utils/Media/EncoderTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Widgets are reached by object name, so renaming one in the dialog breaks these tests at run time
// and not at compile time.
QComboBox *combo(QObject *dialog, const char *name)
{
    return requireChild<QComboBox>(dialog, QLatin1String(name));
}

// Each change is "object=value": a combo box takes the item showing the
// value (an editable one takes the value as typed), a check box "1" or "0".
void apply(QObject *dialog, const QStringList &changes)
{
    // List order counts: in the row "rate typed, then kept original" the last change empties the
    // rate entered just before it.
    for (const QString &change : changes) {
        // Just the first equals sign divides the two parts, so a value may hold further ones:
        // "a=b=c" gives "a" and "b=c".
        const QString name = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        // A null result is how a check box is told from a combo box, so a misspelled combo name
        // also ends up at the check box look-up below.
        if (auto *box = dialog->findChild<QComboBox *>(name)) {
            if (box->isEditable()) {
                // Typed text need not be in the list, which lets the rows enter rates such as
                // "fast" or "30000/1001" that findText would not find.
                box->setEditText(value);
                continue;
            }
            // findText compares the whole visible text, case included, and not the item data:
            // "Level 1b" is found, "1b" is not. Stopping on a miss matters because
            // setCurrentIndex(-1) would clear the choice and let the test run on.
            const int index = box->findText(value);
            if (index < 0)
                qFatal("%s has no item %s", qPrintable(name), qPrintable(value));
            box->setCurrentIndex(index);
        } else {
            requireChild<QCheckBox>(dialog, name)->setChecked(value == QLatin1String("1"));
        }
    }
}

// Profile stands before pixel format because the comparisons with this list are sensitive to
// order.
const QStringList kDefaults{"-profile:v", "high", "-pix_fmt", "yuv420p"};

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once per row.
class TestAdvVideoMakeSettingDialog : public QObject
{
    Q_OBJECT

private slots:
    // A new dialog gives the two default options; its lists are complete.
    void newDialog()
    {
        AdvVideoMakeSettingDialog dialog;
        QCOMPARE(dialog.params(), kDefaults);
        // With 188 items the last index is 187, so the count and the two items below fix the
        // length, the first format after the entry at 0, and the end of the list. A format added
        // to the dialog changes these numbers.
        QCOMPARE(combo(&dialog, "pixFmtCombo")->count(), 188);
        QCOMPARE(combo(&dialog, "pixFmtCombo")->itemText(1), QStringLiteral("yuv420p"));
        QCOMPARE(combo(&dialog, "pixFmtCombo")->itemText(187), QStringLiteral("grayf32le"));
        QCOMPARE(combo(&dialog, "levelCombo")->count(), 21);
        // The data is what follows -level in the arguments, while the list shows this level as
        // "Level 1b"; hence itemData and not itemText.
        QCOMPARE(combo(&dialog, "levelCombo")->itemData(2).toString(), QStringLiteral("1b"));
        QCOMPARE(combo(&dialog, "threadCombo")->count(), 17);
        QVERIFY(!combo(&dialog, "frameRateValueCombo")->isEnabled());
        QCOMPARE(combo(&dialog, "frameRateValueCombo")->currentText(), QString());
        QVERIFY(requireChild<QPlainTextEdit>(&dialog, "paramsEdit")->isReadOnly());
    }

    // After reset the text is empty while the controls still show the high
    // profile and yuv420p; the next change brings them back with it.
    void resetThenChange()
    {
        AdvVideoMakeSettingDialog dialog;
        // Both controls leave their starting state here, so the reset has something to undo.
        apply(&dialog, {"threadCombo=8", "dualSoundCheck=1"});
        dialog.reset();
        QCOMPARE(dialog.params(), QStringList());
        QCOMPARE(combo(&dialog, "profileCombo")->currentText(), QStringLiteral("High profile"));
        QCOMPARE(combo(&dialog, "pixFmtCombo")->currentText(), QStringLiteral("yuv420p"));
        QCOMPARE(combo(&dialog, "threadCombo")->currentText(), QStringLiteral("Auto"));
        // One change rebuilds the whole text from the controls: -level lands between profile and
        // pixel format instead of at the end. -threads and -ac stay away because the reset also
        // cleared their controls.
        apply(&dialog, {"levelCombo=Level 4.1"});
        QCOMPARE(dialog.params(), QStringList({"-profile:v", "high", "-level", "4.1", "-pix_fmt", "yuv420p"}));
    }

    // The controls become options in their fixed order.
    void controlsToArguments_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("expected");
        // The text shown and the name given to -f differ: "mkv(matroska)" becomes "matroska", and
        // the defaults follow it.
        QTest::newRow("mkv format") << QStringList{"formatCombo=mkv(matroska)"}
                                    << QStringList{"-f", "matroska", "-profile:v", "high", "-pix_fmt", "yuv420p"};
        // The changes come in another order than the result, which shows that the order of clicks
        // has no influence: dualSoundCheck is set first, yet -ac 2 comes last.
        QTest::newRow("every option")
            << QStringList{"dualSoundCheck=1",         "threadCombo=16",          "pixFmtCombo=gray",
                           "levelCombo=Level 1b",      "profileCombo=Main profile", "frameRateTypeCombo=Custom",
                           "frameRateValueCombo=25",   "deinterlaceCombo=Open deinterlace",
                           "formatCombo=ts(mpegts)"}
            << QStringList{"-f",     "mpegts", "-deinterlace", "-r",       "25",      "-profile:v", "main", "-level",
                           "1b",     "-pix_fmt", "gray",       "-threads", "16",      "-ac",        "2"};
        // None and Auto drop the option together with its value, so the list is empty and holds no
        // empty strings.
        QTest::newRow("nothing chosen")
            << QStringList{"profileCombo=None", "pixFmtCombo=Auto"} << QStringList{};
        QTest::newRow("rate 29.97") << QStringList{"frameRateTypeCombo=Custom", "frameRateValueCombo=29.97"}
                                    << QStringList{"-r", "29.97", "-profile:v", "high", "-pix_fmt", "yuv420p"};
        // Zero has to be told apart from text that is no number: "0" gives -r 0, "fast" in the
        // next row gives no -r at all. Testing the converted value against zero alone would mix
        // them up.
        QTest::newRow("rate 0 reads as a number")
            << QStringList{"frameRateTypeCombo=Custom", "frameRateValueCombo=0"}
            << QStringList{"-r", "0", "-profile:v", "high", "-pix_fmt", "yuv420p"};
        QTest::newRow("rate in letters") << QStringList{"frameRateTypeCombo=Custom", "frameRateValueCombo=fast"}
                                         << kDefaults;
        // ffmpeg itself understands a rate written as a fraction, but the dialog takes plain
        // numbers, so this text is dropped like letters are.
        QTest::newRow("rate as a fraction")
            << QStringList{"frameRateTypeCombo=Custom", "frameRateValueCombo=30000/1001"} << kDefaults;
        QTest::newRow("rate typed, then kept original")
            << QStringList{"frameRateTypeCombo=Custom", "frameRateValueCombo=25", "frameRateTypeCombo=Keep original"}
            << kDefaults;
    }
    void controlsToArguments()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, expected);
        AdvVideoMakeSettingDialog dialog;
        apply(&dialog, changes);
        QCOMPARE(dialog.params(), expected);
        // No row here has an argument with a blank in it, so a plain join gives the text; such an
        // argument would need quotes in the box.
        QCOMPARE(requireChild<QPlainTextEdit>(&dialog, "paramsEdit")->toPlainText(), expected.join(QLatin1Char(' ')));
        const bool custom = combo(&dialog, "frameRateTypeCombo")->currentText() == QLatin1String("Custom");
        QCOMPARE(combo(&dialog, "frameRateValueCombo")->isEnabled(), custom);
        if (!custom)
            QCOMPARE(combo(&dialog, "frameRateValueCombo")->currentText(), QString());
    }

    // Free text is split at blanks; quotes after a blank keep a word whole.
    void freeTextToArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The quotes go and the blank after the comma stays, which makes three arguments.
        QTest::newRow("quoted filter with blanks")
            << QStringLiteral("-vf \"scale=640:360, setsar=1\" -an")
            << QStringList{"-vf", "scale=640:360, setsar=1", "-an"};
        QTest::newRow("line break is no separator") << QStringLiteral("-an\n-sn") << QStringList{"-an\n-sn"};
        QTest::newRow("runs of blanks") << QStringLiteral("  -an   -sn  ") << QStringList{"-an", "-sn"};
        // Empty quotes are the way to write an empty argument, since runs of blanks yield none:
        // three arguments here, not two.
        QTest::newRow("empty quotes") << QStringLiteral("-metadata \"\" -an") << QStringList{"-metadata", "", "-an"};
        // A quote that does not follow a blank is an ordinary character, so the blank after b
        // still splits the word.
        QTest::newRow("quote inside a word")
            << QStringLiteral("-vf a\"b c\"") << QStringList{"-vf", "a\"b", "c\""};
        QTest::newRow("two quoted words") << QStringLiteral("\"a b\" \"c d\"") << QStringList{"a b", "c d"};
        // An opening quote with no partner is kept as an ordinary character, and the blank behind
        // it separates as usual.
        QTest::newRow("quote left open") << QStringLiteral("-vf \"a b") << QStringList{"-vf", "\"a", "b"};
        QTest::newRow("quoted across a line break")
            << QStringLiteral("-vf \"a\nb\" -an") << QStringList{"-vf", "\"a\nb\"", "-an"};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void freeTextToArguments()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        AdvVideoMakeSettingDialog dialog;
        requireChild<QCheckBox>(&dialog, "customArgsCheck")->setChecked(true);
        QVERIFY(!requireChild<QGroupBox>(&dialog, "knownArgsGroup")->isEnabled());
        auto *edit = requireChild<QPlainTextEdit>(&dialog, "paramsEdit");
        QVERIFY(!edit->isReadOnly());
        // Free text starts from what the controls gave, so ticking the box by itself changes no
        // argument.
        QCOMPARE(edit->toPlainText(), kDefaults.join(QLatin1Char(' ')));
        edit->setPlainText(text);
        QCOMPARE(dialog.params(), expected);
        // Switching free text off gives the controls' text again.
        requireChild<QCheckBox>(&dialog, "customArgsCheck")->setChecked(false);
        QVERIFY(edit->isReadOnly());
        QCOMPARE(dialog.params(), kDefaults);
    }

    // A list put back gives itself again, whether the controls can show it
    // or it becomes free text.
    void presetGivesTheListBack_data()
    {
        QTest::addColumn<QStringList>("args");
        // The expected state of customArgsCheck: true where the list has to live in the text box
        // because the controls cannot express it.
        QTest::addColumn<bool>("free");
        QTest::newRow("every known option")
            << QStringList{"-f",     "mp4",      "-deinterlace", "-r",       "23.976", "-profile:v", "baseline", "-level",
                           "3.1",    "-pix_fmt", "nv12",         "-threads", "8",      "-ac",        "2"}
            << false;
        QTest::newRow("the defaults") << kDefaults << false;
        QTest::newRow("quoted blanks")
            << QStringList{"-vf", "drawtext=text=a b:x=1", "-an"} << true;
        // A value with a leading dash looks like an option name. It has to stay behind -threads as
        // its value, and the list is kept as free text.
        QTest::newRow("negative number") << QStringList{"-threads", "-1"} << true;
        QTest::newRow("negative offset") << QStringList{"-itsoffset", "-2.5", "-profile:v", "main"} << true;
        // There is a line break but no blank in the value, so it comes through the text as one
        // word without needing quotes.
        QTest::newRow("line break") << QStringList{"-vf", "scale=2:2\nnull"} << true;
        // Joined plainly, the empty value would leave just two blanks, which split into nothing;
        // it has to be written as a pair of quotes to survive.
        QTest::newRow("empty value") << QStringList{"-metadata", "", "-an"} << true;
        QTest::newRow("quotes in a value") << QStringList{"-metadata", "title=\"Q\"", "-an"} << true;
    }
    void presetGivesTheListBack()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, free);
        AdvVideoMakeSettingDialog dialog;
        dialog.presetParams(args);
        QCOMPARE(dialog.params(), args);
        QCOMPARE(requireChild<QCheckBox>(&dialog, "customArgsCheck")->isChecked(), free);
        QCOMPARE(requireChild<QGroupBox>(&dialog, "knownArgsGroup")->isEnabled(), !free);
        AdvVideoMakeSettingDialog again;
        again.presetParams(dialog.params());
        QCOMPARE(again.params(), args);
        // A reset dialog (the video making tab's start) takes it back as well,
        // although its controls may already show the values.
        again.reset();
        // For the default list the controls already stand at these values after the reset, and a
        // combo box sends no change signal when its index stays the same. The text must therefore
        // be rebuilt without waiting for one.
        again.presetParams(args);
        QCOMPARE(again.params(), args);
    }

    // What the controls cannot hold is lost, and the controls follow a list
    // with free arguments too.
    void presetControls()
    {
        AdvVideoMakeSettingDialog dialog;
        // The option is known but the value is not in the list, so the pair is dropped and free
        // text stays off.
        dialog.presetParams({"-f", "webm"});
        QVERIFY(!requireChild<QCheckBox>(&dialog, "customArgsCheck")->isChecked());
        QCOMPARE(combo(&dialog, "formatCombo")->currentText(), QStringLiteral("No specified"));
        // A preset replaces the whole state and is not merged with the defaults: without
        // -profile:v in the list the profile goes to None.
        QCOMPARE(combo(&dialog, "profileCombo")->currentText(), QStringLiteral("None"));
        QCOMPARE(dialog.params(), QStringList());

        // One option without a control, -vf, is enough to move the whole list into free text,
        // -threads included.
        dialog.presetParams({"-threads", "4", "-vf", "hflip"});
        QVERIFY(requireChild<QCheckBox>(&dialog, "customArgsCheck")->isChecked());
        QCOMPARE(requireChild<QPlainTextEdit>(&dialog, "paramsEdit")->toPlainText(), QStringLiteral("-threads 4 -vf hflip"));
        QCOMPARE(combo(&dialog, "threadCombo")->currentText(), QStringLiteral("4"));
        QVERIFY(!combo(&dialog, "threadCombo")->isEnabled());

        // A disabled widget still takes changes made by code, so the format is at avi when the
        // next preset arrives. That preset has to undo it and also end free text.
        apply(&dialog, {"formatCombo=avi"});
        // The check box stands for two channels, so -ac 1 leaves it unticked, and the unknown
        // format falls back to Auto. Of three pairs just -r 25 remains.
        dialog.presetParams({"-r", "25", "-ac", "1", "-pix_fmt", "no_such"});
        QVERIFY(!requireChild<QCheckBox>(&dialog, "customArgsCheck")->isChecked());
        QCOMPARE(combo(&dialog, "formatCombo")->currentText(), QStringLiteral("No specified"));
        QCOMPARE(combo(&dialog, "frameRateTypeCombo")->currentText(), QStringLiteral("Custom"));
        QVERIFY(!requireChild<QCheckBox>(&dialog, "dualSoundCheck")->isChecked());
        QCOMPARE(combo(&dialog, "pixFmtCombo")->currentText(), QStringLiteral("Auto"));
        QCOMPARE(dialog.params(), QStringList({"-r", "25"}));

        dialog.presetParams({});
        // The text is empty with these lists at index 0, so the first entry of each has to remain
        // the one that writes no option.
        for (const char *name : {"formatCombo", "deinterlaceCombo", "frameRateTypeCombo", "profileCombo", "levelCombo",
                                 "pixFmtCombo", "threadCombo"})
            QCOMPARE(combo(&dialog, name)->currentIndex(), 0);
        QVERIFY(!requireChild<QCheckBox>(&dialog, "dualSoundCheck")->isChecked());
        QCOMPARE(requireChild<QPlainTextEdit>(&dialog, "paramsEdit")->toPlainText(), QString());
    }

    // The video making tab's cancel: the saved list put back is the list.
    void cancelPutsTheSavedListBack()
    {
        AdvVideoMakeSettingDialog dialog;
        apply(&dialog, {"formatCombo=mp4", "threadCombo=2"});
        // Taken before the dialog is shown, because the caller puts the list back itself after a
        // cancel.
        const QStringList saved = dialog.params();
        dialog.show();
        apply(&dialog, {"formatCombo=avi", "dualSoundCheck=1"});
        requireChild<QPushButton>(&dialog, "cancelButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.presetParams(saved);
        QCOMPARE(dialog.params(), saved);
        dialog.show();
        requireChild<QPushButton>(&dialog, "okButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A job given "Open deinterlace" runs: the engine turns the option into
    // its yadif filter and ffmpeg writes the output.
    void deinterlacedJobRuns()
    {
        // Must outlive the job and the probing, since its destructor deletes the folder with both
        // clips.
        QTemporaryDir dir;
        const QString clip = makeTestClip(dir.path(), QStringLiteral("in.mp4"),
                                          lavfiSources(QStringLiteral("320x240"), 1, true)
                                              + QStringList{"-c:v", "libx264", "-c:a", "aac"});
        AdvVideoMakeSettingDialog dialog;
        apply(&dialog, {"deinterlaceCombo=Open deinterlace", "formatCombo=mp4"});
        FFmpegContext::Params params;
        params.inputs = {{clip, QString()}};
        params.outputFile = dir.filePath(QStringLiteral("out.mp4"));
        params.videoWidth = 320;
        params.videoHeight = 240;
        params.extraArguments = dialog.params();
        // Checked before the start, so that the option's absence from the engine's arguments below
        // means it was replaced there and not left out by the dialog.
        QVERIFY(params.extraArguments.contains(QStringLiteral("-deinterlace")));
        FFmpegWork work;
        work.setParams(params);
        QList<QVariantList> ends;
        // Connected before start(), like the spy, so that no end is missed. The list keeps each
        // signal, so a second finished would fail the comparison as a non-zero exit code does.
        connect(&work, &FFmpegWork::finished, this,
                [&ends](int code, QProcess::ExitStatus status) { ends << QVariantList{code, int(status)}; });
        QSignalSpy finished(&work, &FFmpegWork::finished);
        work.start();
        // Runs the event loop until the signal arrives, for at most 120000 ms, which is two
        // minutes.
        QVERIFY(finished.wait(120000));
        QCOMPARE(ends, (QList<QVariantList>{{0, int(QProcess::NormalExit)}}));
        const QStringList arguments = work.arguments();
        QVERIFY(!arguments.contains(QStringLiteral("-deinterlace")));
        // Searched for in the joined text, so it is also found inside a longer filter argument.
        QVERIFY2(arguments.join(QLatin1Char(' ')).contains(QLatin1String("yadif")), qPrintable(arguments.join(' ')));
        const ProbedMedia media = probeMedia(params.outputFile);
        QCOMPARE(media.videoCodec, QStringLiteral("h264"));
        QCOMPARE(media.width, 320);
    }
};

// Creates the application object that widgets need and then runs the slots. The .moc include below
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAdvVideoMakeSettingDialog)
#include "tst_advvideomakesettingdialog.moc"
