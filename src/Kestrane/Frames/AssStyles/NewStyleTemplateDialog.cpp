/*
 * Lets the user type a template name and accepts it only after two checks on Ok: the store's own
 * name rules, then a comparison with the names given at construction. A failed check shows a
 * message and keeps the dialog open for another try.
 */
#include "AssStyles/NewStyleTemplateDialog.h"
#include "ui_NewStyleTemplateDialog.h"

#include "Core/FileHelper.h"
#include "Styles/AssStyleManager.h"

#include <QMessageBox>
#include <QRegularExpressionValidator>

NewStyleTemplateDialog::NewStyleTemplateDialog(const QStringList &existingNames, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::NewStyleTemplateDialog>())
    , m_existingNames(existingNames)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/new_style_template.qss")));
    // The pattern also matches empty text, so it blocks only forbidden characters while typing; an
    // empty name can still reach Ok.
    ui->nameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^/\\\\:*?\"<>|]*")), ui->nameEdit));
}

NewStyleTemplateDialog::~NewStyleTemplateDialog() = default;

void NewStyleTemplateDialog::setStyleTemplateName(const QString &name)
{
    ui->nameEdit->setText(name);
}

void NewStyleTemplateDialog::on_okButton_clicked()
{
    const QString name = ui->nameEdit->text();
    // A proposal set from code did not pass the validator: the store's own
    // check covers it too.
    const AssStyleManager::NameProblem problem = AssStyleManager::nameProblem(name);
    if (problem != AssStyleManager::NameOk) {
        QMessageBox::information(this, QString(), AssStyleManager::nameProblemText(problem));
        return;
    }
    // Letter case is ignored: with "Default" stored, "default" is refused.
    for (const QString &existing : qAsConst(m_existingNames)) {
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            QMessageBox::information(this, QString(), tr("There is already a same template!"));
            return;
        }
    }
    // Set only past both checks, so a cancelled dialog still reports an empty name.
    m_templateName = name;
    accept();
}

void NewStyleTemplateDialog::on_cancelButton_clicked()
{
    reject();
}
