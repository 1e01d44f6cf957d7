/*
 * Runs the start window: choosing an entry of the navigation list switches the stacked page and
 * loads its content, projects from the settings' storage, tasks, tutorials and notices from the
 * server. A row keeps what its click needs as a string in Qt::UserRole, and the click handlers
 * read it back. Opening a project, task or file and logging in or out are only requested by
 * signals; login, logout and setUserImage bring the outcome back. Server replies arrive in
 * callbacks, so those that touch the dialog first test whether it still exists.
 */
#include "StartPage/StartPageDialog.h"
#include "ui_StartPageDialog.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/ProjectListing.h"
#include "Core/WebAddress.h"
#include "Network/ServerRequest.h"
#include "Widgets/MessageWidget.h"

#include <QDesktopServices>
#include <QHash>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QtDebug>

namespace {

constexpr int TaskPageSize = 10;
constexpr int NoticePageSize = 10;
constexpr int TaskCreateMethod = 4;
constexpr int TaskJoinType = 4;
// "transType" of a task and "actionType" of a notice.
enum TransType { DocumentTask = 1, VideoTask = 2 };
// The values come from the server's JSON, so they must not be renumbered; parseNotice ignores a
// notice with another value.
enum NoticeAction { ShowMessage = 1, OpenPage = 2 };

QString mainHost()
{
    return GlobalSettings::instance()->setting(GlobalSettings::MainHost);
}

// Writes an object to text so that it fits a row's data; parseTask and parseNotice parse it back.
// A click thus has the full object at hand without asking the server again.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

StartPageDialog::StartPageDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::StartPageDialog>())
{
    // Besides creating the widgets, this connects the slots named on_<object>_<signal> by name.
    // They have no connect call here, so renaming such a widget or slot separates the two.
    ui->setupUi(this);
    // Not above the other windows: what opens from it or over it (its file
    // chooser, the login window, Ctrl+O) must come to the front.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/start_page.qss")));
    initControls();
    setupWindow(false);
    // Tutorials come in one reply without page numbers, so the paging controls of that page have
    // no use.
    ui->prevTutorialButton->hide();
    ui->tutorialPageLabel->hide();
    ui->nextTutorialButton->hide();
}

StartPageDialog::~StartPageDialog() = default;

// The addresses here are made by appending a path that starts with a slash, so the MainHost
// setting has to include the scheme and end without a slash.
QString StartPageDialog::websiteUrl()
{
    return mainHost() + QStringLiteral("/");
}

QString StartPageDialog::socialUrl()
{
    return mainHost() + QStringLiteral("/html/social.html");
}

QString StartPageDialog::chatGroupUrl()
{
    return mainHost() + QStringLiteral("/html/group.html");
}

// The titles are only marked for translation and kept as source text; onTutorial passes them
// through tr when it lists them. Their exact spelling, double space included, is the key of the
// translation.
QList<QPair<const char *, QString>> StartPageDialog::builtInTutorials()
{
    const QString help = mainHost() + QStringLiteral("/html/help/");
    return {
        {QT_TR_NOOP("create subtitle group"), help + QStringLiteral("create-group.html")},
        {QT_TR_NOOP("create subtitle task"), help + QStringLiteral("create-task.html")},
        {QT_TR_NOOP("create company"), help + QStringLiteral("create-company.html")},
        {QT_TR_NOOP("import group member"), help + QStringLiteral("import-members.html")},
        {QT_TR_NOOP("start  common task"), help + QStringLiteral("common-task.html")},
        {QT_TR_NOOP("use ai to make subtitle"), help + QStringLiteral("ai-subtitle.html")},
        {QT_TR_NOOP("edit subtitle style"), help + QStringLiteral("subtitle-style.html")},
        {QT_TR_NOOP("export and make video"), help + QStringLiteral("export-video.html")},
        {QT_TR_NOOP("batch make video"), help + QStringLiteral("batch-video.html")},
        {QT_TR_NOOP("start bidding task"), help + QStringLiteral("bidding-task.html")},
    };
}

void StartPageDialog::initControls()
{
    ui->listWidget->setIconSize(QSize(20, 20));
    // Taking the keyboard focus would make the first entry current, which
    // loads it; an entry is chosen by a click or by the editing page.
    ui->listWidget->setFocusPolicy(Qt::ClickFocus);
    // Loading hangs on the change of the current entry, not on the click: clicking the entry that
    // is already current does not load its page again.
    connect(ui->listWidget, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { onNavigationChanged(current); });
    connect(ui->projectListWidget, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit tryOpenProject(item->data(Qt::UserRole).toString()); });
    connect(ui->taskListWidget, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { parseTask(item->data(Qt::UserRole).toString()); });
    connect(ui->tutorialListWidget, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The address may come from the server's reply, so its scheme is checked before the
        // desktop is asked to open it. Other schemes could start a local program or file.
        const QString url = item->data(Qt::UserRole).toString();
        if (isWebAddress(url))
            QDesktopServices::openUrl(QUrl(url));
        else
            qWarning().noquote() << "Tutorial address refused (not http or https):" << url;
    });
    connect(ui->noticeListWidget, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { parseNotice(item->data(Qt::UserRole).toString()); });
    ui->openFileButton->setText(QString());
    ui->openFileButton->setIcon(QIcon(QStringLiteral(":/icons/start_open_file.png")));
    ui->openFileButton->setIconSize(QSize(140, 46));
    ui->websiteButton->setText(websiteUrl());
    ui->weiboButton->setText(socialUrl());
    ui->qqButton->setText(chatGroupUrl());
}

QListWidgetItem *StartPageDialog::createEntry(QListWidget *list, const QString &text, const QString &icon,
                                              const QString &entryData)
{
    // Passing the list to the constructor appends the item and makes the list its owner, so
    // clearing the list deletes it and the returned pointer must not be used after that.
    auto *item = new QListWidgetItem(text, list);
    if (!icon.isEmpty()) {
        // One icon per picture: a long project list would read it once a row.
        static QHash<QString, QIcon> icons;
        auto it = icons.find(icon);
        if (it == icons.end())
            it = icons.insert(icon, QIcon(icon));
        item->setIcon(*it);
    }
    // What the string means depends on the list: empty for navigation entries, the id for a
    // project, an address for a tutorial, compact JSON for a task or notice.
    item->setData(Qt::UserRole, entryData);
    item->setSizeHint(QSize(120, 36));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Puts the window into its state for either login status: placeholder picture, matching buttons,
// fresh navigation and the blank page. It also serves as the reset on logout, so nothing of the
// former choice stays selected.
void StartPageDialog::setupWindow(bool loggedIn)
{
    m_loggedIn = loggedIn;
    showAvatar(QPixmap(QStringLiteral(":/icons/nobody.png")));
    ui->nameLabel->setVisible(loggedIn);
    ui->logoutButton->setVisible(loggedIn);
    ui->loginButton->setVisible(!loggedIn && m_loginAvailable);
    {
        // Rebuilding the entries is no navigation.
        const QSignalBlocker blocker(ui->listWidget);
        // Deletes the old items, which leaves the four entry pointers dangling until they are set
        // again just below. With the list's signals blocked, no handler can compare against them
        // in between.
        ui->listWidget->clear();
        projectEntry = createEntry(ui->listWidget, tr("Project"), QStringLiteral(":/icons/recent_project.png"), QString());
        // Tasks exist only for a logged-in user; otherwise the pointer is null and
        // onNavigationChanged cannot match it, as it turns away a null entry first.
        taskEntry = loggedIn ? createEntry(ui->listWidget, tr("Task"), QStringLiteral(":/icons/recent_task.png"), QString())
                             : nullptr;
        tutorialEntry = createEntry(ui->listWidget, tr("Tutorial"), QStringLiteral(":/icons/tutorial.png"), QString());
        noticeEntry = createEntry(ui->listWidget, tr("Notice"), QStringLiteral(":/icons/notice.png"), QString());
        // With no current entry, the next choice is a change whichever entry it falls on, and so
        // it loads its page.
        ui->listWidget->setCurrentItem(nullptr);
    }
    ui->stackedWidget->setCurrentWidget(ui->blankPage);
}

// The flag is remembered as well as applied. If it changes while a user is logged in, the button
// stays hidden, and the setupWindow call on logout then shows or hides it correctly.
void StartPageDialog::setLoginAvailable(bool available)
{
    m_loginAvailable = available;
    ui->loginButton->setVisible(!m_loggedIn && available);
}

// setupWindow puts the placeholder picture back, so setUserImage has to be called after this, not
// before.
void StartPageDialog::login(const QString &name)
{
    ui->nameLabel->setText(name);
    setupWindow(true);
}

void StartPageDialog::logout()
{
    setupWindow(false);
}

void StartPageDialog::showAvatar(const QPixmap &picture)
{
    // The picture is fitted to the size the label has at this moment; a later resize of the label
    // does not redo it.
    const QSize size = ui->imageLabel->size();
    ui->imageLabel->setPixmap(Common::makeRoundedPixmap(picture, size, size.width() / 2, size.width() / 2));
}

void StartPageDialog::setUserImage(const QPixmap &picture)
{
    showAvatar(picture);
}

// Takes the same path as a click: the change of the current entry shows the page and starts the
// request. If the tutorial entry is current already, no change is signalled and nothing is loaded.
void StartPageDialog::setToTutorial()
{
    ui->listWidget->setCurrentItem(tutorialEntry);
}

void StartPageDialog::onNavigationChanged(QListWidgetItem *current)
{
    // Null means that no entry is current. Without this return, a null `current` would equal the
    // null taskEntry of a logged-out window and open the task page.
    if (!current)
        return;
    if (current == projectEntry) {
        ui->stackedWidget->setCurrentWidget(ui->recentProjectPage);
        onRecentProject();
    } else if (current == taskEntry) {
        ui->stackedWidget->setCurrentWidget(ui->recentTaskPage);
        onRecentTask(m_taskPageNo);
    } else if (current == tutorialEntry) {
        ui->stackedWidget->setCurrentWidget(ui->tutorialPage);
        onTutorial();
    } else if (current == noticeEntry) {
        ui->stackedWidget->setCurrentWidget(ui->noticePage);
        onNotice(m_noticePageNo);
    }
}

void StartPageDialog::onRecentProject()
{
    // The list is emptied before the storage test, so without a storage the page is blank rather
    // than showing old projects.
    ui->projectListWidget->clear();
    GlobalSettings *settings = GlobalSettings::instance();
    if (!settings->storage())
        return;
    if (settings->hasLogin())
        qDebug() << "mid:" << m_mid;
    const QList<ProjectListing::Entry> projects =
        ProjectListing::listProjects(*settings->storage(), settings->hasLogin(), m_mid);
    // One layout pass for the whole list, not one per entry.
    ui->projectListWidget->setUpdatesEnabled(false);
    for (const ProjectListing::Entry &project : projects)
        createEntry(ui->projectListWidget, project.name, QStringLiteral(":/icons/video_trans.png"),
                    QString::number(project.id));
    ui->projectListWidget->setUpdatesEnabled(true);
}

// The request names the wanted page, but m_taskPageNo changes only when showPage receives entries
// for it. If page 3 is shown and page 4 is empty or fails, the number stays 3 and Next asks for 4
// again.
void StartPageDialog::onRecentTask(int pageNo)
{
    if (refusePageBeforeFirst(pageNo))
        return;
    // The reply can come after the dialog was deleted; the QPointer is null by then, where a
    // captured `this` would dangle.
    QPointer<StartPageDialog> self(this);
    ServerRequest::queryAllTasks(
        -1, pageNo, TaskPageSize, TaskCreateMethod, TaskJoinType,
        [self, pageNo](const QJsonDocument &document) {
            if (!self)
                return;
            // showPage empties the list, so it has to run before the first entry is created. For
            // an empty reply it returns an empty array and the loop does nothing.
            const QJsonArray list = self->showPage(document, pageNo, &self->m_taskPageNo, self->ui->taskPageLabel,
                                                   self->ui->taskListWidget);
            for (const QJsonValue &value : list) {
                const QJsonObject task = value.toObject();
                const int type = task.value(QStringLiteral("transType")).toInt();
                // A task of another type has no icon here and is left out, so a page can show
                // fewer rows than the reply has entries.
                if (type != DocumentTask && type != VideoTask)
                    continue;
                self->createEntry(self->ui->taskListWidget, task.value(QStringLiteral("title")).toString(),
                                  type == DocumentTask ? QStringLiteral(":/icons/doc_trans.png")
                                                       : QStringLiteral(":/icons/video_trans.png"),
                                  compact(task));
            }
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::queryAllTasks error" << code << message; });
}

// The paged lists (tasks, notices) have no page before the first.
bool StartPageDialog::refusePageBeforeFirst(int pageNo)
{
    // With page 1 shown, Previous asks for page 0 and ends here, before a request is sent.
    if (pageNo >= 1)
        return false;
    showToastMessage(this, tr("no prev page."), QSize(200, 80), 3000);
    return true;
}

// The entries of a paged list's reply. A page that holds some becomes the
// one shown, its list emptied for them; an empty one leaves the list as it
// was and tells the user there is no further page.
QJsonArray StartPageDialog::showPage(const QJsonDocument &reply, int pageNo, int *shownPageNo, QLabel *pageLabel,
                                     QListWidget *list)
{
    // Missing or wrongly typed members turn into empty objects and arrays, so a reply without
    // "data" or "list" is handled like an empty page.
    const QJsonArray entries =
        reply.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("list")).toArray();
    if (entries.isEmpty()) {
        showToastMessage(this, tr("no next page."), QSize(200, 80), 3000);
        return entries;
    }
    *shownPageNo = pageNo;
    pageLabel->setText(tr("%1th page").arg(pageNo));
    list->clear();
    return entries;
}

void StartPageDialog::onTutorial()
{
    QPointer<StartPageDialog> self(this);
    ServerRequest::queryTechInfo(
        [self](const QJsonDocument &document) {
            if (!self)
                return;
            // Clearing waits for the reply, so the previous tutorials stay visible while the
            // request runs.
            self->ui->tutorialListWidget->clear();
            for (const QJsonValue &value : document.object().value(QStringLiteral("data")).toArray()) {
                const QJsonObject tutorial = value.toObject();
                self->createEntry(self->ui->tutorialListWidget, tutorial.value(QStringLiteral("title")).toString(),
                                  QString(), tutorial.value(QStringLiteral("url")).toString());
            }
        },
        [self](int code, const QString &message) {
            qDebug() << "ServerRequest::queryTechInfo error" << code << message;
            if (!self)
                return;
            // When the server cannot be asked, the built-in pages take the place of whatever was
            // listed. A successful but empty reply does not lead here and leaves an empty list.
            self->ui->tutorialListWidget->clear();
            for (const auto &tutorial : builtInTutorials())
                self->createEntry(self->ui->tutorialListWidget, tr(tutorial.first), QString(), tutorial.second);
        });
}

// Works like onRecentTask with its own page number and list, except that notices are listed
// whatever their type; the type matters only on a click.
void StartPageDialog::onNotice(int pageNo)
{
    if (refusePageBeforeFirst(pageNo))
        return;
    QPointer<StartPageDialog> self(this);
    ServerRequest::queryNotice(
        NoticePageSize, pageNo,
        [self, pageNo](const QJsonDocument &document) {
            if (!self)
                return;
            const QJsonArray list = self->showPage(document, pageNo, &self->m_noticePageNo,
                                                   self->ui->noticePageLabel, self->ui->noticeListWidget);
            for (const QJsonValue &value : list) {
                const QJsonObject notice = value.toObject();
                self->createEntry(self->ui->noticeListWidget, notice.value(QStringLiteral("title")).toString(),
                                  QString(), compact(notice));
            }
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::queryNotice error" << code << message; });
}

void StartPageDialog::parseTask(const QString &entryData)
{
    const QJsonDocument document = QJsonDocument::fromJson(entryData.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject task = document.object();
    // Only video tasks are opened from here; a click on a document task has no effect.
    if (task.value(QStringLiteral("transType")).toInt() == VideoTask)
        emit tryOpenTask(QString::number(task.value(QStringLiteral("taskId")).toInt()));
}

void StartPageDialog::parseNotice(const QString &entryData)
{
    const QJsonDocument document = QJsonDocument::fromJson(entryData.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject notice = document.object();
    // A missing or non-numeric "actionType" reads as 0 and falls to the default, so the click does
    // nothing.
    switch (notice.value(QStringLiteral("actionType")).toInt()) {
    case OpenPage: {
        const QString page = notice.value(QStringLiteral("forwardPage")).toString();
        if (isWebAddress(page))
            emit tryOpenUrl(page);
        else
            qWarning().noquote() << "Notice address refused (not http or https):" << page;
        break;
    }
    case ShowMessage:
        QMessageBox::information(this, notice.value(QStringLiteral("title")).toString(),
                                 notice.value(QStringLiteral("content")).toString(), QMessageBox::Ok);
        break;
    default:
        break;
    }
}

void StartPageDialog::openWebPage(const QString &url)
{
    if (isWebAddress(url))
        QDesktopServices::openUrl(QUrl(url));
    else
        qWarning().noquote() << "Address refused (not http or https):" << url;
}

void StartPageDialog::showEvent(QShowEvent *event)
{
    // Read again at each show, so a change made elsewhere meanwhile appears. setChecked does not
    // emit clicked, so on_startCheckBox_clicked is not run and nothing is written back.
    ui->startCheckBox->setChecked(GlobalSettings::instance()->setting(GlobalSettings::AlwaysShowStartPage)
                                  == QLatin1String("1"));
    QDialog::showEvent(event);
}

// Nothing in the window changes yet; that happens when login() is called. Logging out works the
// same way through logout().
void StartPageDialog::on_loginButton_clicked()
{
    emit tryLogin();
}

void StartPageDialog::on_logoutButton_clicked()
{
    emit tryLogout();
}

void StartPageDialog::on_openFileButton_clicked()
{
    emit tryOpenFile();
}

void StartPageDialog::on_startCheckBox_clicked(bool checked)
{
    GlobalSettings::instance()->setSetting(GlobalSettings::AlwaysShowStartPage,
                                           checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void StartPageDialog::on_moreInfoButton_clicked()
{
    emit tryOpenUrl(websiteUrl());
}

void StartPageDialog::on_websiteButton_clicked()
{
    openWebPage(websiteUrl());
}

void StartPageDialog::on_weiboButton_clicked()
{
    openWebPage(socialUrl());
}

void StartPageDialog::on_qqButton_clicked()
{
    openWebPage(chatGroupUrl());
}

// The number is relative to the page shown last, not to the one requested last, since only a reply
// with entries moves it.
void StartPageDialog::on_prevTaskButton_clicked()
{
    onRecentTask(m_taskPageNo - 1);
}

void StartPageDialog::on_nextTaskButton_clicked()
{
    onRecentTask(m_taskPageNo + 1);
}

void StartPageDialog::on_prevNoticeButton_clicked()
{
    onNotice(m_noticePageNo - 1);
}

void StartPageDialog::on_nextNoticeButton_clicked()
{
    onNotice(m_noticePageNo + 1);
}
