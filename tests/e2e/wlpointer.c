// SPDX-License-Identifier: MIT
/* A pointer for the window tests on Wayland. The compositor's own pointer
 * commands reach no client while the seat has no pointer device, so this
 * makes one through the virtual pointer protocol and keeps it for as long
 * as it runs. It reads commands on standard input, one a line:
 *
 *   move X Y                 to X Y of the first output, in its own
 *                            (logical) coordinates
 *   press|release|click [B]  button B: 1 left (the default), 2 middle, 3 right
 *
 * and answers each with "ok" once the compositor has handled it, so that a
 * script waits for the answer rather than for a while; a line it cannot
 * carry out gets "error: ..." instead. "ready" comes first, once the
 * pointer exists. */
#define _POSIX_C_SOURCE 200809L
#include <linux/input-event-codes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

static struct wl_seat *seat;
static struct wl_output *output;
static struct zwlr_virtual_pointer_manager_v1 *manager;
static uint32_t manager_version;
static int32_t mode_width, mode_height, output_scale = 1;
static int turned;

static void on_geometry(void *data, struct wl_output *o, int32_t x, int32_t y, int32_t mm_width,
                        int32_t mm_height, int32_t subpixel, const char *make, const char *model,
                        int32_t transform)
{
    (void)data, (void)o, (void)x, (void)y, (void)mm_width, (void)mm_height, (void)subpixel;
    (void)make, (void)model;
    turned = transform & 1; /* 90 and 270 degrees, flipped or not */
}

static void on_mode(void *data, struct wl_output *o, uint32_t flags, int32_t width, int32_t height,
                    int32_t refresh)
{
    (void)data, (void)o, (void)refresh;
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        mode_width = width;
        mode_height = height;
    }
}

static void on_done(void *data, struct wl_output *o) { (void)data, (void)o; }

static void on_scale(void *data, struct wl_output *o, int32_t factor)
{
    (void)data, (void)o;
    output_scale = factor > 0 ? factor : 1;
}

static const struct wl_output_listener output_listener = {
    .geometry = on_geometry,
    .mode = on_mode,
    .done = on_done,
    .scale = on_scale,
};

static uint32_t at_most(uint32_t offered, uint32_t known) { return offered < known ? offered : known; }

static void on_global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                      uint32_t version)
{
    (void)data;
    if (!seat && strcmp(interface, wl_seat_interface.name) == 0) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (!output && strcmp(interface, wl_output_interface.name) == 0) {
        output = wl_registry_bind(registry, name, &wl_output_interface, at_most(version, 2));
        wl_output_add_listener(output, &output_listener, NULL);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        manager_version = at_most(version, 2);
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface,
                                   manager_version);
    }
}

static void on_global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {
    .global = on_global,
    .global_remove = on_global_remove,
};

static uint32_t now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

static int button_code(const char *arg, uint32_t *code)
{
    static const uint32_t codes[] = {BTN_LEFT, BTN_MIDDLE, BTN_RIGHT};
    if (!arg) {
        *code = BTN_LEFT;
        return 1;
    }
    if (strlen(arg) != 1 || arg[0] < '1' || arg[0] > '3')
        return 0;
    *code = codes[arg[0] - '1'];
    return 1;
}

int main(void)
{
    /* Answers go to a pipe, where they would otherwise wait in a buffer. */
    setvbuf(stdout, NULL, _IOLBF, 0);

    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wlpointer: cannot connect to the compositor\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* The globals, then the output's description. */
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "wlpointer: the compositor hung up\n");
        return 1;
    }
    if (!manager) {
        fprintf(stderr, "wlpointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    if (!output || mode_width <= 0 || mode_height <= 0) {
        fprintf(stderr, "wlpointer: no output with a current mode\n");
        return 1;
    }
    uint32_t width = (uint32_t)(turned ? mode_height : mode_width) / (uint32_t)output_scale;
    uint32_t height = (uint32_t)(turned ? mode_width : mode_height) / (uint32_t)output_scale;

    /* Tied to the output, absolute positions are that output's own. */
    struct zwlr_virtual_pointer_v1 *pointer =
        manager_version >= 2
            ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(manager, seat, output)
            : zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "wlpointer: the compositor hung up\n");
        return 1;
    }
    puts("ready");

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char *save = NULL;
        const char *verb = strtok_r(line, " \t\r\n", &save);
        const char *arg1 = strtok_r(NULL, " \t\r\n", &save);
        const char *arg2 = strtok_r(NULL, " \t\r\n", &save);
        uint32_t code;
        if (!verb) {
            puts("error: empty command");
            continue;
        }
        if (strcmp(verb, "move") == 0) {
            char *end1 = NULL, *end2 = NULL;
            long x = arg1 ? strtol(arg1, &end1, 10) : -1;
            long y = arg2 ? strtol(arg2, &end2, 10) : -1;
            if (!arg1 || !arg2 || *end1 || *end2 || x < 0 || y < 0 || x >= width || y >= height) {
                printf("error: move needs X Y within %ux%u\n", width, height);
                continue;
            }
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)x, (uint32_t)y, width,
                                                    height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if ((strcmp(verb, "press") == 0 || strcmp(verb, "release") == 0 ||
                    strcmp(verb, "click") == 0) &&
                   !arg2 && button_code(arg1, &code)) {
            if (verb[0] != 'r') {
                zwlr_virtual_pointer_v1_button(pointer, now_ms(), code, WL_POINTER_BUTTON_STATE_PRESSED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
            if (verb[0] != 'p') {
                zwlr_virtual_pointer_v1_button(pointer, now_ms(), code, WL_POINTER_BUTTON_STATE_RELEASED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else {
            printf("error: unknown command %s\n", verb);
            continue;
        }
        /* The compositor answers the sync behind our requests only once it
         * has handled them. */
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "wlpointer: the compositor hung up\n");
            return 1;
        }
        puts("ok");
    }

    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
