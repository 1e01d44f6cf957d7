/*
 * Opens libmediainfo at run time and drives one of its file lists through function pointers. Calls
 * into the library get their pointers from entries(), which loads it on demand under loadMutex and
 * answers null while that fails; the callers then return a fallback text or 0. A report takes
 * three steps in order: open files, choose a view, which sets the library's "Inform" option, and
 * fetch the text with Inform_Get. That option is process-wide, so reports() runs the whole
 * sequence under reportMutex.
 */
#include "Media/Core.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace {

// The wide-character entry points of libmediainfo's C interface.
using ListNew = void *(*)();
using ListDelete = void (*)(void *);
using ListOpen = size_t (*)(void *, const wchar_t *, int);
using ListClose = void (*)(void *, size_t);
using ListInform = const wchar_t *(*)(void *, size_t, size_t);
using ListOption = const wchar_t *(*)(void *, const wchar_t *, const wchar_t *);
using ListGet = const wchar_t *(*)(void *, size_t, int, size_t, const wchar_t *, int, int);
using ListGetI = const wchar_t *(*)(void *, size_t, int, size_t, size_t, int);
using ListState = size_t (*)(void *);
using ListCount = size_t (*)(void *, size_t, int, size_t);
using ListCountFiles = size_t (*)(void *);
using LibraryOption = const wchar_t *(*)(void *, const wchar_t *, const wchar_t *);

// The file position that stands for every open file.
constexpr size_t allFiles = size_t(-1);

// The resolved functions of the loaded library. The set is used only when complete, so callers
// that got it from entries() need not test single pointers.
struct Entries
{
    ListNew listNew = nullptr;
    ListDelete listDelete = nullptr;
    ListOpen open = nullptr;
    ListClose close = nullptr;
    ListInform inform = nullptr;
    ListOption option = nullptr;
    ListGet get = nullptr;
    ListGetI getI = nullptr;
    ListState state = nullptr;
    ListCount count = nullptr;
    ListCountFiles countFiles = nullptr;
    LibraryOption libraryOption = nullptr;
};

// Guards the loading state and fileName(). It is not recursive, so entries() and unavailableText()
// must not be called while it is held.
QMutex &loadMutex()
{
    static QMutex mutex;
    return mutex;
}

// Read and changed only with loadMutex held.
QString &fileName()
{
    static QString name = MediaInfoLibrary::defaultFileName();
    return name;
}

// Function is deduced from the field, so the field's type decides the signature the symbol is
// called with; nothing checks it against the library.
template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &into)
{
    into = reinterpret_cast<Function>(library.resolve(name));
    if (!into)
        qWarning() << "libmediainfo has no" << name;
    return into != nullptr;
}

bool resolveAll(QLibrary &library, Entries &entries)
{
    // resolve stands left of && on the following lines so that it runs even after a miss: one
    // attempt then warns about every missing name, not just the first.
    bool all = resolve(library, "MediaInfoList_New", entries.listNew);
    all = resolve(library, "MediaInfoList_Delete", entries.listDelete) && all;
    all = resolve(library, "MediaInfoList_Open", entries.open) && all;
    all = resolve(library, "MediaInfoList_Close", entries.close) && all;
    all = resolve(library, "MediaInfoList_Inform", entries.inform) && all;
    all = resolve(library, "MediaInfoList_Option", entries.option) && all;
    all = resolve(library, "MediaInfoList_Get", entries.get) && all;
    all = resolve(library, "MediaInfoList_GetI", entries.getI) && all;
    all = resolve(library, "MediaInfoList_State_Get", entries.state) && all;
    all = resolve(library, "MediaInfoList_Count_Get", entries.count) && all;
    all = resolve(library, "MediaInfoList_Count_Get_Files", entries.countFiles) && all;
    all = resolve(library, "MediaInfo_Option", entries.libraryOption) && all;
    return all;
}

// The entry points, or null while the library cannot be loaded; a failed
// load is tried again at the next call. Never unloaded: reports of other
// threads may still run in it at exit.
const Entries *entries()
{
    static Entries loaded;
    static bool ready = false;
    QMutexLocker lock(&loadMutex());
    // Once loaded, the table no longer changes, so callers may use the pointer after the lock is
    // released.
    if (ready)
        return &loaded;
    // Without an application object the executable's folder is unknown, and only the system's
    // search is left.
    const QString executableFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    QStringList candidates;
    if (!executableFolder.isEmpty())
        candidates << QDir(executableFolder).filePath(fileName());
    // The name alone is the system's search (LD_LIBRARY_PATH, the cache).
    candidates << fileName();
    for (const QString &candidate : qAsConst(candidates)) {
        // The existence test is for full paths only. A bare name would be looked up in the current
        // folder and be skipped although the system's search could find it.
        if (candidate.contains(QLatin1Char('/')) && !QFileInfo::exists(candidate))
            continue;
        auto *library = new QLibrary(candidate);
        if (!library->load()) {
            delete library;
            continue;
        }
        if (!resolveAll(*library, loaded)) {
            library->unload();
            delete library;
            // Some pointers may already be filled in and lead into the library just unloaded, so
            // the table is cleared before the next candidate.
            loaded = Entries();
            continue;
        }
        ready = true;
        return &loaded; // the QLibrary is kept for the process's lifetime
    }
    // Said once per name: every call tries again while the library is missing.
    static QString warnedFor;
    // Comparing names rather than setting a flag lets a name given later through setFileName be
    // warned about as well.
    if (warnedFor != fileName()) {
        warnedFor = fileName();
        qWarning().noquote() << "Unable to load" << fileName();
    }
    return nullptr;
}

// Held by reports() for a whole report. loadMutex is taken inside it, so code holding loadMutex
// must not wait for this one.
QMutex &reportMutex()
{
    static QMutex mutex;
    return mutex;
}

// Copies the text at once, so the result does not depend on how long the library keeps its buffer;
// null becomes empty text.
std::wstring textOf(const wchar_t *text)
{
    return text ? std::wstring(text) : std::wstring();
}

} // namespace

QString MediaInfoLibrary::defaultFileName()
{
    return QStringLiteral("libmediainfo.so.0");
}

// entries() returns the loaded library before it looks at the name, so a later change does not
// replace it.
void MediaInfoLibrary::setFileName(const QString &name)
{
    QMutexLocker lock(&loadMutex());
    fileName() = name;
}

bool MediaInfoLibrary::isLoaded()
{
    return entries() != nullptr;
}

std::wstring MediaInfoLibrary::unavailableText()
{
    QMutexLocker lock(&loadMutex());
    return QString(QStringLiteral("Unable to load ") + fileName()).toStdWString();
}

void MediaInfoLibrary::useUtf8CharacterTypes()
{
    // CODESET describes the locale in force now. A UTF-8 locale of any language is left alone;
    // otherwise only the character types change, not number or date formats.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        qWarning() << "No UTF-8 character locale: media files whose names are not ASCII give no report";
}

// The handle stays null if the library cannot be loaded. option, Menu_File_Open_Files_Continue and
// Data_Prepare create it later, once loading succeeds.
Core::Core()
{
    if (const Entries *library = entries())
        m_handle = library->listNew();
}

Core::~Core()
{
    // A handle exists only after a successful load, and the library is never unloaded, so
    // entries() cannot be null here.
    if (m_handle)
        entries()->listDelete(m_handle);
}

// Returns the library's answer to the option, or the unavailable text, which callers cannot tell
// apart by type.
std::wstring Core::option(const std::wstring &name, const std::wstring &value)
{
    const Entries *library = entries();
    if (!library)
        return MediaInfoLibrary::unavailableText();
    if (!m_handle)
        m_handle = library->listNew();
    return textOf(library->option(m_handle, name.c_str(), value.c_str()));
}

// A null inform leaves the library's option as it was, while an empty one resets it; the two are
// not interchangeable.
void Core::setView(int kind, const wchar_t *inform)
{
    if (inform)
        option(L"Inform", inform);
    m_kind = kind;
}

void Core::Menu_File_Open_Files_Begin(bool close, bool thread)
{
    if (thread)
        option(L"Thread", L"1");
    const Entries *library = entries();
    // Closes every file of the list but keeps the handle, so the list can be filled again.
    if (close && library && m_handle)
        library->close(m_handle, allFiles);
}

size_t Core::Menu_File_Open_Files_Continue(const std::wstring &path)
{
    const Entries *library = entries();
    if (!library)
        return 0;
    // The handle is missing here if the library became loadable only after construction.
    if (!m_handle)
        m_handle = library->listNew();
    return library->open(m_handle, path.c_str(), 0);
}

// Closes the earlier files first, so the list holds only what this path adds.
// Menu_File_Open_Directory does not close and adds to the list instead.
size_t Core::Menu_File_Open_File(const std::wstring &path)
{
    Menu_File_Open_Files_Begin(true, false);
    return Menu_File_Open_Files_Continue(path);
}

size_t Core::Menu_File_Open_Directory(const std::wstring &path)
{
    return Menu_File_Open_Files_Continue(path);
}

void Core::Menu_View_Easy()
{
    setView(0, nullptr);
    m_text = L"Easy";
}

void Core::Menu_View_Sheet()
{
    setView(1, L"");
    m_text = L"Sheet";
}

void Core::Menu_View_Tree()
{
    setView(2, nullptr);
    m_text = L"Root\n Item";
    // The detail level travels in the same "Inform" option as the views, so a chosen level has to
    // be sent again.
    if (m_details > 0)
        Menu_Debug_Details(m_details);
}

void Core::Menu_View_HTML() { setView(3, L"HTML"); }

void Core::Menu_View_Text()
{
    // The empty value removes the format of an earlier view, such as JSON. The details must come
    // after it, or this reset would erase them.
    setView(4, L"");
    if (m_details > 0)
        Menu_Debug_Details(m_details);
}

void Core::Menu_View_XML() { setView(5, L"MIXML"); }
void Core::Menu_View_JSON() { setView(6, L"JSON"); }
void Core::Menu_View_PBCore() { setView(7, L"PBCore1"); }
void Core::Menu_View_PBCore2() { setView(8, L"PBCore2"); }
void Core::Menu_View_reVTMD() { setView(9, L"reVTMD"); }
void Core::Menu_View_MPEG7() { setView(10, L"MPEG-7"); }
void Core::Menu_View_EBUCore_1_5() { setView(11, L"EBUCore_1.5"); }
void Core::Menu_View_EBUCore_1_6() { setView(12, L"EBUCore_1.6"); }
void Core::Menu_View_EBUCore_1_8_ps() { setView(13, L"EBUCore_1.8_parameterSegment"); }
void Core::Menu_View_EBUCore_1_8_sp() { setView(14, L"EBUCore_1.8_segmentParameter"); }
void Core::Menu_View_EBUCore_1_8_ps_json() { setView(15, L"EBUCore_1.8_parameterSegment_JSON"); }
void Core::Menu_View_EBUCore_1_8_sp_json() { setView(16, L"EBUCore_1.8_segmentParameter_JSON"); }
void Core::Menu_View_FIMS_1_1() { setView(17, L"FIMS_1.1"); }
void Core::Menu_View_FIMS_1_2() { setView(18, L"FIMS_1.2"); }
void Core::Menu_View_FIMS_1_3() { setView(19, L"FIMS_1.3"); }
void Core::Menu_View_NISO_Z39_87() { setView(20, L"NISO_Z39.87"); }

// Remembers the level for later tree and text views. It is sent with six decimals: 1 becomes
// "Details;1.000000" where the locale's decimal mark is a point.
void Core::Menu_Debug_Details(float level)
{
    m_details = level;
    option(L"Inform", L"Details;" + std::to_wstring(level));
}

void Core::Menu_Debug_Complete(bool complete)
{
    option(L"Complete", complete ? L"1" : L"0");
}

void Core::Menu_Debug_Demux(const std::wstring &value)
{
    // m_demux starts empty, so an empty first value is not sent either.
    if (value == m_demux)
        return;
    m_demux = value;
    option(L"Demux", value);
}

// Replaces the view's format directly, while Kind_Get goes on naming the last chosen view.
void Core::Menu_Option_Preferences_Inform(const std::wstring &value)
{
    option(L"Inform", value);
}

std::wstring Core::Menu_Option_Preferences_Option(const std::wstring &name, const std::wstring &value)
{
    return option(name, value);
}

void Core::Menu_Language(const std::wstring &value)
{
    option(L"Language", value);
}

void Core::Menu_Help_Version() { m_text = option(L"Info_Version", L""); }
void Core::Menu_Help_Info_Formats() { m_text = option(L"Info_Capacities", L""); }
void Core::Menu_Help_Info_Codecs() { m_text = option(L"Info_Codecs", L""); }
void Core::Menu_Help_Info_Parameters() { m_text = option(L"Info_Parameters", L""); }
void Core::Menu_Help_Info_CanHandleUrls() { m_text = option(L"Info_CanHandleUrls", L""); }

// Makes the report anew on each call. The reference is to m_text, so a caller must copy the text
// if it is to outlast the next call that sets it.
const std::wstring &Core::Inform_Get()
{
    Data_Prepare();
    return m_text;
}

void Core::Data_Prepare()
{
    const Entries *library = entries();
    if (!library) {
        m_text = MediaInfoLibrary::unavailableText();
        return;
    }
    if (!m_handle)
        m_handle = library->listNew();
    // Covers all open files in the format that "Inform" holds at this moment.
    m_text = textOf(library->inform(m_handle, allFiles, 0));
}

// Resets "Inform" and leaves it so: the view has to be chosen again before the next full report.
// Summary_Get likewise leaves "Summary" behind.
std::wstring Core::Inform_Get(size_t file, MediaInfoDLL::stream_t kind, size_t number)
{
    option(L"Inform", L"");
    return Get(file, kind, number, L"Inform", MediaInfoDLL::Info_Text);
}

std::wstring Core::Summary_Get(int file, MediaInfoDLL::stream_t kind, size_t number)
{
    option(L"Inform", L"Summary");
    return Get(size_t(file), kind, number, L"Inform", MediaInfoDLL::Info_Text);
}

std::wstring Core::Get(size_t file, MediaInfoDLL::stream_t kind, size_t number, size_t parameter,
                       MediaInfoDLL::info_t info)
{
    const Entries *library = entries();
    // Unlike Data_Prepare, queries create no handle, since a new list would have no file to ask
    // about.
    if (!library || !m_handle)
        return MediaInfoLibrary::unavailableText();
    return textOf(library->getI(m_handle, file, kind, number, parameter, info));
}

std::wstring Core::Get(size_t file, MediaInfoDLL::stream_t kind, size_t number, const std::wstring &parameter,
                       MediaInfoDLL::info_t info)
{
    const Entries *library = entries();
    if (!library || !m_handle)
        return MediaInfoLibrary::unavailableText();
    // Info_Name says that parameter is matched against the parameters' names; info chooses what is
    // returned about the one found.
    return textOf(library->get(m_handle, file, kind, number, parameter.c_str(), info, MediaInfoDLL::Info_Name));
}

size_t Core::Count_Get()
{
    const Entries *library = entries();
    return library && m_handle ? library->countFiles(m_handle) : 0;
}

// The default number asks for how many streams of the kind the file has; the number of a stream
// asks for its count of parameters.
size_t Core::Count_Get(size_t file, MediaInfoDLL::stream_t kind, size_t number)
{
    const Entries *library = entries();
    return library && m_handle ? library->count(m_handle, file, kind, number) : 0;
}

size_t Core::State_Get()
{
    const Entries *library = entries();
    return library && m_handle ? library->state(m_handle) : 0;
}

std::wstring Core::StreamName(MediaInfoDLL::stream_t kind)
{
    // Indexed by stream_t, so the order must follow the enum: Stream_Text is 3 and gives "Text".
    // Stream_Max itself counts as unknown.
    static const wchar_t *const names[] = {L"General", L"Video", L"Audio", L"Text", L"Other", L"Image", L"Menu"};
    return kind >= 0 && kind < MediaInfoDLL::Stream_Max ? names[kind] : L"Unknown stream";
}

std::wstring Core::Parameters()
{
    const Entries *library = entries();
    if (!library)
        return MediaInfoLibrary::unavailableText();
    // Goes through the library-wide option function, which takes no list, so no Core is needed.
    return textOf(library->libraryOption(nullptr, L"Info_Parameters_CSV", L""));
}

Core::Reports Core::reports(const QString &path)
{
    // Covers both reports, because another thread's view between choosing and fetching would
    // change the format. It is declared before core, so the list is also deleted while the lock is
    // still held.
    QMutexLocker lock(&reportMutex());
    Core core;
    core.Menu_File_Open_File(path.toStdWString());
    Reports made;
    core.Menu_View_JSON();
    // Converted to a QString before the text view's report overwrites m_text.
    made.json = QString::fromStdWString(core.Inform_Get());
    core.Menu_View_Text();
    made.text = QString::fromStdWString(core.Inform_Get());
    return made;
}
