#pragma once

#include "Base/SubCtx.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// The user's named ASS style templates, kept for the whole run and on disk:
// one file per template, named after the template, and an index "config" in
// the folder, listing the names in order under a version line. Every change
// is written through before the call returns, each file through a temporary
// file and a rename, so a crash leaves a file old or new. A failed write
// leaves memory and disk as they were and is reported by the result.
//
// A template is a document without lines: "PlayResX", "PlayResY" and
// "ScaledBorderAndShadow" in its script info, the style names of translation
// and original lines under "TranslationTextStyle" and "OriginalTextStyle" in
// its custom info, and its styles.
//
// Template names are file names: the store refuses names a folder cannot hold
// apart (see nameProblem) and names equal to a stored one without regard to
// letter case. Lookups compare exactly. GUI thread only.
class AssStyleManager : public QObject
{
    Q_OBJECT

public:
    enum Result {
        Ok = 0,
        BadName = 1,       // nameProblem() is not NameOk
        NameTaken = 2,     // a stored name equals it without regard to case
        NotFound = 3,      // no template of that name
        WriteFailed = 4,   // the template file or the index could not be written
        Protected = 5,     // a built-in template cannot be removed
    };
    enum NameProblem {
        NameOk = 0,
        EmptyName = 1,
        ReservedName = 2,  // "config", "." or ".."
        PathCharacter = 3, // a slash, a backslash or NUL
        NameTooLong = 4,   // more than MaxNameBytes bytes in UTF-8
        ControlCharacter = 5, // a line break or another control character:
                              // the index holds one name a line
    };
    enum ReadProblem {
        ReadOk = 0,
        Unreadable = 1, // missing, not a regular file, too large, undecodable
        NoStyles = 2,   // read, but no style in it
    };

    static constexpr int MaxNameBytes = 200;
    static const QString StoreVersion; // "5"

    // The index file's text as read: its version (after "version:" on the
    // first line) and the template names in order. Lines end in LF or CR LF.
    // A line that names no template the store may read (a bad name, one
    // repeated without regard to case) is skipped and described, with its
    // line number, in `skipped`. Without a version line nothing else is read.
    struct Index
    {
        bool hasVersion = false;
        QString version;
        QStringList names;
        QStringList skipped;
    };
    static Index readIndex(const QString &text);

    // The process-wide store over the data folder's "ass_style" folder; the
    // first call creates and loads it.
    static AssStyleManager *instance();

    // A store over any folder (tests, tools). Loads at once.
    explicit AssStyleManager(const QString &folder, QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    QStringList styleTemplateNames() const;
    bool contains(const QString &name) const;
    // The stored name equal to `name` without regard to case, or empty.
    QString findNameNoCase(const QString &name) const;
    // False, with data untouched, when no template has the name.
    bool getStyleTemplate(const QString &name, SubCtx::SubtitleData &data) const;

    Result addStyleTemplate(const QString &name, const SubCtx::SubtitleData &data);
    Result modifyStyleTemplate(const QString &name, const SubCtx::SubtitleData &data);
    // Built-in templates are kept (Protected).
    Result removeStyleTemplate(const QString &name);
    // The shipped content back into every built-in still in the store; the
    // result is the first failure, or Ok.
    Result resetBuiltInStyleTemplates();

    static QStringList builtInTemplateNames();
    static NameProblem nameProblem(const QString &name);
    // A sentence for the user saying why the name is refused; empty for NameOk.
    static QString nameProblemText(NameProblem problem);

    // Reads any ASS file as a template: lines dropped, and the two leading
    // style keys taken from style names holding "原文" and "译文" where they
    // are missing. Unreadable or style-less files give false and the reason
    // (data then holds what could be read).
    static ReadProblem readStyleTemplate(const QString &path, SubCtx::SubtitleData &data,
                                         QString *error = nullptr);
    // The template as the store writes it: ASS text, UTF-8 without BOM.
    static QByteArray templateBytes(const SubCtx::SubtitleData &data);

signals:
    // A template was added or removed; the names are already the new ones.
    void styleTemplateNamesChanged();

private:
    void loadStyleTemplates();
    void tryUpgradeStyleTemplates(const QString &version);
    bool saveStyleTemplate(const QString &name, const SubCtx::SubtitleData &data);
    bool saveStyleTemplatesConfig(const QList<QPair<QString, SubCtx::SubtitleData>> &entries);
    int indexOf(const QString &name) const;
    QString filePath(const QString &name) const;

    QString m_folder;
    QList<QPair<QString, SubCtx::SubtitleData>> m_entries;
};
