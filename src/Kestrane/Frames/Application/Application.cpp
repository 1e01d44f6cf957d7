/*
 * Asks the service whether a newer version exists and puts the answer to the user.
 * checkAppNewVersion sends the request and returns; once the reply is in, its "forceUpdate" value
 * picks between a notice that ends the program and a question that can be declined. Both lead to
 * openDownloadPage, which checks the address before the desktop gets it. The other two methods
 * have no effect on this platform.
 */
#include "Application/Application.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtDebug>

namespace {

// The download page comes from the network: only a web address is handed to
// the desktop, never a file, a script or another program's scheme.
void openDownloadPage(const QString &text)
{
    const QUrl url(text);
    // A text without a scheme, such as a bare host name, gives an empty scheme and is refused as
    // well.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        qWarning().noquote() << "Update download address refused (not http or https):" << text;
        return;
    }
    QDesktopServices::openUrl(url);
}

void forcedUpdate(QWidget *parent, const QString &url, const QString &notes)
{
    const QString text = Application::tr("The current version is too old, the new version will be downloaded.")
                         + QStringLiteral("\n\n") + notes;
    // The box blocks until it is closed, so the page opens and the windows vanish only after the
    // notice was dismissed.
    QMessageBox::information(parent, QString(), text, QMessageBox::Ok);
    openDownloadPage(url);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::quit(); });
}

void ordinaryUpdate(QWidget *parent, bool manual, const QString &url, const QString &notes)
{
    GlobalSettings *settings = GlobalSettings::instance();
    const bool silenced = settings->setting(GlobalSettings::IgnoreUnforcedUpgrade) == QLatin1String("1");
    // Only the automatic check obeys the stored choice; a manual one still asks, with the box
    // already ticked.
    if (!manual && silenced)
        return;
    const QString text = notes.isEmpty()
                             ? Application::tr("New version available, download?")
                             : Application::tr("New version available,") + QStringLiteral("\n") + notes
                                   + QStringLiteral("\n\n") + Application::tr("Download?");
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setEscapeButton(QMessageBox::No);
    auto dontShow = new QCheckBox(Application::tr("Don't show this dialog"), &box);
    dontShow->setChecked(silenced);
    box.setCheckBox(dontShow);
    const int answer = box.exec();
    // Stored for Yes and No alike, so unticking the box during a manual check brings the automatic
    // question back.
    settings->setSetting(GlobalSettings::IgnoreUnforcedUpgrade,
                         dontShow->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (answer == QMessageBox::Yes)
        openDownloadPage(url);
}

} // namespace

void Application::checkAppNewVersion(QWidget *parent, bool manual, std::function<void(int)> callback)
{
    // The parent may be gone by the time the service answers.
    QPointer<QWidget> guardedParent(parent);
    ServerRequest::appInit(
        [guardedParent, manual, callback](const QJsonDocument &document) {
            qDebug() << "ServerRequest::appInit ok";
            const QJsonObject data = document.object().value(QStringLiteral("data")).toObject();
            // A reply without "data" reads as an empty object and so also counts as no newer
            // version.
            if (!data.contains(QStringLiteral("url"))) {
                if (callback)
                    callback(0);
                return;
            }
            const QString url = data.value(QStringLiteral("url")).toString();
            const QString notes = data.value(QStringLiteral("updateDes")).toString();
            // toInt accepts only a JSON number: the string "1" would give 0 and lead to the
            // ordinary question.
            if (data.value(QStringLiteral("forceUpdate")).toInt(0) == 1)
                forcedUpdate(guardedParent, url, notes);
            else
                ordinaryUpdate(guardedParent, manual, url, notes);
        },
        [](int code, const QString &message) {
            // A failed request is only logged; the callback is not called.
            qDebug().noquote() << "ServerRequest::appInit error" << code << message;
        });
}

QString Application::osArchitectureInfo()
{
    return QString();
}

void Application::alertForAppDataWritten(QWidget *parent)
{
    Q_UNUSED(parent)
}
