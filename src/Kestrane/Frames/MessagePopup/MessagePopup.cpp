/*
 * Shows a menu-like list that is emptied and requested again at each opening, and turns clicks
 * into web addresses for others to open. An entry carries its message's raw forward text, which
 * forwardUrl() translates only when the entry is clicked. Replies arrive later, so the callbacks
 * hold a guarded pointer to the popup, and the list request also a number that tells a current
 * reply from an outdated one.
 */
#include "MessagePopup/MessagePopup.h"
#include "ui_MessagePopup.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include <QCursor>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QtDebug>

namespace {

constexpr int MessagePageSize = 20;
// Item data role of the raw forward text, written by addMsgItem() and read on a click.
constexpr int ForwardRole = 5000;

QString queryItem(const QUrlQuery &query, const QString &name)
{
    return query.queryItemValue(name, QUrl::PrettyDecoded);
}

} // namespace

MessagePopup::MessagePopup(QWidget *parent)
    : QMenu(parent)
    , ui(std::make_unique<Ui::MessagePopup>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Popup);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/message_dialog.qss")));
}

MessagePopup::~MessagePopup() = default;

// Tests for known path fragments in turn and builds the address from the first that occurs. A
// forward with "bussi/detail?taskId=7&taskName=Demo" becomes the work host followed by
// "/#/son-task-details/7?taskName=Demo".
QString MessagePopup::forwardUrl(const QString &forward)
{
    GlobalSettings *settings = GlobalSettings::instance();
    const QString mainHost = settings->setting(GlobalSettings::MainHost);
    const QString workHost = settings->setting(GlobalSettings::WorkHost);
    const QUrlQuery query(QUrl(forward, QUrl::TolerantMode).query());

    if (forward.contains(QLatin1String("bussi/detail"))) {
        QString url = workHost + QStringLiteral("/#/son-task-details/") + queryItem(query, QStringLiteral("taskId"));
        // The shortest match is taken, so each tag is cut out singly and the words between two
        // tags stay in the name.
        static const QRegularExpression tag(QStringLiteral("<.+?>"));
        const QString name = queryItem(query, QStringLiteral("taskName")).remove(tag);
        if (!name.isEmpty())
            url += QStringLiteral("?taskName=") + QString::fromLatin1(name.toUtf8().toPercentEncoding());
        return url;
    }
    if (forward.contains(QLatin1String("practise/detail")))
        return mainHost + QStringLiteral("/html/practice/detail.html?isInvite=1");
    if (forward.contains(QLatin1String("member/acert")) || forward.contains(QLatin1String("member/cert")))
        return workHost + QStringLiteral("/#/account/base-info");
    if (forward.contains(QLatin1String("member/detail"))) {
        // The role picks the page: 2 to 4 the company page, 0 and 1 the unit page. Any other value
        // gives an empty address, and the click then opens nothing.
        const int role = settings->role;
        if (role >= 2 && role <= 4)
            return mainHost + QStringLiteral("/html/userhome/index-company.html?mid=") + QString::number(settings->mid);
        if (role == 0 || role == 1)
            return mainHost + QStringLiteral("/html/userhome/index-unit.html?mid=") + QString::number(settings->mid);
        return QString();
    }
    if (forward.contains(QLatin1String("dailyOrder/detail")))
        return workHost + QStringLiteral("/#/quick-translation-details/") + queryItem(query, QStringLiteral("orderId"))
               + QStringLiteral("?name=") + queryItem(query, QStringLiteral("orderNum"));
    if (forward.contains(QLatin1String("proOrder/detail")))
        return workHost + QStringLiteral("/#/professional-translation-details/")
               + queryItem(query, QStringLiteral("orderId")) + QStringLiteral("?name=")
               + queryItem(query, QStringLiteral("orderNum"));
    qDebug() << "Invalid forward" << forward;
    return QString();
}

void MessagePopup::showEvent(QShowEvent *event)
{
    // The right edge at the pointer; the menu placed the top below the button.
    move(QCursor::pos().x() - (geometry().right() - geometry().left() + 1), y());
    // Runs at every showing, so the list is empty until the reply comes.
    refresh();
    QMenu::showEvent(event);
}

void MessagePopup::refresh()
{
    ui->listWidget->clear();
    // The callback keeps the number of its own request. If the popup is opened twice, the requests
    // are 1 and 2; a late reply to 1 finds m_queryNumber at 2 and adds nothing, so no message is
    // listed twice.
    const quint64 number = ++m_queryNumber;
    // Becomes null if the popup is destroyed while the request is under way.
    QPointer<MessagePopup> self(this);
    ServerRequest::queryMessageDetail(
        MessagePageSize,
        [self, number](const QJsonDocument &document) {
            qDebug() << "ServerRequest::queryMessageDetail ok";
            if (!self || number != self->m_queryNumber)
                return;
            // A reply without "data" or "list" gives an empty array here, so it leaves the list
            // empty and raises no error.
            const QJsonArray list = document.object().value(QStringLiteral("data")).toObject()
                                        .value(QStringLiteral("list")).toArray();
            for (const QJsonValue &value : list)
                self->addMsgItem(value.toObject());
        },
        [](int code, const QString &message) {
            qDebug() << "ServerRequest::queryMessageDetail error" << code << message;
        });
}

void MessagePopup::addMsgItem(const QJsonObject &message)
{
    // Passing the list widget to the constructor appends the item and makes the list its owner.
    auto *item = new QListWidgetItem(message.value(QStringLiteral("title")).toString(), ui->listWidget);
    item->setData(ForwardRole, message.value(QStringLiteral("forward")).toString());
    item->setSizeHint(QSize(120, 36));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

// An entry whose forward names no known page just closes the popup.
void MessagePopup::on_listWidget_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString url = forwardUrl(item->data(ForwardRole).toString());
    if (!url.isEmpty())
        emit tryOpenUrl(url);
    close();
}

void MessagePopup::on_clickViewButton_clicked(bool)
{
    emit tryOpenUrl(GlobalSettings::instance()->setting(GlobalSettings::SystemNoticeUrl));
    close();
}

// The popup closes at once, without waiting for the service. readAllActionDone follows only when
// the request has succeeded and the popup object still exists; a failure is just logged.
void MessagePopup::on_readAllButton_clicked()
{
    QPointer<MessagePopup> self(this);
    ServerRequest::readAllMessages(
        [self](const QJsonDocument &) {
            qDebug() << "ServerRequest::readAllMsgs ok";
            if (self)
                emit self->readAllActionDone();
        },
        [](int code, const QString &message) { qDebug() << "ServerRequest::readAllMsgs error" << code << message; });
    close();
}
