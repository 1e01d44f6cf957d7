/*
 * Drives one editing page, kept for the whole run, through two tables of cases. initTestCase opens
 * a clip with the subtitle file beside it and keeps the parsed result in m_document. A case loads
 * a copy of that through loadDocument, sets the rows with select, starts the scripted answers and
 * then invokes a handler by name; findAndReplace also presses buttons in the find window.
 * Afterwards verifyChecks compares rows, messages and settings, and the written bytes are compared
 * across undo and redo. Page, settings and player carry over between cases, so a case first puts
 * back what an earlier one may have changed.
 */
#include "../PageTestMain.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "../ScriptedModalAnswers.h"

#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Editing/FindReplaceDialog.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Shell/PageCommandHandlers.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TextEdits/DialogTextEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// An upper limit for slow machines; the waits end as soon as their condition holds.
constexpr int kWaitMs = 30000;

// Five bilingual lines over a 4 s clip: a leading override block on the first,
// two text lines on each side of the second, a line with only an original
// and one sharing its times with it, and a short last line.
const char *const Srt = "1\n00:00:00,500 --> 00:00:01,000\n你好\n{\\an8}Hello\n\n"
                        "2\n00:00:01,200 --> 00:00:02,000\n世界\n和平\nWorld\npeace\n\n"
                        "3\n00:00:02,500 --> 00:00:03,000\nonly original\n\n"
                        "4\n00:00:02,500 --> 00:00:03,000\n猫\ncat and cat\n\n"
                        "5\n00:00:03,500 --> 00:00:03,900\n再见\nBye\n\n";

} // namespace

// Every line, time and text command of the editing page through the page's
// own handlers, on a real document opened with a real clip (made by ffmpeg):
// its effect on rows and times, its dialogs answered as a user would, and its
// undo giving the document back byte for byte, on the first and last rows,
// without a selection, on a one-line and an empty document.
class TestPageCommandUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void commands_data();
    void commands();
    void findAndReplace_data();
    void findAndReplace();

private:
    QByteArray documentBytes() const;
    void loadDocument(const QString &kind);
    void select(const QList<int> &rows);
    void applySettings(const QString &settings);
    // Checks "row:field=value" (start, end, tag, tr, or), "current=N",
    // "selected=a,b", "visible=a,b", "msg=text", "says=part of a text" and "set:Key=value", ";"-separated.
    void verifyChecks(const QString &checks, const QStringList &texts);

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<SubtitleEditPage> m_page;
    // The reference document, filled once in initTestCase and copied for each case, so an edit in
    // one case cannot reach the next.
    SubCtx::SubtitleData m_document;
    ScriptedModalAnswers m_answers;
};

void TestPageCommandUndo::initTestCase()
{
    // Dialogs drawn by Qt are ordinary widgets that the scripted answers can find and fill in; a
    // native file dialog is not.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(m_dir.isValid());
    GlobalSettings *settings = GlobalSettings::instance();
    // Set before the page is built, so that it starts with the temporary directory as its user
    // data path.
    settings->setSetting(GlobalSettings::UserDataPath, m_dir.filePath("user"));
    // Returns an error text, which is empty on success, and fills in the clip paths.
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The subtitle beside the clip is opened with it.
    const QFileInfo clip(m_clips.fps25);
    // The subtitle has the clip's directory and base name. completeBaseName cuts just the last
    // suffix, so "a.b.mp4" would give "a.b.srt".
    QFile srt(clip.absolutePath() + "/" + clip.completeBaseName() + ".srt");
    QVERIFY(srt.open(QIODevice::WriteOnly));
    srt.write(Srt);
    srt.close();

    m_page = std::make_unique<SubtitleEditPage>();
    RoruRidero *player = m_page->player();
    // The null audio output lets the clip play on a machine without a sound device.
    player->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    // Software decoding keeps the run independent of the graphics hardware.
    player->setHwDecEnabled(false);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The commands here are checked on their own; the player following the
    // table (and the table the player) is the synchronisation's own test.
    m_page->findChild<QAbstractButton *>(QStringLiteral("dialogTrackButton"))->setChecked(false);
    // Without this, choosing a row could move the player, and the locate cases depend on the time
    // they have sought.
    m_page->findChild<QAbstractButton *>(QStringLiteral("videoAutoSeekButton"))->setChecked(false);
    // The editors hold the current row's texts, as the line editors show
    // them, so that a search goes on from the selection they keep.
    SubtitleTableView *table = m_page->table();
    connect(table, &SubtitleTableView::curDialogChanged, this, [this, table](int row) {
        const SubCtx::SubtitleDialog line = table->subtitleModel()->dialogData(row);
        // Filling an editor emits the same change signal as typing does. The flag stands around
        // both fills, so they can be told from a user's edit.
        m_page->setLoadingDialogIntoEditors(true);
        m_page->translationDialogEdit()->setPlainText(line.text.translation);
        m_page->originalDialogEdit()->setPlainText(line.text.original);
        m_page->setLoadingDialogIntoEditors(false);
    });

    // The spy must exist before the clip is opened, or a signal sent early would be missed.
    QSignalSpy played(player, &RoruRidero::played);
    // Answers are started before the command, because a modal dialog holds up the caller until it
    // is answered. The first chooses the clip, the second confirms the subtitle preview.
    m_answers.start({"QFileDialog:file=" + m_clips.fps25 + ">ok", "TextFilePreviewDialog>okButton"});
    QVERIFY(m_page->actions()->invoke("onOpenVideoClicked"));
    // The preview may come after the handler has returned, so the wait lasts until both answers
    // are used; stopping earlier would leave it open.
    QTRY_VERIFY_WITH_TIMEOUT(m_answers.unused().isEmpty(), kWaitMs);
    m_answers.stop();
    // The cases need a loaded clip that stands still, so the test goes on once playback has begun
    // and is paused again.
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && player->isPaused(), kWaitMs);
    // The page is expected to hold the path with the platform's separators, which are backslashes
    // on Windows.
    QCOMPARE(m_page->currentVideoFile(), QDir::toNativeSeparators(m_clips.fps25));
    QVERIFY(m_page->currentSubtitleFile().endsWith(".srt"));
    // The reference is taken from the page's own table, so the cases start from what opening the
    // file really gives.
    m_page->table()->outputSubtitleData(m_document);
    QCOMPARE(m_document.dialogs.size(), 5);
    // These checks guard the ground the cases stand on: an entry of four text lines is shared two
    // and two, and an entry with a single English line has it as the original.
    QCOMPARE(m_document.dialogs.at(1).text.translation, QStringLiteral("世界\n和平"));
    QCOMPARE(m_document.dialogs.at(1).text.original, QStringLiteral("World\npeace"));
    QVERIFY(m_document.dialogs.at(2).text.translation.isEmpty());
}

void TestPageCommandUndo::cleanupTestCase()
{
    // Ends the page while the directory with its clip still exists.
    m_page.reset();
}

QByteArray TestPageCommandUndo::documentBytes() const
{
    return writtenDocument(*m_page->table()).toUtf8();
}

void TestPageCommandUndo::loadDocument(const QString &kind)
{
    // Any kind other than "one" and "empty" keeps the five lines, so "five:tags=1,3" differs from
    // "five" in its tags alone.
    SubCtx::SubtitleData data = m_document;
    // "five:tags=1,3" marks those rows as tagged.
    for (const QString &row : kind.section(QStringLiteral(":tags="), 1).split(',', Qt::SkipEmptyParts))
        data.dialogs[row.toInt()].tag = 1;
    if (kind == QLatin1String("one"))
        data.dialogs = data.dialogs.mid(0, 1);
    else if (kind == QLatin1String("empty"))
        data.dialogs.clear();
    // A filter left by an earlier case would hide rows of the new document, so the box goes back
    // to its first entry before the load.
    m_page->findChild<QComboBox *>(QStringLiteral("filterCombo"))->setCurrentIndex(0);
    m_page->table()->loadSubtitle(data);
    // Whatever was pushed before this point is dropped, so the stack counts belong to the command
    // under test.
    m_page->undoStack()->clear();
}

// The first row of the list becomes the current one, and the rows are selected in the order given.
// An empty list leaves neither a selection nor a current row.
void TestPageCommandUndo::select(const QList<int> &rows)
{
    SubtitleTableView *table = m_page->table();
    QItemSelectionModel *selection = table->selectionModel();
    selection->clearSelection();
    // The current index survives clearSelection, so it is made invalid on its own; the cases
    // without a current row rely on this.
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    for (int i = 0; i < rows.size(); ++i) {
        const QModelIndex index = table->model()->index(rows.at(i), 0);
        if (i == 0)
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void TestPageCommandUndo::applySettings(const QString &settings)
{
    // Settings are named by their enum keys, so the case tables stay readable and a misspelt name
    // is caught instead of writing to some other setting.
    const QMetaEnum keys = QMetaEnum::fromType<GlobalSettings::SettingKey>();
    for (const QString &entry : settings.split(';', Qt::SkipEmptyParts)) {
        bool known = false;
        const int key = keys.keyToValue(entry.section('=', 0, 0).toLatin1().constData(), &known);
        // A failing check leaves this helper but not the test function that called it; the case is
        // marked as failed and runs on.
        QVERIFY2(known, qPrintable(entry));
        // Everything after the first "=" is the value, so "BlankTimeValue=00:00:01,000" arrives
        // whole.
        GlobalSettings::instance()->setSetting(GlobalSettings::SettingKey(key), entry.section('=', 1));
    }
}

// Works through the checks in order. The first that fails ends this function, while the calling
// test goes on with its own steps.
void TestPageCommandUndo::verifyChecks(const QString &checks, const QStringList &texts)
{
    SubtitleTableView *table = m_page->table();
    // "1,3" gives the rows 1 and 3; an empty text gives an empty list.
    const auto rowList = [](const QString &text) {
        QList<int> rows;
        for (const QString &row : text.split(',', Qt::SkipEmptyParts))
            rows.append(row.toInt());
        return rows;
    };
    for (QString check : checks.split(';', Qt::SkipEmptyParts)) {
        // Lets a check write a line break as backslash and n. The entries are already split at ";"
        // here, so a value cannot contain one.
        check.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        const QString name = check.section('=', 0, 0);
        // An entry such as "5:tr=" has an empty value and so demands an empty text.
        const QString value = check.section('=', 1);
        if (name == QLatin1String("current")) {
            QCOMPARE(table->currentRow(), value.toInt());
        } else if (name == QLatin1String("selected")) {
            QCOMPARE(table->selectedRows(), rowList(value));
        } else if (name == QLatin1String("visible")) {
            // The model knows nothing of hidden rows, so the view is asked row by row.
            QList<int> visible;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                if (!table->isRowHidden(row))
                    visible.append(row);
            }
            QCOMPARE(visible, rowList(value));
        } else if (name == QLatin1String("msg")) {
            // "msg" wants the complete text of something a dialog showed; "says" below is content
            // with a part of it.
            QVERIFY2(texts.contains(value), qPrintable(texts.join(" / ")));
        } else if (name == QLatin1String("says")) {
            QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QString &text) { return text.contains(value); }),
                     qPrintable(texts.join(" / ")));
        } else if (name.startsWith(QLatin1String("set:"))) {
            const QMetaEnum keys = QMetaEnum::fromType<GlobalSettings::SettingKey>();
            // The four characters of "set:" are cut off to leave the enum key.
            const int key = keys.keyToValue(name.mid(4).toLatin1().constData());
            QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::SettingKey(key)), value);
        } else {
            const SubCtx::SubtitleDialog line = table->subtitleModel()->dialogData(name.section(':', 0, 0).toInt());
            const QString field = name.section(':', 1);
            // A misspelt field yields a text that names it, so the comparison fails with the
            // reason in its message.
            const QString got = field == "start" ? QString::number(line.start)
                                : field == "end" ? QString::number(line.end)
                                : field == "tag" ? QString::number(line.tag)
                                : field == "tr"  ? line.text.translation
                                : field == "or"  ? line.text.original
                                                 : QStringLiteral("unknown field ") + field;
            QCOMPARE(got, value);
        }
    }
}

void TestPageCommandUndo::commands_data()
{
    QTest::addColumn<QString>("document");    // five (":tags=a,b" tags rows), one or empty
    QTest::addColumn<QString>("settings");    // Key=value;...
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<QList<int>>("selected"); // in selection order, the first current; empty: no current row
    QTest::addColumn<int>("seekMs");          // -1: the player stays where it is
    QTest::addColumn<QStringList>("answers"); // to the modals, in order
    QTest::addColumn<bool>("pushes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("checks");

    // Stands for cases in which no dialog is to be answered.
    const QStringList none;
    // Inserting and removing.
    QTest::newRow("new line after the last") << "five" << "" << QByteArray("on_newLineAfter") << QList<int>{4} << -1
                                             << none << true << 6 << "5:start=3900;5:end=4900;5:tr=;5:or=";
    // Without a current row the new line goes to the top and lasts the blank time of 1000 ms,
    // although the old first line, now row 1, already starts at 500.
    QTest::newRow("new line after, no current row") << "five" << "" << QByteArray("on_newLineAfter") << QList<int>{}
                                                    << -1 << none << true << 6 << "0:start=0;0:end=1000;1:start=500";
    // The new line ends where the first starts, at 500. A full blank second would begin at -500,
    // so the start stops at zero.
    QTest::newRow("new line before the first") << "five" << "" << QByteArray("onNewLineBefore") << QList<int>{0}
                                               << -1 << none << true << 6 << "0:start=0;0:end=500;1:or={\\an8}Hello";
    // With no line to lean on, the new one gets no duration, unlike the case above without a
    // current row.
    QTest::newRow("new line before, empty document") << "empty" << "" << QByteArray("onNewLineBefore")
                                                     << QList<int>{} << -1 << none << true << 1 << "0:start=0;0:end=0";
    // Row 1 ends at 2000, so the two lines follow at 2000 to 2500 and 2500 to 3000. The old row 2
    // moves to row 4 with its text unchanged.
    QTest::newRow("insert numbered lines of 500 ms")
        << "five" << "" << QByteArray("insertMultiLines") << QList<int>{1} << -1
        << QStringList{"InsertMultiLinesDialog:lineCountEdit=2|setDurationCheck=1|durationEdit=500|orderButton=1>"
                       "okButton"}
        << true << 7
        << "2:start=2000;2:end=2500;2:tr=blank time axis 1;3:start=2500;3:end=3000;3:tr=blank time axis 2;"
           "4:or=only original";
    // With no duration set, the lines start and end at zero.
    QTest::newRow("insert blank lines into an empty document")
        << "empty" << "" << QByteArray("insertMultiLines") << QList<int>{} << -1
        << QStringList{"InsertMultiLinesDialog:lineCountEdit=3>okButton"} << true << 3 << "2:start=0;2:end=0;2:tr=";
    QTest::newRow("insert closed") << "five" << "" << QByteArray("insertMultiLines") << QList<int>{1} << -1
                                   << QStringList{"InsertMultiLinesDialog>closeButton"} << false << 5 << "";
    // The rows are given in falling order, and both must go without one removal shifting the
    // other. The old rows 1 to 3 remain, so row 0 starts at 1200 and row 2 is "cat and cat".
    QTest::newRow("remove first and last, asked, not again")
        << "five" << "ConfirmWhenRemoveDialogs=1" << QByteArray("removeSelectedDialogs") << QList<int>{4, 0} << -1
        << QStringList{"QMessageBox:check=1>Yes"} << true << 3
        << "msg=Are you sure to remove selected dialogs?;set:ConfirmWhenRemoveDialogs=0;0:start=1200;2:or=cat and cat";
    QTest::newRow("remove refused still turns the question off")
        << "five" << "ConfirmWhenRemoveDialogs=1" << QByteArray("removeSelectedDialogs") << QList<int>{2} << -1
        << QStringList{"QMessageBox:check=1>No"} << false << 5 << "set:ConfirmWhenRemoveDialogs=0";
    // The base settings in commands turn the confirmation off, so no question is expected here.
    QTest::newRow("remove without a selection") << "five" << "" << QByteArray("on_removeLinesButton_clicked")
                                                << QList<int>{} << -1 << none << false << 5 << "";
    // Leaves an empty document, from which undo must bring the line back.
    QTest::newRow("remove the only line") << "one" << "" << QByteArray("on_removeLinesButton_clicked")
                                          << QList<int>{0} << -1 << none << true << 0 << "";
    // A text of two lines is framed as a whole: the marks stand before its first and after its
    // last line. Row 0 is not selected and keeps its text.
    QTest::newRow("prepend and append on bilingual lines")
        << "five" << "" << QByteArray("on_addContentButton_clicked") << QList<int>{3, 1} << -1
        << QStringList{"PrependAppendDialog:transPrependEdit=「|transAppendEdit=」|originalPrependEdit=-\\n|"
                       "originalAppendEdit=!>okButton"}
        << true << 5 << "1:tr=「世界\n和平」;1:or=-\nWorld\npeace!;3:tr=「猫」;0:tr=你好";
    // The prepend field is filled as well, to show that the copied code wins over it when that
    // option is chosen.
    QTest::newRow("copy the original's leading code") << "five" << "" << QByteArray("on_addContentButton_clicked")
                                                      << QList<int>{0} << -1
                                                      << QStringList{"PrependAppendDialog:copyOriginalLeadingRadio=1|"
                                                                     "transPrependEdit=ignored>okButton"}
                                                      << true << 5 << "0:tr={\\an8}你好;0:or={\\an8}Hello";
    QTest::newRow("add content without a selection") << "five" << "" << QByteArray("on_addContentButton_clicked")
                                                     << QList<int>{} << -1 << none << false << 5 << "";

    // Merging and splitting.
    QTest::newRow("merge selected into one line") << "five" << "" << QByteArray("on_mergeSingleButton_clicked")
                                                  << QList<int>{3, 2} << -1 << none << true << 4
                                                  << "2:start=2500;2:end=3000;2:tr=猫;2:or=only original cat and cat;"
                                                     "selected=2;3:or=Bye";
    // The merged line runs from the first start, 500, to the last end, 2000, and keeps the text
    // lines apart where the single-line merge joins them.
    QTest::newRow("merge selected, one line per line")
        << "five" << "" << QByteArray("on_mergeMultiButton_clicked") << QList<int>{0, 1} << -1 << none << true << 4
        << "0:start=500;0:end=2000;0:tr=你好\n世界\n和平;0:or={\\an8}Hello\nWorld\npeace";
    QTest::newRow("merge one selected line") << "one" << "" << QByteArray("on_mergeSingleButton_clicked")
                                             << QList<int>{0} << -1 << none << false << 1 << "";
    QTest::newRow("merge with previous on the first") << "five" << "" << QByteArray("mergeWithPrevDialog")
                                                      << QList<int>{0} << -1 << none << false << 5 << "";
    QTest::newRow("merge with next on the last") << "five" << "" << QByteArray("mergeWithNextDialog")
                                                 << QList<int>{4} << -1 << none << false << 5 << "";
    // The span becomes 2500 to 3900. Chinese is joined directly to "猫再见", while the English parts
    // get a blank between them.
    QTest::newRow("merge with next, Chinese without blanks") << "five" << "" << QByteArray("mergeWithNextDialog")
                                                             << QList<int>{3} << -1 << none << true << 4
                                                             << "3:start=2500;3:end=3900;3:tr=猫再见;"
                                                                "3:or=cat and cat Bye;current=3";
    // The current row was 4 and follows the merged line to row 3.
    QTest::newRow("merge with previous on the last") << "five" << "" << QByteArray("mergeWithPrevDialog")
                                                     << QList<int>{4} << -1 << none << true << 4
                                                     << "3:end=3900;3:tr=猫再见;current=3";
    // Rows 2 and 3 share 2500 to 3000 and become one, with a style reset between their texts. The
    // reset stands there even though row 2 has no translation to put before it.
    QTest::newRow("merge identical times") << "five" << "" << QByteArray("on_mergeIdenticalButton_clicked")
                                           << QList<int>{0, 1, 2, 3, 4} << -1 << none << true << 4
                                           << "2:tr={\\rDefault}猫;2:or=only original{\\rDefault}cat and cat;"
                                              "3:or=Bye";
    // Expects an undo step even though the five rows stay as they are.
    QTest::newRow("merge identical, none identical") << "five" << "" << QByteArray("on_mergeIdenticalButton_clicked")
                                                     << QList<int>{0, 4} << -1 << none << true << 5 << "4:or=Bye";
    // Chinese lines close up without a blank, English ones get one.
    QTest::newRow("remove line breaks") << "five" << "" << QByteArray("on_removeLineBreaksButton_clicked")
                                        << QList<int>{1} << -1 << none << true << 5
                                        << "1:tr=世界和平;1:or=World peace";
    // Both halves have texts of equal length, so the 800 ms are cut in the middle, at 1600, and
    // the second part starts 1 ms later.
    QTest::newRow("split a bilingual line by its lines")
        << "five" << "" << QByteArray("on_splitButton_clicked") << QList<int>{1} << -1
        << QStringList{"SplitSubtitleDialog>okButton"} << true << 6
        << "1:start=1200;1:end=1600;1:tr=世界;1:or=World;2:start=1601;2:end=2000;2:tr=和平;2:or=peace;3:start=2500";
    // Two answers for one command: OK with nothing to split leaves the dialog open for the second
    // try. Of the 500 ms the longer first part gets 366, ending at 866, and the rest starts at
    // 867.
    QTest::newRow("split the only line, blank OK ignored")
        << "one" << "" << QByteArray("on_splitButton_clicked") << QList<int>{0} << -1
        << QStringList{"SplitSubtitleDialog:translationEdit= |originalEdit=\\n>okButton",
                       "SplitSubtitleDialog:translationEdit=你\\n好|originalEdit={\\an8}Hel\\nlo>okButton"}
        << true << 2 << "0:start=500;0:end=866;0:tr=你;0:or={\\an8}Hel;1:start=867;1:end=1000;1:tr=好;1:or=lo";
    QTest::newRow("split closed") << "five" << "" << QByteArray("on_splitButton_clicked") << QList<int>{1} << -1
                                  << QStringList{"SplitSubtitleDialog>closeButton"} << false << 5 << "";
    QTest::newRow("split without a current row") << "five" << "" << QByteArray("on_splitButton_clicked")
                                                 << QList<int>{} << -1 << none << false << 5 << "";

    // Times.
    QTest::newRow("offset following lines below zero, accepted")
        << "five" << "" << QByteArray("on_offsetTimeButton_clicked") << QList<int>{1} << -1
        << QStringList{"OffsetTimeDialog:offsetStartRadio=1|offsetTimeEdit=-1500|offsetFollowingRadio=1>OkButton",
                       "QMessageBox>Yes"}
        << true << 5
        << "msg=1 dialogs will be changed to negative, they will be fixed to zero, do it?;0:start=500;1:start=0;"
           "1:end=500;2:start=1000;4:start=2000;4:end=2400;set:OffsetTimeMode=1;set:OffsetTimeTarget=1";
    // Row 0 would start at 500 - 600 = -100, so the question comes, and No must leave the whole
    // document alone.
    QTest::newRow("offset below zero, refused")
        << "five" << "" << QByteArray("on_offsetTimeButton_clicked") << QList<int>{0} << -1
        << QStringList{"OffsetTimeDialog:offsetStartRadio=1|offsetTimeEdit=-600|offsetAllRadio=1>OkButton",
                       "QMessageBox>No"}
        << false << 5 << "";
    // The new start applies to the current row: 500 to 1000 is a shift of 500, which the other
    // rows get too, so row 4 moves from 3500 to 4000.
    QTest::newRow("offset all to a new start") << "five" << "" << QByteArray("on_offsetTimeButton_clicked")
                                               << QList<int>{0} << -1
                                               << QStringList{"OffsetTimeDialog:newStartRadio=1|newTimeEdit=1000|"
                                                              "offsetAllRadio=1>OkButton"}
                                               << true << 5 << "0:start=1000;0:end=1500;4:start=4000;4:end=4400";
    // Row 3 lies between the two selected rows and must keep its start of 2500.
    QTest::newRow("offset the selected lines") << "five" << "" << QByteArray("on_offsetTimeButton_clicked")
                                               << QList<int>{4, 2} << -1
                                               << QStringList{"OffsetTimeDialog:offsetStartRadio=1|"
                                                              "offsetTimeEdit=250|offsetCurrentRadio=1>OkButton"}
                                               << true << 5 << "4:start=3750;2:start=2750;3:start=2500";
    // The tagged rows belong to the range, so rows 1, 2 and 3 move by 100 while 0 and 4 stay.
    QTest::newRow("offset between tags, the current row tagged")
        << "five:tags=1,3" << "" << QByteArray("on_offsetTimeButton_clicked") << QList<int>{1} << -1
        << QStringList{"OffsetTimeDialog:offsetStartRadio=1|offsetTimeEdit=100|offsetBetweenTagsRadio=1>OkButton"}
        << true << 5 << "0:start=500;1:start=1300;2:start=2600;3:start=2600;3:end=3100;4:start=3500";
    // The one tag is above the current row, so there is no range to shift and no step is pushed.
    QTest::newRow("offset between tags, none below")
        << "five:tags=1" << "" << QByteArray("on_offsetTimeButton_clicked") << QList<int>{3} << -1
        << QStringList{"OffsetTimeDialog:offsetStartRadio=1|offsetTimeEdit=100|offsetBetweenTagsRadio=1>OkButton"}
        << false << 5 << "";
    // The start, 3500 - 3600 = -100, is raised to zero, but the end keeps the full shift, 3900 -
    // 3600 = 300, so the line gets shorter. Row 3 is above and stays.
    QTest::newRow("offset following from the last row")
        << "five" << "" << QByteArray("on_offsetTimeButton_clicked") << QList<int>{4} << -1
        << QStringList{"OffsetTimeDialog:offsetStartRadio=1|offsetTimeEdit=-3600|offsetFollowingRadio=1>OkButton",
                       "QMessageBox>Yes"}
        << true << 5 << "4:start=0;4:end=300;3:start=2500";
    QTest::newRow("offset closed") << "five" << "" << QByteArray("on_offsetTimeButton_clicked") << QList<int>{0}
                                   << -1 << QStringList{"OffsetTimeDialog>closeButton"} << false << 5 << "";
    QTest::newRow("offset without a current row") << "five" << "" << QByteArray("on_offsetTimeButton_clicked")
                                                  << QList<int>{} << -1 << none << false << 5 << "";
    // Row 0 would end at 2000, past the next start of 1200, so it stops 1 ms before that. The last
    // row has nothing behind it and gets the full second.
    QTest::newRow("extend first and last") << "five" << "" << QByteArray("on_extendTimeButton_clicked")
                                           << QList<int>{0, 4} << -1
                                           << QStringList{"ExtendTimeDialog:timeEdit=1000>OkButton"} << true << 5
                                           << "0:end=1199;4:end=4900;1:end=2000";
    // The answer is for a message box: the dialog for the time is not expected to open when there
    // is no row to extend.
    QTest::newRow("extend without a current row") << "five" << "" << QByteArray("on_extendTimeButton_clicked")
                                                  << QList<int>{} << -1 << QStringList{"QMessageBox>Ok"} << false << 5
                                                  << "msg=No line is selected.";
    // Times are multiplied by 23.976 / 25 and rounded to the nearest millisecond: 500 gives 479.52
    // and becomes 480, 1000 gives 959.04 and becomes 959.
    QTest::newRow("23.976 to 25 fps") << "five" << "" << QByteArray("onFps23d976To25Action") << QList<int>{} << -1
                                      << none << true << 5
                                      << "0:start=480;0:end=959;1:start=1151;1:end=1918;3:start=2398;3:end=2877;"
                                         "4:start=3357;4:end=3740";
    // The inverse factor, 25 / 23.976: 500 gives 521.35 and becomes 521, 3900 gives 4066.57 and
    // becomes 4067.
    QTest::newRow("25 to 23.976 fps") << "five" << "" << QByteArray("onFps25To23d976Action") << QList<int>{} << -1
                                      << none << true << 5
                                      << "0:start=521;0:end=1043;1:start=1251;1:end=2085;3:start=2607;3:end=3128;"
                                         "4:start=3649;4:end=4067";
    QTest::newRow("frame rate, one line") << "one" << "" << QByteArray("onFps25To23d976Action") << QList<int>{}
                                          << -1 << none << true << 1 << "0:start=521;0:end=1043";
    // With no times to convert, nothing may land on the undo stack.
    QTest::newRow("frame rate, empty document") << "empty" << "" << QByteArray("onFps23d976To25Action")
                                                << QList<int>{} << -1 << none << false << 0 << "";

    // Locating, by the clip's time and by index.
    QTest::newRow("locate a time two lines hold") << "five" << "" << QByteArray("on_locateDialogButton_clicked")
                                                  << QList<int>{0} << 2720 << none << false << 5
                                                  << "current=2;selected=2";
    // No line covers 3200. Row 4 starts 300 ms after it and the rows before start at least 700 ms
    // earlier, so row 4 is chosen.
    QTest::newRow("locate between lines, nearest start") << "five" << "" << QByteArray("on_locateDialogButton_clicked")
                                                         << QList<int>{0} << 3200 << none << false << 5
                                                         << "current=4";
    // The user counts from one, so 5 means row 4.
    QTest::newRow("locate by index") << "five" << "" << QByteArray("on_locateByIndexButton_clicked")
                                     << QList<int>{0} << -1 << QStringList{"QInputDialog:value=5>ok"} << false << 5
                                     << "current=4;selected=4";
    // The document has one line, so 3 names no row and row 0 stays current.
    QTest::newRow("locate by an index past the end") << "one" << "" << QByteArray("on_locateByIndexButton_clicked")
                                                     << QList<int>{0} << -1 << QStringList{"QInputDialog:value=3>ok"}
                                                     << false << 1 << "current=0";
}

void TestPageCommandUndo::commands()
{
    QFETCH(QString, document);
    QFETCH(QString, settings);
    QFETCH(QByteArray, handler);
    QFETCH(QList<int>, selected);
    QFETCH(int, seekMs);
    QFETCH(QStringList, answers);
    QFETCH(bool, pushes);
    QFETCH(int, rows);
    QFETCH(QString, checks);

    // Puts back what an earlier case may have stored, such as an offset mode saved by its dialog.
    // The case's own settings come last and override these.
    applySettings("ConfirmWhenRemoveDialogs=0;OffsetTimeMode=0;OffsetTimeTarget=0;BlankTimeValue=00:00:01,000;"
                  + settings);
    loadDocument(document);
    select(selected);
    RoruRidero *player = m_page->player();
    if (seekMs >= 0) {
        // Seeking takes effect later, so the case waits until the player is within 40 ms of the
        // target, one frame at 25 frames per second.
        player->seek(seekMs);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player->currentTime() - seekMs) <= 40, kWaitMs);
    }
    QUndoStack *stack = m_page->undoStack();
    // Taken after loading and selecting, so a later difference comes from the command.
    const QByteArray before = documentBytes();
    // Must be running before the handler is invoked, which does not return while a modal dialog
    // waits for its answer.
    m_answers.start(answers);
    QVERIFY(m_page->actions()->invoke(handler.constData()));
    m_answers.stop();
    // An answer left over means that an expected dialog did not open.
    QVERIFY2(m_answers.unused().isEmpty(), qPrintable(m_answers.unused().join(" / ")));

    QCOMPARE(m_page->table()->model()->rowCount(), rows);
    // Looks at rows, selection and messages while the command's effect still stands, before the
    // undo below.
    verifyChecks(checks, m_answers.texts());
    if (!pushes) {
        // A command that was refused, closed or had nothing to work on must leave no empty step
        // behind.
        QCOMPARE(stack->count(), 0);
        QCOMPARE(documentBytes(), before);
        return;
    }
    // One step for the whole command, even when it changed several rows.
    QCOMPARE(stack->count(), 1);
    const QByteArray after = documentBytes();
    stack->undo();
    QCOMPARE(documentBytes(), before);
    stack->redo();
    QCOMPARE(documentBytes(), after);
}

void TestPageCommandUndo::findAndReplace_data()
{
    QTest::addColumn<int>("current");         // -1 none
    QTest::addColumn<QList<int>>("selected"); // besides the current row
    QTest::addColumn<QString>("editor");      // "tr" or "or": focused, holding the row's text, and its selection "a-b"
    QTest::addColumn<QString>("fields");      // of the find dialog
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("pushes");
    QTest::addColumn<QString>("checks");      // as in commands, and "found=side:a-b" for the active editor's selection

    const QStringList none;
    // "cat and cat" holds two matches. The first press finds 0 to 3, the second goes on behind it
    // to 8 to 11 in the same row.
    QTest::newRow("find next goes on in the original it found in")
        << 3 << QList<int>{} << "or:0-0" << "findEdit=cat" << "findNextButton" << 2 << none << false
        << "current=3;found=or:8-11";
    // Row 4 is the last and has no match, so the search starts over at row 0. The override code
    // takes up six characters, which puts "Hello" at 6 to 11.
    QTest::newRow("find next wraps from the last row") << 4 << QList<int>{} << "tr:0-0" << "findEdit=hello"
                                                       << "findNextButton" << 1 << none << false
                                                       << "current=0;found=or:6-11";
    // "Hello" differs in its capital letter, so nothing is found and the current row does not
    // move.
    QTest::newRow("find next, case sensitive") << 4 << QList<int>{} << "tr:0-0"
                                               << "findEdit=hello|findCaseCheck=1" << "findNextButton" << 1 << none
                                               << false << "current=4";
    // The word stands in an original, and originals are switched off, so the search ends where it
    // began.
    QTest::newRow("find next, translation only") << 0 << QList<int>{} << "tr:0-0"
                                                 << "findEdit=cat|findOriginalCheck=0" << "findNextButton" << 1
                                                 << none << false << "current=0";
    // Going up from row 0 leads to the last row and on to row 1, where "peace" follows the five
    // letters of "World" and a line break, at 6 to 11.
    QTest::newRow("find previous wraps from the first row") << 0 << QList<int>{} << "tr:0-0" << "findEdit=peace"
                                                            << "findPrevButton" << 1 << none << false
                                                            << "current=1;found=or:6-11";
    // A part of the message is enough, since the pattern must be named but the expression library
    // words the reason.
    QTest::newRow("find with an invalid expression says why")
        << 0 << QList<int>{} << "tr:0-0" << "findEdit=(cat|findRegExpCheck=1" << "findNextButton" << 1
        << QStringList{"QMessageBox>Ok"} << false << "current=0;says=(cat";
    QTest::newRow("filter shows the matching rows") << 0 << QList<int>{} << "tr:0-0" << "findEdit=and"
                                                    << "filterButton" << 1 << none << false << "visible=3";
    // Both words are replaced, but the message counts the changed text once.
    QTest::newRow("replace in all, whole words, one step")
        << 0 << QList<int>{} << "tr:0-0" << "replaceFromEdit=cat|replaceToEdit=dog|replaceWholeWordCheck=1"
        << "replaceAllButton" << 1 << QStringList{"QMessageBox>Ok"} << true
        << "msg=Complete 1 replacements.;3:or=dog and dog;3:tr=猫";
    // The two groups are swapped, so "World" becomes "Wrold" and "original" becomes "roiginal";
    // two texts change.
    QTest::newRow("replace in all with captured groups")
        << 0 << QList<int>{} << "tr:0-0" << "replaceFromEdit=(o)(r)|replaceToEdit=\\2\\1|replaceRegExpCheck=1"
        << "replaceAllButton" << 1 << QStringList{"QMessageBox>Ok"} << true
        << "msg=Complete 2 replacements.;1:or=Wrold\npeace;2:or=only roiginal";
    // The user is told about zero replacements, yet no undo step may appear.
    QTest::newRow("replace in all, nothing matches case")
        << 0 << QList<int>{} << "tr:0-0" << "replaceFromEdit=CAT|replaceToEdit=dog|replaceCaseCheck=1"
        << "replaceAllButton" << 1 << QStringList{"QMessageBox>Ok"} << false << "msg=Complete 0 replacements.";
    // Row 2 also has an "a" in "original" but is not selected, so it must stay as it is.
    QTest::newRow("replace in selected rows only")
        << 1 << QList<int>{3} << "tr:0-0" << "replaceFromEdit=a|replaceToEdit=A" << "replaceSelectedRowsButton" << 1
        << QStringList{"QMessageBox>Ok"} << true
        << "msg=Complete 2 replacements.;3:or=cAt And cAt;1:or=World\npeAce;2:or=only original";
    QTest::newRow("replace by line, second line of the shown text")
        << 0 << QList<int>{} << "tr:0-0" << "byLineCheck=1|lineSpin=2|replaceFromEdit=和平|replaceToEdit=安"
        << "replaceAllButton" << 1 << QStringList{"QMessageBox>Ok"} << true
        << "msg=Complete 1 replacements.;1:tr=世界\n安;1:or=World\npeace";
    // The selection is a match, so it is replaced and the search moves on to the next. "dog" is as
    // long as "cat", which keeps that match at 8 to 11.
    QTest::newRow("replace the selected match, then find on")
        << 3 << QList<int>{} << "or:0-3" << "replaceFromEdit=cat|replaceToEdit=dog" << "replaceSelectedTextButton"
        << 1 << none << true << "3:or=dog and cat;current=3;found=or:8-11";
    // The selection is "at", which does not match "cat". The text must stay, and the search goes
    // on behind the selection.
    QTest::newRow("replace a selection that is no match, only find on")
        << 3 << QList<int>{} << "or:1-3" << "replaceFromEdit=cat|replaceToEdit=dog" << "replaceSelectedTextButton"
        << 1 << none << false << "3:or=cat and cat;current=3;found=or:8-11";
}

void TestPageCommandUndo::findAndReplace()
{
    QFETCH(int, current);
    QFETCH(QList<int>, selected);
    QFETCH(QString, editor);
    QFETCH(QString, fields);
    QFETCH(QString, button);
    QFETCH(int, presses);
    QFETCH(QStringList, answers);
    QFETCH(bool, pushes);
    QFETCH(QString, checks);

    loadDocument(QStringLiteral("five"));
    // Only the current row: the replacements in selected rows name theirs.
    select(QList<int>{current} + selected);
    // Drops the selection but keeps the current index, so the command sees a current row with
    // nothing selected.
    if (selected.isEmpty())
        m_page->table()->selectionModel()->clearSelection();
    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(current);
    DialogTextEdit *translation = m_page->translationDialogEdit();
    DialogTextEdit *original = m_page->originalDialogEdit();
    // Both editors are given this row's texts before the cursor is placed, because the positions
    // of the case count from them.
    translation->setPlainText(line.text.translation);
    original->setPlainText(line.text.original);
    DialogTextEdit *edit = editor.startsWith(QLatin1String("or")) ? original : translation;
    QTextCursor cursor = edit->textCursor();
    // For "or:1-3" the first call sets the anchor at 1 and the second moves the position to 3
    // while keeping the anchor, which selects the text between.
    cursor.setPosition(editor.section(':', 1).section('-', 0, 0).toInt());
    cursor.setPosition(editor.section('-', 1).toInt(), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    // The focus event is sent by hand, so the editor is told that it has the focus even when the
    // window system does not give the test window the real one.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &focusIn);

    // The first field name decides which command opens the window: "findEdit" goes through find,
    // names starting with "replace" or "byLine" through replace.
    QVERIFY(m_page->actions()->invoke(fields.startsWith(QLatin1String("find")) ? "on_findButton_clicked"
                                                                                : "on_replaceButton_clicked"));
    FindReplaceDialog *dialog = m_page->findChild<FindReplaceDialog *>();
    QVERIFY(dialog);
    // The handler has returned with the window still open, so it is not modal and the test presses
    // its buttons itself.
    QVERIFY(dialog->isVisible());
    // The window keeps its options between uses: each case starts from the defaults.
    const QString defaults = QStringLiteral(
        "findTransCheck=1|findOriginalCheck=1|findCaseCheck=0|findRegExpCheck=0|findWholeWordCheck=0|"
        "byLineCheck=0|replaceTransCheck=1|replaceOriginalCheck=1|lineSpin=1|replaceCaseCheck=0|"
        "replaceRegExpCheck=0|replaceWholeWordCheck=0|useReplaceBatchCheck=0|replaceToEdit=");
    // The case's fields follow the defaults, so they have the last word where both name the same
    // field.
    const QStringList problems = ScriptedModalAnswers::fill(dialog, QString(defaults + '|' + fields).split('|'));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(" / ")));

    QUndoStack *stack = m_page->undoStack();
    const QByteArray before = documentBytes();
    // These answers are for the message boxes the button opens, not for the find window, which is
    // filled above.
    m_answers.start(answers);
    for (int i = 0; i < presses; ++i)
        dialog->findChild<QPushButton *>(button)->click();
    m_answers.stop();
    QVERIFY2(m_answers.unused().isEmpty(), qPrintable(m_answers.unused().join(" / ")));
    // The window lives on with the page. Hiding it makes the visibility check of the next case
    // depend on the command opening it again.
    dialog->hide();

    // The "found" checks need the editors of this function and are handled here; the others are
    // collected for verifyChecks.
    QString rest;
    for (const QString &check : checks.split(';', Qt::SkipEmptyParts)) {
        if (!check.startsWith(QLatin1String("found="))) {
            rest += check + QLatin1Char(';');
            continue;
        }
        // The editor is asked of the command handlers, because a search may have moved on from the
        // side where the case began.
        DialogTextEdit *active = m_page->findChild<PageCommandHandlers *>()->activeDialogEdit();
        const QString side = active == original ? QStringLiteral("or") : QStringLiteral("tr");
        const QTextCursor found = active->textCursor();
        // The position is put back into the form of the check, so a failure shows side and range
        // together.
        QCOMPARE(QStringLiteral("found=%1:%2-%3").arg(side).arg(found.selectionStart()).arg(found.selectionEnd()),
                 check);
    }
    verifyChecks(rest, m_answers.texts());
    // A filter clears with the box's first entry.
    m_page->findChild<QComboBox *>(QStringLiteral("filterCombo"))->setCurrentIndex(0);
    // None of the cases adds or removes rows, so the five must be back once the filter is cleared.
    verifyChecks(QStringLiteral("visible=0,1,2,3,4"), {});

    // A replacement over several rows is one step; searching and filtering are none.
    QCOMPARE(stack->count(), pushes ? 1 : 0);
    if (!pushes) {
        QCOMPARE(documentBytes(), before);
        return;
    }
    const QByteArray after = documentBytes();
    stack->undo();
    QCOMPARE(documentBytes(), before);
    stack->redo();
    QCOMPARE(documentBytes(), after);
}

int main(int argc, char **argv)
{
    // Runs before the application object exists, since Qt reads parts of its environment while
    // that is being built.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    // Created after the application and so destroyed before it, as widgets must not outlive it.
    TestPageCommandUndo test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pagecommandundo.moc"
