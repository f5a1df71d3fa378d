/* Times a program's windows on an X display (run it under Xvfb).
 *
 *   xprobe map  PROGRAM [ARGS...]
 *       starts PROGRAM and prints the milliseconds from its start to the
 *       mapping of its first top-level window, then ends it.
 *   xprobe exit close|menu short|long PROGRAM [ARGS...]
 *       starts PROGRAM, presses "Accept   Choice" in its first window (the
 *       model choice), dismisses the notice that follows, waits for the main
 *       window; for a long run it then works as a user does (below); then it
 *       closes the main window through its close box ("close") or presses
 *       Alt+F, X ("menu"), and prints the milliseconds from then to the
 *       window's going and to the end of the process. Keys and clicks go
 *       through xdotool.
 *
 *       The long run, for the thinned Sitka spruce model with the windows
 *       where a fresh start puts them on a 1600 x 1000 screen: a stand grown
 *       from 20 to 30, thinned by 10 m2/ha and accepted, grown on to 40, the
 *       stand table copied to the clipboard, the price window opened and
 *       closed, the final harvest, the NPV window and its copy to the
 *       clipboard.
 *
 *   xprobe clipboard-manager
 *       stands in for a desktop's clipboard manager until it is ended: it
 *       owns CLIPBOARD_MANAGER and answers each request to take over a
 *       program's clipboard (SAVE_TARGETS) one second later, as a manager
 *       busy saving what it was given would. A program that hands its
 *       clipboard or selection over at exit waits for that answer.
 *
 * Built by tools/startup_time.sh and tools/exit_time.sh with the C compiler
 * and libX11.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void pause_ms(int ms) {
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

static pid_t child = -1;
static int child_status = 0;

/* Whether the child has ended (reaps it once). */
static int child_ended(void) {
    if (child <= 0) return 1;
    pid_t r = waitpid(child, &child_status, WNOHANG);
    if (r == child) {
        child = -1;
        return 1;
    }
    return 0;
}

static pid_t start(char** argv) {
    pid_t p = fork();
    if (p == 0) {
        execvp(argv[0], argv);
        perror(argv[0]);
        _exit(127);
    }
    return p;
}

/* Waits for the next top-level window to be mapped; 0 on time-out or when
 * the child ended first. */
static Window wait_map(Display* d, double timeout_ms) {
    const double until = now_ms() + timeout_ms;
    while (now_ms() < until) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(d) && !e.xmap.override_redirect)
                return e.xmap.window;
        }
        if (child_ended()) return 0;
        pause_ms(1);
    }
    return 0;
}

/* Waits until the window is unmapped or destroyed. */
static int wait_gone(Display* d, Window w, double timeout_ms) {
    const double until = now_ms() + timeout_ms;
    while (now_ms() < until) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if ((e.type == UnmapNotify && e.xunmap.window == w) ||
                (e.type == DestroyNotify && e.xdestroywindow.window == w))
                return 1;
        }
        if (child_ended()) return 1;
        pause_ms(1);
    }
    return 0;
}

static int wait_end(double timeout_ms) {
    const double until = now_ms() + timeout_ms;
    while (now_ms() < until) {
        if (child_ended()) return 1;
        pause_ms(1);
    }
    return 0;
}

/* What a window manager sends when the user presses the close box. */
static void close_box(Display* d, Window w) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

/* The long run's road: xdotool arguments, or a pause in ms ("" and ms). */
struct step {
    const char* xdotool;
    int pause_ms;
};

#define BOX(x, y, text) {"mousemove " #x " " #y " click 1", 200}, {"key ctrl+a BackSpace", 0}, {"type " text, 100}
static const struct step long_road[] = {
    BOX(212, 58, "20"), BOX(212, 83, "15"), BOX(212, 109, "1500"), BOX(212, 156, "30"),
    BOX(432, 58, "30"), BOX(432, 83, "5"),
    {"mousemove 362 127 click 1", 1000},    /* Grow */
    {"mousemove 439 127 click 1", 1000},    /* Thin: the threshold message */
    {"mousemove 665 370 click 1", 1000},    /* its OK: the thinning window */
    {"mousemove 860 346 click 1", 200},     /* basal area removed */
    {"type 10", 200},
    {"mousemove 585 553 click 1", 800},     /* the thinning window's Thin */
    {"mousemove 992 553 click 1", 1000},    /* Accept */
    BOX(432, 58, "40"),
    {"mousemove 362 127 click 1", 1000},    /* Grow */
    {"mousemove 56 8 click 1", 500},        /* Edit */
    {"mousemove 140 30 click 1", 1000},     /* Copy Stand Projections */
    {"key Return", 500},                    /* its message */
    {"mousemove 404 247 click 1", 1500},    /* Show Timber Prices */
    {"mousemove 875 792 click 1", 500},     /* Close Price Option */
    {"mousemove 439 157 click 1", 1000},    /* Final Harvest */
    {"key Return", 1000},                   /* Yes to the NPV */
    {"mousemove 532 240 click 1", 2000},    /* NPV */
    {"mousemove 930 644 click 1", 1500},    /* Copy grid to Clipboard */
    {"key Return", 500},                    /* its message */
    {"mousemove 100 200 click 1", 300},     /* back to the main window */
};
#undef BOX

static void xdotool(const char* args) {
    char cmd[200];
    snprintf(cmd, sizeof cmd, "xdotool %s", args);
    if (system(cmd) != 0) fprintf(stderr, "xprobe: xdotool failed\n");
}

static void end_child(void) {
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, &child_status, 0);
        child = -1;
    }
}

static int clipboard_manager(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
    const Atom save = XInternAtom(d, "SAVE_TARGETS", False);
    XSetSelectionOwner(d, manager, w, CurrentTime);
    XSync(d, False);
    if (XGetSelectionOwner(d, manager) != w) {
        fprintf(stderr, "xprobe: another clipboard manager runs\n");
        return 1;
    }
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != SelectionRequest) continue;
        const XSelectionRequestEvent* r = &e.xselectionrequest;
        if (r->target == save) pause_ms(1000);
        XEvent reply;
        memset(&reply, 0, sizeof reply);
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r->requestor;
        reply.xselection.selection = r->selection;
        reply.xselection.target = r->target;
        reply.xselection.property = r->target == save ? r->property : None;
        reply.xselection.time = r->time;
        XSendEvent(d, r->requestor, False, NoEventMask, &reply);
        XFlush(d);
    }
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "clipboard-manager") == 0) {
        Display* d = XOpenDisplay(NULL);
        if (!d) {
            fprintf(stderr, "xprobe: no X display\n");
            return 2;
        }
        return clipboard_manager(d);
    }
    if (argc < 3) {
        fprintf(stderr, "usage: xprobe map PROGRAM [ARGS...] | xprobe exit close|menu short|long PROGRAM [ARGS...] | "
                "xprobe clipboard-manager\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xprobe: no X display\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    if (strcmp(argv[1], "map") == 0) {
        const double t0 = now_ms();
        child = start(argv + 2);
        const Window w = wait_map(d, 20000);
        const double t1 = now_ms();
        end_child();
        if (!w) {
            fprintf(stderr, "xprobe: no window appeared\n");
            return 1;
        }
        printf("%.1f\n", t1 - t0);
        return 0;
    }

    if (strcmp(argv[1], "exit") == 0 && argc >= 5) {
        const int menu = strcmp(argv[2], "menu") == 0;
        const int long_run = strcmp(argv[3], "long") == 0;
        child = start(argv + 4);
        const Window choice = wait_map(d, 20000);
        if (!choice) {
            fprintf(stderr, "xprobe: no window appeared\n");
            end_child();
            return 1;
        }
        /* "Accept   Choice": the video plays, and the model-use notice
         * comes up at the tick; Return dismisses it and the main window
         * shows. */
        pause_ms(500);
        char cmd[160];
        snprintf(cmd, sizeof cmd, "xdotool mousemove --window %lu 150 502 click 1", (unsigned long)choice);
        if (system(cmd) != 0) fprintf(stderr, "xprobe: xdotool failed\n");
        const Window notice = wait_map(d, 20000);
        if (!notice) {
            fprintf(stderr, "xprobe: the notice did not appear\n");
            end_child();
            return 1;
        }
        pause_ms(300);
        XSetInputFocus(d, notice, RevertToPointerRoot, CurrentTime);
        XSync(d, False);
        if (system("xdotool key Return") != 0) fprintf(stderr, "xprobe: xdotool failed\n");
        const Window main_window = wait_map(d, 20000);
        if (!main_window) {
            fprintf(stderr, "xprobe: the main window did not appear\n");
            end_child();
            return 1;
        }
        XSelectInput(d, main_window, StructureNotifyMask);
        pause_ms(500);
        if (long_run) {
            for (size_t i = 0; i < sizeof long_road / sizeof long_road[0]; ++i) {
                xdotool(long_road[i].xdotool);
                pause_ms(long_road[i].pause_ms);
            }
            if (child_ended()) {
                fprintf(stderr, "xprobe: the program ended during the long run\n");
                return 1;
            }
        }
        double t0;
        if (menu) {
            XSetInputFocus(d, main_window, RevertToPointerRoot, CurrentTime);
            XSync(d, False);
            if (system("xdotool key alt+f") != 0) fprintf(stderr, "xprobe: xdotool failed\n");
            pause_ms(300);
            t0 = now_ms();
            if (system("xdotool key x") != 0) fprintf(stderr, "xprobe: xdotool failed\n");
        } else {
            t0 = now_ms();
            close_box(d, main_window);
        }
        const int gone = wait_gone(d, main_window, 10000);
        const double t1 = now_ms();
        const int ended = wait_end(10000);
        const double t2 = now_ms();
        if (!gone || !ended) {
            fprintf(stderr, "xprobe: the program did not end\n");
            end_child();
            return 1;
        }
        printf("%.1f %.1f\n", t1 - t0, t2 - t0);
        return 0;
    }
    fprintf(stderr, "xprobe: unknown command %s\n", argv[1]);
    return 2;
}
