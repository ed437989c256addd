#pragma once

#include "engine/textures/DecodePool.h"
#include "engine/textures/ImageDecoder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Decoded pixels and whether every one of them is opaque (decided once, where they are decoded).
struct DecodedPixels {
    DecodedImage image;
    bool opaque = false;
};
using SharedPixels = std::shared_ptr<const DecodedPixels>;

// Decodes a file (`path` not empty) or encoded bytes; `name` is for the log line.
[[nodiscard]] DecodedPixels decodePixels(const std::string& path,
                                         std::span<const unsigned char> bytes,
                                         const std::string& name);

// Decodes images ahead of their first draw on a small pool and keeps the decoded pixels by key
// within a memory budget, so a scene's textures are ready when it is first drawn and a scene
// that comes back (a new lobby, the main menu again) needs no decode at all. Used on the main
// thread only; the workers touch nothing but their own job and the decode counter.
class PixelPreloader {
public:
    static constexpr int kThreads = 2;
    static constexpr std::size_t kDefaultBudget = 96u * 1024 * 1024;

    explicit PixelPreloader(int threads = 0, std::size_t budgetBytes = kDefaultBudget);
    ~PixelPreloader() = default;
    PixelPreloader(const PixelPreloader&) = delete;
    PixelPreloader& operator=(const PixelPreloader&) = delete;

    // Starts decoding unless the key is kept or in flight. Skipped (decoded on demand later)
    // when the `pixelBytes` it will take do not fit the budget even after dropping what may go.
    void request(const std::string& key, const std::string& path, std::vector<unsigned char> bytes,
                 std::size_t pixelBytes);
    // The same for an image the next screen will likely show: no texture names it yet, so its
    // pixels are the first to go when room is needed, until a texture asks for them.
    void prefetch(const std::string& key, const std::string& path, std::size_t pixelBytes);
    // The pixels of a key: kept, waited for when in flight, or decoded now on the caller.
    [[nodiscard]] SharedPixels take(const std::string& key, const std::string& path,
                                    std::span<const unsigned char> bytes);
    // False while the key's decode is still running (take() would wait for it).
    [[nodiscard]] bool ready(const std::string& key) const;
    // The key's texture is gone: its pixels stay kept, first to go when room is needed.
    void released(const std::string& key);
    void clear();

    // Blocks until every decode in flight has finished.
    void waitForDecodes();
    // 0 runs every decode at once on the caller (deterministic tests); waits for the old pool.
    void setThreads(int threads);
    [[nodiscard]] int threads() const noexcept { return m_pool->threads(); }
    // Tests: keeps queued decodes from starting (with threads only), so one stays in flight.
    void holdDecodes(bool held) { m_pool->hold(held); }

    [[nodiscard]] std::size_t keptBytes() const noexcept { return m_keptBytes; }
    [[nodiscard]] std::size_t budget() const noexcept { return m_budget; }
    void setBudget(std::size_t bytes);
    [[nodiscard]] bool holds(const std::string& key) const { return m_entries.contains(key); }
    // Decodes run on the thread that made the preloader (the main thread) and on the others.
    [[nodiscard]] std::size_t decodesOnOwnerThread() const noexcept {
        return m_ownerDecodes.load();
    }
    [[nodiscard]] std::size_t decodesOnWorkers() const noexcept { return m_workerDecodes.load(); }

private:
    enum class Use { Released, Prefetched, Taken, Pending }; // the order in which pixels may go
    struct Entry {
        std::shared_future<SharedPixels> pixels;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        Use use = Use::Pending;
    };

    [[nodiscard]] SharedPixels decodeCounted(const std::string& path,
                                             std::span<const unsigned char> bytes,
                                             const std::string& name);
    // Drops finished entries, least needed first, until `incoming` more bytes fit.
    bool makeRoom(std::size_t incoming);
    void submit(const std::string& key, const std::string& path, std::vector<unsigned char> bytes,
                std::size_t pixelBytes, Use use);

    std::map<std::string, Entry, std::less<>> m_entries;
    std::size_t m_keptBytes = 0;
    std::size_t m_budget;
    std::uint64_t m_clock = 0;
    const std::thread::id m_owner = std::this_thread::get_id();
    std::atomic<std::size_t> m_ownerDecodes{0};
    std::atomic<std::size_t> m_workerDecodes{0};
    std::unique_ptr<DecodePool> m_pool; // last: joined before the counters it writes go
};

} // namespace engine
