#pragma once

#include <QObject>
#include <QString>

class PageSubtitleFiles;
class SubtitleEditPage;

// The page's two export commands, handlers the action table and the
// toolbar find by name. Each makes its dialog for one modal run.
class PageExportCommands : public QObject
{
    Q_OBJECT

public:
    PageExportCommands(SubtitleEditPage *page, PageSubtitleFiles *files);

    // The folder and base name the multi-language export proposes: the
    // video's, else the subtitle file's folder with the open cloud task's
    // name made a safe file name (when one is open and something remains) or
    // the file's base name; the user data folder
    // and "untitled" where those are empty.
    static void suggestedPath(const QString &videoPath, const QString &subtitlePath, const QString &cloudTaskName,
                              const QString &userDataPath, QString &folder, QString &baseName);

public slots:
    void onExportSrtClicked();
    void onExportMultiSubtitle();

private:
    SubtitleEditPage *m_page;
    PageSubtitleFiles *m_files; // told of the exports' writes
};
