/*
 * Prepares the open video and subtitle for the video making tab and hands them over by signal.
 * rapidVideoMake switches the tab and queues handOver, which converts an SRT first, then saves the
 * project and emits the request.
 */
#include "PageRapidVideoMake.h"

#include "AssStyles/StyleTemplateComboBox.h"
#include "Core/FileHelper.h"
#include "SubtitleEditPage/AssTools/PageAssTools.h"
#include "PageSubtitleFiles.h"
#include "Styles/AssStyleManager.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QFileInfo>

namespace {
const int VideoMakingTab = 3;
}

// Has no parent, so its maker is responsible for its lifetime.
PageRapidVideoMake::PageRapidVideoMake(SubtitleEditPage *page, PageAssTools *assTools, PageSubtitleFiles *files,
                                       StyleTemplateComboBox *templates)
    : QObject(nullptr), m_page(page), m_assTools(assTools), m_files(files), m_templates(templates)
{
}

QString PageRapidVideoMake::convertedPathFor(const QString &subtitle)
{
    const QFileInfo info(subtitle);
    // completeBaseName drops only the last suffix, so a.en.srt becomes a.en-convert.ass and keeps
    // its language part.
    return FileHelper::ensureUniqueFilename(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                                            QLatin1String("-convert.ass"));
}

void PageRapidVideoMake::rapidVideoMake()
{
    emit switchTab(VideoMakingTab);
    // The tab is drawn first; the work follows from the event loop instead
    // of a nested one.
    QMetaObject::invokeMethod(this, &PageRapidVideoMake::handOver, Qt::QueuedConnection);
}

void PageRapidVideoMake::handOver()
{
    QString subtitle = m_page->currentSubtitleFile();
    const QString video = m_page->currentVideoFile();
    // The files are read when the queued call runs, not at the click; if either is absent, the tab
    // has changed but nothing is handed on.
    if (subtitle.isEmpty() || video.isEmpty())
        return;
    if (SubCtx::guessSubtitleType(subtitle) == SubCtx::Srt) {
        const QString converted = convertedPathFor(subtitle);
        SubCtx::SubtitleData styleTemplate;
        AssStyleManager::instance()->getStyleTemplate(m_templates->currentStyleTemplate(), styleTemplate);
        QString error;
        // Success needs both a true result and a file on disk. A failure returns before the save.
        if (!m_assTools->writeStyledAss(converted, styleTemplate, &error) || !QFileInfo(converted).isFile()) {
            ToolQuestions::tell(m_page, tr("The ASS copy %1 could not be written: %2")
                                            .arg(QDir::toNativeSeparators(converted), error));
            return;
        }
        // Changes only the local path; the page's current subtitle stays the SRT.
        subtitle = converted;
    }
    m_files->saveProject();
    emit rapidVideoMakeRequested(video, subtitle);
}
