/* Key-to-pixels latency of the game's window on an X display: presses a key
 * through the XTest extension and times until the window's pixels change.
 *   keylatency WINDOW_NAME COUNT KEYSYM [KEYSYM...]
 * The keys are pressed in turn, COUNT presses in all, each once the window
 * has stood still for a while, so that a change can only be the key's. Prints
 * one latency a line in milliseconds, then the median. The XTest library is
 * opened at run time: only its runtime package need be installed. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef int (*FakeKeyFn)(Display*, unsigned int, int, unsigned long);

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static Window find_window(Display* d, Window w, const char* name) {
    char* title = NULL;
    if (XFetchName(d, w, &title) && title != NULL) {
        const int same = strcmp(title, name) == 0;
        XFree(title);
        if (same) {
            return w;
        }
    }
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && found == 0; ++i) {
            found = find_window(d, children[i], name);
        }
        if (children != NULL) {
            XFree(children);
        }
    }
    return found;
}

/* A checksum of the window's pixels. */
static unsigned long long grab(Display* d, Window w, int width, int height) {
    XImage* image = XGetImage(d, w, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    unsigned long long sum = 1469598103934665603ULL;
    const size_t bytes = (size_t)image->bytes_per_line * (size_t)image->height;
    for (size_t i = 0; i < bytes; i += 4) {
        sum = (sum ^ *(unsigned int*)(image->data + i)) * 1099511628211ULL;
    }
    XDestroyImage(image);
    return sum;
}

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s WINDOW_NAME COUNT KEYSYM [KEYSYM...]\n", argv[0]);
        return 2;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "keylatency: no display\n");
        return 1;
    }
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    FakeKeyFn fake = xtst != NULL ? (FakeKeyFn)dlsym(xtst, "XTestFakeKeyEvent") : NULL;
    if (fake == NULL) {
        fprintf(stderr, "keylatency: no XTest library\n");
        return 1;
    }
    Window w = 0;
    for (int tries = 0; tries < 100 && w == 0; ++tries) {
        w = find_window(d, DefaultRootWindow(d), argv[1]);
        if (w == 0) {
            struct timespec pause = {0, 100000000};
            nanosleep(&pause, NULL);
        }
    }
    if (w == 0) {
        fprintf(stderr, "keylatency: no window named %s\n", argv[1]);
        return 1;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(d, w, &attributes);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    const int count = atoi(argv[2]);
    double* ms = calloc((size_t)(count > 0 ? count : 1), sizeof(double));
    int done = 0;
    for (int i = 0; i < count; ++i) {
        /* Still for 400 ms (looked at every 20 ms) before the press. */
        unsigned long long before = grab(d, w, attributes.width, attributes.height);
        for (double stillSince = now_ms(); now_ms() - stillSince < 400.0;) {
            struct timespec pause = {0, 20000000};
            nanosleep(&pause, NULL);
            const unsigned long long sum = grab(d, w, attributes.width, attributes.height);
            if (sum != before) {
                before = sum;
                stillSince = now_ms();
            }
        }
        const KeySym sym = XStringToKeysym(argv[3 + i % (argc - 3)]);
        const unsigned int code = XKeysymToKeycode(d, sym);
        const double t0 = now_ms();
        fake(d, code, True, 0);
        fake(d, code, False, 0);
        XFlush(d);
        double t1 = 0;
        while (now_ms() - t0 < 1000.0) {
            if (grab(d, w, attributes.width, attributes.height) != before) {
                t1 = now_ms();
                break;
            }
        }
        if (t1 == 0) {
            printf("no change\n");
            continue;
        }
        ms[done++] = t1 - t0;
        printf("%.1f\n", t1 - t0);
    }
    if (done > 0) {
        qsort(ms, (size_t)done, sizeof(double), compare);
        printf("median_ms %.1f\n", ms[done / 2]);
    }
    free(ms);
    XCloseDisplay(d);
    return done > 0 ? 0 : 1;
}
