/*
 * Draws six windows one after another, each in its own block so that it is destroyed before the
 * next one is built. The two-language text file written at the start feeds the preview, and its
 * temporary folder is also where the file dialog opens. Results are gathered in one flag, so a
 * picture that fails does not keep the later ones from being drawn; only a failure to prepare the
 * folder or the text file ends the run early.
 */
#include "languagewindows.h"

#include "shots.h"

#include "Media/VideoFrameInfo.h"
#include "RoruRidero/ListenRecordDialog.h"
#include "SubtitleEditPage/Files/ImportTypeDialog.h"
#include "SubtitleEditPage/Player/LoadFrameInfoProgressDialog.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "SubtitleEditPage/Files/TextFilePreviewDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

using Shots::shoot;

} // namespace

bool languageWindows(const QString &folder)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString text = dir.filePath(QStringLiteral("river.txt"));
    QFile file(text);
    const QByteArray bytes = QByteArrayLiteral("Where were you last night?\n你昨晚去哪儿了？\n\n"
                                               "I waited for you until the last train.\n我一直等你到末班车。\n");
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes the buffered bytes to disk before the preview is given the path.
    file.close();

    bool ok = true;
    {
        TextFilePreviewDialog dialog(text);
        ok &= shoot(&dialog, folder, QStringLiteral("text_preview"));
    }
    {
        ImportTypeDialog dialog;
        ok &= shoot(&dialog, folder, QStringLiteral("import_type"));
    }
    {
        // Drawn without showing it: shown, it would start indexing.
        VideoFrameInfo frames;
        LoadFrameInfoProgressDialog dialog(&frames);
        // Showing a widget normally polishes it and runs its layout; as this dialog stays hidden,
        // both are done by hand before grab().
        dialog.ensurePolished();
        if (dialog.layout())
            dialog.layout()->activate();
        ok &= Shots::save(dialog.grab(), folder, QStringLiteral("frame_index_progress"));
    }
    {
        ListenRecordDialog dialog;
        dialog.resize(900, 620);
        ok &= shoot(&dialog, folder, QStringLiteral("listen_record"));
    }
    {
        QMessageBox box(QMessageBox::Information, QString(),
                        QCoreApplication::translate("PageCommandHandlers", "Subtitle file not loaded!"),
                        QMessageBox::Ok);
        ok &= shoot(&box, folder, QStringLiteral("message_not_loaded"));
    }
    {
        // Qt's own dialog, as on a desktop without a native one.
        QFileDialog dialog(nullptr, QString(), dir.path(), PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
        // Without this option the platform may supply the dialog, and that is no QWidget to draw
        // from.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.resize(760, 460);
        ok &= shoot(&dialog, folder, QStringLiteral("file_dialog_save"));
    }
    return ok;
}
