/* The body of subhelp_open_file, shared by the loader and the plug-in so that
 * both open script files the same way. Each side exports its own
 * subhelp_open_file through this. */
#ifndef KESTRANE_CSRI_SUBHELP_FILE_H
#define KESTRANE_CSRI_SUBHELP_FILE_H

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "csri/subhelp.h"

static inline csri_inst *subhelp_map_and_open(csri_rend *renderer, subhelp_open_mem_func *opener,
                                              const char *path, struct csri_openflag *flags)
{
    int fd = open(path, O_RDONLY);
    if (fd >= 0) {
        struct stat st;
        if (fstat(fd, &st) == 0) {
            void *data = mmap(NULL, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                /* The opener only reads the bytes during the call. */
                csri_inst *result = opener(renderer, data, (size_t)st.st_size, flags);
                munmap(data, (size_t)st.st_size);
                close(fd);
                return result;
            }
        }
        int saved = errno;
        close(fd);
        errno = saved;
    }
    const int err = errno;
    for (struct csri_openflag *flag = flags; flag; flag = flag->next) {
        if (flag->name && strcmp(flag->name, "csri.openerr") == 0) {
            struct csri_openerr *record = (struct csri_openerr *)flag->value;
            if (record) {
                record->kind = CSRI_OPENERR_ERRNO;
                record->errnum = err;
            }
            break;
        }
    }
    return NULL;
}

#endif
