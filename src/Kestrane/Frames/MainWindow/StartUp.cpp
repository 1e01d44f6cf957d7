#include "StartUp.h"

#include "Core/FileHelper.h"
#include "NoFocusProxyStyle.h"
#include "Widgets/ScreenFit.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QStyleFactory>
#include <QTranslator>

namespace StartUp {

void installTranslations(QApplication &app)
{
    // The translator installed last is searched first. The catalogues of
    // the program's own areas come after Qt's.
    const QString widgets = QStringLiteral("widgets_zh.qm");
    const QString webEngine = QStringLiteral("qtwebengine_zh.qm");
    QStringList names = {widgets, webEngine};
    const QStringList present = QDir(QStringLiteral(":/translations"))
                                    .entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &name : present) {
        if (name != widgets && name != webEngine)
            names << name;
    }
    for (const QString &name : names) {
        auto *translator = new QTranslator(&app);
        if (!translator->load(QStringLiteral(":/translations/") + name))
            qWarning() << "translation catalogue not loaded:" << name;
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
    // Every window within the screen's free area, however it was designed.
    ScreenFit::install();
}

} // namespace StartUp
