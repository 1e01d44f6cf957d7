#pragma once

#include <QObject>
#include <QString>

class ActiveEditorTracker;
class LookupWordDialog;
class PageCloudTask;
class SubtitleEditPage;

// The word-lookup command of the editing page: the text selected in the
// line editor last worked in is looked up in the service's dictionary, and
// the dictionary's full page opens in the online tab on request.
class PageWordLookup : public QObject
{
    Q_OBJECT

public:
    // Not owned: the page and its cloud side outlive this.
    PageWordLookup(SubtitleEditPage *page, PageCloudTask *cloud);

    // The look-up window, built on its first use; a child of the page.
    LookupWordDialog *lookupWordDialog();
    // QueryWordsUrl with "from", "to", "keyword", "isShowSub" "1" and, for an
    // open cloud task (taskId not -1), "taskId".
    static QString detailUrl(const QString &base, const QString &word, const QString &from, const QString &to,
                             int taskId);

public slots:
    void on_queryWordsButton_clicked();
    void onDetailRequested(const QString &word, const QString &from, const QString &to);

private:
    SubtitleEditPage *m_page;
    PageCloudTask *m_cloud;
    LookupWordDialog *m_dialog = nullptr;
    ActiveEditorTracker *m_activeEdit;
};
