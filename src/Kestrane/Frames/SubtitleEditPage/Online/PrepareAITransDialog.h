#pragma once

#include "Linguist/LanguageHelper.h"
#include "SubtitleEditPage/Editing/PageParameterDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class PrepareAITransDialog;
}

// The settings of a cloud AI task for the open video: name, spoken
// language, target language (or none), the accent the service offers, and
// whether only the audio goes up. After the page's permission check it
// creates the task on the service (syncCreateTask).
class PrepareAITransDialog : public PageParameterDialog
{
    Q_OBJECT

public:
    PrepareAITransDialog(const QString &videoFile, QWidget *parent);
    ~PrepareAITransDialog() override;

    QString taskName() const;
    QString accentKey() const;
    bool isOnlyAudio() const;
    // The direction of the chosen pair; id -1 when the table has none.
    LanguageHelper::Translation currentTranslatioin() const;
    // What the service needs to create the task; the dialog may be gone
    // by the time it is created.
    struct Creation
    {
        QString name;
        int directionId = -1;
        bool translate = false;
    };
    Creation creation() const;
    // Creates the task on the service; `done` gets its id, or -1 once the
    // failure has been told over `parent`. Returns at once.
    static void createTask(const Creation &creation, QWidget *parent, std::function<void(int)> done);

private slots:
    void on_fromLanguageCombo_currentIndexChanged(int index);
    void on_toLanguageCombo_currentIndexChanged(int index);
    void on_aiExplanationLabel_linkActivated(const QString &link);
    void on_viewHowToLabel_linkActivated(const QString &link);
    void on_createTaskButton_clicked();
    void on_closeButton_clicked();

private:
    void requestAccents();
    void onAccentsEnded();

    QString m_videoFile;
    std::unique_ptr<Ui::PrepareAITransDialog> ui;
    // The accents asked for last; an accept waiting for them.
    quint64 m_accentSerial = 0;
    bool m_accentsPending = false;
    bool m_acceptWhenAccents = false;
};
