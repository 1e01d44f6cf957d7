/*
 * Builds the transcript window and passes what the user does to the embedded player and the text
 * field. The constructor wires the player, its bar, the speed box and file drops. Both ways of
 * opening a file, the dialog and a drop, end in the player's open(). The two export slots read the
 * same text field and share the check box that decides whether it is emptied. Closing passes
 * through closeEvent, which turns it into hiding.
 */
#include "ListenRecordDialog.h"

#include "Core/FileHelper.h"
#include "Widgets/DragDropProxy.h"
#include "ui_ListenRecordDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

ListenRecordDialog::ListenRecordDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ListenRecordDialog)
{
    // Also connects the on_..._clicked slots by object name, so renaming a button or its slot
    // breaks the connection without a compile error.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/listen_record.qss")));

    const int half = height() / 2;
    ui->splitter->setSizes({half, half});

    // Made after setupUi, because the bar is handed widgets of the finished form. This dialog is
    // its parent and deletes it.
    m_playerBar = new PlayerBar(PlayerBar::formWidgets(ui.get()), this);
    connect(ui->videoPlayer, &RoruRidero::openFile, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("video file"));
        if (!file.isEmpty())
            ui->videoPlayer->open(QDir::toNativeSeparators(file));
    });

    // Set before connecting, so that no speed is set at construction.
    ui->speedComboBox->setCurrentText(QStringLiteral("1.0"));
    connect(ui->speedComboBox, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { ui->videoPlayer->setSpeed(text.toDouble()); });

    auto *drops = new DragDropProxy(this);
    drops->setProxy(this);
    connect(drops, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            openDroppedFile(urls.first().toLocalFile());
    });
}

// Defined here and not in the header, because unique_ptr needs the complete Ui type to delete it.
ListenRecordDialog::~ListenRecordDialog() = default;

void ListenRecordDialog::updateShortcuts()
{
    m_playerBar->updateShortcuts();
}

void ListenRecordDialog::openDroppedFile(const QString &path)
{
    // toLocalFile gives an empty string for a URL that is not a local file, so such drops end
    // here.
    if (path.isEmpty() || !(FileHelper::isVideoFile(path) || FileHelper::isAudioFile(path)))
        return;
    ui->videoPlayer->open(QDir::toNativeSeparators(path));
    ui->videoPlayer->setCurrentIndex(1);
}

void ListenRecordDialog::on_clearButton_clicked()
{
    if (QMessageBox::question(this, QString(), tr("Are you sure to clear?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        ui->recordEdit->clear();
}

void ListenRecordDialog::on_exportToFileButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to file"), QString(),
                                                      tr("Text file (*.txt);;all files (*.*)"));
    if (!path.isEmpty())
        exportTranscriptToFile(path);
}

bool ListenRecordDialog::exportTranscriptToFile(const QString &path)
{
    QString text = ui->recordEdit->toPlainText();
    // Qt separates the lines with a single "\n": "a\nb" becomes "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!FileHelper::writeToFile(path, text.toUtf8())) {
        // The transcript is the user's typing: it stays until it is saved.
        QMessageBox::warning(this, tr("Export to file"),
                             tr("The transcript could not be written to %1. It has been kept; "
                                "choose another file.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Reached only after a successful write, so a failed export never empties the field.
    if (ui->clearCheck->isChecked())
        ui->recordEdit->clear();
    return true;
}

void ListenRecordDialog::on_exportToEditorButton_clicked()
{
    // Emitted before the field is cleared, as the text is read from it here.
    emit textLoadRequested(ui->recordEdit->toPlainText());
    if (ui->clearCheck->isChecked())
        ui->recordEdit->clear();
    close();
}

void ListenRecordDialog::closeEvent(QCloseEvent *event)
{
    // The ignored event makes close() hide the window without ending its life, so it can be shown
    // again.
    hide();
    event->ignore();
}
