#pragma once

#include <QPushButton>

class QSystemTrayIcon;

// A small question-mark button beside an option; a click shows the option's
// description in a balloon at the mouse for timeout milliseconds.
class QuestionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QuestionButton(QWidget *parent = nullptr);

    void setDescription(const QString &description);
    QString description() const { return m_description; }
    void setTimeout(int msecs);
    int timeout() const { return m_timeoutMs; }

private:
    void showDescription();

    QString m_description;
    int m_timeoutMs = 5000;
};
