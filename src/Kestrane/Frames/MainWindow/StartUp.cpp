#include "StartUp.h"

#include "Core/FileHelper.h"
#include "NoFocusProxyStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTranslator>

namespace StartUp {

void installTranslations(QApplication &app)
{
    // The translator installed last is searched first.
    const char *const paths[] = {":/translations/widgets_zh", ":/translations/qtwebengine_zh",
                                 ":/translations/kestrane_zh", ":/translations/player_zh_CN"};
    for (const char *path : paths) {
        auto *translator = new QTranslator(&app);
        translator->load(QString::fromLatin1(path));
        QApplication::installTranslator(translator);
    }
}

void installLook(QApplication &app)
{
    app.setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/app.qss"))
                      + QStringLiteral("\r\n")
                      + FileHelper::readFromFile(QStringLiteral(":/qss/app_mac.qss")));
    // The style sheet goes first, then the style; without a "windows" style
    // the proxy works over the platform's default.
    auto *style = new NoFocusProxyStyle(nullptr);
    style->setBaseStyle(QStyleFactory::create(QStringLiteral("windows")));
    QApplication::setStyle(style);
}

} // namespace StartUp
