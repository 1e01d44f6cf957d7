#pragma once

#include "Base/SubCtx.h"

#include <QObject>

class PageSubtitleFiles;
class SubtitleEditPage;
class SubtitleSafetyFiles;

// The editing page's ASS tools: the style manager, the batch style change,
// the line attribute dialog, row spacing, the player's font for non-ASS
// subtitles, the style help and saving an SRT document as ASS. Every change
// of the table is one undo step. Handlers the page's action table finds by
// name.
class PageAssTools : public QObject
{
    Q_OBJECT

public:
    PageAssTools(SubtitleEditPage *page, PageSubtitleFiles *files);

    // Writes the whole document, styled by the template, as an ASS file
    // (byte-order mark, UTF-8). False with the reason on failure.
    // The style help page under the service's address; empty without one.
    static QString styleHelpUrl();

    bool writeStyledAss(const QString &path, const SubCtx::SubtitleData &styleTemplate, QString *error) const;

public slots:
    void on_styleManagerButton_clicked();
    void on_styleSettingButton_clicked();
    void assProperty();
    void on_adjustRowSpacingButton_clicked();
    void on_fontButton_clicked();
    void on_styleSettingHelpButton_clicked();
    // Asks the template and the file, writes it and opens it in place of the
    // SRT; false when cancelled or when the write failed (told, and the SRT
    // stays open).
    bool currentSrtFileSaveAsAss();

public:
    // True with a subtitle open; otherwise the user is told and false.
    bool makeSureSubtitleFileLoaded();
    // What a document in another format than ASS is rendered with.
    SubCtx::SubtitleData renderTemplate() const;

private:

    SubtitleEditPage *m_page;
    PageSubtitleFiles *m_files;
};
