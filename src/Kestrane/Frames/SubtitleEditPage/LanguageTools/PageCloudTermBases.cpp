/*
 * Keeps the cloud term bases on the page in step with the service: it adds cards for them, fetches
 * their terms, and sends added, changed and removed terms. Fetched terms go through queryTerms()
 * to updateTermsForCloudTermBases(), are read and written to the local copy on a worker thread,
 * and reach the card in applyTakeOver(). Local edits can happen meanwhile, so m_takeOvers holds a
 * serial and a count per base that decide whether a result still applies. Service replies look the
 * card up again by base id, because it may have been closed since the request.
 */
#include "PageCloudTermBases.h"

#include "PageTermBases.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "ui_SubtitleEditPage.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"
#include "Network/WebSocketClient.h"
#include "TermBase/CloudTermBaseFiles.h"
#include "TermBase/CloudTermBaseReply.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermBasesDialog.h"
#include "TermBase/ConflictTermsDialog.h"
#include "TermBase/TermConflictProcessDialog.h"
#include "Widgets/MessageWidget.h"

#include <QDebug>
#include <QDir>
#include <QFutureWatcher>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

PageCloudTermBases::PageCloudTermBases(SubtitleEditPage *page, PageTermBases *cards)
    : m_page(page), m_cards(cards)
{
    // With a single thread the take-overs run one after another in the order they were queued, so
    // two replies for one base never write its copy at the same time.
    m_takeOverPool.setMaxThreadCount(1);
    connect(this, &PageCloudTermBases::termConflictFound, this, &PageCloudTermBases::processConflict);
}

PageCloudTermBases::~PageCloudTermBases()
{
    // A copy being written finishes before the page goes.
    m_takeOverPool.waitForDone();
}

// Made at the first conflict that has to be listed, and kept from then on, so the signal is
// connected once.
ConflictTermsDialog *PageCloudTermBases::conflictTermsDialog()
{
    if (m_conflictTermsDialog)
        return m_conflictTermsDialog.get();
    m_conflictTermsDialog = std::make_unique<ConflictTermsDialog>(m_page);
    m_conflictTermsDialog->hide();
    connect(m_conflictTermsDialog.get(), &ConflictTermsDialog::conflictTermProcessRequested, this,
            &PageCloudTermBases::processConflict);
    return m_conflictTermsDialog.get();
}

bool PageCloudTermBases::checkLogin()
{
    if (GlobalSettings::instance()->hasLogin())
        return true;
    QMessageBox::information(m_page, QString(), tr("Please login!"));
    return false;
}

void PageCloudTermBases::toast(const QString &text) const
{
    showToastMessage(m_page, text, QSize(200, 80), 3000);
}

bool PageCloudTermBases::workAreaContainsTermBase(int baseId) const
{
    return m_cards->findTermBaseItemWidgetByBaseId(baseId) != nullptr;
}

// For cloud cards localId is the id the service knows the base by, which is why it can be sent in
// requests as it is.
QList<int> PageCloudTermBases::cloudTermBaseIds() const
{
    QList<int> ids;
    QListWidget *list = m_page->form()->termBaseList;
    for (int i = 0; i < list->count(); ++i) {
        auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(i)));
        if (card && card->type() == TermBaseItemWidget::Cloud)
            ids.append(card->termBase().localId);
    }
    return ids;
}

// Makes the card from the header of the base; its terms follow through
// updateTermsForCloudTermBases(), which finds the card by id. The path given here is the one later
// take-overs write to.
TermBaseItemWidget *PageCloudTermBases::addCloudTermBase(const QJsonObject &termBase)
{
    const TBCtx::TermBase base = CloudTermBaseReply::termBase(termBase);
    const QString path = CloudTermBaseFiles::copyPath(GlobalSettings::instance()->setting(GlobalSettings::UserDataPath),
                                                      base.localId, base.name);
    // A missing folder is only logged: the card is still added and can show its terms, and a copy
    // that cannot be written is reported per take-over.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        qWarning() << "no folder for the term base copy" << path;
    return m_cards->addTermBaseToWorkArea(base, TermBaseItemWidget::Cloud, path);
}

// Takes one element per base, with a "termBase" header and a "terms" array. Bases without a cloud
// card are passed over, so cards have to exist before this is called.
void PageCloudTermBases::updateTermsForCloudTermBases(const QJsonArray &data)
{
    QVector<CloudTermsTakeOver::Job> jobs;
    QVector<qint64> times;
    for (const QJsonValue &value : data) {
        const QJsonObject element = value.toObject();
        const QJsonObject header = element.value(QStringLiteral("termBase")).toObject();
        const int baseId = header.value(QStringLiteral("baseId")).toInt();
        const TermBaseItemWidget *card = m_cards->findTermBaseItemWidgetByBaseId(baseId);
        if (!card || card->type() != TermBaseItemWidget::Cloud)
            continue;
        CloudTermsTakeOver::Job job;
        // The worker gets its own job with the names and languages and does not touch the card,
        // which belongs to the window's thread.
        const TBCtx::TermBase &held = card->termBase();
        job.base.localId = held.localId;
        job.base.name = held.name;
        job.base.originalLanguage = held.originalLanguage;
        job.base.translationLanguage = held.translationLanguage;
        job.terms = element.value(QStringLiteral("terms")).toArray();
        job.copyPath = card->localFile();
        TakeOver &state = m_takeOvers[baseId];
        // The serial counts across all bases, and the newest one is noted for this base. If reply
        // 7 is still being read when reply 8 is queued, the result of 7 no longer matches and
        // leaves the card alone.
        state.serial = job.serial = ++m_takeOverSerial;
        ++state.inFlight;
        jobs.append(job);
        times.append(CloudTermBaseReply::lastModifiedMs(header));
    }
    // With nothing to read there is no worker to wait for, but the cards may have changed, so the
    // page is still told.
    if (jobs.isEmpty()) {
        m_cards->termsReplaced();
        return;
    }
    // 20,000 terms take half a second to read and write: away from the window.
    ++m_takeOversInFlight;
    // The watcher reports back on this object's thread, where cards may be touched. The times list
    // was filled together with the jobs, so result i belongs to time i.
    auto *watcher = new QFutureWatcher<QVector<CloudTermsTakeOver::Result>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, times]() {
        watcher->deleteLater();
        --m_takeOversInFlight;
        applyTakeOver(watcher->result(), times);
    });
    watcher->setFuture(QtConcurrent::run(&m_takeOverPool, &CloudTermsTakeOver::runAll, jobs));
}

// Runs on the window's thread once a whole batch is written. Each result settles its count first,
// and then goes to its card only when it is the latest for that base.
void PageCloudTermBases::applyTakeOver(const QVector<CloudTermsTakeOver::Result> &results,
                                       const QVector<qint64> &times)
{
    const TermBaseItemWidget *current = m_cards->currentTermBaseItemWidget();
    const int currentId = current ? current->termBase().localId : -1;
    bool reloadTable = false;
    for (int i = 0; i < results.size(); ++i) {
        const CloudTermsTakeOver::Result &result = results.at(i);
        const int baseId = result.base.localId;
        TakeOver &state = m_takeOvers[baseId];
        --state.inFlight;
        const bool latest = result.serial == state.serial;
        if (!latest && state.inFlight == 0 && state.editedMeanwhile) {
            // The older reply's copy may have been written after the edit:
            // the card's terms are the ones to keep.
            m_cards->syncTermBaseToLocalFile(baseId);
        }
        // The entry lives only while a take-over is under way. The reference to it is dead after
        // the removal, which is why the comparison of serials was stored before.
        if (state.inFlight == 0)
            m_takeOvers.remove(baseId);
        TermBaseItemWidget *card = m_cards->findTermBaseItemWidgetByBaseId(baseId);
        if (!latest || !card || card->type() != TermBaseItemWidget::Cloud)
            continue;
        // The time and the terms of one reply go in together, so that the card does not claim a
        // newer state than the terms it holds.
        card->setLastModifiedTime(times.value(i));
        card->termBase().terms = result.base.terms;
        // The card has its new terms even when the copy could not be written; only the file lags
        // behind.
        if (!result.written)
            m_cards->reportUnsavedTermBase(baseId, result.error);
        reloadTable = reloadTable || baseId == currentId;
    }
    // The table is loaded once after the loop, however many bases came, and only when the current
    // card is still the one whose terms were replaced.
    if (reloadTable && m_cards->currentTermBaseItemWidget()
        && m_cards->currentTermBaseItemWidget()->termBase().localId == currentId)
        m_cards->loadTermsToTableForCurrentTermBase();
    // The highlighting and the matched terms take as long again each for
    // many terms: the next turns of the event loop do them, one a turn.
    m_takeOversInFlight += 2;
    // Both turns were counted in advance, so the count does not drop to zero between them. Each
    // takes off its own one before its work.
    QTimer::singleShot(0, this, [this]() {
        --m_takeOversInFlight;
        m_cards->highlightReplacedTerms();
        QTimer::singleShot(0, this, [this]() {
            --m_takeOversInFlight;
            m_cards->updateCurrentMatchedTerms();
        });
    });
}

// Call for every edit of a card's terms. The base gets a serial that no job carries: if job 5 is
// being read and the edit takes 6, result 5 is dropped and the card keeps the edit. The flag then
// makes applyTakeOver() write the card's terms over the older copy. With nothing in flight there
// is nothing to outrun.
void PageCloudTermBases::noteLocalChange(int baseId)
{
    const auto it = m_takeOvers.find(baseId);
    if (it == m_takeOvers.end() || it->inFlight == 0)
        return;
    it->serial = ++m_takeOverSerial;
    it->editedMeanwhile = true;
}

// With addCards the reply also creates the cards; without it only cards already there are filled.
// A forTaskId other than -1 drops the reply when the page has moved on to another task meanwhile.
void PageCloudTermBases::queryTerms(const QList<int> &ids, bool addCards, int forTaskId)
{
    QPointer<PageCloudTermBases> self(this);
    ServerRequest::queryTerms(
        ids,
        [self, addCards, forTaskId](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryTerms ok";
            if (!self || (forTaskId != -1 && self->m_page->onlineTaskId() != forTaskId))
                return;
            const QJsonArray data = document.object().value(QStringLiteral("data")).toArray();
            if (addCards) {
                // All cards are made before the terms are handed on, since a base without a card
                // would be skipped there.
                for (const QJsonValue &element : data)
                    self->addCloudTermBase(element.toObject().value(QStringLiteral("termBase")).toObject());
            }
            self->updateTermsForCloudTermBases(data);
            if (addCards) {
                // addTermBaseToWorkArea() has put in the new cards by now; the last row of the
                // list becomes the current one.
                QListWidget *list = self->m_page->form()->termBaseList;
                list->setCurrentRow(list->count() - 1);
            }
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::queryTerms error" << code << message; });
}

void PageCloudTermBases::on_loadCloudTermBasesButton_clicked()
{
    if (!checkLogin())
        return;
    QList<int> ids;
    {
        // The inner block destroys the dialog before any request is sent; only the chosen ids
        // outlive it.
        TermBasesDialog dialog(m_page);
        if (dialog.exec() != QDialog::Accepted)
            return;
        ids = dialog.selectedTermBaseIds();
    }
    // Bases that already have a card are taken out, or they would get a second one. Choosing 3, 5
    // and 8 with 5 already open asks for 3 and 8; erase() returns the next position, so nothing is
    // skipped.
    for (auto it = ids.begin(); it != ids.end();)
        it = workAreaContainsTermBase(*it) ? ids.erase(it) : it + 1;
    if (!ids.isEmpty())
        queryTerms(ids, true);
}

void PageCloudTermBases::updateCloudTermBase(int baseId)
{
    queryTerms({baseId}, false);
}

// Rebuilds the list in two steps: this reply brings the headers, from which empty cards are made,
// and a second request then brings the terms for those cards. Both replies are checked against the
// task they were asked for.
void PageCloudTermBases::loadAttachedTermBasesOfTask()
{
    QPointer<PageCloudTermBases> self(this);
    const int taskId = m_page->onlineTaskId();
    ServerRequest::queryAttachedTermBasesOfTask(
        taskId,
        [self, taskId](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryAttachedTermBasesOfTask ok";
            // A late answer for a task opened before this one names its bases.
            if (!self || self->m_page->onlineTaskId() != taskId)
                return;
            // Empties the whole list, local cards included, so that only the bases of this task
            // remain.
            self->m_page->form()->termBaseList->clear();
            QList<int> ids;
            for (const QJsonValue &value : document.object().value(QStringLiteral("data")).toArray()) {
                self->addCloudTermBase(value.toObject());
                ids.append(value.toObject().value(QStringLiteral("baseId")).toInt());
            }
            self->setAttachedTermBaseIds(ids);
            // Told before the terms are asked for, so that the page takes in the new set of cards
            // even when the task has no bases.
            self->m_cards->termsReplaced();
            if (!ids.isEmpty())
                self->queryTerms(ids, false, taskId);
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::queryAttachedTermBasesOfTask error" << code << message;
        });
}

void PageCloudTermBases::on_manageCloudTermBasesButton_clicked()
{
    if (!checkLogin())
        return;
    emit navigate(GlobalSettings::instance()->setting(GlobalSettings::WorkHost)
                  + QStringLiteral("/#/think-tank/term-base"));
    emit switchTab(1);
}

void PageCloudTermBases::on_cloudTermBaseMoreButton_clicked()
{
    const TermBaseItemWidget *card = m_cards->currentTermBaseItemWidget();
    if (!card || card->type() != TermBaseItemWidget::Cloud)
        return;
    // The name may hold characters with a meaning in an address: "A&B" becomes "A%26B" and does
    // not start a new parameter. The encoded form is plain ASCII, so fromLatin1() loses nothing.
    emit navigateInNewTab(GlobalSettings::instance()->setting(GlobalSettings::WorkHost)
                          + QStringLiteral("/#/maintain-term?tname=")
                          + QString::fromLatin1(QUrl::toPercentEncoding(card->termBase().name))
                          + QStringLiteral("&baseId=") + QString::number(card->termBase().localId));
    emit switchTab(1);
}

void PageCloudTermBases::checkCloudTermBasesLastModifiedTime()
{
    const QList<int> ids = cloudTermBaseIds();
    if (!ids.isEmpty())
        GlobalSettings::instance()->webSocketClient()->queryMultiTermBasesLastModifiedTime(ids);
}

// Pairs each open cloud base with the time its card holds and lets basesToRefresh() choose from
// the service's times; only the chosen ones are fetched again.
void PageCloudTermBases::onTermBasesStatusResponsed(const QMap<int, qint64> &lastModifiedTimes)
{
    QList<QPair<int, qint64>> held;
    for (int id : cloudTermBaseIds())
        held.append({id, m_cards->findTermBaseItemWidgetByBaseId(id)->lastModifiedTime()});
    const QList<int> ids = CloudTermBaseReply::basesToRefresh(held, lastModifiedTimes);
    if (!ids.isEmpty())
        queryTerms(ids, false);
}

// Sends the complete list of attached ids, not the difference, so setAttachedTermBaseIds() has to
// come first.
void PageCloudTermBases::modifyAttached(int taskId)
{
    ServerRequest::modifyAttachedTermBasesOfTask(
        taskId, attachedTermBaseIds(),
        [](const QJsonDocument &) { qDebug() << "ServerRequest::modifyAttachedTermBasesOfTask ok"; },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::modifyAttachedTermBasesOfTask error" << code << message;
        });
}

// Adds entries for cloud cards only: refreshing is offered for each of them, attaching or
// detaching only while an online task is open.
void PageCloudTermBases::extendContextMenu(QMenu *menu, int baseId)
{
    const TermBaseItemWidget *card = m_cards->findTermBaseItemWidgetByBaseId(baseId);
    if (!card || card->type() != TermBaseItemWidget::Cloud)
        return;
    connect(menu->addAction(tr("Refresh term base")), &QAction::triggered, this,
            [this, baseId] { updateCloudTermBase(baseId); });
    const int taskId = m_page->onlineTaskId();
    if (taskId == -1)
        return;
    if (attachedTermBaseIds().contains(baseId)) {
        connect(menu->addAction(tr("Detach term base")), &QAction::triggered, this, [this, baseId, taskId] {
            // The list is read when the entry is chosen, not when the menu was built. Detaching 5
            // from 3, 5, 8 stores and sends 3, 8.
            QList<int> ids = attachedTermBaseIds();
            ids.removeOne(baseId);
            setAttachedTermBaseIds(ids);
            modifyAttached(taskId);
        });
    } else {
        connect(menu->addAction(tr("Attach term base")), &QAction::triggered, this, [this, baseId, taskId] {
            setAttachedTermBaseIds(attachedTermBaseIds() << baseId);
            modifyAttached(taskId);
        });
    }
}

TermConflictProcessDialog *PageCloudTermBases::conflictProcessDialog()
{
    if (!m_conflictProcessDialog) {
        m_conflictProcessDialog = std::make_unique<TermConflictProcessDialog>(m_page);
        m_conflictProcessDialog->load();
        connect(m_conflictProcessDialog.get(), &TermConflictProcessDialog::conflictProcessDone, this,
                [this](int baseId) {
                    // The settled base leaves the conflict list if there is one, and its terms are
                    // fetched again, since the outcome is on the service and not yet on the card.
                    if (m_conflictTermsDialog)
                        m_conflictTermsDialog->removeTermByTermBaseId(baseId);
                    if (workAreaContainsTermBase(baseId))
                        updateCloudTermBase(baseId);
                });
    }
    return m_conflictProcessDialog.get();
}

void PageCloudTermBases::processConflict(int baseId, const TBCtx::Term &term)
{
    TermConflictProcessDialog *dialog = conflictProcessDialog();
    // Set before exec(), which does not return until the dialog is finished. The dialog is reused,
    // so it would otherwise still hold the term before.
    dialog->setTerm(baseId, term);
    dialog->exec();
}

// Call before the terms of a batch are added, so that conflicts of an earlier batch do not mix
// with the new ones. No dialog is made just to be cleared.
void PageCloudTermBases::beginTermBatch()
{
    if (m_conflictTermsDialog)
        m_conflictTermsDialog->clear();
}

void PageCloudTermBases::addTerm(int baseId, const TBCtx::Term &term)
{
    addTermChecked(baseId, term, false);
}

void PageCloudTermBases::addSelectionTerm(int baseId, const TBCtx::Term &term)
{
    addTermChecked(baseId, term, true);
}

// Asks the service first and acts on the type it answers: 1 reports success without a further
// request, 2 is a conflict, and 3 sends the term to be added. A conflict opens its dialog at once
// for a single term; in a batch it is listed instead, so that the other terms are not held up by a
// question.
void PageCloudTermBases::addTermChecked(int baseId, const TBCtx::Term &term, bool listConflict)
{
    // Named at the request: a batch toasts one line per term base, and the
    // card may be closed before the answer comes.
    const TermBaseItemWidget *asked = m_cards->findTermBaseItemWidgetByBaseId(baseId);
    const QString name = asked ? asked->termBase().name : QString();
    const auto succeeded = [listConflict, name] {
        return listConflict ? tr("[%1] : Add term successfully").arg(name) : tr("Add term successfully");
    };
    const auto failed = [listConflict, name] {
        return listConflict ? tr("[%1] : Add term failed").arg(name) : tr("Add term failed");
    };
    QPointer<PageCloudTermBases> self(this);
    ServerRequest::queryTermByOriginalForConflict(
        term, baseId, -1,
        [self, baseId, term, listConflict, name, succeeded, failed](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryTermByOriginalForConflict ok";
            if (!self)
                return;
            const int type = document.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("type")).toInt();
            if (type == 1) {
                self->toast(succeeded());
            } else if (type == 2 && listConflict) {
                // The card was closed while the request was under way, so the conflict is not
                // listed.
                if (!self->workAreaContainsTermBase(baseId))
                    return;
                ConflictTermsDialog *list = self->conflictTermsDialog();
                list->show();
                list->appendTerm(baseId, name, term);
            } else if (type == 2) {
                emit self->termConflictFound(baseId, term);
            } else if (type == 3) {
                ServerRequest::addTerm(
                    baseId, term,
                    [self, baseId, term, succeeded](const QJsonDocument &added) {
                        qDebug() << "ServerRequest::addTerm ok";
                        if (!self)
                            return;
                        TermBaseItemWidget *card = self->m_cards->findTermBaseItemWidgetByBaseId(baseId);
                        if (!card)
                            return;
                        const QJsonObject data = added.object().value(QStringLiteral("data")).toObject();
                        TBCtx::Term stored = term;
                        // The service assigns the id. Later changes and removals name the term by
                        // it, so the card stores this one and not the one in the request.
                        stored.id = data.value(QStringLiteral("termId")).toInt();
                        stored.declension =
                            CloudTermBaseReply::declensionForms(data.value(QStringLiteral("declension")).toString());
                        // A take-over still being read may predate this term; marking the change
                        // keeps its result from replacing the card's terms.
                        self->noteLocalChange(baseId);
                        card->termBase().addTerm(stored);
                        // Read as a double because toInt() gives 0 for a number beyond the range
                        // of int.
                        card->setLastModifiedTime(qint64(data.value(QStringLiteral("lastModifyTimeNum")).toDouble()));
                        self->m_cards->syncTermBaseToLocalFile(baseId);
                        if (self->m_cards->currentTermBaseItemWidget() == card)
                            self->m_cards->loadTermsToTableForCurrentTermBase();
                        self->m_cards->termsReplaced();
                        self->toast(succeeded());
                    },
                    // The term reached neither the service nor the card: say so,
                    // or the user takes it as stored.
                    [self, failed](int code, const QString &message) {
                        qDebug() << "ServerRequest::addTerm error" << code << message;
                        if (self)
                            self->toast(failed());
                    });
            }
        },
        [self, failed](int code, const QString &message) {
            qDebug() << "ServerRequest::queryTermByOriginalForConflict error" << code << message;
            if (self)
                self->toast(failed());
        });
}

// Checks for a conflict as adding does, but names the term being changed, where adding passes -1.
// Type 2 hands the term to processConflict() and changes nothing; otherwise the change is sent.
// The card and its copy are updated only after the service has accepted it.
void PageCloudTermBases::modifyTerm(int baseId, int termId, const TBCtx::Term &term)
{
    QPointer<PageCloudTermBases> self(this);
    ServerRequest::queryTermByOriginalForConflict(
        term, baseId, termId,
        [self, baseId, termId, term](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryTermByOriginalForConflict ok";
            if (!self)
                return;
            const int type = document.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("type")).toInt();
            if (type == 2) {
                emit self->termConflictFound(baseId, term);
                return;
            }
            ServerRequest::modifyTerm(
                termId, term,
                [self, baseId, termId, term](const QJsonDocument &changed) {
                    qDebug() << "ServerRequest::modifyTerm ok";
                    if (!self)
                        return;
                    TermBaseItemWidget *card = self->m_cards->findTermBaseItemWidgetByBaseId(baseId);
                    if (!card)
                        return;
                    const QJsonObject data = changed.object().value(QStringLiteral("data")).toObject();
                    TBCtx::Term stored = term;
                    // The id stays that of the changed term, whatever id the passed term carries.
                    stored.id = termId;
                    stored.declension =
                        CloudTermBaseReply::declensionForms(data.value(QStringLiteral("declension")).toString());
                    self->noteLocalChange(baseId);
                    card->termBase().modifyTerm(termId, stored);
                    card->setLastModifiedTime(qint64(data.value(QStringLiteral("lastModifyTimeNum")).toDouble()));
                    self->m_cards->syncTermBaseToLocalFile(baseId);
                    if (self->m_cards->currentTermBaseItemWidget() == card)
                        self->m_cards->loadTermsToTableForCurrentTermBase();
                    self->m_cards->termsReplaced();
                    self->toast(tr("Modify term successfully"));
                },
                [self](int code, const QString &message) {
                    qDebug() << "ServerRequest::modifyTerm error" << code << message;
                    if (self)
                        self->toast(tr("Modify term failed"));
                });
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::queryTermByOriginalForConflict error" << code << message;
        });
}

// Unlike adding and changing, the card comes first here and the service second. Success therefore
// only brings the new time, while failure fetches the base again.
void PageCloudTermBases::removeTerms(int baseId, const QList<int> &termIds)
{
    // The card has lost the terms already.
    noteLocalChange(baseId);
    QPointer<PageCloudTermBases> self(this);
    ServerRequest::removeTerms(
        termIds,
        [self, baseId](const QJsonDocument &document) {
            qDebug() << "ServerRequest::removeTerms ok";
            if (!self)
                return;
            // Here "data" is the time itself, not an object with fields. A card closed meanwhile
            // has nothing to update, but the message still appears.
            if (TermBaseItemWidget *card = self->m_cards->findTermBaseItemWidgetByBaseId(baseId))
                card->setLastModifiedTime(qint64(document.object().value(QStringLiteral("data")).toDouble()));
            self->toast(tr("Remove term successfully"));
        },
        [self, baseId](int code, const QString &message) {
            qDebug() << "ServerRequest::removeTerms error" << code << message;
            if (!self)
                return;
            self->toast(tr("Remove term failed"));
            // The terms are gone here but not on the service: show its copy again.
            if (self->workAreaContainsTermBase(baseId))
                self->updateCloudTermBase(baseId);
        });
}
