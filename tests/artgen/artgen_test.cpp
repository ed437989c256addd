// The generated asset set: it covers the game's file list, every file decodes at the size its
// manifest entry gives, sounds play through the desktop mixer, particle files carry the keys
// the loader reads, and two runs write the same bytes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One manifest record, stored under its name in AssetSet::manifest_. Fields the manifest leaves
// out stay at zero, such as the size of a sound.
struct Entry {
    std::string kind;
    std::string file; // written file (differs from the name for mapped sounds)
    int w = 0, h = 0;
    double duration = 0;
};

// Binary mode keeps the bytes as they are, which the comparison of two runs relies on. A file that
// cannot be opened gives an empty string.
std::string readText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

fs::path generate(const std::string& tag) {
    // One folder per process: ctest may run the tests side by side.
    const fs::path dir =
        fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()) + "_" + tag);
    // Process numbers are reused, so a folder left by an earlier run could otherwise add stale
    // files to the set.
    fs::remove_all(dir);
    const std::string cmd =
        std::string("\"") + ARTGEN_EXE + "\" --threads 2 --out \"" + dir.string() + "\"";
    // EXPECT and not ASSERT, because a googletest ASSERT can only be used in a function returning
    // void. After a failed run the caller still gets the path.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir;
}

// A bad thread count is a usage error, never an abort.
TEST(ArtgenCommandLine, ABadThreadCountGivesTheUsageAndExitsWithTwo) {
    // In turn: no number, zero, negative, a number with a tail, one too large for 32 bits, and
    // nothing at all.
    for (const char* count : {"abc", "0", "-1", "4x", "99999999999", ""}) {
        // The quotes around the count make the shell pass the empty one as an argument of its own
        // instead of dropping it. 2>&1 brings error output into the pipe, which by itself carries
        // standard output alone.
        const std::string cmd = std::string("\"") + ARTGEN_EXE + "\" --threads \"" + count +
                                "\" --out /nonexistent/artgen 2>&1";
        FILE* pipe = ::popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        // Read to the end before pclose, so the generator can neither block on a full pipe nor
        // write to a closed one.
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        const int status = ::pclose(pipe);
        // The command runs under a shell, so an abort may show up as a signal or as a shell status
        // such as 134 (128 + 6). The first fails here, the second in the check for 2.
        ASSERT_TRUE(WIFEXITED(status)) << count << ": " << output;
        EXPECT_EQ(WEXITSTATUS(status), 2) << count << ": " << output;
        EXPECT_NE(output.find("--threads takes a count"), std::string::npos) << output;
        EXPECT_NE(output.find("usage:"), std::string::npos) << output;
    }
}

// The inventory of the files the game loads, name to manifest kind (by extension). It is kept
// apart from the generator's table on purpose: counting against the table would compare the
// generator with itself. The font is the system's, so it is not generated.
std::map<std::string, std::string> readInventory() {
    std::map<std::string, std::string> kinds;
    std::ifstream in(ARTGEN_INVENTORY);
    EXPECT_TRUE(in) << ARTGEN_INVENTORY;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line == "BEBAS")
            continue;
        const std::string ext = fs::path(line).extension().string();
        const bool image = ext == ".png" || ext == ".jpg";
        // Whatever is neither .png, .jpg nor .plist counts as a sound, so a new kind of file in
        // the inventory needs a case here. Extensions are compared with their case.
        kinds[line] = image ? "image" : ext == ".plist" ? "particle" : "sound";
    }
    return kinds;
}

// Runs the generator once for the whole suite, then reads the manifest and the inventory into
// static members. The tests share them and the folder, so a test must not change the files. The
// folder is removed when the suite ends.
class AssetSet : public ::testing::Test {
protected:
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static void SetUpTestSuite() {
        dir_ = generate("a");
        const nlohmann::json manifest = nlohmann::json::parse(readText(dir_ / "manifest.json"));
        for (const nlohmann::json& file : manifest.at("files")) {
            Entry e;
            const std::string name = file.at("name");
            e.kind = file.at("kind");
            // `file` appears where the written name differs from the name the game asks for, as
            // when an .m4a name is written as .ogg. Otherwise the two are the same.
            e.file = file.value("file", name);
            e.w = file.value("w", 0);
            e.h = file.value("h", 0);
            e.duration = file.value("duration", 0.0);
            manifest_[name] = e;
        }
        inventory_ = readInventory();
    }

    // The inventory's names (the files the game loads) of one manifest kind.
    static std::set<std::string> inventoryOf(const std::string& kind) {
        std::set<std::string> names;
        for (const auto& [name, k] : inventory_)
            if (k == kind)
                names.insert(name);
        return names;
    }

    // Static because googletest makes a new fixture object for each test, while these must outlast
    // them all.
    static fs::path dir_;
    static std::map<std::string, Entry> manifest_;
    static std::map<std::string, std::string> inventory_;
};

fs::path AssetSet::dir_;
std::map<std::string, Entry> AssetSet::manifest_;
std::map<std::string, std::string> AssetSet::inventory_;

// Reads the picture to its last row, not just the header, so the size comes from an actual decode.
// On false, w and h are left as they were.
bool jpegSize(const fs::path& p, int& w, int& h) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) {
        return false;
    }
    jpeg_decompress_struct d{};
    jpeg_error_mgr e{};
    // libjpeg needs the error handler in place before the decompressor is created, since creation
    // may already report through it.
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    const bool ok = jpeg_read_header(&d, TRUE) == JPEG_HEADER_OK;
    if (ok) {
        jpeg_start_decompress(&d);
        // Room for one row. The output size is known only after jpeg_start_decompress; a picture
        // 1024 wide with 3 components takes 3072 bytes.
        std::vector<unsigned char> row(d.output_width * static_cast<unsigned>(d.output_components));
        // All rows have to be read before jpeg_finish_decompress, which treats an early end as an
        // error.
        while (d.output_scanline < d.output_height) {
            JSAMPROW rp = row.data();
            jpeg_read_scanlines(&d, &rp, 1);
        }
        w = static_cast<int>(d.output_width);
        h = static_cast<int>(d.output_height);
        jpeg_finish_decompress(&d);
    }
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return ok;
}

// Owns a cairo surface. Cairo returns a surface object even when loading fails, with the error in
// its status, so destroying it is valid either way, but ok() must hold before size or pixels are
// used.
struct PngImage {
    cairo_surface_t* s;
    explicit PngImage(const fs::path& p) : s(cairo_image_surface_create_from_png(p.c_str())) {}
    ~PngImage() { cairo_surface_destroy(s); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int w() const { return cairo_image_surface_get_width(s); }
    int h() const { return cairo_image_surface_get_height(s); }
    unsigned alpha(int x, int y) const {
        const unsigned char* d = cairo_image_surface_get_data(s);
        // The stride is in bytes, so the row is found on the byte pointer before the cast. Cairo
        // keeps an ARGB pixel as one native 32-bit word with alpha on top, so the shift works in
        // either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            d + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
        return row[x] >> 24;
    }
};

std::vector<unsigned char> gunzip(const std::vector<unsigned char>& in) {
    z_stream zs{};
    // 31 is 15 + 16: the largest window, and a gzip header expected instead of a zlib one.
    inflateInit2(&zs, 31);
    std::vector<unsigned char> out(1 << 20);
    // zlib's input pointer is not const in its default build, but inflate does not write through
    // it.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    // The output is fixed at 1 MiB and inflate is called once. Data that is damaged, cut short or
    // larger than that does not reach Z_STREAM_END and gives an empty result, which the caller's
    // size check catches.
    out.resize(rc == Z_STREAM_END ? zs.total_out : 0);
    inflateEnd(&zs);
    return out;
}

// Collects 6 bits a character and emits a byte once 8 are there. For "TWFu", T (19) and W (22)
// make 1238, and 1238 >> 4 is 77, 'M'; the 4 bits left over go on to the next byte, and the whole
// gives "Man".
std::vector<unsigned char> base64(const std::string& s) {
    std::vector<unsigned char> out;
    unsigned buf = 0;
    int bits = 0;
    for (const char c : s) {
        const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // strchr also finds the closing zero of the table, so a zero character would count as
        // value 64 without this test.
        const char* p = c ? std::strchr(table, c) : nullptr;
        // Line breaks, spaces and '=' are skipped. Padding needs nothing more: in "TQ==" the 4
        // bits left after 'M' are simply never emitted.
        if (!p) {
            continue;
        }
        // Old bits fall off the top as buf is shifted. At most 12 low bits are still wanted, so
        // nothing needed is lost.
        buf = (buf << 6) | static_cast<unsigned>(p - table);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buf >> bits) & 0xffu));
        }
    }
    return out;
}

} // namespace

// Exactly the files the game loads are generated, each as its kind, and besides them only the
// textures the particle files name.
TEST_F(AssetSet, MakesExactlyTheFilesTheGameLoads) {
    // With an empty inventory the loop below would check nothing and pass.
    ASSERT_FALSE(inventory_.empty());
    for (const auto& [name, kind] : inventory_) {
        const auto entry = manifest_.find(name);
        if (entry == manifest_.end()) {
            // Goes on after a missing file, so one run lists them all.
            ADD_FAILURE() << "not generated: " << name;
            continue;
        }
        EXPECT_EQ(entry->second.kind, kind) << name;
    }
    std::set<std::string> textures;
    for (const std::string& file : inventoryOf("particle")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((dir_ / file).c_str())) << file;
        // In a plist dict keys and values are siblings in turn: next_sibling() is the key's value,
        // next_sibling("key") the following key. A texture named by several files goes into the
        // set once.
        for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k;
             k = k.next_sibling("key"))
            if (std::string(k.text().get()) == "textureFileName")
                textures.insert(k.next_sibling().text().get());
    }
    for (const auto& [name, e] : manifest_)
        EXPECT_TRUE(inventory_.count(name) || textures.count(name))
            << "generated though the game never loads it: " << name;
    // With the checks above this also proves that each texture was generated and that none is in
    // the inventory too, since one counted on both sides would make the sum too large.
    EXPECT_EQ(manifest_.size(), inventory_.size() + textures.size());
}

TEST_F(AssetSet, EveryImageDecodesAtItsManifestSize) {
    std::size_t images = 0;
    for (const auto& [name, e] : manifest_) {
        if (e.kind != "image") {
            continue;
        }
        ++images;
        int w = 0, h = 0;
        if (name.ends_with(".jpg")) {
            ASSERT_TRUE(jpegSize(dir_ / name, w, h)) << name;
        } else {
            const PngImage img(dir_ / name);
            ASSERT_TRUE(img.ok()) << name;
            w = img.w();
            h = img.h();
        }
        EXPECT_EQ(w, e.w) << name;
        EXPECT_EQ(h, e.h) << name;
        EXPECT_GT(w * h, 0) << name;
    }
    // At least, not exactly: the manifest may also list the particle textures as images.
    EXPECT_GE(images, inventoryOf("image").size());
}

TEST_F(AssetSet, MasksHaveTheirClearAndDarkParts) {
    const PngImage hide(dir_ / "allview_hide.png");
    ASSERT_TRUE(hide.ok());
    for (int y = 0; y < hide.h(); ++y) {
        for (int x = 0; x < hide.w(); ++x) {
            // ASSERT stops at the first bad pixel, where EXPECT could report one failure for each
            // pixel of the picture.
            ASSERT_EQ(hide.alpha(x, y), 0u) << "allview_hide.png must be fully transparent";
        }
    }
    // The hider covers the screen from any centre at scale 1 and is clear at its centre.
    const PngImage hider(dir_ / "Stomuch_Black_Hider.png");
    ASSERT_TRUE(hider.ok());
    // Twice the 1024 x 768 screen in both directions: from a centre anywhere on the screen the far
    // edge is at most 1024 pixels across and 768 down, which is half of this.
    EXPECT_GE(hider.w(), 2048);
    EXPECT_GE(hider.h(), 1536);
    EXPECT_EQ(hider.alpha(hider.w() / 2, hider.h() / 2), 0u);
    EXPECT_GT(hider.alpha(hider.w() / 2 + 1000, hider.h() / 2 + 700), 200u);
    EXPECT_GT(hider.alpha(0, 0), 200u);
    // The stomach's front frame is open over the gems and closed at the corners.
    const PngImage front(dir_ / "stomachview_bg_1.png");
    ASSERT_TRUE(front.ok());
    for (const auto& [x, y] :
         {std::pair{338, 132}, {790, 122}, {851, 290}, {328, 439}, {700, 516}}) {
        // The points are given with y going up, as in the game, and image rows go down: (338, 132)
        // is read at row 768 - 132 = 636.
        EXPECT_EQ(front.alpha(x, 768 - y), 0u) << x << "," << y;
    }
    EXPECT_EQ(front.alpha(2, 2), 255u);
}

TEST_F(AssetSet, SoundsPlayThroughTheDesktopMixer) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    std::size_t sounds = 0;
    for (const auto& [name, e] : manifest_) {
        if (e.kind != "sound") {
            continue;
        }
        ++sounds;
        const fs::path file = dir_ / e.file;
        if (name.ends_with(".m4a")) {
            // Cuts the four characters of ".m4a" and puts ".ogg" in their place.
            EXPECT_EQ(e.file, name.substr(0, name.size() - 4) + ".ogg");
        }
        // Loaded both ways the mixer offers: as a chunk, decoded whole into memory, and as music,
        // which is streamed. Both are freed before the mixer is closed.
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u) << name;
        Mix_FreeChunk(chunk);
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        ASSERT_NE(music, nullptr) << name << ": " << Mix_GetError();
        Mix_FreeMusic(music);
        EXPECT_GT(e.duration, 0.1) << name;
        // The main screen's music may last from 20 (checked below) to 60 s, the other sounds
        // between 0.1 and 4 s.
        EXPECT_LT(e.duration, name == "main screen.mp3" ? 60.0 : 4.0) << name;
    }
    EXPECT_EQ(sounds, inventoryOf("sound").size());
    EXPECT_GE(manifest_.at("main screen.mp3").duration, 20.0);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

// Small phone speakers play little below 150 Hz: a sound whose energy lies down there is lost
// on them. Decoded by the desktop mixer (44.1 kHz, 16-bit), each sound's share of energy that
// passes a second-order high-pass at 150 Hz must be most of it.
TEST_F(AssetSet, EverySoundKeepsMostOfItsEnergyAbove150Hz) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Opened with one channel, so the mixer converts the sounds to mono 16-bit samples as it loads
    // them.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The filter and the sample loop below use the rate and channel count the mixer reports, not
    // the ones asked for.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    // Butterworth high-pass biquad (RBJ cookbook), cut-off 150 Hz.
    const double pi = 3.14159265358979323846;
    // At 44100 Hz w0 is about 0.0214 and alpha about 0.0151. Dividing by the square root of 2 is
    // sin(w0) / 2Q with Q = 1 / sqrt(2), the Butterworth case. The coefficients below are already
    // divided by a0.
    const double w0 = 2 * pi * 150.0 / frequency;
    const double alpha = std::sin(w0) / std::sqrt(2.0);
    const double a0 = 1 + alpha;
    const double b0 = (1 + std::cos(w0)) / 2 / a0, b1 = -(1 + std::cos(w0)) / a0, b2 = b0;
    const double a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
    std::size_t sounds = 0;
    for (const auto& [name, e] : manifest_) {
        if (e.kind != "sound") {
            continue;
        }
        ++sounds;
        Mix_Chunk* chunk = Mix_LoadWAV((dir_ / e.file).c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        const std::size_t n = chunk->alen / sizeof(Sint16);
        // The filter's memory starts at zero for each sound, so nothing of the one before rings on
        // into it.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, all = 0, high = 0;
        // Takes whole frames only: a tail shorter than one sample for each channel is left out.
        // Where there are several channels they are averaged.
        for (std::size_t i = 0; i + static_cast<std::size_t>(channels) <= n;
             i += static_cast<std::size_t>(channels)) {
            double x = 0;
            for (int c = 0; c < channels; ++c) {
                x += pcm[i + static_cast<std::size_t>(c)];
            }
            x /= channels;
            // Must come before the shifts below, which turn the present sample into the previous
            // one. Samples are not scaled to 1, since the scale cancels out in high / all.
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            all += x * x;
            high += y * y;
        }
        Mix_FreeChunk(chunk);
        // A silent file would make the share 0 / 0.
        ASSERT_GT(all, 0.0) << name;
        // The filter passes half the power of a tone at 150 Hz, so such a tone sits right at the
        // limit. At 300 Hz about 16/17 gets through, at 75 Hz about 1/17.
        EXPECT_GT(high / all, 0.5)
            << name << ": only " << 100 * high / all << "% of its energy lies above 150 Hz";
    }
    EXPECT_EQ(sounds, inventoryOf("sound").size());
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

TEST_F(AssetSet, ParticleFilesCarryTheLoaderKeys) {
    const char* keys[] = {"maxParticles",
                          "duration",
                          "emitterType",
                          "particleLifespan",
                          "angle",
                          "speed",
                          "gravityx",
                          "gravityy",
                          "sourcePositionVariancex",
                          "startParticleSize",
                          "finishParticleSize",
                          "startColorRed",
                          "startColorAlpha",
                          "finishColorAlpha",
                          "rotationStart",
                          "radialAcceleration",
                          "tangentialAcceleration",
                          "maxRadius",
                          "minRadius",
                          "rotatePerSecond",
                          "blendFuncSource",
                          "blendFuncDestination",
                          "textureFileName",
                          "textureImageData"};
    // True marks an effect that runs without end, which its file states as a duration of -1. The
    // others need a duration above zero.
    const std::map<std::string, bool> forever = {{"Stomuch_Level_Complete.plist", false},
                                                 {"Cavitiy_Find_Particals.plist", false},
                                                 {"Shower_Particle.plist", true},
                                                 {"swim_Particle.plist", false}};
    for (const auto& [file, endless] : forever) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((dir_ / file).c_str())) << file;
        std::map<std::string, std::string> values;
        for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k;
             k = k.next_sibling("key")) {
            values[k.text().get()] = k.next_sibling().text().get();
        }
        for (const char* key : keys) {
            EXPECT_TRUE(values.count(key)) << file << " lacks " << key;
        }
        // A missing duration reads as an empty string here, and std::stod then throws, which
        // googletest reports as a failure of this test.
        const double duration = std::stod(values["duration"]);
        if (endless) {
            EXPECT_EQ(duration, -1.0) << file;
        } else {
            EXPECT_GT(duration, 0.0) << file;
        }
        // The image is embedded as a gzipped PNG written in base64, so it is unpacked in the
        // reverse order.
        const std::vector<unsigned char> png = gunzip(base64(values["textureImageData"]));
        // ASSERT, because the bytes are indexed next. A PNG starts with an 8-byte signature whose
        // second and third bytes are 'P' and 'N', so more than 8 means that something follows it.
        ASSERT_GT(png.size(), 8u) << file;
        EXPECT_EQ(png[1], 'P') << file;
        EXPECT_EQ(png[2], 'N') << file;
        EXPECT_TRUE(fs::exists(dir_ / values["textureFileName"])) << file;
    }
}

TEST_F(AssetSet, TwoRunsWriteTheSameBytes) {
    // A second folder beside the suite's own. The suite's teardown does not know it, so this test
    // removes it at the end.
    const fs::path other = generate("b");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
        names.insert(e.path().filename().string());
    }
    std::set<std::string> otherNames;
    for (const auto& e : fs::directory_iterator(other)) {
        otherNames.insert(e.path().filename().string());
    }
    // The names come first: the loop below goes through the first run's files alone and would not
    // notice an extra file in the second. The folder listing takes in manifest.json as well, so
    // that is compared too.
    EXPECT_EQ(names, otherNames);
    for (const std::string& n : names) {
        EXPECT_EQ(readText(dir_ / n), readText(other / n)) << n << " differs between runs";
    }
    fs::remove_all(other);
}
