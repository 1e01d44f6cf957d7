/*
 * Puts the page's file questions to the user through modal boxes and dialogs and turns the results
 * into plain values. Methods with an output parameter fill it only when the user accepts and
 * return false otherwise, so a caller's value survives a cancel. The text preview is a two-step
 * path: preview collects the chosen encoding, languages and decoded text, and Preview::read later
 * parses them. The file dialogs share fileFilter, which maps a key to a translated list of
 * patterns.
 */
#include "PageFileQuestions.h"
#include "ImportTypeDialog.h"
#include "TextFilePreviewDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

// The parent is held in a QPointer: if the widget is destroyed first, the boxes open without a
// parent instead of using a dead one.
PageFileQuestions::PageFileQuestions(QWidget *parent) : m_parent(parent) {}

PageFileQuestions::~PageFileQuestions() = default;

PageFileQuestions::Answer PageFileQuestions::ask(const QString &text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const QMessageBox::StandardButton answer = QMessageBox::question(m_parent, QString(), text, buttons);
    // The message box's buttons are qualified on purpose: a bare Yes or No in this class is its
    // own Answer value, not the QMessageBox button.
    if (answer == QMessageBox::Yes)
        return Yes;
    if (answer == QMessageBox::No)
        return No;
    // Closing the box is no consent: with a Cancel it cancels, else it is No.
    return withCancel ? Cancel : No;
}

void PageFileQuestions::tell(const QString &text)
{
    QMessageBox::information(m_parent, QString(), text, QMessageBox::Ok);
}

// QT_TRANSLATE_NOOP only marks a text for the translation tools; the lookup happens in translate
// at run time. That lookup goes by the exact English text and context, so a changed filter text
// needs its translation entry changed as well. Two semicolons separate the entries of the dialog's
// filter list.
QString PageFileQuestions::fileFilter(const QString &key)
{
    // The key names the filter; its English text is the translation's
    // source, with the patterns in it so that a missing translation still
    // gives the file dialog patterns it can list.
    static const struct {
        const char *key;
        const char *filter;
    } kFilters[] = {
        {"AllSubFileFilter", QT_TRANSLATE_NOOP("PageFileQuestions",
                                               "Subtitle files (*.srt *.ass *.ssa *.ttml *.dfxp *.vtt);;All files (*.*)")},
        {"SrtFileFilter", QT_TRANSLATE_NOOP("PageFileQuestions", "SRT subtitles (*.srt);;All files (*.*)")},
        {"AssFileFilter", QT_TRANSLATE_NOOP("PageFileQuestions", "ASS subtitles (*.ass *.ssa);;All files (*.*)")},
        {"SrtAssFileFilter", QT_TRANSLATE_NOOP("PageFileQuestions", "Subtitle files (*.srt *.ass *.ssa);;All files (*.*)")},
        {"SrtAssTextFileFilter",
         QT_TRANSLATE_NOOP("PageFileQuestions", "Subtitle or text files (*.srt *.ass *.ssa *.txt);;All files (*.*)")},
        {"TextFileFilter", QT_TRANSLATE_NOOP("PageFileQuestions", "Text files (*.txt);;All files (*.*)")},
        {"VideoAudioFileFilter",
         QT_TRANSLATE_NOOP("PageFileQuestions",
                           "Video or audio files (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm "
                           "*.rmvb *.swf *.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac);;All files (*.*)")},
    };
    const QByteArray name = key.toUtf8();
    for (const auto &filter : kFilters)
        if (name == filter.key)
            return QCoreApplication::translate("PageFileQuestions", filter.filter);
    // A misspelt key leaves a trace in the log, and the dialog still opens, listing all files.
    qWarning() << "no file filter" << key;
    return QCoreApplication::translate("PageFileQuestions", "All files (*.*)");
}

QString PageFileQuestions::saveFileName(const QString &caption, const QString &proposal, const QString &filterKey)
{
    return QFileDialog::getSaveFileName(m_parent, caption, proposal, fileFilter(filterKey));
}

QString PageFileQuestions::openFileName(const QString &caption, const QString &filterKey)
{
    return QFileDialog::getOpenFileName(m_parent, caption, QString(), fileFilter(filterKey));
}

// With a codec such as UTF-8 chosen and the text decoded, content is parsed as it was previewed,
// without reading the file's text again. With decoded true but codecName empty, the file is read
// again and the encoding detected.
bool PageFileQuestions::Preview::read(const QString &path, SubtitleFileIO::ReadResult &out, QString *error) const
{
    // The preview has decoded the file with the chosen name already.
    if (decoded && !codecName.isEmpty())
        return SubtitleFileIO::parseSubtitle(path, content, &translation, out, error);
    return SubtitleFileIO::readSubtitle(path, codecName, &translation, out, error);
}

bool PageFileQuestions::preview(const QString &path, bool languageOptionsDisabled, Preview &out)
{
    TextFilePreviewDialog dialog(path, m_parent);
    dialog.setLanguageOptionsDisabled(languageOptionsDisabled);
    // A rejected dialog leaves out as the caller passed it, so its fields may be used only after a
    // true result.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    out.codecName = dialog.selectedCodecName();
    out.translation = dialog.selectedSubtitleTranslation();
    out.content = dialog.fileContent();
    out.decoded = dialog.contentDecoded();
    return true;
}

bool PageFileQuestions::importType(int &mode)
{
    ImportTypeDialog dialog;
    // On a cancel the caller's mode keeps its value.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    mode = dialog.parseMode();
    return true;
}

bool PageFileQuestions::frameRate(double &rate)
{
    // getDouble returns a number even after a cancel, so ok alone tells whether the user gave one.
    // The box starts at 25, accepts 23 to 100 and keeps three decimals, enough to enter 23.976;
    // rate is written only on acceptance.
    bool ok = false;
    const double value = QInputDialog::getDouble(m_parent, QCoreApplication::translate("PageFileQuestions", "Enter frame rate dialog box"),
                                                 QCoreApplication::translate("PageFileQuestions", "Set the frame rate:"),
                                                 25, 23, 100, 3, &ok);
    if (ok)
        rate = value;
    return ok;
}
