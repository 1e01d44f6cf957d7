#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <initializer_list>

#include "FileDialogChoice.h"
#include "PlainBoxText.h"

// Answers every modal dialog a command opens while a test presses keys, so
// that a handler that asks something returns instead of waiting for a user.
// It looks at the active modal widget on a short repeating timer, which also
// runs inside the dialog's own event loop. File dialogs take the next queued
// name (none queued: cancelled); message boxes and other dialogs are
// accepted or refused as the mode says. Dialogs of a class listed with
// leaveAlone (progress dialogs that close themselves) are not touched.
class ModalAnswerer : public QObject
{
public:
    enum Mode { Refuse, Accept };

    explicit ModalAnswerer(Mode mode = Refuse, QObject *parent = nullptr)
        : QObject(parent), m_mode(mode)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    void setMode(Mode mode) { m_mode = mode; }
    void queueFileName(const QString &path) { m_fileNames << path; }
    // A colour dialog is accepted with the next queued colour (none queued:
    // with the colour it opened on, or refused, as the mode says).
    void queueColor(const QColor &color) { m_colors << color; }
    void leaveAlone(const char *className) { m_leaveAlone << QLatin1String(className); }
    // Class names of the dialogs answered, in order; cleared by take.
    QStringList answered() const { return m_answered; }
    // The texts of the message boxes answered, in order.
    QStringList texts() const { return m_texts; }
    // The path each file dialog answered proposed when it opened, in order.
    QStringList proposedFiles() const { return m_proposed; }
    // Whether each of those boxes drew its text as plain text (markup and
    // links of a service's text left as written).
    QList<bool> plainTexts() const { return m_plain; }
    QStringList take()
    {
        const QStringList all = m_answered;
        m_answered.clear();
        return all;
    }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const QString className = QLatin1String(modal->metaObject()->className());
        if (m_leaveAlone.contains(className))
            return;
        m_answered << className;
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            m_proposed << files->selectedFiles().value(0);
            if (m_fileNames.isEmpty()) {
                files->reject();
            } else {
                chooseFileIn(files, m_fileNames.takeFirst());
                // Through the base: the file dialog's own check of the name runs.
                static_cast<QDialog *>(files)->accept();
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_texts << box->text();
            m_plain << showsPlainText(box);
            QAbstractButton *button = m_mode == Accept
                                          ? buttonOf(box, {QMessageBox::YesRole, QMessageBox::AcceptRole})
                                          : buttonOf(box, {QMessageBox::RejectRole, QMessageBox::NoRole});
            if (!button)
                button = box->escapeButton();
            // A notice has one button: it is the answer either way.
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
            else
                box->reject();
        } else if (auto *colors = qobject_cast<QColorDialog *>(modal); colors && !m_colors.isEmpty()) {
            colors->setCurrentColor(m_colors.takeFirst());
            colors->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            if (m_mode == Accept)
                dialog->accept();
            else
                dialog->reject();
        } else {
            modal->close();
        }
    }

    // The first button of the first role present, roles in order.
    static QAbstractButton *buttonOf(QMessageBox *box, std::initializer_list<QMessageBox::ButtonRole> roles)
    {
        for (QMessageBox::ButtonRole role : roles)
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == role)
                    return button;
        return nullptr;
    }

    Mode m_mode;
    QTimer m_timer;
    QStringList m_fileNames;
    QList<QColor> m_colors;
    QStringList m_leaveAlone;
    QStringList m_answered;
    QStringList m_texts;
    QStringList m_proposed;
    QList<bool> m_plain;
};
