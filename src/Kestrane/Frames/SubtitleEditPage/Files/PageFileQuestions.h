#pragma once

#include "Base/SubCtx.h"
#include "Subtitle/SubtitleFileIO.h"

#include <QPointer>
#include <QString>

class QWidget;

// Every question and notice the page's file operations put to the user, in
// one place: the page uses these message boxes and file dialogs; a test
// answers by script instead.
class PageFileQuestions
{
public:
    enum Answer { Yes, No, Cancel };

    // The result of the text preview.
    struct Preview
    {
        QString codecName;
        SubCtx::SubtitleTranslation translation;
        QString content; // the whole file as the chosen encoding decoded it
        bool decoded = false;

        // Reads and parses `path` as the user chose here: the text the
        // preview decoded with a named encoding, else the file read again
        // with the chosen name (or detection when none). False, with the
        // reason, when it does not read.
        bool read(const QString &path, SubtitleFileIO::ReadResult &out, QString *error) const;
    };

    explicit PageFileQuestions(QWidget *parent = nullptr);
    virtual ~PageFileQuestions();

    // Yes/No, or Yes/No/Cancel with `withCancel`; an empty title, as every
    // question of the page.
    virtual Answer ask(const QString &text, bool withCancel = false);
    virtual void tell(const QString &text);
    // A file to write; empty when the user gave none. `filterKey` is one of
    // the translated filter keys ("SrtFileFilter" ...).
    virtual QString saveFileName(const QString &caption, const QString &proposal, const QString &filterKey);
    // An existing file to read; empty when the user chose none.
    virtual QString openFileName(const QString &caption, const QString &filterKey);
    virtual bool preview(const QString &path, bool languageOptionsDisabled, Preview &out);
    virtual bool importType(int &mode);
    virtual bool frameRate(double &rate);

    // The filter text of a key: its translation in the context "Application".
    static QString fileFilter(const QString &key);

protected:
    QPointer<QWidget> m_parent;
};
