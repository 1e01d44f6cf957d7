#include "Renderer/CsriLoader.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "csri/subhelp_file.h"

namespace {

// Folders every scan starts with; CSRI_PATH is appended after them, so a
// renderer found through CSRI_PATH is registered last and becomes the default.
const char kFixedSearchPath[] = "/usr/lib/csri:/usr/local/lib/csri:~/.csri/lib";

csrilib_rend_entry *wraprends = nullptr;
csrilib_inst_entry *csrilib_insts[256] = {};

csri_logging_func *logCallback = nullptr;
void *logUserData = nullptr;
csri_logging_ext loaderLoggingExt = {setlogcallback};

bool defaultScanDone = false;

csrilib_inst_entry **instChain(csri_inst *inst)
{
    return &csrilib_insts[(reinterpret_cast<uintptr_t>(inst) >> 8) & 0xFF];
}

csri_inst *streamInit(csri_rend *renderer, const void *header, size_t headerlen,
                      csri_openflag *flags, bool ass)
{
    csrilib_rend_entry *entry = csrilib_rend_lookup(renderer);
    if (!entry)
        return nullptr;
    auto init = ass ? entry->init_stream_ass : entry->init_stream_text;
    if (!init)
        return nullptr;
    return csrilib_inst_initadd(entry, init(renderer, header, headerlen, flags));
}

csri_inst *csrilib_stream_ass_init(csri_rend *renderer, const void *header, size_t headerlen,
                                   csri_openflag *flags)
{
    return streamInit(renderer, header, headerlen, flags, true);
}

csri_inst *csrilib_stream_text_init(csri_rend *renderer, const void *header, size_t headerlen,
                                    csri_openflag *flags)
{
    return streamInit(renderer, header, headerlen, flags, false);
}

bool isRegisteredFile(const struct stat &st)
{
    for (csrilib_rend_entry *e = wraprends; e; e = e->next) {
        if (e->device == static_cast<uint32_t>(st.st_dev)
            && e->inode == static_cast<uint64_t>(st.st_ino))
            return true;
    }
    return false;
}

bool endsWithSo(const std::string &path)
{
    return path.size() >= 3 && path.compare(path.size() - 3, 3, ".so") == 0;
}

// Looks a symbol up, clearing the loader's error first so that a failed
// lookup reports its own reason.
void *bind(void *library, const char *name)
{
    dlerror();
    return dlsym(library, name);
}

const char *lastDlError()
{
    const char *text = dlerror();
    return text ? text : "unknown error";
}

void loadLibrary(const std::string &path, const struct stat &st)
{
    void *library = dlopen(path.c_str(), RTLD_NOW);
    if (!library) {
        subhelp_log(CSRI_LOG_ERROR, "dlopen(\"%s\") says: %s", path.c_str(), lastDlError());
        return;
    }
    if (bind(library, "csri_library")) {
        subhelp_log(CSRI_LOG_ERROR, "ignoring library %s", path.c_str());
        dlclose(library);
        return;
    }
    subhelp_log(CSRI_LOG_INFO, "loading %s", path.c_str());

    // Bound in the order in which a missing one is reported.
    const char *names[] = {"csri_query_ext",      "csri_open_file",       "csri_open_mem",
                           "csri_close",          "csri_request_fmt",     "csri_render",
                           "csri_renderer_info",  "csri_renderer_default", "csri_renderer_next"};
    void *symbols[9] = {};
    for (int i = 0; i < 9; ++i) {
        symbols[i] = bind(library, names[i]);
        if (!symbols[i]) {
            subhelp_log(CSRI_LOG_ERROR, "%s: symbol %s not found (%s)", path.c_str(), names[i],
                        lastDlError());
            dlclose(library);
            return;
        }
        if (i == 0) {
            // A plug-in that offers logging logs through the loader's callback.
            auto queryExt = reinterpret_cast<decltype(&csri_query_ext)>(symbols[0]);
            subhelp_logging_pass(
                static_cast<csri_logging_ext *>(queryExt(nullptr, "csri.logging")));
        }
    }
    auto queryExt = reinterpret_cast<decltype(&csri_query_ext)>(symbols[0]);
    auto openFile = reinterpret_cast<decltype(&csri_open_file)>(symbols[1]);
    auto openMem = reinterpret_cast<decltype(&csri_open_mem)>(symbols[2]);
    auto closeInst = reinterpret_cast<decltype(&csri_close)>(symbols[3]);
    auto requestFmt = reinterpret_cast<decltype(&csri_request_fmt)>(symbols[4]);
    auto render = reinterpret_cast<decltype(&csri_render)>(symbols[5]);
    auto rendererInfo = reinterpret_cast<decltype(&csri_renderer_info)>(symbols[6]);
    auto rendererDefault = reinterpret_cast<decltype(&csri_renderer_default)>(symbols[7]);
    auto rendererNext = reinterpret_cast<decltype(&csri_renderer_next)>(symbols[8]);

    // A plug-in whose default renderer is null registers nothing; it stays
    // loaded like every other that got this far.
    for (csri_rend *r = rendererDefault(); r; r = rendererNext(r)) {
        csri_info *info = rendererInfo(r);
        auto *entry = new (std::nothrow) csrilib_rend_entry();
        if (!entry)
            continue;
        entry->renderer = r;
        entry->open_file = openFile;
        entry->open_mem = openMem;
        entry->close = closeInst;
        entry->request_fmt = requestFmt;
        entry->render = render;
        entry->query_ext = queryExt;
        entry->info = info;
        entry->library = library;
        entry->device = static_cast<uint32_t>(st.st_dev);
        entry->inode = static_cast<uint64_t>(st.st_ino);
        csrilib_rend_initadd(entry);
    }
}

using FolderId = std::pair<dev_t, ino_t>;

// Code is loaded only from files and folders that nobody but us (or root)
// can change: another user who may write a plug-in, or the folder holding
// it, could make us run anything. Returns why an item is refused, or null.
const char *untrustedReason(const struct stat &st)
{
    if (st.st_uid != getuid() && st.st_uid != 0)
        return "owned by another user";
    if (st.st_mode & S_IWOTH)
        return "writable by every user";
    if (st.st_mode & S_IWGRP)
        return "writable by its group";
    return nullptr;
}

// Whether a resolved path lies inside the resolved plug-in folder `root`
// (a link back to the folder itself counts: the loop check reports it).
bool insideRoot(const std::string &resolved, const std::string &root)
{
    if (resolved.compare(0, root.size(), root) != 0)
        return false;
    return resolved.size() == root.size() || root.back() == '/' || resolved[root.size()] == '/';
}

// Scans one folder to any depth. `ancestors` holds the folders being scanned
// above this one: a symbolic link back to one of them would repeat the scan
// forever, so such a folder is reported and passed over. `root` is the
// search path's folder, resolved: an item whose resolved path leaves it (a
// link to a folder or a file elsewhere) is reported and passed over, since
// the user chose that folder, not wherever its links point.
void scanDir(const std::string &dir, const std::string &root, std::vector<FolderId> &ancestors)
{
    DIR *handle = opendir(dir.c_str());
    if (!handle) {
        const int err = errno;
        subhelp_log(CSRI_LOG_ERROR, "ignoring directory \"%s\": %s (%d)", dir.c_str(),
                    strerror(err), err);
        return;
    }
    struct stat self;
    const bool known = fstat(dirfd(handle), &self) == 0;
    if (known) {
        if (const char *reason = untrustedReason(self)) {
            subhelp_log(CSRI_LOG_ERROR, "ignoring directory \"%s\": %s", dir.c_str(), reason);
            closedir(handle);
            return;
        }
    }
    subhelp_log(CSRI_LOG_INFO, "scanning directory \"%s\"", dir.c_str());
    if (known)
        ancestors.emplace_back(self.st_dev, self.st_ino);

    // In name order: which of two plug-ins is found first must not depend
    // on the order in which the file system happens to list them.
    std::vector<std::string> names;
    while (struct dirent *item = readdir(handle)) {
        if (item->d_name[0] != '.')
            names.emplace_back(item->d_name);
    }
    closedir(handle);
    std::sort(names.begin(), names.end());

    for (const std::string &name : names) {
        std::string path = dir;
        path += '/';
        path += name;
        if (path.size() >= PATH_MAX) {
            // The system would refuse the name anyway; say so instead of
            // passing over it without a word.
            subhelp_log(CSRI_LOG_ERROR, "ignoring \"%s\": %s (%d)", path.c_str(),
                        strerror(ENAMETOOLONG), ENAMETOOLONG);
            continue;
        }
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved))
            continue;
        if (!insideRoot(resolved, root)) {
            subhelp_log(CSRI_LOG_ERROR, S_ISDIR(st.st_mode) ? "ignoring directory \"%s\": %s"
                                                             : "ignoring \"%s\": %s",
                        path.c_str(), "outside the plug-in folder");
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (const char *reason = untrustedReason(st)) {
                subhelp_log(CSRI_LOG_ERROR, "ignoring directory \"%s\": %s", path.c_str(), reason);
                continue;
            }
            bool loop = false;
            for (const FolderId &id : ancestors)
                loop = loop || (id.first == st.st_dev && id.second == st.st_ino);
            if (loop) {
                subhelp_log(CSRI_LOG_ERROR, "ignoring directory \"%s\": %s (%d)", path.c_str(),
                            strerror(ELOOP), ELOOP);
                continue;
            }
            scanDir(path, root, ancestors);
            continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        if (access(path.c_str(), X_OK) != 0)
            continue;
        if (isRegisteredFile(st))
            continue;
        if (!endsWithSo(path))
            continue;
        if (const char *reason = untrustedReason(st)) {
            subhelp_log(CSRI_LOG_ERROR, "ignoring \"%s\": %s", path.c_str(), reason);
            continue;
        }
        loadLibrary(path, st);
    }
    if (known)
        ancestors.pop_back();
}

void scanSearchPathElement(std::string element)
{
    if (element == "~" || element.compare(0, 2, "~/") == 0) {
        const char *home = getenv("HOME");
        element.replace(0, 1, home ? home : "");
    }
    if (element.size() >= PATH_MAX) {
        subhelp_log(CSRI_LOG_ERROR, "ignoring directory \"%s\": %s (%d)", element.c_str(),
                    strerror(ENAMETOOLONG), ENAMETOOLONG);
        return;
    }
    // A folder that cannot be resolved cannot be opened either: the scan
    // says why.
    char resolved[PATH_MAX];
    const std::string root = realpath(element.c_str(), resolved) ? std::string(resolved) : element;
    std::vector<FolderId> ancestors;
    scanDir(element, root, ancestors);
}

void scanOnce()
{
    if (!defaultScanDone) {
        defaultScanDone = true;
        csrilib_os_init();
    }
}

void deliver(int level, const char *message)
{
    if (logCallback)
        logCallback(logUserData, level, message);
    else
        fprintf(stderr, "%s\n", message);
}

} // namespace

extern "C" {

void csrilib_os_init(void)
{
    std::string list = kFixedSearchPath;
    if (const char *extra = getenv("CSRI_PATH")) {
        list += ':';
        list += extra;
    }
    size_t begin = 0;
    while (true) {
        const size_t colon = list.find(':', begin);
        scanSearchPathElement(list.substr(begin, colon == std::string::npos ? std::string::npos
                                                                            : colon - begin));
        if (colon == std::string::npos)
            break;
        begin = colon + 1;
    }
}

csrilib_rend_entry *csrilib_rend_lookup(csri_rend *renderer)
{
    for (csrilib_rend_entry *e = wraprends; e; e = e->next) {
        if (e->renderer == renderer)
            return e;
    }
    return nullptr;
}

void csrilib_rend_initadd(csrilib_rend_entry *entry)
{
    entry->next = wraprends;
    wraprends = entry;
}

csrilib_inst_entry *csrilib_inst_lookup(csri_inst *inst)
{
    if (!inst)
        return nullptr;
    for (csrilib_inst_entry *e = *instChain(inst); e; e = e->next) {
        if (e->inst == inst)
            return e;
    }
    return nullptr;
}

csri_inst *csrilib_inst_initadd(csrilib_rend_entry *renderer, csri_inst *inst)
{
    if (!inst)
        return nullptr;
    auto *entry = new (std::nothrow) csrilib_inst_entry();
    if (!entry) {
        renderer->close(inst);
        return nullptr;
    }
    entry->inst = inst;
    entry->renderer = renderer;
    entry->close = renderer->close;
    entry->request_fmt = renderer->request_fmt;
    entry->render = renderer->render;
    csrilib_inst_entry **link = instChain(inst);
    while (*link)
        link = &(*link)->next;
    *link = entry;
    return inst;
}

void csrilib_inst_remove(csrilib_inst_entry *entry)
{
    for (csrilib_inst_entry **link = instChain(entry->inst); *link; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            delete entry;
            return;
        }
    }
}

csri_rend *csri_renderer_default(void)
{
    scanOnce();
    return wraprends ? wraprends->renderer : nullptr;
}

csri_rend *csri_renderer_next(csri_rend *prev)
{
    csrilib_rend_entry *entry = csrilib_rend_lookup(prev);
    return entry && entry->next ? entry->next->renderer : nullptr;
}

csri_rend *csri_renderer_byname(const char *name, const char *specific)
{
    scanOnce();
    if (!name)
        return nullptr;
    for (csrilib_rend_entry *e = wraprends; e; e = e->next) {
        if (!e->info || !e->info->name || strcmp(e->info->name, name) != 0)
            continue;
        if (specific && (!e->info->specific || strcmp(e->info->specific, specific) != 0))
            continue;
        return e->renderer;
    }
    return nullptr;
}

csri_rend *csri_renderer_byext(unsigned count, const char **exts)
{
    scanOnce();
    for (csrilib_rend_entry *e = wraprends; e; e = e->next) {
        bool all = true;
        for (unsigned i = 0; i < count && all; ++i)
            all = e->query_ext(e->renderer, exts[i]) != nullptr;
        if (all)
            return e->renderer;
    }
    return nullptr;
}

csri_info *csri_renderer_info(csri_rend *renderer)
{
    csrilib_rend_entry *entry = csrilib_rend_lookup(renderer);
    return entry ? entry->info : nullptr;
}

csri_inst *csri_open_file(csri_rend *renderer, const char *path, csri_openflag *flags)
{
    csrilib_rend_entry *entry = csrilib_rend_lookup(renderer);
    if (!entry)
        return nullptr;
    return csrilib_inst_initadd(entry, entry->open_file(renderer, path, flags));
}

csri_inst *csri_open_mem(csri_rend *renderer, const void *data, size_t length,
                         csri_openflag *flags)
{
    csrilib_rend_entry *entry = csrilib_rend_lookup(renderer);
    if (!entry)
        return nullptr;
    return csrilib_inst_initadd(entry, entry->open_mem(renderer, data, length, flags));
}

void csri_close(csri_inst *inst)
{
    csrilib_inst_entry *entry = csrilib_inst_lookup(inst);
    if (!entry)
        return;
    entry->close(inst);
    csrilib_inst_remove(entry);
}

int csri_request_fmt(csri_inst *inst, const csri_fmt *fmt)
{
    csrilib_inst_entry *entry = csrilib_inst_lookup(inst);
    // An instance nobody registered cannot take the format: answering 0
    // would tell the caller a frame size was set when nothing was.
    if (!entry || !fmt)
        return -1;
    return entry->request_fmt(inst, fmt);
}

void csri_render(csri_inst *inst, csri_frame *frame, double time)
{
    csrilib_inst_entry *entry = csrilib_inst_lookup(inst);
    if (entry)
        entry->render(inst, frame, time);
}

void *csri_query_ext(csri_rend *renderer, const char *extname)
{
    if (!extname)
        return nullptr;
    if (!renderer)
        return subhelp_query_ext_logging(extname);
    csrilib_rend_entry *entry = csrilib_rend_lookup(renderer);
    if (!entry)
        return nullptr;
    void *answer = entry->query_ext(renderer, extname);
    if (!answer)
        return nullptr;
    const bool ass = strcmp(extname, "csri.stream.ass") == 0;
    const bool text = strcmp(extname, "csri.stream.text") == 0;
    if (!ass && !text)
        return answer;
    csri_stream_ext &copy = ass ? entry->stream_ass : entry->stream_text;
    copy = *static_cast<csri_stream_ext *>(answer);
    if (ass) {
        entry->init_stream_ass = copy.init_stream;
        copy.init_stream = csrilib_stream_ass_init;
    } else {
        entry->init_stream_text = copy.init_stream;
        copy.init_stream = csrilib_stream_text_init;
    }
    return &copy;
}

csri_rend *csri_init(void)
{
    defaultScanDone = true;
    csrilib_os_init();
    return wraprends ? wraprends->renderer : nullptr;
}

const char *csri_library(void)
{
    return "DEV";
}

void subhelp_vlog(int level, const char *format, va_list args)
{
    char small[256];
    va_list copy;
    va_copy(copy, args);
    int length = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length >= 0 && static_cast<size_t>(length) < sizeof small) {
        deliver(level, small);
        return;
    }
    size_t size = length >= 0 ? static_cast<size_t>(length) + 1 : 2 * sizeof small;
    while (true) {
        char *big = static_cast<char *>(malloc(size));
        if (!big) {
            deliver(level, "<out of memory in logging function>");
            return;
        }
        va_copy(copy, args);
        length = vsnprintf(big, size, format, copy);
        va_end(copy);
        if (length >= 0 && static_cast<size_t>(length) < size) {
            deliver(level, big);
            free(big);
            return;
        }
        free(big);
        size = length >= 0 ? static_cast<size_t>(length) + 1 : 2 * size;
    }
}

void subhelp_log(int level, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    subhelp_vlog(level, format, args);
    va_end(args);
}

void subhelp_slog(int level, const char *message)
{
    deliver(level, message);
}

void setlogcallback(csri_logging_func *callback, void *userdata)
{
    logCallback = callback;
    logUserData = userdata;
}

void *subhelp_query_ext_logging(const char *extname)
{
    if (extname && strcmp(extname, "csri.logging") == 0)
        return &loaderLoggingExt;
    return nullptr;
}

void subhelp_logging_pass(csri_logging_ext *logext)
{
    if (logext && logext->set_logcallback)
        logext->set_logcallback(logCallback, logUserData);
}

csri_inst *subhelp_open_file(csri_rend *renderer, subhelp_open_mem_func *opener,
                             const char *path, csri_openflag *flags)
{
    return subhelp_map_and_open(renderer, opener, path, flags);
}

} // extern "C"
