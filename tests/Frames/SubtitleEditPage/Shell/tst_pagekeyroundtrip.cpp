#include "../PageTestMain.h"
#include "TestSupport.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "../ModalAnswerer.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;

const char kDocument[] =
    "1\n00:00:00,200 --> 00:00:00,900\nFirst line\n\n"
    "2\n00:00:01,000 --> 00:00:01,600\nSecond line\nwith a break\n\n"
    "3\n00:00:01,700 --> 00:00:02,300\nThird line\n\n"
    "4\n00:00:02,400 --> 00:00:03,000\nFourth line\n\n"
    "5\n00:00:03,100 --> 00:00:03,800\nFifth line\n\n"
    "6\n00:00:04,500 --> 00:00:05,500\nAfter the end of the clip\n\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The page as a user drives it: a real SRT and a real clip opened with the
// page's own keys and file dialogs, several commands through their keys,
// every step undone with the undo key, and the save key writing the file
// back. The written file must be the document as it was first loaded and
// written back, byte for byte.
class TestPageKeyRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editUndoSaveRestoresTheDocument();

private:
    void press(const char *portable);
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<SubtitleEditPage> m_page;
};

void TestPageKeyRoundTrip::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir().mkpath(m_dir.filePath(QStringLiteral("clips")));
    const QString error = PlayerTestClips::makeClips(m_dir.filePath(QStringLiteral("clips")), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestPageKeyRoundTrip::press(const char *portable)
{
    // A dialog that just closed may have taken the activation with it.
    QApplication::setActiveWindow(m_page.get());
    m_page->table()->setFocus();
    QTest::keySequence(m_page.get(), QKeySequence::fromString(QLatin1String(portable), QKeySequence::PortableText));
}

void TestPageKeyRoundTrip::editUndoSaveRestoresTheDocument()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->resetSettings();
    settings->setSetting(GlobalSettings::UserDataPath, m_dir.filePath(QStringLiteral("user")));
    // Removing lines asks first; the answerer says yes.
    settings->setSetting(GlobalSettings::ConfirmWhenRemoveDialogs, QStringLiteral("1"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("work")));
    const QString srt = m_dir.filePath(QStringLiteral("work/episode.srt"));
    {
        QFile file(srt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kDocument);
    }

    m_page = std::make_unique<SubtitleEditPage>();
    m_page->player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_page->resize(1400, 860);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->activateWindow();
    QApplication::setActiveWindow(m_page.get());
    QTRY_VERIFY(QApplication::activeWindow() == m_page.get());
    auto *files = m_page->findChild<PageFileCommands *>();
    QVERIFY(files);
    QUndoStack *stack = m_page->undoStack();
    SubtitleTableView *table = m_page->table();

    // Every question is answered yes, every dialog accepted; the frame index
    // dialog closes itself when the index is read.
    ModalAnswerer answerer(ModalAnswerer::Accept);
    answerer.leaveAlone("LoadFrameInfoProgressDialog");

    answerer.queueFileName(srt);
    press("Ctrl+O");
    QCOMPARE(m_page->currentSubtitleFile(), srt);
    QCOMPARE(table->subtitleModel()->rowCount(), 6);
    const QString baselinePath = m_dir.filePath(QStringLiteral("work/baseline.srt"));
    QVERIFY(files->files()->saveSubtitleToFile(baselinePath));
    const QByteArray baseline = readAll(baselinePath);
    QVERIFY(baseline.contains("with a break"));

    QSignalSpy videoLoaded(m_page.get(), &SubtitleEditPage::videoLoaded);
    answerer.queueFileName(m_clips.fps25);
    press("Alt+O");
    QCOMPARE(QFileInfo(m_page->currentVideoFile()).fileName(), QFileInfo(m_clips.fps25).fileName());
    QVERIFY(videoLoaded.count() > 0 || videoLoaded.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->totalTime() > 0, kWaitMs);
    QCOMPARE(m_page->currentSubtitleFile(), srt);

    // Each key below is one edit: one more step on the stack.
    const auto edit = [&](const char *keys, int row, int lastRow = -1) {
        table->selectRow(row);
        if (lastRow > row)
            table->selectionModel()->select(
                QItemSelection(table->model()->index(row, 0), table->model()->index(lastRow, 0)),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const int before = stack->index();
        press(keys);
        return stack->index() > before;
    };
    QVERIFY(edit("T", 1));                 // tag
    QVERIFY(edit("Ctrl+N", 2));            // new line after
    press("Right");                        // the video one second on
    QTRY_VERIFY_WITH_TIMEOUT(m_page->player()->currentTime() > 0, kWaitMs);
    QVERIFY(edit("W", 3));                 // start time from the video
    QVERIFY(edit("Ctrl+Alt+T", 4));        // clear the times
    QVERIFY(edit("S", 0));                 // swap original and translation
    QVERIFY(edit("Alt+M", 0, 1));          // merge two lines
    QVERIFY(edit("Alt+.", 2));             // merge with the next line
    QVERIFY(edit("Del", 3));               // remove, after a yes
    QVERIFY(edit("Ctrl+B", 0));            // new line before
    QVERIFY(edit("Ctrl+D", 1, 2));         // extend the times
    QVERIFY(edit("Shift+M", 0, 3));        // move the times, the dialog accepted
    QVERIFY(edit("Ctrl+Alt+C", 4));        // clear the text
    QVERIFY(edit("Alt+N", 2));             // new line at the video's time
    QVERIFY(stack->index() >= 13);
    QVERIFY(!answerer.answered().isEmpty());

    // The edited document is saved, so the undo steps below are not clean.
    press("Ctrl+S");
    QVERIFY(stack->isClean());
    QVERIFY(readAll(srt) != baseline);

    int undos = 0;
    while (stack->index() > 0 && undos < 50) {
        const int before = stack->index();
        press("Ctrl+Z");
        QCOMPARE(stack->index(), before - 1);
        ++undos;
    }
    QCOMPARE(stack->index(), 0);
    QVERIFY(!stack->isClean());
    press("Ctrl+S");
    QVERIFY(stack->isClean());
    QCOMPARE(readAll(srt), baseline);
    QVERIFY(!QApplication::activeModalWidget());
    m_page.reset();
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPageKeyRoundTrip test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pagekeyroundtrip.moc"
