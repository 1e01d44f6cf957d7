/*
 * Keeps the editing page's table, undo stack and open file in step through opening, saving,
 * closing and reloading. An open goes through checks, questions and a full read before the old
 * document is closed, and then ends in one shared path that loads the table, sets the current file
 * and archives it. Whether there is anything to save depends on the undo stack together with a
 * forced flag, and both must be reset after a save. Backups, render copies and word counts run in
 * the background on snapshots, so deleting such a file first needs a wait for pending writes.
 */
#include "PageSubtitleFiles.h"
#include "Subtitle/SubtitleFileIO.h"

#include "AppendSubtitlesCommand.h"
#include "SubtitleModelBase.h"
#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"
#include "Linguist/LanguageHelper.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Subtitle/TextParser.h"
#include "Text/TextHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QSet>
#include <QtConcurrent>
#include <memory>

namespace {

GlobalSettings *settings()
{
    return GlobalSettings::instance();
}

// A set, so repeated names count once and two documents can be compared with intersect().
QSet<QString> styleNames(const QList<SubCtx::SubtitleStyle> &styles)
{
    QSet<QString> names;
    for (const SubCtx::SubtitleStyle &style : styles)
        names.insert(style.attributes.value(QStringLiteral("Name")).toString());
    return names;
}

// Picks the save dialog's filter from the type guessed for the path. A type other than ASS or SRT
// gets the combined filter, so the user can still choose a form.
QString filterKeyFor(const QString &path)
{
    switch (SubCtx::guessSubtitleType(path)) {
    case SubCtx::Ass:
        return QStringLiteral("AssFileFilter");
    case SubCtx::Srt:
        return QStringLiteral("SrtFileFilter");
    default:
        return QStringLiteral("SrtAssTextFileFilter");
    }
}

} // namespace

PageSubtitleFiles::PageSubtitleFiles(SubtitleTableView *table, QUndoStack *undoStack, PageFileQuestions *questions,
                                     QObject *parent)
    : PageCommandBase(table, undoStack, parent), m_questions(questions), m_safety(new SubtitleSafetyFiles(this))
{
    // Every edit makes a backup and a fresh render copy due, also one that
    // undoes back to the saved state: the player must show what the table holds.
    connect(undoStack, &QUndoStack::indexChanged, this, [this]() {
        // Clearing the stack also emits indexChanged. That happens on a load or a close, which is
        // no edit, so no backup falls due.
        if (this->undoStack()->count() == 0)
            return;
        m_backupPending = true;
        // Lines typed into an empty table or imported from text become a
        // file at once. Named after the push has returned: the naming saves,
        // and a save may push the editors' text itself.
        const bool filledEmptyTable = m_fillingEmptyTable;
        // The mark is used up by the change it belongs to; left set, a later edit of existing rows
        // would look like the filling of an empty table.
        m_fillingEmptyTable = false;
        if (filledEmptyTable && m_currentFile.isEmpty() && !m_cloudProject && !m_namingQueued) {
            m_namingQueued = true;
            // The queued flag goes up before the call is posted, so a second push that arrives
            // before the event loop runs does not ask for a name twice.
            QMetaObject::invokeMethod(this, &PageSubtitleFiles::onFirstChangeOfUnnamed, Qt::QueuedConnection);
        }
    });
    // Whether the change a push just made put lines into an empty table: a
    // loaded document, an edit of existing rows or a removal is none.
    SubtitleModelBase *lines = model();
    // The signal comes before the rows are added, so rowCount() is still the old count: with 0
    // rows the mark is set, with 5 rows it is cleared.
    connect(lines, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, lines]() { m_fillingEmptyTable = lines->rowCount() == 0; });
    const auto noFill = [this]() { m_fillingEmptyTable = false; };
    connect(lines, &SubtitleModelBase::documentLoaded, this, noFill);
    connect(lines, &QAbstractItemModel::rowsAboutToBeRemoved, this, noFill);
    connect(lines, &QAbstractItemModel::layoutAboutToBeChanged, this, noFill);
    connect(lines, &SubtitleModelBase::dialogDataUpdated, this, noFill);
    // The stack's own clean state is not passed on, because the forced flag can keep the document
    // modified while the stack is clean.
    connect(undoStack, &QUndoStack::cleanChanged, this, [this]() { emit modifiedChanged(isModified()); });
    connect(m_safety, &SubtitleSafetyFiles::writeFailed, this,
            [this](SubtitleSafetyFiles::Kind, const QString &message) { emit problem(message); });
}

// A storage set on this object goes before the one from the settings. The result can be null, so
// callers test it before use.
LocalStorage *PageSubtitleFiles::storage() const
{
    return m_storage ? m_storage : settings()->storage();
}

bool PageSubtitleFiles::isModified() const
{
    // The stack knows only pushed commands. The forced flag covers a document that differs from
    // its file without any command, such as one loaded from a backup.
    return m_forcedModified || !undoStack()->isClean();
}

void PageSubtitleFiles::setForcedModified(bool modified)
{
    // Signals only when the combined state changes: with the stack already unclean, setting the
    // flag leaves isModified() true and emits nothing.
    const bool before = isModified();
    m_forcedModified = modified;
    if (before != isModified())
        emit modifiedChanged(isModified());
}

void PageSubtitleFiles::setCurrentFile(const QString &path)
{
    // The stored form has native separators, and an empty path means no file is open. The signal
    // goes out even when the path is the same as before.
    m_currentFile = path.isEmpty() ? QString() : QDir::toNativeSeparators(path);
    emit currentSubtitleFileChanged(m_currentFile);
}

// A snapshot of what the table holds now. Text still being typed is not in it unless the caller
// has emitted commitRequested first.
SubCtx::SubtitleData PageSubtitleFiles::tableDocument() const
{
    SubCtx::SubtitleData document;
    table()->outputSubtitleData(document);
    return document;
}

// True means refused, and the user has already been told why, so callers just return. The second
// check runs only when the first found nothing.
bool PageSubtitleFiles::refuseUnopenable(const QString &path)
{
    QString refusal = SubtitleFileIO::checkOpenable(path);
    // Before any question or preview: a file that cannot be read is no
    // read-only one, and a binary one has nothing to preview.
    if (refusal.isEmpty())
        refusal = SubtitleFileIO::checkReadableText(path);
    if (refusal.isEmpty())
        return false;
    m_questions->tell(refusal);
    return true;
}

bool PageSubtitleFiles::openSubtitle(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path) || refuseUnopenable(path))
        return false;
    QString displayPath = QDir::toNativeSeparators(path);

    // A read-only file is worked on through a writable copy. From here on the copy is the
    // document, and the original is not opened for editing.
    if (!QFileInfo(path).permission(QFileDevice::WriteUser)) {
        if (m_questions->ask(tr("The file is read only, save to a backup?")) != PageFileQuestions::Yes)
            return false;
        const QString copy = m_questions->saveFileName(QString(), QString(), filterKeyFor(path));
        if (copy.isEmpty())
            return false;
        // The copy holds the bytes actually read, never an empty stand-in.
        QString error;
        QByteArray bytes;
        // The tests run in order: the copy must be another file than the original, and nothing is
        // written unless the whole original was read.
        if (QFileInfo(copy).absoluteFilePath() == QFileInfo(path).absoluteFilePath()
            || !FileHelper::readWholeFile(path, bytes, &error) || !SubtitleFileIO::writeBytes(copy, bytes, &error)) {
            m_questions->tell(tr("The copy could not be written. %1").arg(error));
            return false;
        }
        displayPath = QDir::toNativeSeparators(copy);
    }

    // Two paths from here: loadPath is where the bytes come from, displayPath is the file the page
    // will show and save to. They differ only when the backup is used.
    QString loadPath = displayPath;
    bool backupUsed = false;
    if (QFileInfo::exists(SubtitleFileIO::backupPath(displayPath))
        && m_questions->ask(tr("Temp file found, use it?")) == PageFileQuestions::Yes) {
        loadPath = SubtitleFileIO::backupPath(displayPath);
        backupUsed = true;
        // The backup is a file of its own, so it has to pass the same checks as the one the user
        // picked.
        if (refuseUnopenable(loadPath))
            return false;
    }

    // The preview and the reading come before the old document goes, so
    // cancelling, or a file that cannot be read, leaves the page as it was.
    PageFileQuestions::Preview preview;
    if (!m_questions->preview(loadPath, false, preview))
        return false;
    SubtitleFileIO::ReadResult read;
    QString error;
    if (!preview.read(loadPath, read, &error)) {
        m_questions->tell(tr("%1 could not be opened: %2").arg(QDir::toNativeSeparators(loadPath), error));
        return false;
    }
    QString srtPath;
    const int type = SubCtx::guessSubtitleType(loadPath);
    // These two types are turned into SRT on opening. Only the target is chosen here; the file is
    // written in closeThenApply(), once the old document has closed. Dismissing the dialog does
    // not cancel the open but falls back to a free untitled name.
    const bool convert = type == SubCtx::Vtt || type == SubCtx::Ttml;
    if (convert) {
        srtPath = QDir::toNativeSeparators(m_questions->saveFileName(tr("Save srt subtitle"), QString(),
                                                                     QStringLiteral("SrtFileFilter")));
        if (srtPath.isEmpty())
            srtPath = untitledPath();
    }
    // Shared, because the closing may be put off and resumed long after this function has
    // returned; the lambda then still holds the data already read, and the user is not asked
    // again.
    auto opened = std::make_shared<OpenedFile>();
    opened->translation = preview.translation;
    opened->read = std::move(read);
    opened->displayPath = displayPath;
    opened->srtPath = srtPath;
    opened->convert = convert;
    opened->backupUsed = backupUsed;
    return closeThenApply(opened);
}

// False can mean cancelled, failed or still waiting. When the wait ends this runs again from the
// top with the same data, so nothing in it may change before the close has succeeded.
bool PageSubtitleFiles::closeThenApply(const std::shared_ptr<OpenedFile> &opened)
{
    // A cloud task waiting for its last pushes opens the file once it has closed.
    QPointer<PageSubtitleFiles> self(this);
    if (!closeSubtitleFile([self, opened]() {
            if (self)
                self->closeThenApply(opened);
        }))
        return false;

    // Set only after the close, since clearSubtitle() resets the pair to its defaults, and before
    // applyRead(), which uses it for text direction and word counts.
    settings()->translation = opened->translation;
    settings()->setSetting(GlobalSettings::TranslationEditUp, opened->translation.translationFirst ? "1" : "0");
    SubtitleFileIO::ReadResult &read = opened->read;
    QString displayPath = opened->displayPath;
    QString error;
    if (opened->convert) {
        read.document.type = SubCtx::Srt;
        if (!SubtitleFileIO::writeSubtitle(opened->srtPath, read.document, opened->translation, &error)) {
            m_questions->tell(tr("Save subtitles to local failed") + QLatin1Char('\n') + error);
            return false;
        }
        // The file was just written here. Taking its new time keeps the change monitor from
        // reporting it as someone else's edit.
        read.modifiedTime = QFileInfo(opened->srtPath).lastModified();
        displayPath = opened->srtPath;
    }
    // A used backup is shown, archived and watched as the file it copies.
    if (opened->backupUsed)
        read.modifiedTime = QFileInfo(displayPath).lastModified();
    applyRead(read, displayPath);
    // Closing a local file keeps its project, so that project's record must now point to the new
    // file. After a cloud task the id is -1 and no record is touched.
    if (m_projectId != -1 && storage())
        storage()->modifyOfflineProjectSubtitle(m_projectId, m_currentFile);
    // Has to follow applyRead(), because loading clears the forced flag. The lines come from the
    // backup and the real file still lacks them, so the document counts as modified.
    if (opened->backupUsed) {
        setForcedModified(true);
        m_backupPending = true;
    }
    const QString warning = SubtitleFileIO::partialReadWarning(read.errors);
    if (!warning.isEmpty())
        m_questions->tell(warning);
    return true;
}

QString PageSubtitleFiles::untitledPath() const
{
    return FileHelper::ensureUniqueFilename(settings()->setting(GlobalSettings::UserDataPath) + QLatin1Char('/')
                                            + tr("untitled.srt"));
}

// Replaces the document without asking or closing first; that is the caller's part. The file is
// read completely before the table is touched, so a failure leaves the old lines in place. Both
// out pointers may be null.
bool PageSubtitleFiles::loadSubtitleFromFile(const QString &path, const QString &codecName,
                                             QList<SubCtx::ParseError> *errors, QString *error)
{
    SubtitleFileIO::ReadResult read;
    QString reason;
    if (!SubtitleFileIO::readSubtitle(path, codecName, &settings()->translation, read, &reason)) {
        if (error)
            *error = tr("%1 could not be opened: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    if (errors)
        *errors = read.errors;
    applyRead(read, path);
    return true;
}

void PageSubtitleFiles::applyRead(const SubtitleFileIO::ReadResult &read, const QString &path)
{
    // The order matters: the archive is skipped while no current file is set, and it takes its
    // lines from the table, so it comes after both the load and the new path.
    m_fileModifiedTime = read.modifiedTime;
    loadSubtitleData(read.document, 1);
    setCurrentFile(path);
    archiveCurrentSubtitle();
}

void PageSubtitleFiles::loadSubtitleData(const SubCtx::SubtitleData &data, int startIndex)
{
    // The old commands refer to lines that are about to go, so they are dropped before the table
    // is refilled. The new document starts unmodified.
    undoStack()->clear();
    setForcedModified(false);
    const SubCtx::SubtitleTranslation &translation = settings()->translation;
    const QList<Common::Language> rtl = LanguageHelper::rtlLanguages();
    const bool originalRtl = rtl.contains(translation.originalLanguage);
    // Only one side is treated as right-to-left, the original first. With an rtl original and an
    // ltr translation, each original goes through fixRTLBidiOrder() and each translation through
    // fixLTRBidiOrder(); with neither rtl, the data is loaded as it is.
    const bool translationRtl = !originalRtl && rtl.contains(translation.translationLanguage);
    if (originalRtl || translationRtl) {
        // The caller's data is const, so the reordering works on a copy. The table, the render
        // copy and the counts all get this same copy and cannot disagree.
        SubCtx::SubtitleData copy = data;
        for (SubCtx::SubtitleDialog &line : copy.dialogs) {
            line.text.original = originalRtl ? TextHelper::fixRTLBidiOrder(line.text.original)
                                             : TextHelper::fixLTRBidiOrder(line.text.original);
            line.text.translation = originalRtl ? TextHelper::fixLTRBidiOrder(line.text.translation)
                                                : TextHelper::fixRTLBidiOrder(line.text.translation);
        }
        table()->setStartIndex(startIndex);
        table()->loadSubtitle(copy);
        writeRenderCopy(copy);
        countWords(copy);
    } else {
        table()->setStartIndex(startIndex);
        table()->loadSubtitle(data);
        writeRenderCopy(data);
        countWords(data);
    }
    emit subtitleLoaded();
}

void PageSubtitleFiles::countWords(const SubCtx::SubtitleData &document)
{
    // A pass over every line's text: 100,000 lines would hold the window
    // for a noticeable moment, and the status line can wait for it.
    const int generation = ++m_wordCountGeneration;
    // Counts running jobs, outdated ones included: it goes up with each start and down with each
    // finish, before the generation is compared.
    ++m_wordCountsPending;
    // Lines and language pair are copied on the calling thread, so the worker reads neither the
    // table nor the settings while they change.
    const QList<SubCtx::SubtitleDialog> dialogs = document.dialogs;
    const SubCtx::SubtitleTranslation pair = settings()->translation;
    auto *watcher = new QFutureWatcher<TextHelper::WordCounts>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation]() {
        watcher->deleteLater();
        --m_wordCountsPending;
        // Only the newest count is reported. If a first load starts generation 1 and a second one
        // generation 2, a late result of the first finds 1 != 2 and is dropped.
        if (generation != m_wordCountGeneration)
            return;
        const TextHelper::WordCounts counts = watcher->result();
        emit wordsCounted(counts.originals, counts.translations);
    });
    // Given to the watcher after connecting, so that a job that finishes at once is not missed.
    watcher->setFuture(
        QtConcurrent::run([dialogs, pair]() { return TextHelper::countDialogWords(dialogs, pair); }));
}

// For a cloud task a composer, if one is set, first builds the document to be shown; otherwise the
// lines go out unchanged.
void PageSubtitleFiles::writeRenderCopy(const SubCtx::SubtitleData &document)
{
    if (m_cloudProject && m_renderComposer)
        writeRenderCopyAsIs(m_renderComposer(document));
    else
        writeRenderCopyAsIs(document);
}

void PageSubtitleFiles::writeRenderCopyAsIs(const SubCtx::SubtitleData &document)
{
    // Writing the ASS form of a long document takes a quarter of a second;
    // the player gets the path when the file is there.
    const QString path = SubtitleSafetyFiles::renderedSubtitlePath();
    // Template and translation are fetched here and captured by value, so the background job does
    // not read this object's state.
    const SubCtx::SubtitleData renderTemplate = m_safety->renderTemplate();
    const SubCtx::SubtitleTranslation translation = settings()->translation;
    m_safety->writeInBackground(
        SubtitleSafetyFiles::RenderCopy, path,
        [document, renderTemplate, translation]() {
            return SubtitleSafetyFiles::renderedSubtitleBytes(document, renderTemplate, translation);
        },
        [this, path](bool) {
            // Checked when the write ends, not when it starts: a close in the meantime has emptied
            // the path, and the copy of a closed document must not be announced.
            if (!m_currentFile.isEmpty())
                emit renderCopyReady(path);
        });
}

// With a file open, the lines are added to it as one undoable command. With none open, the chosen
// file is copied to a name the user picks, and that copy is opened as the document.
bool PageSubtitleFiles::appendSubtitle(const QString &path)
{
    if (path.isEmpty() || refuseUnopenable(path))
        return false;
    const bool open = !m_currentFile.isEmpty();
    PageFileQuestions::Preview preview;
    if (!m_questions->preview(path, open, preview))
        return false;
    // The user accepted the preview, but the text does not decode with the chosen codec; stopping
    // here keeps garbled lines out of the table.
    if (!preview.decoded) {
        m_questions->tell(tr("%1 cannot be read as %2.").arg(QDir::toNativeSeparators(path), preview.codecName));
        return false;
    }
    if (open) {
        SubtitleFileIO::ReadResult read;
        QString error;
        // No translation pair is passed, as the appended file joins a document that already has
        // its own.
        if (!SubtitleFileIO::readSubtitle(path, preview.codecName, nullptr, read, &error)) {
            m_questions->tell(error);
            return false;
        }
        // The question is asked only when names clash. Styles Default and Top against Default and
        // Note share Default, so the user decides; with nothing shared, cover stays false without
        // a question.
        const QSet<QString> common = styleNames(model()->subtitleAttributes().styles)
                                         .intersect(styleNames(read.document.styles));
        const bool cover = !common.isEmpty() && m_questions->ask(tr("Cover same name styles?")) == PageFileQuestions::Yes;
        push(new AppendSubtitlesCommand(table(), read.document, cover));
        return true;
    }

    // The proposal is a name not yet taken in that folder, so accepting it does not overwrite the
    // source.
    const QString proposal = QFileInfo(FileHelper::ensureUniqueFilename(path)).fileName();
    const QString target = QDir::toNativeSeparators(
        m_questions->saveFileName(tr("Save as"), proposal, QStringLiteral("SrtAssFileFilter")));
    if (target.isEmpty())
        return false;
    // Copied through a temporary file, never by deleting the target first:
    // the target may be the chosen file itself.
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        QByteArray bytes;
        QString error;
        if (!FileHelper::readWholeFile(path, bytes, &error) || !SubtitleFileIO::writeBytes(target, bytes, &error)) {
            m_questions->tell(error);
            return false;
        }
    }
    // Set before the load, which reads the pair from the settings to fix text direction and count
    // words.
    settings()->translation = preview.translation;
    QString error;
    if (!loadSubtitleFromFile(target, preview.codecName, nullptr, &error)) {
        m_questions->tell(error);
        return false;
    }
    if (m_projectId != -1 && storage())
        storage()->modifyOfflineProjectSubtitle(m_projectId, m_currentFile);
    return true;
}

// Plain text is parsed into lines and pushed as an undoable command, not loaded as a file. Into an
// empty table that push also queues the naming of the new document.
bool PageSubtitleFiles::openText(const QString &path)
{
    if (path.isEmpty() || refuseUnopenable(path))
        return false;
    PageFileQuestions::Preview preview;
    if (!m_questions->preview(path, false, preview))
        return false;
    if (!preview.decoded) {
        m_questions->tell(tr("%1 cannot be read as %2.").arg(QDir::toNativeSeparators(path), preview.codecName));
        return false;
    }
    settings()->translation = preview.translation;
    int mode = TextParser::EveryLine;
    if (!m_questions->importType(mode))
        return false;
    // Stored before the push, because the naming it sets off derives its proposal from this path.
    m_importedTextFile = path;
    TextParser parser;
    parser.setParseMode(TextParser::ParseMode(mode));
    double rate = 0;
    // A frame rate matters only for time codes. If the user gives none, the parser keeps its own.
    if (mode == TextParser::TimeCode && m_questions->frameRate(rate))
        parser.setFrameRate(rate);
    SubCtx::SubtitleData document;
    document.type = SubCtx::Txt;
    parser.parse(preview.content, document);
    // Set again after parsing, so the type is Txt whatever the parser left in the document.
    document.type = SubCtx::Txt;
    // Nothing recognised means nothing is pushed, so the undo stack and the modified state stay as
    // they were.
    if (document.dialogs.isEmpty())
        return false;
    push(new AppendSubtitlesCommand(table(), document, false));
    return true;
}

// True lets the closing go on now. On false the caller must stop: the guard has been handed the
// resume call and may run it later. Documents that are not cloud tasks, or have no guard set, pass
// at once.
bool PageSubtitleFiles::passCloseGuard(std::function<void()> resume, bool (PageSubtitleFiles::*again)(std::function<void()>))
{
    if (!m_cloudProject || !m_closeGuard)
        return true;
    // By default the closing that waited is the one repeated.
    if (!resume) {
        // The waiting may outlast this object, so the default call checks a guarded pointer. It
        // passes an empty resume, so the repeated closing builds its own default if it has to wait
        // again.
        QPointer<PageSubtitleFiles> self(this);
        resume = [self, again]() {
            if (self)
                (self.data()->*again)({});
        };
    }
    return m_closeGuard(std::move(resume));
}

// Takes the lines away but leaves a local project and its video open. A cloud task is dropped
// altogether, since its lines and its project belong together.
bool PageSubtitleFiles::closeSubtitleFile(std::function<void()> resume)
{
    if (!m_cloudProject)
        return clearSubtitle();
    // Nothing else may empty or replace the lines of a task's part: the
    // next save would hand the emptied or foreign table to the service.
    if (!passCloseGuard(std::move(resume), &PageSubtitleFiles::closeSubtitleFile))
        return false;
    if (!clearSubtitle())
        return false;
    // Reset only after clearSubtitle(), which reads the cloud flag to decide whether to ask about
    // saving.
    m_projectId = -1;
    m_cloudProject = false;
    emit projectClosed();
    return true;
}

bool PageSubtitleFiles::clearSubtitle()
{
    // Typing not yet committed is part of what the question is about.
    emit commitRequested();
    // A cloud task is not asked about here; its callers have been through the close guard by then.
    if (!m_cloudProject && isModified()) {
        const PageFileQuestions::Answer answer = m_questions->ask(tr("The subtitle has modified, save?"), true);
        if (answer == PageFileQuestions::Cancel)
            return false;
        if (answer == PageFileQuestions::Yes) {
            // The table is emptied only when the save succeeded and nothing is left modified;
            // otherwise the document stays open with its edits.
            if (!saveProject() || isModified())
                return false;
        } else if (!m_currentFile.isEmpty()) {
            // The edits were declined, so their backup goes too, or the next open of this file
            // would offer it. The wait keeps a write still running from creating it again.
            m_safety->waitForBackgroundWrites();
            QFile::remove(SubtitleFileIO::backupPath(m_currentFile));
        }
    }
    table()->clear();
    setCurrentFile(QString());
    m_importedTextFile.clear();
    m_safety->waitForBackgroundWrites();
    QFile::remove(SubtitleSafetyFiles::renderedSubtitlePath());
    // Emitted directly, because the callback in writeRenderCopyAsIs() stays silent once the
    // current file is empty.
    emit renderCopyReady(SubtitleSafetyFiles::renderedSubtitlePath());
    // Back to English with Chinese, translation first. Callers that open another document must
    // therefore set their own pair after this call.
    SubCtx::SubtitleTranslation reset;
    reset.originalLanguage = Common::English;
    reset.translationLanguage = Common::Chinese;
    reset.translationFirst = true;
    settings()->translation = reset;
    settings()->setSetting(GlobalSettings::TranslationEditUp, QStringLiteral("1"));
    // Outdates a count still running, so its late result cannot replace the zeros sent next.
    ++m_wordCountGeneration;
    emit wordsCounted(0, 0);
    undoStack()->clear();
    setForcedModified(false);
    table()->unlock();
    emit subtitleFileUnloaded();
    return true;
}

// Only writes the table to the path. The clean state, the file time and the backup are left to the
// callers, who update them after a success.
bool PageSubtitleFiles::saveSubtitleToFile(const QString &path, QString *error)
{
    return SubtitleFileIO::writeSubtitle(path, tableDocument(), settings()->translation, error);
}

// Proposes a name beside the video, else beside the imported text, else in the user data folder: a
// video trip.day1.mp4 gives trip.day1.srt. Dismissing the dialog does not leave the document
// unnamed; it gets a free untitled name.
void PageSubtitleFiles::nameUnnamedDocument()
{
    QString proposal;
    if (!m_videoFile.isEmpty())
        proposal = QFileInfo(m_videoFile).absolutePath() + QLatin1Char('/') + QFileInfo(m_videoFile).completeBaseName()
                   + QStringLiteral(".srt");
    else if (!m_importedTextFile.isEmpty())
        proposal = QFileInfo(m_importedTextFile).absolutePath() + QLatin1Char('/')
                   + QFileInfo(m_importedTextFile).completeBaseName() + QStringLiteral(".srt");
    else
        proposal = settings()->setting(GlobalSettings::UserDataPath) + QLatin1Char('/') + tr("untitled.srt");
    QString name = m_questions->saveFileName(tr("subtitle file"), proposal, QStringLiteral("SrtFileFilter"));
    if (name.isEmpty())
        name = untitledPath();
    setCurrentFile(name);
    m_backupPending = true;
    if (m_projectId != -1 && storage())
        storage()->modifyOfflineProjectSubtitle(m_projectId, m_currentFile);
}

void PageSubtitleFiles::onFirstChangeOfUnnamed()
{
    // Lowered before any return, so a later filling of an empty table can queue the naming again.
    m_namingQueued = false;
    // Loaded, closed or named by a save meanwhile: nothing left to name.
    if (!m_currentFile.isEmpty() || m_cloudProject || undoStack()->count() == 0)
        return;
    nameUnnamedDocument();
    saveProject();
    m_backupPending = true;
}

bool PageSubtitleFiles::saveProject()
{
    // What was typed since the last commit may be the only change.
    emit commitRequested();
    if (m_cloudProject) {
        // The part file, then the service: a part file that cannot be
        // written still leaves the lines due for the push.
        const bool saved = !isModified() || m_currentFile.isEmpty() || saveSubtitleToLocal();
        emit cloudPartSaved();
        return saved;
    }
    // The first save of a document without a project also creates its record; later saves reuse
    // the id.
    if (m_projectId == -1) {
        // No file, no video and no lines: this counts as saved, without a question or an empty
        // project.
        if (m_currentFile.isEmpty() && m_videoFile.isEmpty() && rowCount() == 0)
            return true;
        if (m_currentFile.isEmpty())
            nameUnnamedDocument();
        if (storage()) {
            LocalStorage::OfflineProject project;
            project.name = QFileInfo(m_videoFile.isEmpty() ? m_currentFile : m_videoFile).completeBaseName();
            project.video_file = m_videoFile;
            project.subtitle_file = m_currentFile;
            project.last_modified_time = QDateTime::currentDateTime();
            // The record is added before the subtitle is written. If that write then has to go to
            // another file, askForOtherFile() has an id with which to correct the record.
            m_projectId = storage()->addOfflineProject(project);
            emit projectOpened(m_projectId, project.name, m_videoFile);
        }
    } else if (m_currentFile.isEmpty()) {
        // A project of a video alone: nothing to write until it has lines.
        if (rowCount() == 0 && !isModified())
            return true;
        nameUnnamedDocument();
    }
    // An unmodified document is still written when its file does not exist, as after naming or
    // when it was deleted outside.
    if (isModified() || !QFileInfo::exists(m_currentFile))
        return saveSubtitleToLocal();
    return true;
}

// True lets the window close. Unlike clearSubtitle(), this leaves table and project alone and only
// removes the safety files that are no longer needed.
bool PageSubtitleFiles::answerCloseRequest()
{
    emit commitRequested();
    if (!isModified())
        return true;
    switch (m_questions->ask(tr("The project has modified, save?"), true)) {
    case PageFileQuestions::Cancel:
        return false;
    case PageFileQuestions::No:
        m_safety->waitForBackgroundWrites();
        // Removed here only for No; after Yes, the save itself has removed the backup.
        if (!m_currentFile.isEmpty())
            QFile::remove(SubtitleFileIO::backupPath(m_currentFile));
        QFile::remove(SubtitleSafetyFiles::renderedSubtitlePath());
        return true;
    case PageFileQuestions::Yes:
        break;
    }
    // A save that failed, or whose other file the user declined, keeps the
    // window open: closing now would lose the edits.
    if (!saveProject() || isModified())
        return false;
    m_safety->waitForBackgroundWrites();
    QFile::remove(SubtitleSafetyFiles::renderedSubtitlePath());
    return true;
}

bool PageSubtitleFiles::saveSubtitleToLocal()
{
    emit commitRequested();
    // A backup still being written must not come back after the save removed it.
    m_safety->waitForBackgroundWrites();
    QString error;
    if (saveSubtitleToFile(m_currentFile, &error)) {
        // Records the time of this own write, so the monitor does not ask to reload it.
        m_fileModifiedTime = QFileInfo(m_currentFile).lastModified();
        // The backup is given up only once the real file holds the lines.
        QFile::remove(SubtitleFileIO::backupPath(m_currentFile));
        // Both sources of isModified() have to be reset; clearing just one could leave the
        // document marked as modified.
        undoStack()->setClean();
        setForcedModified(false);
        emit statusMessage(tr("Save subtitles to local successfully"));
        return true;
    }
    emit statusMessage(tr("Save subtitles to local failed"));
    return askForOtherFile(error);
}

bool PageSubtitleFiles::askForOtherFile(const QString &reason)
{
    // Written before anything is cleared: a second failure must lose nothing.
    QString error = reason;
    // Repeats until a write succeeds or the user dismisses the dialog. Dismissing returns false
    // with file, backup and modified state unchanged.
    for (;;) {
        m_questions->tell(tr("Save subtitles to local failed, please save another writable file.")
                          + QLatin1Char('\n') + error);
        const QString other = m_questions->saveFileName(QString(), QString(), filterKeyFor(m_currentFile));
        if (other.isEmpty())
            return false;
        if (saveSubtitleToFile(other, &error)) {
            // Has to come before setCurrentFile(), as the backup's name is derived from the old
            // path.
            QFile::remove(SubtitleFileIO::backupPath(m_currentFile));
            setCurrentFile(other);
            m_fileModifiedTime = QFileInfo(other).lastModified();
            if (m_projectId != -1 && storage())
                storage()->modifyOfflineProjectSubtitle(m_projectId, m_currentFile);
            undoStack()->setClean();
            setForcedModified(false);
            emit statusMessage(tr("Save subtitles to local successfully"));
            return true;
        }
    }
}

// Does not close what is open; the caller does that first. For a cloud task, true means only that
// its opening was requested.
bool PageSubtitleFiles::openProject(int id)
{
    // A cloud task's record holds no lines: they are on the service.
    LocalStorage::OnlineProject task;
    if (storage() && storage()->isOnlineProject(id) && storage()->queryOnlineProject(id, task)) {
        emit cloudTaskOpenRequested(task.task_id);
        return true;
    }
    LocalStorage::OfflineProject project;
    if (!storage() || !storage()->queryOfflineProject(id, project))
        return false;
    m_projectId = id;
    QString error;
    // An unreadable subtitle is reported, but the project still opens, so its video stays
    // reachable and the result is true.
    if (!project.subtitle_file.isEmpty() && !loadSubtitleFromFile(project.subtitle_file, QString(), nullptr, &error))
        emit problem(error);
    emit projectOpened(id, project.name, project.video_file);
    return true;
}

// Goes further than closeSubtitleFile(): the video is closed as well and the project is left, for
// local projects too. The project fields change only after the lines could be cleared.
bool PageSubtitleFiles::closeProject(std::function<void()> resume)
{
    if (!passCloseGuard(std::move(resume), &PageSubtitleFiles::closeProject))
        return false;
    if (!clearSubtitle())
        return false;
    emit videoCloseRequested();
    m_videoFile.clear();
    m_projectId = -1;
    m_cloudProject = false;
    emit projectClosed();
    return true;
}

bool PageSubtitleFiles::removeProject()
{
    emit commitRequested();
    // With no project record there is nothing to delete, so this is just a close, with its usual
    // question about unsaved edits.
    if (m_projectId == -1)
        return closeProject();
    LocalStorage::OfflineProject project;
    if (!storage() || !storage()->queryOfflineProject(m_projectId, project)) {
        emit notice(tr("Project has not saved."));
        return false;
    }
    if (m_questions->ask(tr("if delete project %1").arg(project.name)) != PageFileQuestions::Yes)
        return false;
    // Only a save that was wanted and failed stops the deletion. Any answer but Yes gives up the
    // edits.
    if (isModified() && m_questions->ask(tr("Save subtitle file?")) == PageFileQuestions::Yes && !saveProject())
        return false;
    // Copied first, because closeProject() sets m_projectId to -1. The record and the progress
    // file are deleted; the subtitle file itself is not.
    const int id = m_projectId;
    storage()->deleteProject(id);
    QFile::remove(SubtitleSafetyFiles::progressPath(settings()->setting(GlobalSettings::UserDataPath), id));
    // The record is gone; what is left unsaved was declined just now.
    setForcedModified(false);
    // With both marks clean, the close below does not ask about saving a second time.
    undoStack()->setClean();
    closeProject();
    emit notice(tr("Project has deleted."));
    return true;
}

void PageSubtitleFiles::onBufferSubTimeout()
{
    if (m_currentFile.isEmpty())
        return;
    emit commitRequested();
    // Tested after the commit, not before: committing typed text can push a command, and that push
    // is what sets the flag.
    if (!m_backupPending)
        return;
    const SubCtx::SubtitleData document = tableDocument();
    if (m_cloudProject)
        emit documentBuffered();
    // After undoing back to the saved state there is nothing to back up, yet the render copy below
    // is still refreshed to show the undone lines.
    if (isModified()) {
        const SubCtx::SubtitleTranslation translation = settings()->translation;
        m_safety->writeInBackground(SubtitleSafetyFiles::Backup, SubtitleFileIO::backupPath(m_currentFile),
                                    [document, translation]() {
                                        return SubtitleFileIO::subtitleBytes(document, translation);
                                    });
    }
    writeRenderCopy(document);
    // The status line's counts follow the edits, counted away from the
    // window as at load.
    countWords(document);
    m_backupPending = false;
}

void PageSubtitleFiles::noteOwnWrites(const QStringList &paths)
{
    if (m_currentFile.isEmpty())
        return;
    const QFileInfo open(m_currentFile);
    // Canonical paths resolve links and relative parts, so two spellings of one file match. A
    // missing file gives an empty path, hence the test below; without it, two missing files would
    // count as the same.
    const QString openKey = open.canonicalFilePath();
    for (const QString &path : paths) {
        const QString key = QFileInfo(path).canonicalFilePath();
        if (!key.isEmpty() && key == openKey) {
            m_fileModifiedTime = open.lastModified();
            return;
        }
    }
}

void PageSubtitleFiles::onSubFileModifiedMonitorTimeout()
{
    // A cloud task's part file is the page's own copy of the service's
    // lines, rewritten by every reply: no one else's change to ask about.
    if (m_currentFile.isEmpty() || m_monitorAsking || m_monitorPaused || m_cloudProject)
        return;
    const QDateTime modified = QFileInfo(m_currentFile).lastModified();
    // A missing file has no valid time and raises no question. With 10:00 recorded and 10:05 on
    // disk the user is asked; 10:05 is then recorded, so after a No the next check stays quiet
    // until the file changes again.
    if (!modified.isValid() || modified <= m_fileModifiedTime)
        return;
    // Taken before asking, so the same change is asked about once.
    m_fileModifiedTime = modified;
    // Keeps a timer tick that arrives while the question is open from asking again.
    m_monitorAsking = true;
    const QString question = isModified()
                                 ? tr("Subtitle modified by other application, your modifications will be lost, reload?")
                                 : tr("Subtitle modified by other application, reload?");
    const bool reload = m_questions->ask(question) == PageFileQuestions::Yes;
    m_monitorAsking = false;
    if (!reload)
        return;
    const QString path = m_currentFile;
    QString error;
    if (!loadSubtitleFromFile(path, QString(), nullptr, &error)) {
        m_questions->tell(error);
        return;
    }
    // The backup holds edits the reload has just replaced. Left behind, it would be offered at the
    // next open of this file.
    m_safety->waitForBackgroundWrites();
    QFile::remove(SubtitleFileIO::backupPath(path));
}

// Stores the freshly loaded state under a name built from the file and the current time, with
// lines and translation captured before the background write starts.
void PageSubtitleFiles::archiveCurrentSubtitle()
{
    if (m_currentFile.isEmpty())
        return;
    const QString path = SubtitleSafetyFiles::archivePath(SubtitleSafetyFiles::archivesPath(), m_currentFile,
                                                          QDateTime::currentDateTime());
    const SubCtx::SubtitleData document = tableDocument();
    const SubCtx::SubtitleTranslation translation = settings()->translation;
    m_safety->writeInBackground(SubtitleSafetyFiles::Archive, path, [document, translation]() {
        return SubtitleFileIO::subtitleBytes(document, translation);
    });
}

void PageSubtitleFiles::recordProjectProgress(qint64 playTimeMs, int row)
{
    // Progress is kept per local project, so without a project id there is no file to write it to,
    // and cloud tasks are left out.
    if (m_projectId == -1 || m_cloudProject)
        return;
    m_safety->write(SubtitleSafetyFiles::Progress,
                    SubtitleSafetyFiles::progressPath(settings()->setting(GlobalSettings::UserDataPath), m_projectId),
                    SubtitleSafetyFiles::progressBytes(playTimeMs, row));
}

// Works from the id it is given, not from the open project, so it does not depend on m_projectId.
// False comes straight from the reading of the file.
bool PageSubtitleFiles::restoreProjectProgress(int projectId, qint64 &playTimeMs, int &row) const
{
    return SubtitleSafetyFiles::readProgress(
        SubtitleSafetyFiles::progressPath(settings()->setting(GlobalSettings::UserDataPath), projectId), playTimeMs,
        row);
}

// Builds the text from the pair passed in, not from the settings. With English as the original, no
// translation language and translationFirst false it reads "Original: English | Translation:
// Ignored | Original line first". A translation language without a descriptor also shows as
// Ignored.
QString PageSubtitleFiles::statusText(const SubCtx::SubtitleTranslation &translation)
{
    LanguageHelper::LanguageDescriptor original;
    LanguageHelper::instance()->findLanguageDescriptor(translation.originalLanguage, original);
    QString translated = tr("Ignored");
    LanguageHelper::LanguageDescriptor other;
    if (translation.translationLanguage != Common::NoLanguage
        && LanguageHelper::instance()->findLanguageDescriptor(translation.translationLanguage, other))
        translated = other.name;
    return tr("Original: %1 | Translation: %2").arg(original.name, translated) + QStringLiteral(" | ")
           + (translation.translationFirst ? tr("Translation line first") : tr("Original line first"));
}
