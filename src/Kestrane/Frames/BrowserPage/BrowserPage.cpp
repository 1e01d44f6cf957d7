#include "BrowserPage/BrowserPage.h"
#include "ui_BrowserPage.h"

#include "Application/WebProfileSetup.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Network/AttachmentName.h"
#include "Network/WebBridge.h"
#include "Widgets/CustomBrowser.h"
#include "Widgets/OpenGLStartHelper.h"
#include "Widgets/SchemeGuardPage.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/WebBridgeChannel.h"

#include <QAction>
#include <QDebug>
#include <QMessageBox>
#include <QNetworkCookie>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStyleOption>
#include <QTimer>
#include <QWebEngineDownloadItem>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

// Zoom steps of 0.1 within what the buttons allow.
constexpr double kZoomStep = 0.1;
constexpr double kZoomMax = 3.0;
constexpr double kZoomMin = 0.5;

} // namespace

BrowserPage::BrowserPage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::BrowserPage>())
{
    qRegisterMetaType<CustomBrowser *>("CustomBrowser*");
    // The look before the widgets, so that they are styled once.
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/browser.qss")));
    ui->setupUi(this);
    connect(ui->tabBar, &CustomTabBar::currentTabChanged, this, &BrowserPage::onCurrentTabChanged);
    connect(ui->tabBar, &CustomTabBar::tabCloseRequested, this, &BrowserPage::onTabCloseRequested);
    for (const QKeySequence &key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        auto shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &BrowserPage::reload);
    }
    updateNavButtons();
    // Every page's download, from the first web view anywhere (the login
    // dialog's, the start page's), not only once this tab has been shown.
    WebProfileSetup::setDownloadHandler(this, [this](QWebEngineDownloadItem *item) { onEngineDownload(item); });
}

BrowserPage::~BrowserPage() = default;

void BrowserPage::showEvent(QShowEvent *event)
{
    // Starting the web engine costs about 100 ms and tens of MiB, so the
    // first page is made when the tab is first seen, not at program start.
    // A raster-only window is made again for the view, which cannot happen
    // inside its own show: then the page follows right after.
    if (OpenGLStartHelper::isRasterOnly(window()))
        QTimer::singleShot(0, this, &BrowserPage::ensureFirstTab);
    else
        ensureFirstTab();
    QWidget::showEvent(event);
}

void BrowserPage::ensureFirstTab()
{
    if (ui->tabBar->count() > 0)
        return;
    // Before the first view: once the window holds one, every repaint of it
    // goes through OpenGL. Showing the window again shows this page, which
    // may have made the first tab meanwhile.
    OpenGLStartHelper::makeWindowCapable(window());
    if (ui->tabBar->count() > 0)
        return;
    addTabFor(GlobalSettings::instance()->setting(GlobalSettings::NavHomeUrl));
}

CustomBrowser *BrowserPage::currentView() const
{
    return qobject_cast<CustomBrowser *>(ui->browserStack->currentWidget());
}

int BrowserPage::tabCount() const
{
    return ui->tabBar->count();
}

void BrowserPage::switchTab(int index)
{
    if (index >= 0 && index < ui->tabBar->count())
        ui->tabBar->setCurrentIndex(index);
}

void BrowserPage::loadUrl(const QString &url)
{
    ensureFirstTab();
    QString address = url;
    const QString version = GlobalSettings::instance()->webVersion;
    if (!version.isEmpty())
        address += (address.contains(QLatin1Char('?')) ? QStringLiteral("&ver=") : QStringLiteral("?ver=")) + version;
    if (CustomBrowser *view = currentView())
        view->load(QUrl(address, QUrl::StrictMode));
}

void BrowserPage::addNewTab(const QString &url)
{
    ensureFirstTab();
    addTabFor(url);
}

void BrowserPage::addTabFor(const QString &url)
{
    const int index = ui->tabBar->addTab(QString(), QPixmap());
    auto view = new CustomBrowser(this);
    ui->browserStack->addWidget(view);
    ui->tabBar->setTabData(index, QVariant::fromValue(view));
    connect(view, &QWebEngineView::titleChanged, this, [this, view](const QString &title) {
        ui->tabBar->setTabText(tabOfView(view), title);
    });
    connect(view, &CustomBrowser::newWindowRequested, this, &BrowserPage::addNewTab);
    connect(view, &QWebEngineView::urlChanged, this, [this, view](const QUrl &changed) { onViewUrlChanged(view, changed); });
    connect(view, &CustomBrowser::mailRequested, this, [this, view](const QUrl &mail) { onMailRequested(view, mail); });
    // The channel stays with the page, also after its tab has closed.
    new WebBridgeChannel(view->page(), this);
    view->load(QUrl(url, QUrl::TolerantMode));
    if (ui->tabBar->count() > 0)
        ui->tabBar->setCurrentIndex(ui->tabBar->count() - 1);
}

void BrowserPage::reload()
{
    if (CustomBrowser *view = currentView())
        view->reload();
}

void BrowserPage::reloadAll()
{
    for (int i = 0; i < ui->browserStack->count(); ++i) {
        if (auto view = qobject_cast<CustomBrowser *>(ui->browserStack->widget(i)))
            view->reload();
    }
}

void BrowserPage::runInEveryView(const QString &script)
{
    for (int i = 0; i < ui->browserStack->count(); ++i) {
        if (auto view = qobject_cast<CustomBrowser *>(ui->browserStack->widget(i)))
            view->page()->runJavaScript(script);
    }
}

void BrowserPage::updateTaskDetail(int taskId)
{
    runInEveryView(QStringLiteral("_updatedTaskDetail%1();").arg(taskId));
}

void BrowserPage::updateLoginState()
{
    runInEveryView(QStringLiteral("getAuthorityForIsLogin(true);"));
}

void BrowserPage::updateSystemMsgReadAllState()
{
    runInEveryView(QStringLiteral("noUnreadSystemMsgNotify();"));
}

int BrowserPage::tabOfView(const CustomBrowser *view) const
{
    for (int i = 0; i < ui->tabBar->count(); ++i) {
        if (ui->tabBar->tabData(i).value<CustomBrowser *>() == view)
            return i;
    }
    return -1;
}

void BrowserPage::onViewUrlChanged(CustomBrowser *view, const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("about")) {
        if (view == currentView())
            ui->navUrlEdit->setText(url.toString());
        updateNavButtons();
        return;
    }
    // The view's page lets no other scheme through; should one arrive all
    // the same, nothing is started for it.
    qWarning() << "Page address of scheme" << scheme << "not opened";
    onTabCloseRequested(tabOfView(view));
}

void BrowserPage::onMailRequested(CustomBrowser *view, const QUrl &url)
{
    SchemeGuardPage::openMail(url);
    onTabCloseRequested(tabOfView(view));
}

void BrowserPage::onCurrentTabChanged(int index)
{
    auto view = ui->tabBar->tabData(index).value<CustomBrowser *>();
    if (!view)
        return;
    ui->browserStack->setCurrentWidget(view);
    ui->navUrlEdit->setText(view->url().toString());
    updateNavButtons();
}

void BrowserPage::onTabCloseRequested(int index)
{
    if (ui->tabBar->count() < 2 || index < 0 || index >= ui->tabBar->count())
        return;
    if (auto view = ui->tabBar->tabData(index).value<CustomBrowser *>())
        view->deleteLater();
    ui->tabBar->removeTab(index);
}

void BrowserPage::updateNavButtons()
{
    CustomBrowser *view = currentView();
    ui->navBackButton->setEnabled(view && view->pageAction(QWebEnginePage::Back)->isEnabled());
    ui->navForwardButton->setEnabled(view && view->pageAction(QWebEnginePage::Forward)->isEnabled());
}

void BrowserPage::on_navBackButton_clicked()
{
    if (CustomBrowser *view = currentView())
        view->back();
}

void BrowserPage::on_navForwardButton_clicked()
{
    if (CustomBrowser *view = currentView())
        view->forward();
}

void BrowserPage::on_navFreshButton_clicked()
{
    reload();
}

void BrowserPage::on_navHomeButton_clicked()
{
    loadUrl(GlobalSettings::instance()->setting(GlobalSettings::NavHomeUrl));
}

void BrowserPage::on_navZoomInButton_clicked()
{
    CustomBrowser *view = currentView();
    if (view && view->zoomFactor() < kZoomMax)
        view->setZoomFactor(view->zoomFactor() + kZoomStep);
}

void BrowserPage::on_navZoomOutButton_clicked()
{
    CustomBrowser *view = currentView();
    if (view && view->zoomFactor() > kZoomMin)
        view->setZoomFactor(view->zoomFactor() - kZoomStep);
}

void BrowserPage::on_navZoomRestoreButton_clicked()
{
    if (CustomBrowser *view = currentView())
        view->setZoomFactor(1.0);
}

void BrowserPage::on_navUrlEdit_returnPressed()
{
    QString address = ui->navUrlEdit->text().trimmed();
    if (!address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        address.prepend(QStringLiteral("http://"));
    if (CustomBrowser *view = currentView())
        view->load(QUrl(address, QUrl::TolerantMode));
}

void BrowserPage::onEngineDownload(QWebEngineDownloadItem *item)
{
    // Every web view uses the default profile; no page saves a file by
    // itself: a file worth fetching becomes a download task instead.
    const QUrl url = item->url();
    const QUrl pageUrl = item->page() ? item->page()->url() : QUrl();
    item->cancel();
    if (WebBridge::isServiceAddress(pageUrl)) {
        queryDownload(url);
        return;
    }
    // Another site's page saves nothing on its own say: the user decides.
    auto *box = new QMessageBox(QMessageBox::Question, QString(),
                                tr("The page %1 offers the file %2. Download it?")
                                    .arg(pageUrl.toDisplayString(), url.toDisplayString()),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, url](int answer) {
        if (answer == QMessageBox::Yes)
            queryDownload(url);
    });
    box->open();
}

void BrowserPage::queryDownload(const QUrl &url)
{
    // The service answers its files only to the logged-in user: the
    // request carries the cookies of the file's host.
    QNetworkRequest request(url);
    const QList<QNetworkCookie> cookies =
        Downloader::cookiesToSend(url, GlobalSettings::instance()->cookiesInDomain(url.host()));
    if (!cookies.isEmpty())
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    QPointer<BrowserPage> alive(this);
    Downloader::queryHeaderAttributes(
        request,
        [alive, url](const Downloader::HeaderMap &attributes) {
            if (alive)
                alive->onDownloadHeaders(url, attributes);
        },
        [alive, url](const QString &reason) {
            qDebug() << "queryHeaderAttributes failed" << url << reason;
            if (alive)
                showToastMessage(alive, tr("The file could not be downloaded: %1").arg(reason), QSize(360, 100),
                                 5000);
        });
}

void BrowserPage::onDownloadHeaders(const QUrl &url, const Downloader::HeaderMap &attributes)
{
    qDebug() << "queryHeaderAttributes" << attributes;
    const QString path = AttachmentName::localPath(
        GlobalSettings::instance()->setting(GlobalSettings::UserDataPath), url,
        attributes.contains(Downloader::FileName), attributes.value(Downloader::FileName).toString(),
        attributes.value(Downloader::ContentType).toString());
    if (!path.isEmpty())
        emit downloadAttachment(url.toString(), path, qMax<qint64>(0, attributes.value(Downloader::ContentLength).toLongLong()));
}

void BrowserPage::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
