/*
 * Draws a push button as a tile whose picture, name and description are child labels, while clicks
 * still belong to the button. The labels are also where the name and description are stored, so
 * the getters read them back from there.
 */
#include "VideoToolItemWidget.h"
#include "ui_VideoToolItemWidget.h"

#include "Core/FileHelper.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

VideoToolItemWidget::VideoToolItemWidget(QWidget *parent)
    : QPushButton(parent), ui(std::make_unique<Ui::VideoToolItemWidget>())
{
    ui->setupUi(this);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/video_tool.qss")));
    setAcceptDrops(false);
    // The labels are the tile's content; a click anywhere on it is the tile's.
    for (QLabel *label : {ui->toolImageLabel, ui->toolNameLabel, ui->toolInfoLabel})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

VideoToolItemWidget::~VideoToolItemWidget() = default;

void VideoToolItemWidget::setToolIcon(const QString &path)
{
    const QPixmap picture(path);
    // A path that gives no picture empties the label, so the picture of an earlier call does not
    // remain.
    if (picture.isNull())
        ui->toolImageLabel->clear();
    else
        ui->toolImageLabel->setPixmap(picture);
}

void VideoToolItemWidget::setToolName(const QString &name)
{
    ui->toolNameLabel->setText(name);
}

void VideoToolItemWidget::setToolInfo(const QString &info)
{
    ui->toolInfoLabel->setText(info);
}

QString VideoToolItemWidget::toolName() const
{
    return ui->toolNameLabel->text();
}

QString VideoToolItemWidget::toolInfo() const
{
    return ui->toolInfoLabel->text();
}

void VideoToolItemWidget::paintEvent(QPaintEvent *event)
{
    // In place of the button's bevel and text: the style sheet's panel only.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A style sheet's background and border appear in a custom paintEvent only if this primitive
    // is drawn.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // Calls QWidget's version on purpose: QPushButton's would paint the bevel over the panel. The
    // labels paint themselves afterwards.
    QWidget::paintEvent(event);
}
