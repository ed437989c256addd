/*
 * Produces the asset files and the manifest that describes them. generateAll puts sounds,
 * particles and images into one range of work numbers, which parallelFor shares out among threads;
 * each worker writes its file and fills its own slot in a shared vector of manifest entries. The
 * slots run images, sounds, particles, so the manifest's order does not depend on thread timing.
 * It is written once the workers have finished. A failed write is logged and counted without
 * stopping the run.
 */
#include "generate.hpp"

#include "audio.hpp"
#include "canvas.hpp"
#include "particles.hpp"
#include "table.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace artgen {

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool writeImage(const ImageJob& job, const std::string& dir) {
    const ImageRow& row = *job.row;
    const Surface s = makeSurface(row.w, row.h);
    {
        // The inner block ends the context's life before the surface is encoded.
        const Context c = makeContext(s);
        // JPEG has no alpha channel, so these pictures start on opaque white instead of
        // transparency.
        if (endsWith(job.name, ".jpg")) {
            cairo_set_source_rgb(c.get(), 1, 1, 1);
            cairo_paint(c.get());
        }
        row.paint(Paint{c.get(), job.index, row.w, row.h});
    }
    const std::string path = dir + "/" + job.name;
    return endsWith(job.name, ".jpg") ? writeJpeg(s.get(), path, 90) : writePng(s.get(), path);
}

// Escapes only quotes and backslashes. Control characters pass through unchanged, so names must
// not contain them if the manifest is to stay valid JSON.
std::string jsonEscape(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

struct Entry {
    std::string line; // one manifest object
    std::string name;
};

// Run fn(i) for i in [0, n) on a few threads; each index is handled exactly once.
template <class Fn> void parallelFor(std::size_t n, unsigned threads, Fn fn) {
    std::atomic<std::size_t> next{0};
    // The pool is declared after the counter, so it is destroyed first. The jthread destructors
    // join there, which means the call returns only when the work is done and the references held
    // by the workers stay valid.
    std::vector<std::jthread> pool;
    // A thread count of 0 still gets one worker.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker, and a worker that finishes
            // early simply takes the next, so long and short jobs balance out.
            for (std::size_t i = next++; i < n; i = next++) {
                fn(i);
            }
        });
    }
}

} // namespace

// Prints in the same order as the manifest: images, sounds, particles.
void listNames() {
    for (const ImageJob& j : expandImages()) {
        std::cout << j.name << '\n';
    }
    for (const SoundRow& s : soundTable()) {
        std::cout << s.requested << '\n';
    }
    for (const ParticleRow& p : particleTable()) {
        std::cout << p.file << '\n';
    }
}

int generateAll(const std::string& dir, unsigned threads) {
    std::filesystem::create_directories(dir);
    const std::vector<ImageJob> images = expandImages();
    const std::vector<SoundRow>& sounds = soundTable();
    const std::vector<ParticleRow>& particles = particleTable();
    const std::size_t total = images.size() + sounds.size() + particles.size();
    // Sized up front so that workers can store into separate slots without a lock and without the
    // vector reallocating.
    std::vector<Entry> entries(total);
    std::atomic<int> failures{0};
    std::mutex logMutex;
    // Called from several workers at once; the lock keeps each message in one piece.
    auto fail = [&](const std::string& name) {
        const std::lock_guard lock(logMutex);
        std::cerr << "artgen: could not write " << name << '\n';
        ++failures;
    };
    // Sounds first in the work order: the music loop is the longest single job.
    parallelFor(total, threads, [&](std::size_t k) {
        if (k < sounds.size()) {
            const SoundRow& s = sounds[k];
            const std::vector<float> samples = s.synth();
            const bool ok = endsWith(s.file, ".ogg") ? writeOgg(samples, dir + "/" + s.file)
                                                     : writeMp3(samples, dir + "/" + s.file);
            if (!ok) {
                fail(s.file);
            }
            char dur[32];
            std::snprintf(dur, sizeof dur, "%.3f",
                          static_cast<double>(samples.size()) / kSampleRate);
            std::string line = "{\"name\": \"" + jsonEscape(s.requested) +
                               "\", \"kind\": \"sound\", \"duration\": " + dur;
            // The manifest is keyed by the requested name; "file" is added only when the sound is
            // stored under a different one.
            if (s.file != s.requested) {
                line += ", \"file\": \"" + jsonEscape(s.file) + "\"";
            }
            // The slot is filled even when the write failed, since an empty one would leave a
            // stray comma in the manifest.
            entries[images.size() + k] = {line + "}", s.requested};
            return;
        }
        k -= sounds.size();
        if (k < particles.size()) {
            const ParticleRow& p = particles[k];
            if (!writeParticle(p, dir)) {
                fail(p.file);
            }
            // One slot carries two objects, the particle and its square texture. Joined by a
            // comma, they still fit into the array written below.
            entries[images.size() + sounds.size() + k] = {
                "{\"name\": \"" + p.file + "\", \"kind\": \"particle\", \"texture\": \"" +
                    p.texture + "\"}, {\"name\": \"" + p.texture +
                    "\", \"kind\": \"image\", \"w\": " + std::to_string(p.textureSize) +
                    ", \"h\": " + std::to_string(p.textureSize) + "}",
                p.file};
            return;
        }
        k -= particles.size();
        const ImageJob& j = images[k];
        if (!writeImage(j, dir)) {
            fail(j.name);
        }
        entries[k] = {"{\"name\": \"" + jsonEscape(j.name) + "\", \"kind\": \"image\", \"w\": " +
                          std::to_string(j.row->w) + ", \"h\": " + std::to_string(j.row->h) + "}",
                      j.name};
    });
    // The workers have been joined by now, so the entries can be read without a lock.
    std::ofstream m(dir + "/manifest.json", std::ios::binary);
    m << "{\"files\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m << "  " << entries[i].line << (i + 1 < entries.size() ? ",\n" : "\n");
    }
    m << "]}\n";
    // A failed open also leaves the stream in a failed state, so this check covers it too.
    if (!m) {
        fail("manifest.json");
    }
    return failures.load();
}

} // namespace artgen
