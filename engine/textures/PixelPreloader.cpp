/*
 * Keeps decoded images by key and charges each against a byte budget. A request or prefetch enters
 * a future into the map and hands the pool a job that fulfils it; take() waits on that future or,
 * for an unknown key, decodes on the spot. Each entry's use says how readily it may be dropped,
 * and makeRoom() goes by it when space runs short. The jobs never touch the map, clock or byte
 * count, so these have no lock.
 */
#include "engine/textures/PixelPreloader.h"

#include <algorithm>

namespace engine {
namespace {

bool everyPixelOpaque(const DecodedImage& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255)
            return false;
    // An empty image has no pixel to fail the loop, so it is reported as not opaque.
    return !image.empty();
}

std::size_t sizeOf(const SharedPixels& pixels) {
    return pixels ? pixels->image.rgba.size() : 0;
}

} // namespace

DecodedPixels decodePixels(const std::string& path, std::span<const unsigned char> bytes,
                           const std::string& name) {
    DecodedPixels pixels;
    pixels.image = !path.empty() ? decodeImageFile(path) : decodeImage(bytes, name);
    pixels.opaque = everyPixelOpaque(pixels.image);
    return pixels;
}

PixelPreloader::PixelPreloader(int threads, std::size_t budgetBytes)
    : m_budget(budgetBytes), m_pool(std::make_unique<DecodePool>(threads)) {}

SharedPixels PixelPreloader::decodeCounted(const std::string& path,
                                           std::span<const unsigned char> bytes,
                                           const std::string& name) {
    auto pixels = std::make_shared<const DecodedPixels>(decodePixels(path, bytes, name));
    ++(std::this_thread::get_id() == m_owner ? m_ownerDecodes : m_workerDecodes);
    return pixels;
}

void PixelPreloader::request(const std::string& key, const std::string& path,
                             std::vector<unsigned char> bytes, std::size_t pixelBytes) {
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        Entry& entry = found->second;
        entry.lastUse = ++m_clock;
        // A wanted key moves up in rank: Released becomes Taken and Prefetched becomes Pending.
        // The new bytes are not needed, as the entry already has its decode.
        if (entry.use == Use::Released)
            entry.use = Use::Taken;
        else if (entry.use == Use::Prefetched)
            entry.use = Use::Pending;
        return;
    }
    submit(key, path, std::move(bytes), pixelBytes, Use::Pending);
}

void PixelPreloader::prefetch(const std::string& key, const std::string& path,
                              std::size_t pixelBytes) {
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        found->second.lastUse = ++m_clock;
        return;
    }
    submit(key, path, {}, pixelBytes, Use::Prefetched);
}

void PixelPreloader::submit(const std::string& key, const std::string& path,
                            std::vector<unsigned char> bytes, std::size_t pixelBytes, Use use) {
    if (!makeRoom(pixelBytes))
        return;
    // The promise is shared because std::function needs a copyable job. The expected size is
    // charged before the decode runs, so later requests see the room as used.
    auto promise = std::make_shared<std::promise<SharedPixels>>();
    Entry entry{promise->get_future().share(), pixelBytes, ++m_clock, use};
    m_keptBytes += pixelBytes;
    m_entries.emplace(key, std::move(entry));
    m_pool->submit([this, promise, path, bytes = std::move(bytes), key] {
        promise->set_value(decodeCounted(path, bytes, key));
    });
}

SharedPixels PixelPreloader::take(const std::string& key, const std::string& path,
                                  std::span<const unsigned char> bytes) {
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        Entry& entry = found->second;
        entry.lastUse = ++m_clock;
        entry.use = Use::Taken;
        SharedPixels pixels = entry.pixels.get();
        // The probe's size is what was budgeted; an undecodable image keeps nothing.
        if (sizeOf(pixels) != entry.bytes) {
            // An image expected to take 20000 bytes but decoded to none gives back the full 20000.
            // The caller's pixels survive the erase through the shared pointer.
            m_keptBytes -= entry.bytes;
            m_entries.erase(found);
        }
        return pixels;
    }
    SharedPixels pixels = decodeCounted(path, bytes, key);
    const std::size_t size = sizeOf(pixels);
    // Without room the pixels are still returned, just not kept, and a later take() decodes again.
    if (size > 0 && makeRoom(size)) {
        std::promise<SharedPixels> ready;
        ready.set_value(pixels);
        m_entries.emplace(key, Entry{ready.get_future().share(), size, ++m_clock, Use::Taken});
        m_keptBytes += size;
    }
    return pixels;
}

bool PixelPreloader::ready(const std::string& key) const {
    const auto found = m_entries.find(key);
    // An unknown key counts as ready, since no decode is running for it.
    return found == m_entries.end() ||
           found->second.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void PixelPreloader::released(const std::string& key) {
    if (const auto found = m_entries.find(key); found != m_entries.end())
        found->second.use = Use::Released;
}

void PixelPreloader::clear() {
    waitForDecodes();
    m_entries.clear();
    m_keptBytes = 0;
}

bool PixelPreloader::makeRoom(std::size_t incoming) {
    if (incoming > m_budget)
        return false;
    // Lowest use goes first, then the oldest lastUse: a Prefetched entry used at 9 goes before a
    // Taken one used at 2. Unfinished decodes are skipped, so this can return false after dropping
    // some entries.
    while (m_keptBytes + incoming > m_budget) {
        auto victim = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            const bool finished =
                it->second.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (!finished)
                continue;
            if (victim == m_entries.end() || it->second.use < victim->second.use ||
                (it->second.use == victim->second.use &&
                 it->second.lastUse < victim->second.lastUse))
                victim = it;
        }
        if (victim == m_entries.end())
            return false;
        m_keptBytes -= victim->second.bytes;
        m_entries.erase(victim);
    }
    return true;
}

void PixelPreloader::setBudget(std::size_t bytes) {
    m_budget = bytes;
    // Drops entries down to the new budget; decodes in flight may keep the count above it.
    makeRoom(0);
}

void PixelPreloader::waitForDecodes() {
    m_pool->waitIdle();
}

void PixelPreloader::setThreads(int threads) {
    // Destroying a pool drops its queued jobs, and take() would then throw on their broken
    // promises, so the queue is drained first.
    m_pool->waitIdle();
    m_pool = std::make_unique<DecodePool>(threads);
}

} // namespace engine
