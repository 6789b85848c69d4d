// SPDX-License-Identifier: MIT
// Reads each output's current mode, position and scale over a connection of
// our own, closed again at once; Qt's own connection is not reachable
// through its public interface.
#include "platform/WaylandOutputs.h"

#include <wayland-client.h>

#include <cstring>
#include <memory>

namespace {

// Found and Bound run in step: Found[i] describes the output bound as Bound[i], and each event
// finds its entry by that index.
struct TOutputs
{
    QList<TWaylandOutput> Found;
    QList<wl_output *> Bound;
};

void outputGeometry(void *data, wl_output *output, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char *,
                    const char *, int32_t)
{
    auto *outputs = static_cast<TOutputs *>(data);
    outputs->Found[outputs->Bound.indexOf(output)].Position = QPoint(x, y);
}

void outputMode(void *data, wl_output *output, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    // An output announces every mode it supports; only the current one is kept, so Mode is the
    // size the output shows now.
    if (!(flags & WL_OUTPUT_MODE_CURRENT))
        return;
    auto *outputs = static_cast<TOutputs *>(data);
    outputs->Found[outputs->Bound.indexOf(output)].Mode = QSize(width, height);
}

// Done ends one batch of output events; there is nothing left to do, because each event stores its
// field as it arrives.
void outputDone(void *, wl_output *) {}

void outputScale(void *data, wl_output *output, int32_t factor)
{
    auto *outputs = static_cast<TOutputs *>(data);
    outputs->Found[outputs->Bound.indexOf(output)].Scale = factor;
}

// The name and description slots are null: the output is bound at version 2, which does not send
// those events.
const wl_output_listener outputListener = {outputGeometry, outputMode, outputDone, outputScale, nullptr, nullptr};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    // Only outputs of version 2 or later are bound, since the scale event starts there; the bind
    // asks for exactly 2 whatever the compositor offers.
    if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2)
        return;
    auto *outputs = static_cast<TOutputs *>(data);
    auto *output = static_cast<wl_output *>(wl_registry_bind(registry, name, &wl_output_interface, 2));
    outputs->Bound.append(output);
    outputs->Found.append(TWaylandOutput{});
    wl_output_add_listener(output, &outputListener, outputs);
}

void globalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {global, globalRemove};

} // namespace

QList<TWaylandOutput> WaylandOutputs()
{
    // nullptr connects to the compositor that the environment names; if that fails, there is no
    // Wayland to ask and the list is empty.
    const std::unique_ptr<wl_display, void (*)(wl_display *)> display(wl_display_connect(nullptr),
                                                                      [](wl_display *d) {
                                                                          if (d)
                                                                              wl_display_disconnect(d);
                                                                      });
    if (!display)
        return {};
    TOutputs outputs;
    wl_registry *registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &registryListener, &outputs);
    // The first round trip lists the globals, the second their events.
    const bool read = wl_display_roundtrip(display.get()) >= 0 && wl_display_roundtrip(display.get()) >= 0;
    // The proxies are destroyed here, before the unique_ptr disconnects the display on return.
    for (wl_output *output : std::as_const(outputs.Bound))
        wl_output_destroy(output);
    wl_registry_destroy(registry);
    // A failed round trip discards everything, even the outputs already read.
    return read ? outputs.Found : QList<TWaylandOutput>();
}
