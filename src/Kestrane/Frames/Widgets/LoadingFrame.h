#pragma once

#include <QFrame>
#include <memory>

class QMovie;
namespace Ui {
class LoadingFrame;
}

// A busy overlay: an animated picture beside one line of text. The animation
// runs from construction on, visible or not.
class LoadingFrame : public QFrame
{
    Q_OBJECT

public:
    explicit LoadingFrame(QWidget *parent = nullptr);
    ~LoadingFrame() override;

    void setText(const QString &text);

private:
    std::unique_ptr<Ui::LoadingFrame> ui;
    QMovie *m_movie;
};
