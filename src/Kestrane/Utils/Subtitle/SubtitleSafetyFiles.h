#pragma once

#include "Base/SubCtx.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>

// The files the editing page writes to protect the work: the backup copy
// beside the subtitle, the render copy for the player, timestamped archives
// and the resume position of a local project. Each write goes through a
// temporary file, so a crash leaves the previous version. A failing kind of
// write is reported once when it starts failing, and again only after it has
// worked in between, so a full disk does not flood the user. GUI thread.
class SubtitleSafetyFiles : public QObject
{
    Q_OBJECT

public:
    enum Kind { Backup, RenderCopy, Archive, Progress, KindCount };

    explicit SubtitleSafetyFiles(QObject *parent = nullptr);
    ~SubtitleSafetyFiles() override;

    // Writes the kind's file; true when it was written completely.
    bool write(Kind kind, const QString &path, const QByteArray &bytes);
    // Writes on a worker thread of the kind, one write of a kind after the
    // other in call order, so the last call's content is what stays. The bytes are made there too.
    // Done (GUI thread) reports whether the file was written.
    void writeInBackground(Kind kind, const QString &path, std::function<QByteArray()> makeBytes,
                           std::function<void(bool)> done = nullptr);
    // Waits until every background write has ended.
    void waitForBackgroundWrites();
    // True once the kind's last write failed (cleared by a good write).
    bool isFailing(Kind kind) const { return m_failing[kind]; }

    // data folder + "/rendered_subtitle"; data folder + "/archives".
    static QString renderedSubtitlePath();
    static QString archivesPath();
    // folder/basename_yyyyMMdd_hhmmss.suffix for the subtitle at that time.
    static QString archivePath(const QString &folder, const QString &subtitlePath, const QDateTime &time);
    // Removes the archive files whose last change lies more than maxAgeDays
    // calendar days (local dates) before now's date; returns how many.
    static int removeOldArchives(const QString &folder, const QDateTime &now, int maxAgeDays = 7);

    // userDataPath + "/progress/project_" + id.
    static QString progressPath(const QString &userDataPath, int projectId);
    static QByteArray progressBytes(qint64 timeMs, int row);
    // The recorded time and row; false when the file holds fewer than two
    // parts. Garbage reads as 0.
    static bool readProgress(const QString &path, qint64 &timeMs, int &row);

    // The render copy's content: the document as ASS text (byte-order mark
    // first); a document in another format takes the render template's
    // script resolution and "Default" style.
    QByteArray renderedSubtitleBytes(const SubCtx::SubtitleData &document,
                                     const SubCtx::SubtitleTranslation &translation) const;
    static QByteArray renderedSubtitleBytes(const SubCtx::SubtitleData &document,
                                            const SubCtx::SubtitleData &renderTemplate,
                                            const SubCtx::SubtitleTranslation &translation);
    const SubCtx::SubtitleData &renderTemplate() const { return m_renderTemplate; }
    void setRenderTemplate(const SubCtx::SubtitleData &renderTemplate) { m_renderTemplate = renderTemplate; }

signals:
    // A sentence for the user about the first failure of a kind of write.
    void writeFailed(SubtitleSafetyFiles::Kind kind, const QString &message);

private:
    bool report(Kind kind, bool written, const QString &error);

    SubCtx::SubtitleData m_renderTemplate;
    QThreadPool m_pools[KindCount]; // one thread each
    bool m_failing[KindCount] = {};
};
