/*
 * Lets the user edit three texts, typed or picked through file choosers, and hands them back as
 * one record. preset() fills both the record and the fields; later edits reach the record only
 * through the OK click, so subTaskAttribute() is meant to be read after an accepted run.
 */
#include "SubTaskEditDialog.h"
#include "ui_SubTaskEditDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "SubtitleEditPage/Files/PageFileQuestions.h"

SubTaskEditDialog::SubTaskEditDialog(QWidget *parent) : QDialog(parent), ui(new Ui::SubTaskEditDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

SubTaskEditDialog::~SubTaskEditDialog() = default;

void SubTaskEditDialog::preset(const SubTaskAttribute &attribute)
{
    m_attribute = attribute;
    ui->subTaskNameEdit->setText(attribute.name);
    ui->videoEdit->setText(attribute.videoFile);
    ui->subtitleEdit->setText(attribute.subtitleFile);
}

void SubTaskEditDialog::on_videoBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QCoreApplication::translate("Application", "VideoFileFilter"));
    // A cancelled chooser returns an empty path, and the field then keeps its text.
    if (!path.isEmpty())
        ui->videoEdit->setText(QDir::toNativeSeparators(path));
}

void SubTaskEditDialog::on_subtitleBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (!path.isEmpty())
        ui->subtitleEdit->setText(QDir::toNativeSeparators(path));
}

void SubTaskEditDialog::on_okButton_clicked()
{
    // The texts are trimmed before the check, so a name of three spaces counts as empty and keeps
    // the dialog open. The two paths may be empty.
    m_attribute = {ui->subTaskNameEdit->text().trimmed(), ui->videoEdit->text().trimmed(),
                   ui->subtitleEdit->text().trimmed()};
    if (m_attribute.name.isEmpty()) {
        QMessageBox::information(this, QString(), tr("The task name should not be empty!"));
        return;
    }
    accept();
}

void SubTaskEditDialog::on_cancelButton_clicked()
{
    reject();
}
