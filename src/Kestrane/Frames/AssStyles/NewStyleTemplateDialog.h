#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class NewStyleTemplateDialog;
}

// Asks the name of a new style template: not empty, free of the characters
// file names refuse, no reserved name, and not a stored name in any letter case.
class NewStyleTemplateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewStyleTemplateDialog(const QStringList &existingNames, QWidget *parent = nullptr);
    ~NewStyleTemplateDialog() override;

    void setStyleTemplateName(const QString &name);
    // The accepted name; empty before Ok.
    QString styleTemplateName() const { return m_templateName; }

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::NewStyleTemplateDialog> ui;
    QStringList m_existingNames;
    QString m_templateName;
};
