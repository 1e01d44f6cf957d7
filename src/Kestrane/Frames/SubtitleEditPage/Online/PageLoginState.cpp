#include "PageLoginState.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "LoginDialog/LoginDialog.h"
#include "Network/Downloader.h"
#include "Network/ServerRequest.h"
#include "Network/WebBridge.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "StartPage/StartPageDialog.h"
#include "Widgets/ServiceTextBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include "Application/WebProfileSetup.h"
#include "Network/AttachmentName.h"

PageLoginState::PageLoginState(QWidget *page, const Header &header, PageStartRequests *startRequests,
                               std::function<QString()> currentVideoFile)
    : QObject(page)
    , m_page(page)
    , m_header(header)
    , m_startRequests(startRequests)
    , m_currentVideoFile(std::move(currentVideoFile))
{
    WebBridge *bridge = GlobalSettings::instance()->webBridge();
    connect(bridge, &WebBridge::loginSuccess, this, &PageLoginState::onLoginSuccessNotify);
    connect(bridge, &WebBridge::logout, this, &PageLoginState::onLogoutNotify);
    connect(bridge, &WebBridge::downloadRequsted, this, &PageLoginState::onDownloadRequested);
    connect(bridge, &WebBridge::uploadVideo, this, &PageLoginState::onUploadVideoNotify);
    connect(bridge, &WebBridge::beginTranslate, this, &PageLoginState::onBeginTranslateNotify);
}

PageLoginState::~PageLoginState() = default;

LoginDialog *PageLoginState::loginDialog()
{
    if (m_loginDialog)
        return m_loginDialog;
    m_loginDialog = new LoginDialog(m_page);
    // The dialog's own loginSuccess reaction must run first, as it does
    // nothing once the login flag is set: ours is connected again after it.
    WebBridge *bridge = GlobalSettings::instance()->webBridge();
    disconnect(bridge, &WebBridge::loginSuccess, this, &PageLoginState::onLoginSuccessNotify);
    connect(bridge, &WebBridge::loginSuccess, this, &PageLoginState::onLoginSuccessNotify);
    return m_loginDialog;
}

QString PageLoginState::userFacePath()
{
    return Common::appDataPath() + QStringLiteral("/user_face");
}

StartPageDialog *PageLoginState::startPage() const
{
    return m_startRequests ? m_startRequests->checkStartPage() : nullptr;
}

void PageLoginState::connectStartPage(StartPageDialog *startPage)
{
    // Its login button runs this login.
    startPage->setLoginAvailable(true);
    connect(startPage, &StartPageDialog::tryLogin, this, &PageLoginState::on_userImageButton_clicked);
    connect(startPage, &StartPageDialog::tryLogout, this, &PageLoginState::doLoginLogout);
    connect(startPage, &StartPageDialog::tryOpenUrl, this, &PageLoginState::openUrl);
}

void PageLoginState::onLoginSuccessNotify(const QJsonDocument &doc)
{
    GlobalSettings *settings = GlobalSettings::instance();
    if (settings->hasLogin() || doc.isNull())
        return;
    emit updateLoginStateForBrowsers();
    emit reloadCurrentBrowser();
    const QJsonObject data = doc.object().value(QStringLiteral("data")).toObject();
    QString name = data.value(QStringLiteral("nickname")).toString();
    if (name.isEmpty())
        name = data.value(QStringLiteral("phone")).toString();
    m_header.usernameLabel->setText(name);
    m_header.usernameLabel->setToolTip(name);
    m_header.usernameLabel->show();
    m_header.loginOutButton->setText(tr("log out"));

    startFaceDownload(data.value(QStringLiteral("pic")).toString());

    settings->mid = data.value(QStringLiteral("mid")).toInt(0);
    settings->authority = data.value(QStringLiteral("mAuthority")).toInt(-1);
    settings->role = data.value(QStringLiteral("mRole")).toInt(-1);
    settings->certStatus = data.value(QStringLiteral("certStatus")).toInt(-1);
    settings->setLoginState();
    emit loginStateApplied(true);
    if (StartPageDialog *start = startPage()) {
        start->login(name);
        start->setMid(settings->mid);
    }
}

void PageLoginState::startFaceDownload(const QString &url)
{
    // Each login replaces the picture of the one before, side file included.
    const QString face = userFacePath();
    stopFaceDownload();
    Downloader::remove(face);
    if (url.isEmpty()) {
        onFaceDownloadFailed(-1, QStringLiteral("no picture named"));
        return;
    }
    auto download = new Downloader(this);
    m_faceDownload = download;
    download->setTask(url, face);
    connect(download, &Downloader::completed, this, [this, download, face] {
        download->deleteLater();
        onFaceDownloaded(face);
    });
    connect(download, &Downloader::error, this, [this, download](int code, const QString &message) {
        download->deleteLater();
        onFaceDownloadFailed(code, message);
    });
    download->start();
}

void PageLoginState::stopFaceDownload()
{
    if (!m_faceDownload)
        return;
    // Unheard and deleted later: its destructor aborts the transfer.
    m_faceDownload->disconnect(this);
    m_faceDownload->deleteLater();
    m_faceDownload = nullptr;
}

void PageLoginState::onFaceDownloaded(const QString &file)
{
    const QSize size = m_header.userImageButton->size();
    QPixmap picture;
    if (!picture.load(file)) {
        onFaceDownloadFailed(-1, QStringLiteral("not a picture"));
        return;
    }
    m_userFace = Common::makeRoundedPixmap(picture, size, size.width() / 2, size.height() / 2);
    m_header.userImageButton->setIcon(QIcon(m_userFace));
    m_header.userImageButton->setIconSize(size);
    if (StartPageDialog *start = startPage())
        start->setUserImage(m_userFace);
}

void PageLoginState::onFaceDownloadFailed(int code, const QString &message)
{
    qDebug() << "Download face error" << code << message;
}

void PageLoginState::onLogoutNotify()
{
    GlobalSettings *settings = GlobalSettings::instance();
    stopFaceDownload();
    settings->setLogoutState();
    WebProfileSetup::defaultProfile()->cookieStore()->deleteAllCookies();
    emit reloadAllBrowsers();
    settings->mid = -1;
    settings->authority = -1;
    settings->role = -1;
    settings->certStatus = -1;
    emit closeCloudTaskRequested();
    m_header.loginOutButton->setText(tr("not login"));
    m_header.loginOutButton->setIcon(QIcon(QStringLiteral(":/icons/not_login.png")));
    m_header.loginOutButton->setIconSize(QSize(10, 13));
    m_header.userImageButton->setIcon(QIcon(QStringLiteral(":/icons/nobody.png")));
    m_header.userImageButton->setIconSize(m_header.userImageButton->size());
    m_header.usernameLabel->hide();
    emit loginStateApplied(false);
    if (StartPageDialog *start = startPage())
        start->logout();
    emit markSystemMessageUnread(false);
}

void PageLoginState::doLoginLogout()
{
    if (!GlobalSettings::instance()->hasLogin()) {
        loginDialog()->exec();
        return;
    }
    if (QMessageBox::question(m_page, QString(), tr("Are you sure to log out?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    logoutAgreed();
}

void PageLoginState::logoutAgreed()
{
    // Edits of a cloud task go to the service while the session still lets
    // them; once logged out they could only be lost.
    QPointer<PageLoginState> alive(this);
    if (m_logoutGuard && !m_logoutGuard([alive]() {
            if (alive && GlobalSettings::instance()->hasLogin())
                alive->logoutAgreed();
        }))
        return;
    ServerRequest::logout(
        [alive](const QJsonDocument &) {
            qDebug() << "ServerRequest::logout ok";
            if (alive)
                alive->onLogoutNotify();
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::logout error" << code << message; });
}

void PageLoginState::on_loginOutButton_clicked()
{
    doLoginLogout();
}

void PageLoginState::on_userImageButton_clicked()
{
    GlobalSettings *settings = GlobalSettings::instance();
    if (!settings->hasLogin()) {
        doLoginLogout();
        return;
    }
    emit switchTab(1);
    QString url;
    if (settings->role >= 2 && settings->role <= 4)
        url = settings->setting(GlobalSettings::GroupUserHomeUrl);
    else if (settings->role == 0 || settings->role == 1)
        url = settings->setting(GlobalSettings::PersonalUserHomeUrl);
    if (!url.isEmpty())
        emit navigate(url);
}

void PageLoginState::onDownloadRequested(const QString &url, const QString &fileName)
{
    // Before any dialog: a page never has the user save a local file or a
    // script's own data as if it were a download.
    const QString refused = Downloader::refusalReason(url);
    if (!refused.isEmpty()) {
        ServiceTextBox::information(m_page, refused);
        return;
    }
    // The page names the file: only its last component counts, so the
    // dialog never opens outside the data folder.
    QString name = AttachmentName::safeFileName(fileName);
    if (name.isEmpty())
        name = QStringLiteral("download");
    const QString proposed = GlobalSettings::instance()->setting(GlobalSettings::UserDataPath) + QLatin1Char('/')
                             + name;
    const QString path = QFileDialog::getSaveFileName(m_page, QString(), proposed);
    if (path.isEmpty())
        return;
    LocalStorage::DownloadTaskItem item;
    item.task_id = -1;
    item.url = url;
    item.local_file = path;
    emit addNewDownloadTask(item);
    emit switchFileTransferTab(DownloadingTab);
}

void PageLoginState::onUploadVideoNotify(int taskId, int createType)
{
    QString file;
    bool onlyAudio = false;
    if (createType == 2) {
        file = m_currentVideoFile ? m_currentVideoFile() : QString();
    } else if (createType == -1) {
        file = QFileDialog::getOpenFileName(m_page, tr("select a video file"), QString(),
                                            QCoreApplication::translate("Application", "VideoFileFilter"));
        if (file.isEmpty())
            return;
        file = QDir::toNativeSeparators(file);
        if (FileHelper::isVideoFile(file))
            onlyAudio = QMessageBox::question(m_page, QString(), tr("Will you only upload audio?"),
                                              QMessageBox::Yes | QMessageBox::No)
                        == QMessageBox::Yes;
    }
    if (file.isEmpty())
        return;
    LocalStorage::UploadTaskItem item;
    item.task_id = taskId;
    item.task_name = QFileInfo(file).fileName();
    item.original_file = file;
    item.is_only_audio = onlyAudio;
    item.is_trial = false;
    item.need_ai_translate = false;
    emit addNewUploadTask(item);
    emit switchFileTransferTab(UploadingTab);
}

void PageLoginState::onBeginTranslateNotify(int taskId)
{
    emit switchTab(0);
    emit openCloudTaskRequested(taskId);
}

void PageLoginState::openUrl(const QString &url)
{
    emit switchTab(1);
    emit navigate(url);
}
