#pragma once

#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "SubtitleEditPage/Files/TextFilePreviewDialog.h"

#include <QStringList>

// Answers the page's questions from queues and records what was asked.
class ScriptedQuestions : public PageFileQuestions
{
public:
    QList<Answer> answers;
    QStringList fileNames;
    QStringList proposals; // the names the save dialogs proposed
    QStringList asked;
    QStringList told;
    QStringList previewed; // the files shown in the preview
    bool acceptPreview = true;
    QString codecOverride;
    int mode = 0;

    Answer ask(const QString &text, bool) override
    {
        asked << text;
        return answers.isEmpty() ? No : answers.takeFirst();
    }
    void tell(const QString &text) override { told << text; }
    QString saveFileName(const QString &, const QString &proposal, const QString &) override
    {
        proposals << proposal;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    // The real preview, read as if OK were pressed.
    bool preview(const QString &path, bool disabled, Preview &out) override
    {
        previewed << path;
        if (!acceptPreview)
            return false;
        TextFilePreviewDialog dialog(path);
        dialog.setLanguageOptionsDisabled(disabled);
        out.codecName = codecOverride;
        out.translation = dialog.selectedSubtitleTranslation();
        out.translation.translationLanguage = Common::NoLanguage;
        out.content = dialog.fileContent();
        // A chosen name stands for one the preview could not decode with.
        out.decoded = codecOverride.isEmpty() && dialog.contentDecoded();
        return true;
    }
    bool importType(int &m) override
    {
        m = mode;
        return true;
    }
};
