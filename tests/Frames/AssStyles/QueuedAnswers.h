/*
 * Lets a test script the modal dialogs that block it: a 10 ms timer looks at the active modal
 * widget, fills it in and posts the button press. An answer reads
 * "Class:field=value|field=value>button", as in "AssStyleEditDialog:styleNameEdit=Orig>okButton".
 * Answers are used strictly in order, and one whose class does not match the dialog in front
 * waits, so whatever unused() returns was not asked for.
 */
#pragma once

#include "../SubtitleEditPage/ScriptedModalAnswers.h"

#include <QComboBox>
#include <QPointer>

// Answers modal dialogs in order, like ScriptedModalAnswers, but presses
// the buttons through the event loop: a note that a pressed button opens
// is then answered by the next tick, which the answering tick itself could
// not do from inside the note's own loop.
class QueuedAnswers : public QObject
{
public:
    QueuedAnswers()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &QueuedAnswers::answer);
    }
    void start(const QStringList &answers)
    {
        m_answers = answers;
        m_texts.clear();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    QStringList unused() const { return m_answers; }
    QStringList texts() const { return m_texts; }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // A dialog stays in front until its posted click has run, so without the last test a
        // further tick could spend the next answer on it.
        if (!modal || m_answers.isEmpty() || modal == m_pressed)
            return;
        const QString head = m_answers.first().section('>', 0, 0);
        const QString button = m_answers.first().section('>', 1);
        if (!modal->inherits(head.section(':', 0, 0).toLatin1().constData()))
            return;
        m_answers.removeFirst();
        m_pressed = modal;
        QAbstractButton *pressed = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_texts << box->text();
            pressed = box->button(button == "Yes"      ? QMessageBox::Yes
                                  : button == "No"     ? QMessageBox::No
                                  : button == "Cancel" ? QMessageBox::Cancel
                                                       : QMessageBox::Ok);
        } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // For file dialogs the text after "=" is the path, and the button part is not looked
            // at.
            chooseFileIn(files, head.section('=', 1));
            // accept() is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's own version.
            QTimer::singleShot(0, files, [files] { static_cast<QDialog *>(files)->accept(); });
            return;
        } else {
            QStringList others;
            for (const QString &field : head.section(':', 1).split('|', Qt::SkipEmptyParts)) {
                // Combo boxes are set here by their visible text; the other fields go to
                // ScriptedModalAnswers::fill().
                if (auto *combo = modal->findChild<QComboBox *>(field.section('=', 0, 0)))
                    combo->setCurrentText(field.section('=', 1));
                else
                    others << field;
            }
            if (!ScriptedModalAnswers::fill(modal, others).isEmpty())
                qFatal("fields missing in %s", modal->metaObject()->className());
            pressed = modal->findChild<QPushButton *>(button);
        }
        if (!pressed)
            qFatal("no button %s", qPrintable(button));
        // The button is also the timer's context, so the click is dropped if the button is
        // destroyed first.
        QTimer::singleShot(0, pressed, [pressed] { pressed->click(); });
    }

    QTimer m_timer;
    QStringList m_answers;
    QStringList m_texts;
    // Turns null when the dialog is deleted, so a new dialog at the same address is not mistaken
    // for it.
    QPointer<QWidget> m_pressed;
};

