#pragma once

// The editing page as the visual ASS tools' tests drive it: shown, with a
// silent player over clips made by ffmpeg, documents read from files written
// into a temporary folder, and whole rows made current as a click does.
#include "../../../RoruRidero/PlayerTestClips.h"
#include "Core/GlobalSettings.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace PlayerPage {

// The page over a user data folder inside `dir`, the clips made there too;
// the caller checks QTest::currentTestFailed() afterwards.
inline void start(const QTemporaryDir &dir, PlayerTestClips::Clips &clips, std::unique_ptr<SubtitleEditPage> &page)
{
    QVERIFY(dir.isValid());
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, dir.filePath("user"));
    const QString error = PlayerTestClips::makeClips(dir.path(), &clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    page = std::make_unique<SubtitleEditPage>();
    page->player()->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    page->player()->setHwDecEnabled(false);
    page->resize(1280, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

// Loads `bytes`, written into `dir` as `name`, with an empty undo history.
inline void openDocument(SubtitleEditPage *page, const QTemporaryDir &dir, const QString &name,
                         const QByteArray &bytes)
{
    const QString path = writeTestFile(dir.filePath(name), bytes);
    PageSubtitleFiles *files = page->findChild<PageFileCommands *>()->files();
    QVERIFY(files->loadSubtitleFromFile(path, QString(), nullptr));
    QCOMPARE(page->currentSubtitleFile(), QDir::toNativeSeparators(path));
    page->undoStack()->clear();
}

inline void setCurrentRow(SubtitleEditPage *page, int row)
{
    SubtitleTableView *table = page->table();
    table->selectionModel()->setCurrentIndex(row < 0 ? QModelIndex() : table->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(table->currentRow(), row);
}

} // namespace PlayerPage
