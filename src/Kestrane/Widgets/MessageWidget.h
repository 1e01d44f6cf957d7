#pragma once

#include <QApplication>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace Common {

// A short message in a grey rounded box that fades away by itself after its
// display time. With QDialog as Base it is a toast window over its parent
// (the dialog placement centres it); with QWidget as Base it is a child drawn
// inside its parent. Each message is independent: never reused or queued.
// After the fade the widget hides and deletes itself.
template <typename Base>
class MessageWidget : public Base
{
public:
    MessageWidget(QWidget *parent, const QString &text, const QSize &size, int msecs)
        : Base(parent)
        , m_label(new QLabel(this))
        , m_minimumSize(size)
        , m_displayMs(msecs)
    {
        if (!parent) {
            m_target = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
        } else if (this->isWindow()) {
            m_target = parent->geometry();
        } else {
            // A child message is placed in its parent's own coordinates, so a
            // parent away from its own parent's origin still gets it centred.
            m_target = parent->rect();
        }
        this->setWindowFlag(Qt::FramelessWindowHint, true);
        this->setAttribute(Qt::WA_TranslucentBackground);
        if (!parent)
            this->setWindowFlags(this->windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
        m_label->setText(text);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setStyleSheet(QStringLiteral(
            "QLabel {color:white;background-color:gray;border: 0.5px solid gray; "
            "border-radius: 10px;padding: 0 8px;}"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_label);
    }

    // Hides QWidget::show (not virtual): places, arms the fade, then shows.
    void show()
    {
        if ((this->windowFlags() & Qt::Dialog) != Qt::Dialog) {
            this->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                  m_minimumSize, m_target));
        }
        this->setMinimumSize(m_minimumSize.width(), m_minimumSize.height());
        QTimer::singleShot(m_displayMs, this, [this] { fade(); });
        Base::show();
    }

    QLabel *label() const { return m_label; }

private:
    void fade()
    {
        auto *effect = new QGraphicsOpacityEffect(this);
        this->setGraphicsEffect(effect);
        auto *animation = new QPropertyAnimation(effect, "opacity", this);
        animation->setDuration(350);
        animation->setStartValue(0.5);
        animation->setEndValue(0.0);
        animation->setEasingCurve(QEasingCurve::OutBack);
        QObject::connect(animation, &QAbstractAnimation::finished, this, [this] {
            this->hide();
            this->deleteLater();
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QLabel *m_label;
    QRect m_target;
    QSize m_minimumSize;
    int m_displayMs;
};

} // namespace Common

// Shows a toast of at least `size` over the parent's window (centred on the
// screen and above every window without a parent) for msecs, then fades it.
void showToastMessage(QWidget *parent, const QString &text, const QSize &size, int msecs);
