// The service's web pages as the stand-in serves them: the work site at "/",
// the login page and the face picture it names. Every page loads the web
// channel script from "/qwebchannel.js", publishes the program's bridge as
// window.bridge and records the calls of the three page functions the
// program runs (window.calls).
#include "FakeService.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QWebChannel>

namespace {

FakeReply html(const QString &title, const QString &body)
{
    FakeReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = QStringLiteral(
                     "<!DOCTYPE html><html><head><meta charset='utf-8'><title>%1</title>"
                     "<script src='/qwebchannel.js'></script><script>"
                     "window.bridge = null; window.calls = [];"
                     "function send(o) { window.bridge.notify(typeof o === 'string' ? o : JSON.stringify(o)); }"
                     "function getAuthorityForIsLogin(v) { calls.push('getAuthorityForIsLogin:' + v); }"
                     "function noUnreadSystemMsgNotify() { calls.push('noUnreadSystemMsgNotify'); }"
                     "function _updatedTaskDetail7() { calls.push('_updatedTaskDetail7'); }"
                     "if (window.qt && qt.webChannelTransport)"
                     "  new QWebChannel(qt.webChannelTransport, function (c) { window.bridge = c.objects.bridge; });"
                     "</script><style>body{font-family:sans-serif;background:#2b2b2b;color:#ddd}"
                     "button{margin:4px}</style></head><body>%2</body></html>")
                     .arg(title, body)
                     .toUtf8();
    return reply;
}

QString button(const QString &label, const QString &message)
{
    // In double quotes: the messages hold single quotes, and an escaped
    // double quote in the message stays inside the attribute.
    return QStringLiteral("<button onclick=\"send(%1)\">%2</button>").arg(message.toHtmlEscaped(), label);
}

FakeReply workPage(const FakeRequest &)
{
    QString body = QStringLiteral("<h3>Work site</h3><p>");
    const QPair<const char *, const char *> actions[] = {
        {"upload", "{action:'uploadVideo',taskId:7,createType:2}"},
        {"upload, no members", "{action:'uploadVideo'}"},
        {"upload, text id", "{action:'uploadVideo',taskId:'7'}"},
        {"download", "{action:'notifyDownload',url:location.origin+'/files/a.srt',filename:'a.srt'}"},
        {"translate", "{action:'begin2TranslateDetail',taskId:7}"},
        {"version", "{action:'version',version:'3'}"},
        {"messages read", "{action:'noUnreadSystemMsgNotify'}"},
        {"log out", "{action:'logOut'}"},
        {"logout, small o", "{action:'logout'}"},
    };
    for (const auto &row : actions)
        body += button(QString::fromLatin1(row.first), QString::fromLatin1(row.second));
    body += QStringLiteral("</p><p><a id='newWindow' target='_blank' href='/detail'>task detail</a> "
                           "<a id='mail' href='mailto:desk@example.invalid'>mail</a> "
                           "<a id='file' href='file:///etc/hostname'>file</a> "
                           "<a id='custom' href='kestranetest://open'>program link</a></p>");
    return html(QStringLiteral("Work site"), body);
}

// The fields a test may change before it presses "Log in"; an empty picture
// field sends no "pic", an empty role sends none.
FakeReply loginPage(const FakeRequest &)
{
    return html(QStringLiteral("Log in"),
                QStringLiteral(
                    "<h3>Log in</h3><p><input id='name' value='Alice'> <input id='phone' value='13800000000'></p>"
                    "<p><input id='role' value='0'> <input id='pic' value='/face.png'></p>"
                    "<p><button id='login' onclick='login()'>Log in</button></p>"
                    "<p><a id='mail' href='mailto:desk@example.invalid'>mail</a> "
                    "<a id='custom' href='kestranetest://open'>program link</a></p><script>"
                    "function field(id) { return document.getElementById(id).value; }"
                    "function login() {"
                    "  document.cookie = 'session=s' + Date.now() + '; path=/';"
                    "  send({action:'loginResize',width:480,height:380});"
                    "  var data = {nickname:field('name'),phone:field('phone'),mid:42,mAuthority:1,certStatus:1};"
                    "  if (field('pic')) data.pic = location.origin + field('pic');"
                    "  if (field('role')) data.mRole = parseInt(field('role'));"
                    "  send({action:'loginSuccess',data:data});"
                    "}</script>"));
}

FakeReply facePicture(const FakeRequest &)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0x3d, 0x8e, 0xd8));
    FakeReply reply;
    reply.contentType = "image/png";
    QBuffer buffer(&reply.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return reply;
}

FakeReply channelScript(const FakeRequest &)
{
    // The script ships inside the web channel library; naming a symbol of it
    // keeps the library, and with it the resource, linked.
    Q_UNUSED(QWebChannel::staticMetaObject.className());
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    FakeReply reply;
    if (!file.open(QIODevice::ReadOnly)) {
        reply.status = 404;
        return reply;
    }
    reply.contentType = "application/javascript";
    reply.body = file.readAll();
    return reply;
}

} // namespace

void FakeService::installPages()
{
    addRoute("GET", QStringLiteral("/qwebchannel.js"), channelScript);
    addRoute("GET", QStringLiteral("/"), workPage);
    addRoute("GET", QStringLiteral("/detail"), [](const FakeRequest &) {
        return html(QStringLiteral("Task detail"), QStringLiteral("<h3>Task detail</h3>"));
    });
    addRoute("GET", QStringLiteral("/pc-html/login/login.html"), loginPage);
    addRoute("GET", QStringLiteral("/face.png"), facePicture);
    // A face the server names but cannot deliver as a picture.
    addRoute("GET", QStringLiteral("/broken-face.png"), [](const FakeRequest &) {
        FakeReply reply;
        reply.contentType = "image/png";
        reply.body = "not a picture";
        return reply;
    });
}
