#pragma once

#include <QObject>
#include <QString>

class PageAssTools;
class PageSubtitleFiles;
class StyleTemplateComboBox;
class SubtitleEditPage;

// "Quick video making" of the editing page: the video making tab shows,
// then, from the event loop, an SRT document is written as a styled ASS
// copy beside it, the project is saved and the video and subtitle go to the
// tab. A copy that cannot be written is told and nothing is handed on. A
// handler the page's action table finds by name.
class PageRapidVideoMake : public QObject
{
    Q_OBJECT

public:
    PageRapidVideoMake(SubtitleEditPage *page, PageAssTools *assTools, PageSubtitleFiles *files,
                       StyleTemplateComboBox *templates);

    // FOLDER/BASE-convert.ass beside the subtitle, numbered when taken.
    static QString convertedPathFor(const QString &subtitle);

public slots:
    void rapidVideoMake();

signals:
    void switchTab(int tabIndex);
    void rapidVideoMakeRequested(const QString &videoFile, const QString &subtitleFile);

private:
    void handOver();

    SubtitleEditPage *m_page;
    PageAssTools *m_assTools;
    PageSubtitleFiles *m_files;
    StyleTemplateComboBox *m_templates;
};
