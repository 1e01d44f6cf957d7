#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

// Operations that stand for the program as a whole. No instances.
class Application
{
    Q_DECLARE_TR_FUNCTIONS(Application)

public:
    Application() = delete;

    // Asks the service for a newer version and returns at once; the answer is
    // handled on the GUI thread. A forced update opens the download page and
    // ends the program 3000 ms later; an ordinary one is offered in a question
    // that IgnoreUnforcedUpgrade silences for the automatic check (manual
    // false). callback(0) is called only when there is no newer version.
    static void checkAppNewVersion(QWidget *parent, bool manual, std::function<void(int)> callback);

    // The architecture text of the start-up line "OS:"; empty on this platform.
    static QString osArchitectureInfo();
    // Called when a data folder cannot be written; shows nothing here.
    static void alertForAppDataWritten(QWidget *parent);
};
