// The GL ES 2.0 device's cost for the lobby (the busiest scene) on Mesa's llvmpipe, headless on
// the surfaceless EGL platform (llvmpipe on one thread), against a bare GL ES 2.0 loop that draws
// the same quads from one vertex buffer uploaded once: the ratio of their frame times is the
// device's overhead (goal: at most 1.3). Both wait for the frame to be drawn (glFinish). Counters:
// frames per second, instructions per frame of the calling thread (where the kernel lets a process
// count them) and heap allocations per frame (goal: none).
#include "AllocationCounter.h"
#include "EglTestContext.h"
#include "LobbySession.h"

#include "engine/platform/gles2/Gles2RenderDevice.h"
#include "engine/render/DrawList.h"
#include "engine/text/FreeTypeFontRasterizer.h"
#include "engine/textures/ImageDecoder.h"
#include "engine/textures/Texture.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <linux/perf_event.h>
#include <map>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Instructions retired by this thread in user space; reads 0 where perf events are not allowed.
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~InstructionCounter() {
        if (m_fd >= 0)
            close(m_fd);
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;
    [[nodiscard]] std::uint64_t read() const {
        std::uint64_t value = 0;
        if (m_fd < 0 || ::read(m_fd, &value, sizeof value) != sizeof value)
            return 0;
        return value;
    }

private:
    int m_fd = -1;
};

// Frames are drawn by llvmpipe's threads: frames per second are by the wall clock.
void report(benchmark::State& state, std::chrono::steady_clock::time_point start,
            std::size_t allocationsBefore, std::uint64_t instructions) {
    const auto frames = static_cast<double>(state.iterations());
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    state.counters["fps"] = frames / wall.count();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::allocations() - allocationsBefore) / frames;
    state.counters["instructions_per_frame"] = static_cast<double>(instructions) / frames;
}

void BM_Gles2DeviceLobby(benchmark::State& state) {
    testing_support::EglTestContext egl(kWidth, kHeight);
    if (!egl.error().empty()) {
        state.SkipWithError(egl.error().c_str());
        return;
    }
    auto session = bench_support::lobbySession(MENDOVA_RESOURCE_DIR);
    const engine::DrawList& list = session->runtime().director().drawList();
    engine::FreeTypeFontRasterizer fonts;
    engine::Gles2RenderDevice device(&fonts);
    device.setSurfaceSize(kWidth, kHeight);
    for (int i = 0; i < 3; ++i) // textures made and buffers grown once
        device.render(list);
    glFinish();
    const InstructionCounter counter;
    const std::uint64_t instructionsBefore = counter.read();
    const std::size_t before = bench_support::allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        device.render(list);
        glFinish();
    }
    report(state, start, before, counter.read() - instructionsBefore);
    state.counters["quads"] = static_cast<double>(list.size());
    state.counters["draw_calls"] = static_cast<double>(device.lastDrawCalls());
}
BENCHMARK(BM_Gles2DeviceLobby)->Unit(benchmark::kMillisecond);

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

GLuint shader(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The same quads, already in clip space, in one buffer; one draw per run of one texture.
void BM_BareGles2Lobby(benchmark::State& state) {
    testing_support::EglTestContext egl(kWidth, kHeight);
    if (!egl.error().empty()) {
        state.SkipWithError(egl.error().c_str());
        return;
    }
    auto session = bench_support::lobbySession(MENDOVA_RESOURCE_DIR);
    const engine::DrawList& list = session->runtime().director().drawList();

    const GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragmentShader));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    glUseProgram(program);

    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Run {
        GLuint texture;
        bool additive;
        GLint first;
        GLsizei count;
    };
    std::map<const engine::Texture*, GLuint> textures;
    const auto upload = [](int w, int h, const unsigned char* pixels) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return t;
    };
    const unsigned char white[4] = {255, 255, 255, 255};
    const GLuint whiteTexture = upload(1, 1, white);
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    for (const engine::DrawItem& item : list.items()) {
        if (item.kind == engine::DrawItem::Kind::Text)
            continue; // the lobby has no labels
        GLuint t = whiteTexture;
        if (item.kind == engine::DrawItem::Kind::Image) {
            if (!item.texture)
                continue;
            GLuint& slot = textures[item.texture];
            if (slot == 0) {
                const engine::DecodedImage image = engine::decodeImageFile(item.texture->path());
                slot = image.empty() ? whiteTexture
                                     : upload(image.width, image.height, image.rgba.data());
            }
            t = slot;
        }
        const float uv[4][2] = {
            {item.u0, item.v0}, {item.u1, item.v0}, {item.u1, item.v1}, {item.u0, item.v1}};
        if (runs.empty() || runs.back().texture != t || runs.back().additive != item.additive)
            runs.push_back({t, item.additive, static_cast<GLint>(vertices.size()), 0});
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            const engine::Vec2 p = item.corners[static_cast<std::size_t>(i)];
            vertices.push_back({p.x / 512.0f - 1.0f, p.y / 384.0f - 1.0f, uv[i][0], uv[i][1],
                                item.color.r, item.color.g, item.color.b, item.color.a});
        }
        runs.back().count += 6;
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glEnable(GL_BLEND);
    glViewport(0, 0, kWidth, kHeight);

    const auto frame = [&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Run& run : runs) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            if (run.additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
        }
        glFinish();
    };
    for (int i = 0; i < 3; ++i) // shaders compiled for every state, as for the device
        frame();
    const InstructionCounter counter;
    const std::uint64_t instructionsBefore = counter.read();
    const std::size_t before = bench_support::allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame();
    report(state, start, before, counter.read() - instructionsBefore);
    state.counters["quads"] = static_cast<double>(vertices.size() / 6);
    state.counters["draw_calls"] = static_cast<double>(runs.size());
    for (const auto& [texture, name] : textures)
        if (name != whiteTexture)
            glDeleteTextures(1, &name);
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(program);
}
BENCHMARK(BM_BareGles2Lobby)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // llvmpipe drawing on the calling thread: frame times, CPU time and instruction counts then
    // hold all of a frame's work and do not depend on other load of the machine's cores.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
