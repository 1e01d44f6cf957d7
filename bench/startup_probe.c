/* startup_probe PATTERN PROGRAM [ARGUMENT...]
 *
 * Starts PROGRAM on the display in $DISPLAY and watches it from outside, the
 * way a user sees it. Prints one line
 *   PID MAP_MS PAINT_MS ANSWER_MS
 * counted from the launch: MAP_MS when a top-level window whose title
 * matches the extended regular expression PATTERN is mapped, PAINT_MS when
 * the program first draws into that window (the first damage the server
 * reports on it), ANSWER_MS when the program has answered the first
 * _NET_WM_PING sent to that window after that paint. A ping is answered by
 * the program's event loop, like a key press; it asks the same of every
 * toolkit, where a key needs a focused editor that each program places
 * elsewhere. A value that never came is -1 (after 30 seconds). The program is
 * left running for the caller to measure and stop.
 *
 * No window manager runs on the measuring display, so the pings go to the
 * window directly and the answers, which are sent to the root window, reach
 * this client through its selections there.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <regex.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#define MAX_WINDOWS 256

static long long now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

struct watched {
    Window window;
    Damage damage;
    long long first_damage;
    int mapped;
};

static struct watched windows[MAX_WINDOWS];
static int window_count;

static struct watched *find_window(Window window)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i].window == window)
            return &windows[i];
    return NULL;
}

/* The window's title as UTF-8, from _NET_WM_NAME or else WM_NAME; the
 * caller frees it. NULL when it has none (or is gone). */
static char *window_title(Display *display, Window window, Atom net_name, Atom utf8)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success && data && type == utf8) {
        char *title = strdup((const char *)data);
        XFree(data);
        return title;
    }
    if (data)
        XFree(data);
    char *name = NULL;
    if (XFetchName(display, window, &name) && name) {
        char *title = strdup(name);
        XFree(name);
        return title;
    }
    return NULL;
}

static int ignore_errors(Display *display, XErrorEvent *event)
{
    (void)display;
    (void)event; /* windows come and go while they are looked at */
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s PATTERN PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    regex_t pattern;
    if (regcomp(&pattern, argv[1], REG_EXTENDED | REG_NOSUB) != 0) {
        fprintf(stderr, "bad pattern %s\n", argv[1]);
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "the display has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    const Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    /* Qt sends the answer with StructureNotify, GTK with SubstructureNotify. */
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
    XSync(display, False);

    fflush(stdout);
    const long long start = now_ms();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }

    Window target = None;
    long long map_ms = -1, paint_ms = -1, answer_ms = -1;
    long ping_serial = 0;
    const int fd = ConnectionNumber(display);
    while (answer_ms < 0 && now_ms() - start < 30000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root
                && window_count < MAX_WINDOWS && !find_window(event.xcreatewindow.window)) {
                struct watched *w = &windows[window_count++];
                w->window = event.xcreatewindow.window;
                w->damage = XDamageCreate(display, w->window, XDamageReportNonEmpty);
                w->first_damage = -1;
                w->mapped = 0;
            } else if (event.type == MapNotify) {
                struct watched *w = find_window(event.xmap.window);
                if (w)
                    w->mapped = 1;
            } else if (event.type == UnmapNotify || event.type == DestroyNotify) {
                struct watched *w = find_window(event.type == UnmapNotify ? event.xunmap.window
                                                                         : event.xdestroywindow.window);
                if (w)
                    w->mapped = 0;
            } else if (event.type == damage_event + XDamageNotify) {
                const XDamageNotifyEvent *notify = (const XDamageNotifyEvent *)&event;
                struct watched *w = find_window(notify->drawable);
                if (w) {
                    if (w->first_damage < 0)
                        w->first_damage = now_ms() - start;
                    XDamageSubtract(display, notify->damage, None, None);
                }
            } else if (event.type == ClientMessage && event.xclient.message_type == protocols
                       && (Atom)event.xclient.data.l[0] == ping && (Window)event.xclient.data.l[2] == target
                       && ping_serial > 0 && event.xclient.data.l[1] == ping_serial) {
                answer_ms = now_ms() - start;
            }
        }
        if (target == None) {
            /* Titles may be set after the map; mapped windows are looked at
             * again until one matches. */
            for (int i = 0; i < window_count && target == None; ++i) {
                if (!windows[i].mapped)
                    continue;
                char *title = window_title(display, windows[i].window, net_name, utf8);
                if (title && regexec(&pattern, title, 0, NULL, 0) == 0) {
                    target = windows[i].window;
                    map_ms = now_ms() - start;
                }
                free(title);
            }
        }
        if (target != None && paint_ms < 0) {
            const struct watched *w = find_window(target);
            if (w && w->first_damage >= 0)
                paint_ms = w->first_damage > map_ms ? w->first_damage : map_ms;
        }
        if (paint_ms >= 0 && ping_serial == 0) {
            /* The serial stands in for a time stamp; the answer carries it back. */
            ping_serial = 1 + (long)(now_ms() - start);
            XEvent message;
            memset(&message, 0, sizeof message);
            message.xclient.type = ClientMessage;
            message.xclient.window = target;
            message.xclient.message_type = protocols;
            message.xclient.format = 32;
            message.xclient.data.l[0] = (long)ping;
            message.xclient.data.l[1] = ping_serial;
            message.xclient.data.l[2] = (long)target;
            XSendEvent(display, target, False, NoEventMask, &message);
            XFlush(display);
        }
        fd_set read_set;
        FD_ZERO(&read_set);
        FD_SET(fd, &read_set);
        struct timeval wait = {0, 2000};
        select(fd + 1, &read_set, NULL, NULL, &wait);
    }
    printf("%d %lld %lld %lld\n", (int)pid, map_ms, paint_ms, answer_ms);
    return 0;
}
