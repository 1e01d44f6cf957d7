#pragma once

#include "TermBase/CloudTermsTakeOver.h"
#include "TermBase/TBCtx.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

class ConflictTermsDialog;
class PageTermBases;
class TermConflictProcessDialog;
class QMenu;
class SubtitleEditPage;
class TermBaseItemWidget;

// The cloud half of the page's term-base work area: cards of the service's
// term bases (chosen by the user or attached to the open task) with a TBX
// copy each under "term_base", their status check against the service's
// last-modified times, attaching and detaching them to the open task, and
// the service's side of adding, changing and removing their terms. Every
// answer looks its card up by base id when it arrives, so a card closed in
// the meantime is simply not found.
class PageCloudTermBases : public QObject
{
    Q_OBJECT

public:
    // Owned by the page; no QObject parent. The cards are the local half's.
    PageCloudTermBases(SubtitleEditPage *page, PageTermBases *cards);
    ~PageCloudTermBases() override;

    // The list of terms the service already holds otherwise, built at its
    // first need.
    ConflictTermsDialog *conflictTermsDialog();

    TermBaseItemWidget *addCloudTermBase(const QJsonObject &termBase);
    // The terms are read and the TBX copies written in the thread pool; the
    // cards, the terms table and the highlighting follow when that is done
    // (at once for a reply naming no open card).
    void updateTermsForCloudTermBases(const QJsonArray &data);
    // A reply's terms are still being read or written.
    bool isTakingOverTerms() const { return m_takeOversInFlight > 0; }
    void updateCloudTermBase(int baseId);
    void loadAttachedTermBasesOfTask();
    bool workAreaContainsTermBase(int baseId) const;
    // The ids of the cloud cards, in list order.
    QList<int> cloudTermBaseIds() const;

    // The term bases attached to the open cloud task; the task's record
    // holds them (the page gives the way to it).
    void setAttachedTermBaseIdsSource(std::function<QList<int> &()> source) { m_attachedSource = std::move(source); }
    QList<int> attachedTermBaseIds() const { return m_attachedSource ? m_attachedSource() : QList<int>(); }
    void setAttachedTermBaseIds(const QList<int> &ids)
    {
        if (m_attachedSource)
            m_attachedSource() = ids;
    }

public slots:
    void on_loadCloudTermBasesButton_clicked();
    void on_manageCloudTermBasesButton_clicked();
    void on_cloudTermBaseMoreButton_clicked();
    // The timer's check: the ids of the cloud cards go to the push socket.
    void checkCloudTermBasesLastModifiedTime();
    void onTermBasesStatusResponsed(const QMap<int, qint64> &lastModifiedTimes);
    // The cloud entries of the list's menu for the card of `baseId`.
    void extendContextMenu(QMenu *menu, int baseId);

    // A term entered for a cloud card: checked for conflicts, then stored.
    void addTerm(int baseId, const TBCtx::Term &term);
    // The same for "add to term library": conflicts go to the list of
    // conflicting terms, which beginTermBatch empties first.
    void addSelectionTerm(int baseId, const TBCtx::Term &term);
    void beginTermBatch();
    // Shows the service's conflict page for the term and runs it; a settled
    // conflict reloads the base.
    void processConflict(int baseId, const TBCtx::Term &term);
    // The changed term `termId` of a cloud card.
    void modifyTerm(int baseId, int termId, const TBCtx::Term &term);
    // Terms already removed here; the service is told. When it refuses, the
    // base is reloaded so that the card shows what the service still holds.
    void removeTerms(int baseId, const QList<int> &termIds);

signals:
    void navigate(const QString &url);
    void navigateInNewTab(const QString &url);
    void switchTab(int index);
    // The service holds a term with the same original that differs: the
    // conflict page must settle it.
    void termConflictFound(int baseId, const TBCtx::Term &term);

private:
    bool checkLogin();
    // With a task id, the answer is dropped once another task is open.
    void queryTerms(const QList<int> &ids, bool addCards, int forTaskId = -1);
    void toast(const QString &text) const;
    void modifyAttached(int taskId);
    void addTermChecked(int baseId, const TBCtx::Term &term, bool listConflict);
    TermConflictProcessDialog *conflictProcessDialog();
    void applyTakeOver(const QVector<CloudTermsTakeOver::Result> &results, const QVector<qint64> &times);
    // A card's terms were changed here while a reply for it was being read:
    // that reply is older than the card now.
    void noteLocalChange(int baseId);

    SubtitleEditPage *m_page;
    PageTermBases *m_cards;
    std::function<QList<int> &()> m_attachedSource;
    // Made on first need: the conflict page is a web view.
    std::unique_ptr<TermConflictProcessDialog> m_conflictProcessDialog;
    std::unique_ptr<ConflictTermsDialog> m_conflictTermsDialog;
    // One thread, so the copies of one base are written in the order the
    // replies came (the bases of one reply are written side by side).
    QThreadPool m_takeOverPool;
    struct TakeOver
    {
        quint64 serial = 0; // the only result that may still land
        int inFlight = 0;
        bool editedMeanwhile = false;
    };
    QHash<int, TakeOver> m_takeOvers; // by base id
    quint64 m_takeOverSerial = 0;
    int m_takeOversInFlight = 0;
};
