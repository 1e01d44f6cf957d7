/*
 * Drives a SettingPage and the web data dialog through their named child widgets and compares what
 * they show with what the GlobalSettings singleton holds. Before each test, and each row of a data
 * table, the settings file is rewritten and loaded again, and a test that needs certain values
 * does the same before it builds its page. Table rows name a control and a key, so that one test
 * body serves many controls. Writes are counted with a spy on settingChanged, created after the
 * values are in place so that the preparation is not counted. Helpers that answer modal windows
 * have to exist before the click that opens one.
 */
#include "SettingPage/SettingPage.h"
#include "SettingPage/WebDataClearOptionDialog.h"
#include "FakeService.h"
#include "SettingTestSupport.h"
#include "../SubtitleEditPage/ModalAnswerer.h"

#include "Core/GlobalSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using K = GlobalSettings;
// Lets the key travel inside a QVariant, which both the data table columns and the arguments
// recorded by a signal spy depend on.
Q_DECLARE_METATYPE(GlobalSettings::SettingKey)

namespace {

// What a control shows, as text: a spin box its value, a check or radio
// button "1"/"0", a combo box its current index, an edit its text.
QString shown(QWidget *page, const QString &name)
{
    // An unknown name gives null here. qobject_cast passes null through, so every branch is
    // skipped and the last return reports the name.
    QWidget *widget = page->findChild<QWidget *>(name);
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return QString::number(spin->value());
    // The common button base covers check boxes and radio buttons with one cast.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A combo box with no current entry gives "-1", which the tables use for stored values that
    // match no entry.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return QString::number(combo->currentIndex());
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    // Returned as text rather than failed on the spot, so the comparison in the test prints which
    // control was missing or of a type not handled above.
    return QStringLiteral("<no control %1>").arg(name);
}

// The settings file uses the enumerator's own name as its key, so the name comes from the enum's
// meta data and a renamed enumerator needs no change here. A value outside the enum gives an empty
// string.
QString keyName(K::SettingKey key)
{
    return QString::fromLatin1(QMetaEnum::fromType<K::SettingKey>().valueToKey(key));
}

} // namespace

// Qt Test runs the private slots in the order of declaration, feeds each slot from the one of the
// same name ending in _data, and calls init() again before every row.
class TestSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsOnTheVersionSection();
    void loadingShowsStoredValues_data();
    void loadingShowsStoredValues();
    void controlsWriteTheirKey_data();
    void controlsWriteTheirKey();
    void timeEditsWriteOnFocusOut();
    void alignExplanationFollowsTheRadio();
    void confirmRemoveFollowsItsSetting();
    void webDataDialogShowsCacheSizeAndOptions();
    void webDataChoiceReplacesTheFlags();
    void readOnlyFolderIsToldAndStored();
    void upgradeWithoutNewVersion_data();
    void upgradeWithoutNewVersion();

private:
    // Writes the values into "settings.ini" and loads the store from it.
    void store(const QMap<K::SettingKey, QString> &values);
};

// An empty map still replaces the file, so values written for an earlier test or row are not read
// again.
void TestSettingPage::init()
{
    store({});
}

// Goes through the file instead of setSetting(), so a test can plant text that a control could not
// produce, such as "abc" for a number, and see how loading deals with it.
void TestSettingPage::store(const QMap<K::SettingKey, QString> &values)
{
    // QSettings merges new values into an existing file. Without the removal, keys of the previous
    // call would survive.
    QFile::remove(K::settingsFilePath());
    // On a first run the folder may not exist yet, and the file could not be written without it.
    QDir().mkpath(QFileInfo(K::settingsFilePath()).path());
    {
        // The inner block ends the life of this object before the store reads the same file.
        QSettings file(K::settingsFilePath(), QSettings::IniFormat);
        // Values outside this group would not have the key path that the tests plant, "settings/"
        // followed by the enumerator name.
        file.beginGroup(QStringLiteral("settings"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(keyName(it.key()), it.value());
        file.endGroup();
        // Puts the values on disk now, as the load below has to find them there.
        file.sync();
    }
    K::instance()->loadSettings();
}

// A new page opens on section 0, and the rows of the list and the pages of the stack share one
// numbering: choosing row 4 has to bring up page 4. Inserting a section means changing both in the
// same place, and the count of 6.
void TestSettingPage::startsOnTheVersionSection()
{
    SettingPage page;
    auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("settingStack"));
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("versionValueLabel"))->text(), K::version());
    auto *list = page.findChild<QListWidget *>(QStringLiteral("classifiedList"));
    QCOMPARE(list->count(), 6);
    list->setCurrentRow(4);
    QCOMPARE(stack->currentIndex(), 4);
}

// "stored" goes into the file, "expected" is what the control shows as text, and "storedAfter" is
// the store's value once the page is built. The last differs from the first in just two rows, the
// east asia counts "abc" and "25", which the page corrects in the store as well.
void TestSettingPage::loadingShowsStoredValues_data()
{
    QTest::addColumn<K::SettingKey>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("storedAfter");

    // The spin box limits what is displayed, 5000 to 1000, but the stored 5000 has to survive
    // merely opening the page.
    QTest::newRow("frame step over the range shows 1000, stays") << K::FrameStepNumber << "5000" << "stepFrameSpin" << "1000" << "5000";
    QTest::newRow("east asia count not a number is written 1") << K::NoEastAsiaCharCountAsOne << "abc" << "noEastAsiaCharSpin" << "1" << "1";
    // Unlike the frame step, this count is written back when it is limited: 25 becomes 10 on
    // screen and in the store.
    QTest::newRow("east asia count 25 is written 10") << K::NoEastAsiaCharCountAsOne << "25" << "noEastAsiaCharSpin" << "10" << "10";
    QTest::newRow("east asia count 3 stays") << K::NoEastAsiaCharCountAsOne << "3" << "noEastAsiaCharSpin" << "3" << "3";
    QTest::newRow("interval not a number shows 1, stays") << K::SubtitleRenderedInterval << "abc" << "subRenderedIntervalSpin" << "1" << "abc";
    QTest::newRow("hardware decoding on") << K::PlayerHwDecEnabled << "1" << "playerHwDecCheck" << "1" << "1";
    QTest::newRow("track the longest") << K::TrackDialogMode << "1" << "trackModeCombo" << "1" << "1";
    // 7 selects nothing, so the combo box is at -1, and the odd value is left in the store.
    QTest::newRow("track mode out of range: no entry") << K::TrackDialogMode << "7" << "trackModeCombo" << "-1" << "7";
    QTest::newRow("render option matches exactly") << K::PlayerRenderVideoOption << "opengl-cb" << "playerRenderOptionCombo" << "0" << "opengl-cb";
    // The comparison is case-sensitive: "opengl-cb" finds entry 0 in the row above, while this
    // spelling finds none.
    QTest::newRow("render option in other case: no entry") << K::PlayerRenderVideoOption << "OpenGL-CB" << "playerRenderOptionCombo" << "-1" << "OpenGL-CB";
    QTest::newRow("inline ass ignored") << K::IgnoreTrackAssInlineDialog << "1" << "ignoreTrackInlineAssCheck" << "1" << "1";
    QTest::newRow("delay") << K::AlignTime << "delay" << "delayButton" << "1" << "delay";
    // "later" names neither radio button, so the one for advance remains checked and the text is
    // not corrected.
    QTest::newRow("unknown align keeps advance") << K::AlignTime << "later" << "advanceButton" << "1" << "later";
    QTest::newRow("blank time") << K::BlankTimeValue << "00:00:02,250" << "blankTimeLineEdit" << "00:00:02,250" << "00:00:02,250";
    QTest::newRow("confirm remove off") << K::ConfirmWhenRemoveDialogs << "0" << "confirmRemoveCheck" << "0" << "0";
    QTest::newRow("audio pts on") << K::UseAudioPts << "1" << "useAudioPtsCheck" << "1" << "1";
    QTest::newRow("user data path, native") << K::UserDataPath << "/tmp/kestrane data" << "userDataPathEdit" << "/tmp/kestrane data" << "/tmp/kestrane data";
}

// Runs one table row: plant the value, build the page, then compare the control, the store and the
// number of writes.
void TestSettingPage::loadingShowsStoredValues()
{
    QFETCH(K::SettingKey, key);
    QFETCH(QString, stored);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    QFETCH(QString, storedAfter);

    store({{key, stored}});
    // Created before the page, because the writes to be counted are those made while the page is
    // constructed.
    QSignalSpy changes(K::instance(), &K::settingChanged);
    SettingPage page;
    QCOMPARE(shown(&page, control), expected);
    QCOMPARE(K::instance()->setting(key), storedAfter);
    // Loading writes nothing but a clamped character count.
    QCOMPARE(changes.count(), stored == storedAfter ? 0 : 1);
}

// An empty "expected" marks the spin and combo box rows, for which the test body works out the
// value itself.
void TestSettingPage::controlsWriteTheirKey_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<K::SettingKey>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hardware decoding") << "playerHwDecCheck" << K::PlayerHwDecEnabled << "1";
    QTest::newRow("inline ass") << "ignoreTrackInlineAssCheck" << K::IgnoreTrackAssInlineDialog << "1";
    QTest::newRow("auto next") << "autoNextDialogCheck" << K::AutoNextDialogWhenEndTime << "0";
    QTest::newRow("audio pts") << "useAudioPtsCheck" << K::UseAudioPts << "1";
    QTest::newRow("press to pause") << "pressToPauseCheck" << K::PressEditToPause << "0";
    QTest::newRow("confirm remove") << "confirmRemoveCheck" << K::ConfirmWhenRemoveDialogs << "0";
    QTest::newRow("delay radio") << "delayButton" << K::AlignTime << "delay";
    QTest::newRow("frame step up") << "stepFrameSpin" << K::FrameStepNumber << "";
    QTest::newRow("interval up") << "subRenderedIntervalSpin" << K::SubtitleRenderedInterval << "";
    QTest::newRow("east asia up") << "noEastAsiaCharSpin" << K::NoEastAsiaCharCountAsOne << "";
    QTest::newRow("track mode") << "trackModeCombo" << K::TrackDialogMode << "";
}

// Operates one control as a user would and requires exactly one change, to the right key and with
// the right value.
void TestSettingPage::controlsWriteTheirKey()
{
    QFETCH(QString, control);
    QFETCH(K::SettingKey, key);
    QFETCH(QString, expected);

    // Each check box starts opposite to its expected result, since a click toggles it: auto next
    // goes from "1" to "0", audio pts from "0" to "1". The numbers lie inside their ranges,
    // leaving room for one step up.
    store({{K::AutoNextDialogWhenEndTime, "1"}, {K::PressEditToPause, "1"}, {K::ConfirmWhenRemoveDialogs, "1"},
           {K::PlayerHwDecEnabled, "0"}, {K::UseAudioPts, "0"}, {K::IgnoreTrackAssInlineDialog, "0"},
           {K::FrameStepNumber, "5"}, {K::SubtitleRenderedInterval, "3"}, {K::NoEastAsiaCharCountAsOne, "2"},
           {K::TrackDialogMode, "0"}});
    SettingPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Created after the page, so that only the key press or click below is counted.
    QSignalSpy changes(K::instance(), &K::settingChanged);
    QWidget *widget = page.findChild<QWidget *>(control);
    QVERIFY(widget);
    // Show the widget's section, so that it takes clicks.
    auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("settingStack"));
    // A widget on a page of the stack that is not current is hidden. The section is found by
    // ancestry, so the table does not have to name it.
    for (int index = 0; index < stack->count(); ++index)
        if (stack->widget(index)->isAncestorOf(widget))
            stack->setCurrentIndex(index);
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        // Taken from the control before the key press: a frame step of 5 has to be stored as 6.
        expected = QString::number(spin->value() + 1);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // The stored mode 0 selects the first entry, and one press of Down moves to entry 1.
        expected = QStringLiteral("1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
    } else {
        // Aims near the left edge, at half height. A check box or radio button reacts on its
        // indicator and label, and the centre of a widget stretched wide may lie beyond both.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    QCOMPARE(changes.count(), 1);
    // The signal's first argument is the key that changed.
    QCOMPARE(changes.first().at(0).value<K::SettingKey>(), key);
    QCOMPARE(K::instance()->setting(key), expected);
}

// Typing in a time edit updates the explanation at once, but the store gets the new time when the
// edit loses focus. Focus is passed back and forth between the two edits to trigger both writes.
void TestSettingPage::timeEditsWriteOnFocusOut()
{
    store({{K::AlignTime, "delay"}, {K::AlignTimeValue, "00:00:00,300"}, {K::BlankTimeValue, "00:00:01,000"}});
    SettingPage page;
    page.show();
    // Widgets get focus events only while their window is active, and those events are what this
    // test is about.
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // Both time edits are in section 3, and a hidden edit cannot take the focus.
    page.findChild<QStackedWidget *>(QStringLiteral("settingStack"))->setCurrentIndex(3);
    auto *align = page.findChild<QLineEdit *>(QStringLiteral("alignTimeLineEdit"));
    auto *blank = page.findChild<QLineEdit *>(QStringLiteral("blankTimeLineEdit"));
    auto *explain = page.findChild<QLabel *>(QStringLiteral("alignTimeExplainLabel"));
    align->setFocus();
    QTRY_VERIFY(align->hasFocus());
    align->setCursorPosition(0);
    // Typed digits replace the old ones and pass over the separators. Seven digits fill 00:00:02,0
    // and the last two zeros remain from the old 00:00:00,300, giving 00:00:02,000.
    QTest::keyClicks(align, QStringLiteral("0000020"));
    QCOMPARE(align->text(), QStringLiteral("00:00:02,000"));
    QVERIFY(explain->text().endsWith(QStringLiteral(" + 00:00:02,000")));
    // The old time is still stored, as the edit has not lost focus yet.
    QCOMPARE(K::instance()->setting(K::AlignTimeValue), QStringLiteral("00:00:00,300"));
    blank->setFocus();
    QTRY_COMPARE(K::instance()->setting(K::AlignTimeValue), QStringLiteral("00:00:02,000"));
    blank->setCursorPosition(0);
    // The same pattern on 00:00:01,000: the seven digits give 00:00:03,0 and the old final zeros
    // stay.
    QTest::keyClicks(blank, QStringLiteral("0000030"));
    QCOMPARE(K::instance()->setting(K::BlankTimeValue), QStringLiteral("00:00:01,000"));
    align->setFocus();
    QTRY_COMPARE(K::instance()->setting(K::BlankTimeValue), QStringLiteral("00:00:03,000"));
}

// The explanation ends in a minus sign and the time for advance, and in a plus sign for delay. No
// time is planted, so 00:00:00,300 is what shows without one in the file.
void TestSettingPage::alignExplanationFollowsTheRadio()
{
    store({{K::AlignTime, "advance"}});
    SettingPage page;
    auto *explain = page.findChild<QLabel *>(QStringLiteral("alignTimeExplainLabel"));
    QVERIFY(explain->text().endsWith(QStringLiteral(" - 00:00:00,300")));
    page.findChild<QRadioButton *>(QStringLiteral("delayButton"))->click();
    QVERIFY(explain->text().endsWith(QStringLiteral(" + 00:00:00,300")));
    QCOMPARE(K::instance()->setting(K::AlignTime), QStringLiteral("delay"));

    // Without a stored choice the form's own text stays and nothing is written.
    store({});
    // Sets the choice to empty text explicitly, so the result does not depend on what loading an
    // empty file puts there.
    K::instance()->setSetting(K::AlignTime, QString());
    QSignalSpy changes(K::instance(), &K::settingChanged);
    SettingPage fresh;
    // Translated through the page, so the comparison also holds with a translation loaded. The
    // source text has to match the form's letter for letter, spelling included.
    QCOMPARE(fresh.findChild<QLabel *>(QStringLiteral("alignTimeExplainLabel"))->text(),
             fresh.tr("explain algin time"));
    QCOMPARE(changes.count(), 0);
}

// The page follows this one setting while it is open, because it can be changed outside the page.
// The box must take the new value without storing it again.
void TestSettingPage::confirmRemoveFollowsItsSetting()
{
    store({{K::ConfirmWhenRemoveDialogs, "1"}});
    SettingPage page;
    auto *box = page.findChild<QCheckBox *>(QStringLiteral("confirmRemoveCheck"));
    QVERIFY(box->isChecked());
    QSignalSpy changes(K::instance(), &K::settingChanged);
    K::instance()->setSetting(K::ConfirmWhenRemoveDialogs, QStringLiteral("0"));
    QVERIFY(!box->isChecked());
    // Only the change made elsewhere: the box wrote nothing back.
    QCOMPARE(changes.count(), 1);
    // Other keys are not followed.
    K::instance()->setSetting(K::UseAudioPts, QStringLiteral("1"));
    // The store now says "1", but the box keeps the state it got when the page was loaded.
    QVERIFY(!page.findChild<QCheckBox *>(QStringLiteral("useAudioPtsCheck"))->isChecked());
}

void TestSettingPage::webDataDialogShowsCacheSizeAndOptions()
{
    const QString cache = K::webHttpCachePath();
    // Files left from an earlier run would add to the size that the dialog reports.
    QDir(cache).removeRecursively();
    QVERIFY(QDir().mkpath(cache));
    QFile file(cache + QStringLiteral("/data_1"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 1536 bytes divided by 1024 is 1.5, hence the "1.50KB" expected below.
    QCOMPARE(file.write(QByteArray(1536, 'x')), qint64(1536));
    // Closing flushes the data, so the file has its full size before the dialog is created.
    file.close();

    WebDataClearOptionDialog dialog;
    auto *cacheBox = dialog.findChild<QCheckBox *>(QStringLiteral("clearWebCacheCheck"));
    auto *storageBox = dialog.findChild<QCheckBox *>(QStringLiteral("clearWebStorageCheck"));
    QVERIFY2(cacheBox->text().contains(QStringLiteral("1.50KB. ")), qPrintable(cacheBox->text()));
    // Both boxes start checked. Unchecking storage takes 3 to 2, so storage counts 1 and the cache
    // counts 2, and the clicks below walk through the remaining sums.
    QCOMPARE(dialog.optionsForClear(), 3);
    storageBox->click();
    QCOMPARE(dialog.optionsForClear(), 2);
    cacheBox->click();
    QCOMPARE(dialog.optionsForClear(), 0);
    storageBox->click();
    QCOMPARE(dialog.optionsForClear(), 1);
    QDir(cache).removeRecursively();
}

// Refusing the dialog leaves the flags as they were. Accepting it with both boxes checked sets
// them to 3.
void TestSettingPage::webDataChoiceReplacesTheFlags()
{
    SettingPage page;
    K::instance()->webDataClearFlags = 3;
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    page.findChild<QPushButton *>(QStringLiteral("clearWebCacheButton"))->click();
    // Confirms that the button did open the dialog. Without this, unchanged flags would prove
    // nothing.
    QCOMPARE(answerer.take(), QStringList{"WebDataClearOptionDialog"});
    QCOMPARE(K::instance()->webDataClearFlags, 3);
    // Starts from a value other than 3, so that the accepted choice shows as a change.
    K::instance()->webDataClearFlags = 1;
    answerer.setMode(ModalAnswerer::Accept);
    page.findChild<QPushButton *>(QStringLiteral("clearWebCacheButton"))->click();
    QCOMPARE(K::instance()->webDataClearFlags, 3);
    // The flags are a member of the singleton and not part of the file that store() rewrites, so
    // they are put back by hand for the tests that follow.
    K::instance()->webDataClearFlags = 0;
}

void TestSettingPage::readOnlyFolderIsToldAndStored()
{
    // A folder nobody may create files in, the super-user included.
    const QString folder = QStringLiteral("/proc/1");
    // Stops early where there is no such folder, as the test depends on the Linux proc file
    // system.
    QVERIFY(QFileInfo(folder).isDir());
    SettingPage page;
    BoxTextCatcher boxes;
    ModalAnswerer files(ModalAnswerer::Refuse);
    // Both helpers watch for modal windows. Message boxes are left to the catcher, which has to
    // read their text before closing them.
    files.leaveAlone("QMessageBox");
    // Queued before the click, because the file dialog is answered while the click is still being
    // handled.
    files.queueFileName(folder);
    page.findChild<QPushButton *>(QStringLiteral("userDataPathBrowseButton"))->click();
    // The warning only informs: the chosen folder is stored and shown all the same.
    QCOMPARE(K::instance()->setting(K::UserDataPath), folder);
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("userDataPathEdit"))->text(), QDir::toNativeSeparators(folder));
    // Comparing the whole list also proves that there was one box and no more.
    QCOMPARE(boxes.texts, QStringList{folder + QStringLiteral(" is read only, please check!")});
}

void TestSettingPage::upgradeWithoutNewVersion_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("boxes");
    // The faults travel as int, which needs no meta type declaration, and are cast back in the
    // test body.
    QTest::newRow("no url") << int(FakeFault::None) << QStringList{"There is no new version."};
    // An empty list means that a failed request must not open any box.
    QTest::newRow("HTTP 500") << int(FakeFault::ServerError) << QStringList();
}

void TestSettingPage::upgradeWithoutNewVersion()
{
    QFETCH(int, fault);
    QFETCH(QStringList, boxes);
    FakeService service;
    QVERIFY(service.listen());
    // Has to point at the local service before the button is clicked, so that the request goes
    // there.
    K::instance()->setSetting(K::WorkHost, service.baseUrl());
    // The reply carries a description but no address to download from, which counts as no new
    // version.
    service.setUpdateData(QJsonObject{{QStringLiteral("updateDes"), QStringLiteral("nothing")}});
    service.setFault(QStringLiteral("/checkUpdate"), FakeFault(fault));
    QSignalSpy replied(&service, &FakeService::replied);
    SettingPage page;
    BoxTextCatcher catcher;
    page.findChild<QPushButton *>(QStringLiteral("upgradeButton"))->click();
    QVERIFY(replied.wait(30000));
    // The reply has been sent, but the page still has to process it. The catcher looks every 20
    // ms, so 300 ms leaves time for a box to open and be read, and for an unwanted one to show up
    // in the error row.
    QTest::qWait(300);
    QCOMPARE(catcher.texts, boxes);
}

QTEST_MAIN(TestSettingPage)
#include "tst_settingpage.moc"
