#include "PageAssVisual.h"

#include "PageAssTools.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include "AddNewLinesCommand.h"
#include "AssShow/AssMaskEditDialog.h"
#include "AssShow/AssShowDialog.h"
#include "AssShow/AssShowTableHost.h"
#include "ModifySubtitleCommand.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "RoruRidero/RoruRidero.h"
#include "Subtitle/AssMaskContext.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUndoStack>

#include <utility>

namespace {

const char *const ShotName = "screenshot";
const char *const ShotFileName = "screenshot.jpg";
// How long a shot may take to appear. libmpv writes it before its command
// returns; the wait covers a player that does it in the background.
constexpr qint64 ShotWaitMs = 3000;
constexpr int ShotPollMs = 20;
// How long a shot waits for a seek the player never reports as landed.
constexpr int SeekWaitMs = 1000;

} // namespace

PageAssVisual::PageAssVisual(SubtitleEditPage *page, PageAssTools *assTools)
    : QObject(page)
    , m_page(page)
    , m_assTools(assTools)
    , m_shotPoll(new QTimer(this))
    , m_seekFallback(new QTimer(this))
{
    setObjectName(QStringLiteral("pageAssVisual"));
    m_shotPoll->setSingleShot(true);
    m_seekFallback->setSingleShot(true);
    connect(m_seekFallback, &QTimer::timeout, this, &PageAssVisual::onSeekLanded);
    connect(m_shotPoll, &QTimer::timeout, this, &PageAssVisual::pollShot);
    connect(this, &PageAssVisual::assEditRequested, this, &PageAssVisual::openAssEditDialog);
}

PageAssVisual::~PageAssVisual() = default;

QString PageAssVisual::screenshotFolder()
{
    return QDir(Common::appDataPath()).filePath(QLatin1String(ShotName));
}

QString PageAssVisual::screenshotPath()
{
    return QDir(screenshotFolder()).filePath(QLatin1String(ShotFileName));
}

void PageAssVisual::screenShotForAss(QObject *context, ShotCallback done)
{
    m_shotWaiters.append({context, std::move(done)});
    RoruRidero *player = m_page->player();
    // The player never writes over a file, so our last shot has to go first;
    // when it cannot (the folder is a link or not ours), nothing is shot, so
    // that a picture found there is never mistaken for the current frame.
    if (!player->isOpen() || !FileHelper::removeScreenshotFile(QLatin1String(ShotFileName))) {
        if (player->isOpen())
            qWarning().noquote() << "Screenshot folder refused:" << QDir::toNativeSeparators(screenshotFolder());
        m_shotPoll->stop();
        QTimer::singleShot(0, this, [this] { deliverShot(QImage(), QString()); });
        return;
    }
    const QString folder = screenshotFolder();
    QDir().mkpath(folder);
    player->setScreenShotPath(folder);
    player->setScreenShotName(QLatin1String(ShotName));
    player->screenShot(false);
    m_shotDeadline = QDateTime::currentMSecsSinceEpoch() + ShotWaitMs;
    // Answered from the event loop even when the file is there at once, so
    // that every caller sees the same order.
    m_shotPoll->start(0);
}

void PageAssVisual::seekForShot(int ms)
{
    RoruRidero *player = m_page->player();
    if (!player)
        return;
    player->seek(ms);
    // Without a video nothing seeks, and nothing would report.
    if (!player->isOpen())
        return;
    connect(player, &RoruRidero::seekLanded, this, &PageAssVisual::onSeekLanded, Qt::UniqueConnection);
    m_seekPending = true;
    m_seekFallback->start(SeekWaitMs);
}

void PageAssVisual::shootAfterSeek(std::function<void()> shoot)
{
    if (!m_seekPending) {
        shoot();
        return;
    }
    m_afterSeek = std::move(shoot);
}

void PageAssVisual::onSeekLanded()
{
    m_seekPending = false;
    m_seekFallback->stop();
    if (std::function<void()> shoot = std::exchange(m_afterSeek, {}))
        shoot();
}

void PageAssVisual::pollShot()
{
    const QString path = screenshotPath();
    QImage picture;
    if (QFileInfo(path).isFile())
        picture.load(path);
    if (picture.isNull() && QDateTime::currentMSecsSinceEpoch() < m_shotDeadline) {
        m_shotPoll->start(ShotPollMs);
        return;
    }
    if (picture.isNull())
        qWarning().noquote() << "No screenshot written to" << QDir::toNativeSeparators(path);
    deliverShot(picture, picture.isNull() ? QString() : path);
}

void PageAssVisual::deliverShot(const QImage &picture, const QString &path)
{
    // A shot started meanwhile answers everybody itself.
    if (m_shotPoll->isActive())
        return;
    if (!picture.isNull())
        m_screenshotFile = path;
    const QList<Waiter> waiters = std::exchange(m_shotWaiters, {});
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.done(picture, path);
    }
}

AssMaskEditDialog *PageAssVisual::ensureMaskDialog()
{
    if (m_maskDialog)
        return m_maskDialog;
    m_maskDialog = new AssMaskEditDialog(m_page);
    AssMaskEditDialog *dialog = m_maskDialog;
    connect(dialog, &AssMaskEditDialog::switchToAssEditRequested, this, [this, dialog] {
        dialog->reject();
        emit assEditRequested();
    });
    connect(dialog, &AssMaskEditDialog::screenshotRequested, this, &PageAssVisual::takeMaskScreenshot);
    connect(dialog, &QDialog::accepted, this, &PageAssVisual::onMaskAccepted);
    // Made now, after the page's own current-row reaction, so it runs after
    // it and sees the line the editors show.
    connect(m_page->table(), &SubtitleTableView::curDialogChanged, this, &PageAssVisual::onMaskRowChanged);
    SubtitleTableModel *model = m_page->table()->subtitleModel();
    connect(model, &SubtitleModelBase::documentLoaded, this, &PageAssVisual::onMaskDocumentChanged);
    connect(model, &SubtitleModelBase::attributesChanged, this, &PageAssVisual::onMaskDocumentChanged);
    return dialog;
}

void PageAssVisual::onMaskDocumentChanged()
{
    // The mask covers the frame of the script it goes into: a new document
    // or new script properties bring their own PlayRes and styles.
    if (m_maskDialog && m_maskDialog->isVisible())
        m_maskDialog->setSubtitleData(m_page->table()->subtitleModel()->subtitleAttributes());
}

void PageAssVisual::loadMaskLine(int row, AssMaskContext &context)
{
    SubtitleTableModel *model = m_page->table()->subtitleModel();
    const SubCtx::SubtitleDialog line =
        row >= 0 && row < model->rowCount() ? model->dialogData(row) : SubCtx::SubtitleDialog();
    context.from = line.start;
    context.to = line.end;
    m_maskDialog->setCreateButtonVisible(true);
    m_maskDialog->setModifyButtonVisible(parseMaskContext(SubCtx::joinSubtitleText(line.text, true), context));
    m_maskDialog->setMaskContext(context);
}

void PageAssVisual::openAssMaskEditDialog()
{
    ensureMaskDialog();
    AssMaskContext context;
    loadMaskLine(m_page->table()->currentRow(), context);
    m_maskDialog->setSubtitleData(m_page->table()->subtitleModel()->subtitleAttributes());
    takeMaskScreenshot();
    m_maskDialog->show();
    m_maskDialog->raise();
    m_maskDialog->activateWindow();
}

void PageAssVisual::takeMaskScreenshot()
{
    AssMaskEditDialog *dialog = m_maskDialog;
    shootAfterSeek([this, dialog] {
        screenShotForAss(dialog,
                         [dialog](const QImage &picture, const QString &) { dialog->setVideoScreenshot(picture); });
    });
}

void PageAssVisual::onMaskRowChanged(int row)
{
    if (!m_maskDialog || !m_maskDialog->isVisible())
        return;
    // Times from the new line; colour and rectangle stay unless it is a mask.
    AssMaskContext context = m_maskDialog->maskContext();
    loadMaskLine(row, context);
}

void PageAssVisual::onMaskAccepted()
{
    const AssMaskEditDialog::Action action = m_maskDialog->action();
    if (action != AssMaskEditDialog::CreateAction && action != AssMaskEditDialog::ModifyAction)
        return;
    SubtitleTableView *table = m_page->table();
    emit commitRequested();
    const int row = table->currentRow();
    SubCtx::SubtitleDialog line = m_maskDialog->subtitleDialog();
    if (action == AssMaskEditDialog::ModifyAction) {
        if (row < 0 || row >= table->subtitleModel()->rowCount())
            return;
        // The replaced line stays the same line to the views and to the
        // cloud task it may belong to.
        const SubCtx::SubtitleDialog old = table->subtitleModel()->dialogData(row);
        line.id = old.id;
        line.subIndex = old.subIndex;
        line.transId = old.transId;
        m_page->undoStack()->push(new ModifySubtitleCommand(table, {row}, {line}));
        return;
    }
    m_page->undoStack()->push(new AddNewLinesCommand(table, qMax(0, row), {line}));
}

void PageAssVisual::on_videoMaskEditButton_clicked()
{
    if (m_page->currentSubtitleFile().isEmpty()) {
        QMessageBox::information(m_page, QString(), tr("Subtitle file not loaded!"));
        return;
    }
    if (SubCtx::guessSubtitleType(m_page->currentSubtitleFile()) == SubCtx::Ass)
        openAssMaskEditDialog();
    else
        m_assTools->currentSrtFileSaveAsAss();
}
