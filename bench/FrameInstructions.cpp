// Instructions per game frame, counted by callgrind (see bench/run.sh): the whole frame of the
// game (timers, actions, the draw list, the frame's culling) at a moment, against a bare loop
// that writes the vertices of the same visible quads into one buffer.
//
//   frame_instructions MOMENT game|bare FRAMES
//
// Only measuredFrames() is collected (--toggle-collect), so setting the moment up is not counted.
#include "BenchScenes.h"

#include "engine/platform/sdl/SoftwareRenderer.h"
#include "engine/render/DrawList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Vertex {
    float x, y, u, v;
    unsigned char r, g, b, a;
};

// What a device needs of each visible quad: its four vertices.
void writeVertices(const engine::DrawList& list, std::vector<Vertex>& out) {
    out.clear();
    for (const engine::DrawItem& item : list.items()) {
        const float u[4] = {item.u0, item.u1, item.u1, item.u0};
        const float v[4] = {item.v0, item.v0, item.v1, item.v1};
        for (std::size_t i = 0; i < 4; ++i)
            out.push_back({item.corners[i].x, item.corners[i].y, u[i], v[i], item.color.r,
                           item.color.g, item.color.b, item.color.a});
    }
}

} // namespace

// Not inlined: callgrind collects from its entry to its return.
extern "C" __attribute__((noinline)) std::size_t measuredFrames(mendova::GameSession* session,
                                                                const engine::DrawList* list,
                                                                int frames,
                                                                std::vector<Vertex>* buffer) {
    std::size_t written = 0;
    for (int i = 0; i < frames; ++i) {
        if (session) {
            bench_support::step(*session);
        } else {
            writeVertices(*list, *buffer);
            written += buffer->size();
        }
    }
    return written;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: frame_instructions MOMENT game|bare FRAMES\n");
        return 2;
    }
    const bench_support::MomentInfo* moment = nullptr;
    for (const auto& m : bench_support::kMoments)
        if (std::strcmp(m.name, argv[1]) == 0)
            moment = &m;
    const bool game = std::strcmp(argv[2], "game") == 0;
    const int frames = std::atoi(argv[3]);
    if (!moment || (!game && std::strcmp(argv[2], "bare") != 0) || frames <= 0) {
        std::fprintf(stderr, "frame_instructions: bad arguments\n");
        return 2;
    }
    auto session = bench_support::playTo(moment->moment);
    // As in the window: the device has decoded the textures, so their opacity is known.
    engine::SoftwareRenderer renderer(1024, 768);
    renderer.render(session->runtime().director().drawList());
    bench_support::step(*session);
    // The bare loop writes the quads the game's frames give, on average: those of a frame taken
    // halfway through the measured frames of a second session.
    std::vector<Vertex> buffer;
    buffer.reserve(4096);
    std::size_t quads = 0;
    if (game) {
        measuredFrames(session.get(), nullptr, frames, nullptr);
        quads = session->runtime().director().drawList().size();
    } else {
        bench_support::step(*session, frames / 2);
        const engine::DrawList list = session->runtime().director().drawList();
        quads = list.size();
        measuredFrames(nullptr, &list, frames, &buffer);
    }
    std::printf("%s %s frames=%d quads=%zu\n", moment->name, argv[2], frames, quads);
    return 0;
}
