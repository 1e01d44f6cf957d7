#pragma once

// A new editing page for each test, over a user data folder of its own that
// goes with it, the documents read from files written into that folder.
#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace FreshPage {

inline void start(std::unique_ptr<QTemporaryDir> &dir, SubtitleEditPage *&page)
{
    dir.reset(new QTemporaryDir);
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, dir->filePath("user data"));
    GlobalSettings::instance()->translation = SubCtx::SubtitleTranslation();
    page = new SubtitleEditPage;
    page->resize(1400, 900);
}

inline void finish(std::unique_ptr<QTemporaryDir> &dir, SubtitleEditPage *&page)
{
    delete page;
    page = nullptr;
    dir.reset();
}

inline void open(SubtitleEditPage *page, const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = writeTestFile(dir.filePath(name), bytes);
    PageSubtitleFiles *files = page->findChild<PageFileCommands *>()->files();
    QVERIFY(files->loadSubtitleFromFile(path, QString(), nullptr));
    QCOMPARE(page->currentSubtitleFile(), QDir::toNativeSeparators(path));
}

} // namespace FreshPage
