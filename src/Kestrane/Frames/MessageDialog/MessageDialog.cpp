/*
 * Fills a frameless form with a title and a text, and moves it to the bottom-right corner each
 * time it is shown. The view and open-task buttons emit their signal first and then close the
 * notice; since closing deletes it, a caller must not use a plain pointer to it afterwards.
 */
#include "MessageDialog.h"
#include "ui_MessageDialog.h"

#include "Core/FileHelper.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

MessageDialog::MessageDialog(const QString &title, const QString &content, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::MessageDialog>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // A plain QWidget subclass does not paint its style sheet's background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/message_dialog.qss")));
    ui->winCloseButton->hide();
    ui->openTaskButton->hide();
    ui->titleLabel->setText(title);
    ui->contentLabel->setText(content);
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::setTitleText(const QString &text)
{
    ui->titleLabel->setText(text);
}

void MessageDialog::setContentText(const QString &text)
{
    ui->contentLabel->setText(text);
}

void MessageDialog::setClickViewButtonVisible(bool visible)
{
    ui->clickViewButton->setVisible(visible);
}

void MessageDialog::setOpenTaskButtonVisible(bool visible)
{
    ui->openTaskButton->setVisible(visible);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    // A child notice is placed in its parent's coordinates, a top-level one
    // on the screen.
    QRect area = parentWidget() ? parentWidget()->rect() : QGuiApplication::primaryScreen()->availableGeometry();
    // Only the right and bottom edges move in. In an 800 x 600 parent a 300 x 100 notice gets its
    // top left corner at 480, 480.
    area.adjust(0, 0, -20, -20);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignBottom, size(), area));
    raise();
    QWidget::showEvent(event);
}

void MessageDialog::on_clickViewButton_clicked()
{
    emit viewRequested();
    close();
}

void MessageDialog::on_openTaskButton_clicked()
{
    // The id is -1 unless setTaskId() was called before.
    emit taskOpenRequested(m_noticeTaskId);
    close();
}
