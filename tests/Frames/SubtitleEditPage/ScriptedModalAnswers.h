#pragma once

#include "PlainBoxText.h"

#include "Widgets/SubtitleTimeEdit.h"
#include "FileDialogChoice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>

// Answers the modal dialogs and message boxes a command opens, in order, as a
// user would. Each answer reads "Class:field=value|field=value>button": the
// modal must inherit Class (until one does, the answer waits, so a progress
// dialog in between is left to finish), the fields are filled by object name
// ("\n" in a value is a line break; an editable combo box takes the text)
// and the button is pressed. Message boxes
// take the button's standard name (Yes, No, Ok) and "check=1" for their
// check box; an input dialog takes "value=N"; a file dialog "file=path".
// Unlike ModalAnswerer, which gives every modal the same answer, each answer
// here is meant for one dialog, and answers left unused fail the test.
class ScriptedModalAnswers : public QObject
{
public:
    ScriptedModalAnswers()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ScriptedModalAnswers::answer);
    }

    void start(const QStringList &answers)
    {
        m_answers = answers;
        m_texts.clear();
        m_plain.clear();
        m_problems.clear();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

    // What is left unanswered, and what could not be done, for the test's message.
    QStringList unused() const { return m_answers + m_problems; }
    // The texts of the message boxes answered.
    QStringList texts() const { return m_texts; }
    // Whether each of those boxes showed its text as written (PlainBoxText.h).
    QList<bool> plainTexts() const { return m_plain; }

    // Fills the fields "name=value" of `form` by object name; what could not be filled.
    static QStringList fill(QWidget *form, const QStringList &fields)
    {
        QStringList problems;
        for (const QString &field : fields) {
            const QString name = field.section('=', 0, 0);
            const QString value = field.section('=', 1).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            QWidget *widget = form->findChild<QWidget *>(name);
            if (auto *time = qobject_cast<SubtitleTimeEdit *>(widget))
                time->setValue(value.toInt());
            else if (auto *check = qobject_cast<QAbstractButton *>(widget))
                check->setChecked(value == QLatin1String("1"));
            else if (auto *spin = qobject_cast<QSpinBox *>(widget))
                spin->setValue(value.toInt());
            else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
                plain->setPlainText(value);
            else if (auto *line = qobject_cast<QLineEdit *>(widget))
                line->setText(value);
            else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->isEditable())
                combo->setCurrentText(value);
            else
                problems << QStringLiteral("no field %1 in %2").arg(name, form->objectName());
        }
        return problems;
    }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_answers.isEmpty())
            return;
        const QString answer = m_answers.first();
        const QString head = answer.section('>', 0, 0);
        const QString button = answer.section('>', 1);
        const QString className = head.section(':', 0, 0);
        if (!modal->inherits(className.toLatin1().constData()))
            return;
        m_answers.removeFirst();
        const QStringList fields = head.section(':', 1).split('|', Qt::SkipEmptyParts);
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_texts << box->text();
            m_plain << showsPlainText(box);
            if (fields.contains(QStringLiteral("check=1")) && box->checkBox())
                box->checkBox()->setChecked(true);
            const QMessageBox::StandardButton standard = button == QLatin1String("Yes") ? QMessageBox::Yes
                                                         : button == QLatin1String("No")  ? QMessageBox::No
                                                         : button == QLatin1String("Ok")  ? QMessageBox::Ok
                                                                                          : QMessageBox::Cancel;
            QAbstractButton *pressed = box->button(standard);
            if (!pressed) {
                m_problems << QStringLiteral("no button %1 on \"%2\"").arg(button, box->text());
                box->reject();
                return;
            }
            pressed->click();
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (auto *input = qobject_cast<QInputDialog *>(modal))
            input->setIntValue(head.section('=', 1).toInt());
        else if (auto *files = qobject_cast<QFileDialog *>(modal))
            chooseFileIn(files, head.section('=', 1));
        else
            m_problems << fill(modal, fields);
        if (qobject_cast<QInputDialog *>(modal) || qobject_cast<QFileDialog *>(modal)) {
            dialog->accept();
            return;
        }
        if (auto *pressed = modal->findChild<QPushButton *>(button)) {
            pressed->click();
            return;
        }
        m_problems << QStringLiteral("no button %1 in %2").arg(button, className);
        if (dialog)
            dialog->reject();
    }

    QTimer m_timer;
    QStringList m_answers;
    QStringList m_texts;
    QList<bool> m_plain;
    QStringList m_problems;
};
