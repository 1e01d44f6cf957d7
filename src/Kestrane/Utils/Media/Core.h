#pragma once

#include <QString>

#include <cstddef>
#include <string>

// The stream kinds and kinds of information of libmediainfo's interface,
// with the library's own numbers.
namespace MediaInfoDLL {
enum stream_t { Stream_General, Stream_Video, Stream_Audio, Stream_Text, Stream_Other, Stream_Image, Stream_Menu, Stream_Max };
enum info_t { Info_Name, Info_Text, Info_Measure, Info_Options, Info_Name_Text, Info_Measure_Text, Info_Info, Info_HowTo, Info_Max };
} // namespace MediaInfoDLL

// Loading of libmediainfo. The library is not linked: it is opened at the
// first use, from the executable's folder and then through the system's
// search only (never the current folder, where a planted library would run
// inside the program), and tried again while it cannot be opened.
namespace MediaInfoLibrary {

// "libmediainfo.so.0".
QString defaultFileName();
// Another file name to load (a test hiding the library); takes effect only
// while the library has not been loaded.
void setFileName(const QString &fileName);
// Loads the library on the first call; false (with a warning saying why)
// when it or one of its entry points is missing.
bool isLoaded();
// The report text of every call while the library cannot be loaded.
std::wstring unavailableText();

// libmediainfo converts wide file names to bytes through the C library's
// character-type locale, so under "C" it opens no file whose name is not
// ASCII. Makes that locale UTF-8 when it is not; the switch is
// process-wide, so it is made once at start, before other threads run.
void useUtf8CharacterTypes();

} // namespace MediaInfoLibrary

// A front-end over one libmediainfo file list, shaped after a report
// viewer's menu: each operation is one menu entry, mostly one value of the
// library's "Inform" option. Keeps the last report text and the chosen
// view. Without the library every text answer is unavailableText(), counts
// are 0 and nothing is opened. Not thread-safe: the library's "Inform"
// option is shared by the whole process, so reports made on several
// threads go through reports() below.
class Core
{
public:
    Core();
    ~Core();
    Core(const Core &) = delete;
    Core &operator=(const Core &) = delete;

    // Files
    void Menu_File_Open_Files_Begin(bool close = false, bool thread = false);
    size_t Menu_File_Open_Files_Continue(const std::wstring &path);
    size_t Menu_File_Open_File(const std::wstring &path);
    size_t Menu_File_Open_Directory(const std::wstring &path);

    // Views
    void Menu_View_Easy();
    void Menu_View_Sheet();
    void Menu_View_Tree();
    void Menu_View_HTML();
    void Menu_View_Text();
    void Menu_View_XML();
    void Menu_View_JSON();
    void Menu_View_PBCore();
    void Menu_View_PBCore2();
    void Menu_View_reVTMD();
    void Menu_View_MPEG7();
    void Menu_View_EBUCore_1_5();
    void Menu_View_EBUCore_1_6();
    void Menu_View_EBUCore_1_8_ps();
    void Menu_View_EBUCore_1_8_sp();
    void Menu_View_EBUCore_1_8_ps_json();
    void Menu_View_EBUCore_1_8_sp_json();
    void Menu_View_FIMS_1_1();
    void Menu_View_FIMS_1_2();
    void Menu_View_FIMS_1_3();
    void Menu_View_NISO_Z39_87();

    // Options, debug and help
    void Menu_Debug_Details(float level);
    void Menu_Debug_Complete(bool complete);
    void Menu_Debug_Demux(const std::wstring &value);
    void Menu_Option_Preferences_Inform(const std::wstring &value);
    std::wstring Menu_Option_Preferences_Option(const std::wstring &name, const std::wstring &value);
    void Menu_Language(const std::wstring &value);
    void Menu_Help_Version();
    void Menu_Help_Info_Formats();
    void Menu_Help_Info_Codecs();
    void Menu_Help_Info_Parameters();
    void Menu_Help_Info_CanHandleUrls();

    // Reports and queries
    const std::wstring &Inform_Get();
    void Data_Prepare();
    std::wstring Inform_Get(size_t file, MediaInfoDLL::stream_t kind, size_t number);
    std::wstring Summary_Get(int file, MediaInfoDLL::stream_t kind, size_t number);
    std::wstring Get(size_t file, MediaInfoDLL::stream_t kind, size_t number, size_t parameter,
                     MediaInfoDLL::info_t info = MediaInfoDLL::Info_Text);
    std::wstring Get(size_t file, MediaInfoDLL::stream_t kind, size_t number, const std::wstring &parameter,
                     MediaInfoDLL::info_t info = MediaInfoDLL::Info_Text);
    size_t Count_Get();
    size_t Count_Get(size_t file, MediaInfoDLL::stream_t kind, size_t number = size_t(-1));
    size_t State_Get();
    int Kind_Get() const { return m_kind; }
    float detailsLevel() const { return m_details; }
    static std::wstring StreamName(MediaInfoDLL::stream_t kind);
    static std::wstring Parameters();

    // The JSON and the text report of one file, made on a Core of their own
    // under a process-wide lock, so any thread may ask.
    struct Reports
    {
        QString json;
        QString text;
    };
    static Reports reports(const QString &path);

private:
    std::wstring option(const std::wstring &name, const std::wstring &value);
    void setView(int kind, const wchar_t *inform);

    void *m_handle = nullptr;
    std::wstring m_text;
    int m_kind = 0;
    float m_details = 0;
    std::wstring m_demux;
};
