#include "LoginDialog/LoginDialog.h"
#include "ui_LoginDialog.h"

#include "Application/WebProfileSetup.h"
#include "Core/GlobalSettings.h"
#include "Network/WebBridge.h"
#include "Widgets/OpenGLStartHelper.h"
#include "Widgets/SchemeGuardPage.h"
#include "Widgets/WebBridgeChannel.h"

#include <QShortcut>
#include <QWebEngineView>

namespace {

const QSize kLoginSize(423, 334);

} // namespace

LoginDialog::LoginDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::LoginDialog>()), m_reloadShortcut(new QShortcut(Qt::Key_F5, this))
{
    ui->setupUi(this);
    setFixedSize(kLoginSize);
    // The page sets the size: the title bar offers closing only. Without
    // CustomizeWindowHint the window manager adds minimise and maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_reloadShortcut->setContext(Qt::WindowShortcut);
    WebBridge *bridge = GlobalSettings::instance()->webBridge();
    connect(bridge, &WebBridge::loginSuccess, this, [this] {
        if (GlobalSettings::instance()->hasLogin())
            return;
        accept();
        load();
    });
    connect(bridge, &WebBridge::loginPageResize, this, [this](int width, int height) { setFixedSize(width, height); });
    connect(m_reloadShortcut, &QShortcut::activated, this, [this] {
        load();
        setFixedSize(kLoginSize);
    });
}

LoginDialog::~LoginDialog() = default;

void LoginDialog::makeView()
{
    WebProfileSetup::defaultProfile();
    // In case the dialog's window was made before OpenGL started.
    OpenGLStartHelper::makeWindowCapable(this);
    m_view = new QWebEngineView(this);
    // A link on the login page opens nothing on the desktop but the mail program.
    m_view->setPage(new SchemeGuardPage(m_view));
    m_view->setObjectName(QStringLiteral("loginView"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    ui->verticalLayout->addWidget(m_view);
    m_channel = new WebBridgeChannel(m_view->page(), this);
}

void LoginDialog::load()
{
    if (m_view)
        m_view->load(QUrl(GlobalSettings::instance()->setting(GlobalSettings::LoginUrl), QUrl::TolerantMode));
}

void LoginDialog::setVisible(bool visible)
{
    if (visible && !m_view) {
        makeView();
        load();
    }
    QDialog::setVisible(visible);
}
