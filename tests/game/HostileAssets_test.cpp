// Hostile files in the overlay folder (--assets): each is one clear log line naming it, and the
// game stays playable (the autoplay bot still gets from the splash into a treatment).
#include "AppGlobals.h"
#include "AutoplayBot.h"
#include "GameSession.h"
#include "SessionRecorder.h"

#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FreeTypeFontRasterizer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads a packaged asset byte for byte; binary mode keeps line-ending translation from altering
// it. A file that cannot be opened gives an empty string, not an error.
std::string readAsset(const std::string& name) {
    std::ifstream in(std::string(MENDOVA_RESOURCE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needed because a plist string can hold only text. Full groups of three bytes become four
// characters, and the one or two bytes left over are padded with '='. The single byte "M" (77)
// gives indices 19 and 16, so the result is "TQ==".
std::string base64(const std::string& bytes) {
    static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Adding to i, not subtracting from size(), keeps the unsigned arithmetic from wrapping when
    // the input has fewer than three bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise
        // sign-extend and overwrite the bits of its neighbours.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += k[(v >> s) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        // The third character carries data only when two bytes are left; with one byte left it is
        // padding too.
        out += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A zlib stream that inflates to `size` zero bytes.
std::string zeros(std::size_t size) {
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    const std::string chunk(1 << 20, '\0');
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    // The input is fed in whole chunks of 1 MiB, so a size that is no multiple of that is rounded
    // up. The 80 MiB asked for below is exactly 80 passes.
    for (std::size_t done = 0; done < size; done += chunk.size()) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        z.avail_in = static_cast<uInt>(chunk.size());
        // Z_FINISH goes with the last chunk alone, since it ends the stream and writes its
        // trailer; no input can follow it.
        const int flush = done + chunk.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer means deflate may hold more output, so it is called again
        // until it leaves room. Stopping earlier would lose compressed bytes.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// A PNG signature and header claiming 60000 x 60000 pixels, and nothing more.
std::string hugePng() {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the literal starts with zero bytes and would otherwise
    // be cut to nothing. The chunk length 0x0d is 13, the size of dims below.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its numbers big-endian: 0x0000EA60 is 60000, given for width and then height. Bit
    // depth 8 with colour type 6 is four bytes a pixel, so decoding would take 14.4 GB.
    const unsigned char dims[] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0};
    png.append(reinterpret_cast<const char*>(dims), sizeof dims);
    png += std::string("\0\0\0\0", 4); // a CRC the probe does not check
    return png;
}

// One bad file and what the log must say of it. The name ends up in both the test name and the
// folder name, so it must be unique and made of letters and digits. A null `logged` skips the log
// check.
struct Hostile {
    const char* name;
    const char* file;
    // A function, not a string, so that the large content is built in SetUp for its own case and
    // not while the table is initialised.
    std::function<std::string()> content;
    const char* logged; // a fragment of the one log line
};

const Hostile kFiles[] = {
    {"PlistWithWrongTypesNaNAndHugeCounts", "Shower_Particle.plist",
     [] {
         return plist("<key>maxParticles</key><real>1e30</real><key>particleLifespan</key>"
                      "<real>nan</real><key>speed</key><string>fast</string><key>angle</key>"
                      "<true/><key>duration</key><integer>-1</integer><key>textureFileName</key>"
                      "<array/><key>startColorRed</key><dict/>");
     },
     nullptr},
    {"EmbeddedTextureInflatingPastTheCap", "Stomuch_Level_Complete.plist",
     [] {
         // Zeros compress to a small fraction of their size, so the plist stays small while its
         // texture inflates to 80 MiB.
         return plist("<key>maxParticles</key><integer>10</integer><key>textureImageData</key>"
                      "<string>" +
                      base64(zeros(std::size_t{80} << 20)) + "</string>");
     },
     "Stomuch_Level_Complete.plist"},
    {"TruncatedImage", "main_bg.jpg", [] { return readAsset("main_bg.jpg").substr(0, 60); },
     "main_bg.jpg"},
    {"HugeImage", "waiting_bag.png", hugePng, "waiting_bag.png"},
    {"ImageThatIsText", "complete_next.png", [] { return std::string("<html>oops</html>"); },
     "complete_next.png"},
    {"TruncatedFont", "BebasNeue-Regular.otf",
     [] { return readAsset("BebasNeue-Regular.otf").substr(0, 100); }, "BebasNeue-Regular.otf"},
};

class HostileAssets : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override {
        // The process id and the case name keep test processes running side by side from sharing
        // or deleting each other's folder.
        overlay = fs::temp_directory_path() /
                  ("mendova-hostile-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::create_directories(overlay);
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the test body starts.
        std::ofstream(overlay / GetParam().file, std::ios::binary) << GetParam().content();
    }
    void TearDown() override { fs::remove_all(overlay); }
    fs::path overlay;
};

TEST_P(HostileAssets, OneLogLineAndTheGameStaysPlayable) {
    const Hostile& h = GetParam();
    // Capturing starts before the session exists, so lines logged during its start-up are counted
    // too.
    engine::LogCapture log;
    mendova::resetGlobalsToInitialValues();
    engine::PlatformServices platform = engine::PlatformServices::headless();
    platform.fonts =
        std::make_unique<engine::FreeTypeFontRasterizer>(); // labels as a device has them
    mendova::GameSession session(std::move(platform), 5);
    // The overlay comes first so that the hostile file stands in for the packaged one of the same
    // name, while other assets still come from the resource folder. This is set before
    // rendererInit.
    session.runtime().resources().setSearchPaths({overlay.string(), MENDOVA_RESOURCE_DIR});
    session.rendererInit(1024, 768);
    mendova::SessionRecorder input(session, nullptr);
    mendova::AutoplayBot bot(2);
    bool treated = false;
    // The limit is 36000 frames, ten minutes of play at 60 frames a second; the loop ends as soon
    // as one treatment is finished.
    for (int n = 0; n < 60 * 60 * 10 && !treated; ++n) {
        bot.beforeFrame(input);
        input.renderFrame(1.0f / 60.0f);
        treated = bot.stats().treatmentsFinished > 0;
    }
    EXPECT_TRUE(treated) << "the bot stayed in " << bot.scene();
    if (std::string(h.file).ends_with(".plist")) {
        // The effect as the game makes it, stepped in the running scene.
        engine::ParticleSystem* effect = engine::ParticleSystem::create(h.file);
        // Getting no effect at all is accepted; one that is made must run for two seconds and keep
        // within the particle limit.
        if (effect) {
            session.runtime().director().getRunningScene()->addChild(effect);
            for (int i = 0; i < 120; ++i)
                session.renderFrame(1.0f / 60.0f);
            EXPECT_LE(effect->particleCount(), engine::ParticleDescription::kParticleLimit);
        }
    }
    if (std::string(h.file).ends_with(".otf")) {
        // The readings and the heart rate are labels in the packaged font.
        engine::FontRasterizer& fonts = session.runtime().fonts();
        // The measured width is ignored, as the call only has to return; rasterizing must give an
        // empty result at both sizes.
        for (float size : {24.0f, 40.0f}) {
            (void)fonts.measure("120", "BEBAS", size);
            EXPECT_TRUE(fonts.rasterize("120", "BEBAS", size).empty())
                << "a broken font draws nothing";
        }
    }
    if (h.logged) {
        // Counts lines by the file name: at least one, so the failure is not silent, and at most
        // four, far fewer than one for each frame played.
        EXPECT_GE(log.count(h.logged), 1u) << h.file;
        EXPECT_LE(log.count(h.logged), 4u) << "a line where it is loaded, not one a frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Overlay, HostileAssets, ::testing::ValuesIn(kFiles),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
