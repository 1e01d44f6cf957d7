#include "Application/Application.h"
#include "Core/GlobalSettings.h"
#include "MainWindow.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    // The embedded web pages share their GL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(QStringLiteral("Kestrane"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRANE_VERSION));

    GlobalSettings *settings = GlobalSettings::instance();
    const QStringList problems = settings->init();
    for (const QString &problem : problems)
        QMessageBox::information(nullptr, QString(), problem, QMessageBox::Ok);

    int code = 0;
    {
        MainWindow window;
        window.show();
        Application::checkAppNewVersion(&window, false, nullptr);
        code = app.exec();
    }
    settings->uninit();
    return code;
}
