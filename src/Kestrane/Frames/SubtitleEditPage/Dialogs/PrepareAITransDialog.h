#pragma once

#include "Linguist/LanguageHelper.h"
#include "PageParameterDialog.h"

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
    // Creates the task and waits for the answer; true with taskId() > 0.
    // A reply without a usable id is a failed creation.
    bool syncCreateTask();
    int taskId() const { return m_createdTaskId; }

private slots:
    void on_fromLanguageCombo_currentIndexChanged(int index);
    void on_toLanguageCombo_currentIndexChanged(int index);
    void on_aiExplanationLabel_linkActivated(const QString &link);
    void on_viewHowToLabel_linkActivated(const QString &link);
    void on_createTaskButton_clicked();
    void on_closeButton_clicked();

private:
    void requestAccents();

    QString m_videoFile;
    std::unique_ptr<Ui::PrepareAITransDialog> ui;
    int m_createdTaskId = -1;
};
