/*
 * Builds the form and runs the animation in its picture label.
 */
#include "LoadingFrame.h"
#include "ui_LoadingFrame.h"

#include <QMovie>

LoadingFrame::LoadingFrame(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::LoadingFrame>())
{
    ui->setupUi(this);
    m_movie = new QMovie(QStringLiteral(":/icons/loading.gif"), QByteArray(), this);
    ui->iconLabel->setScaledContents(true);
    ui->iconLabel->setMovie(m_movie);
    m_movie->start();
}

// Defined here, where the form class is complete, as unique_ptr needs the full type to delete it.
LoadingFrame::~LoadingFrame() = default;

void LoadingFrame::setText(const QString &text)
{
    ui->textLabel->setText(text);
}
