/*
 * Checks that pixels decoded ahead of use are right, are kept within a byte budget and are given
 * up in the proper order. Images are announced with request() or prefetch() and collected with
 * take(), which decodes on the spot if nothing is ready; counters show which thread did the work.
 * The last tests exercise DecodePool alone: thread priority, dropped jobs and running inline with
 * no threads.
 */
#include "support/EngineFixture.h"
#include "support/TestImages.h"

#include "engine/textures/DecodePool.h"
#include "engine/textures/PixelPreloader.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <atomic>
#include <string>

using namespace engine;

namespace {

class PixelPreloaderTest : public testing_support::EngineTest {
protected:
    // Each image has its own width and blue value (0x30 to 0x35), so mixed-up pixels would show in
    // the comparisons. The lowest colour byte is alpha, which makes half.png the one translucent
    // picture.
    void SetUp() override {
        for (int i = 0; i < 6; ++i)
            images.png(name(i), 40 + i, 30, 0x102030ffu + static_cast<unsigned>(i) * 0x100u);
        images.png("half.png", 8, 8, 0x00ff0080u);
    }
    static std::string name(int i) { return "p" + std::to_string(i) + ".png"; }
    std::string path(const std::string& file) const { return images.dir() + "/" + file; }
    // Must match the sizes written in SetUp: p0 takes 40 x 30 x 4 = 4800 bytes, and each following
    // image 120 more.
    static std::size_t bytesOf(int i) { return static_cast<std::size_t>(40 + i) * 30 * 4; }
    testing_support::TempImages images;
};

TEST_F(PixelPreloaderTest, PixelsDecodedOnTheWorkersEqualASynchronousDecode) {
    PixelPreloader preloader(PixelPreloader::kThreads);
    for (int i = 0; i < 6; ++i)
        preloader.request(name(i), path(name(i)), {}, bytesOf(i));
    preloader.request("half.png", path("half.png"), {}, 8 * 8 * 4);
    // Without this wait, a take could come before its decode has finished and the counts below
    // would depend on timing.
    preloader.waitForDecodes();
    for (int i = 0; i < 6; ++i) {
        const SharedPixels pixels = preloader.take(name(i), path(name(i)), {});
        const DecodedPixels sync = decodePixels(path(name(i)), {}, name(i));
        // Guards the comparison: two failed decodes would be equal as well.
        ASSERT_FALSE(sync.image.empty());
        EXPECT_EQ(pixels->image.width, sync.image.width);
        EXPECT_EQ(pixels->image.height, sync.image.height);
        EXPECT_EQ(pixels->image.rgba, sync.image.rgba) << name(i);
        EXPECT_TRUE(pixels->opaque);
    }
    EXPECT_FALSE(preloader.take("half.png", path("half.png"), {})->opaque);
    EXPECT_EQ(preloader.decodesOnWorkers(), 7u);
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 0u);
}

TEST_F(PixelPreloaderTest, InlineDecodesRunAtTheRequestAndKeepTheirPixels) {
    // With no threads, request() decodes on the calling thread before it returns.
    PixelPreloader preloader(0);
    preloader.request(name(0), path(name(0)), {}, bytesOf(0));
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 1u);
    (void)preloader.take(name(0), path(name(0)), {});
    (void)preloader.take(name(0), path(name(0)), {});
    // Taking does not give the pixels up; a second take is served from those kept.
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 1u);
    // Never requested: decoded when taken.
    EXPECT_FALSE(preloader.take(name(1), path(name(1)), {})->image.empty());
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 2u);
}

TEST_F(PixelPreloaderTest, KeptPixelsStayWithinTheBudgetReleasedOnesGoingFirst) {
    // 4800 + 4920 + 5040 = 14760 bytes, filled exactly by the first three requests.
    const std::size_t budget = bytesOf(0) + bytesOf(1) + bytesOf(2);
    PixelPreloader preloader(PixelPreloader::kThreads, budget);
    for (int i = 0; i < 3; ++i)
        preloader.request(name(i), path(name(i)), {}, bytesOf(i));
    // Full: nothing finished may go yet, so the next one is left to decode on demand.
    preloader.request(name(5), path(name(5)), {}, bytesOf(5));
    // Checked before waiting, so the budget must hold while decodes may still be running.
    EXPECT_LE(preloader.keptBytes(), budget);
    preloader.waitForDecodes();
    for (int i = 0; i < 3; ++i)
        (void)preloader.take(name(i), path(name(i)), {});
    preloader.released(name(1));
    // Dropping p1 frees 4920 bytes but p3 needs 5160, so that alone does not make room. The budget
    // must hold all the same.
    for (int i = 3; i < 6; ++i) {
        preloader.request(name(i), path(name(i)), {}, bytesOf(i));
        EXPECT_LE(preloader.keptBytes(), budget) << i;
        preloader.waitForDecodes();
    }
    EXPECT_FALSE(preloader.holds(name(1))); // released: the first to go
    // Whether an image was kept or dropped, take() must return the same pixels, decoding again
    // where needed.
    for (int i = 0; i < 6; ++i) {
        const SharedPixels pixels = preloader.take(name(i), path(name(i)), {});
        EXPECT_EQ(pixels->image.rgba, decodePixels(path(name(i)), {}, name(i)).image.rgba);
        EXPECT_LE(preloader.keptBytes(), budget) << i;
    }
    // Larger than the whole budget: never kept.
    preloader.setBudget(bytesOf(0) - 1);
    EXPECT_LE(preloader.keptBytes(), preloader.budget());
    (void)preloader.take(name(0), path(name(0)), {});
    // The budget is now 4799 bytes, and p0, the smallest of the six, needs 4800.
    EXPECT_EQ(preloader.keptBytes(), 0u);
}

// A guess at the next screen must not push out what the screens alive now use, and once a
// scene names the guessed image it is kept like any other.
TEST_F(PixelPreloaderTest, PrefetchedPixelsGoBeforeThoseOfLiveTexturesUntilATextureNamesThem) {
    // 15000 bytes. p0, p1 and p2 take 14760; p3 adds 5160, and dropping p1 brings the total to
    // exactly 15000.
    PixelPreloader preloader(0, bytesOf(0) + bytesOf(2) + bytesOf(3)); // room for one to go
    preloader.request(name(0), path(name(0)), {}, bytesOf(0));
    (void)preloader.take(name(0), path(name(0)), {});
    preloader.prefetch(name(1), path(name(1)), bytesOf(1));
    preloader.prefetch(name(2), path(name(2)), bytesOf(2));
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 3u);

    // Requesting p2 turns it from a guess into a used image, which leaves p1 as the one to drop
    // when p3 arrives.
    preloader.request(name(2), path(name(2)), {}, bytesOf(2)); // the guess came true
    preloader.request(name(3), path(name(3)), {}, bytesOf(3));
    EXPECT_TRUE(preloader.holds(name(0)));
    EXPECT_FALSE(preloader.holds(name(1)));
    EXPECT_TRUE(preloader.holds(name(2)));
    EXPECT_TRUE(preloader.holds(name(3)));
    // Prefetching what is kept decodes nothing again.
    preloader.prefetch(name(0), path(name(0)), bytesOf(0));
    // One decode each for p0 to p3: neither the request for p2 nor the late prefetch of p0 added
    // another.
    EXPECT_EQ(preloader.decodesOnOwnerThread(), 4u);
}

TEST_F(PixelPreloaderTest, DestroyingWithDecodesInFlightJoinsTheWorkers) {
    images.png("big.png", 1024, 768);
    for (int round = 0; round < 3; ++round) {
        PixelPreloader preloader(PixelPreloader::kThreads);
        // Twelve names for one file make separate requests. Nothing waits for them, so the
        // destructor can meet queued and running decodes.
        for (int i = 0; i < 12; ++i)
            preloader.request("big" + std::to_string(i), path("big.png"), {}, 1024 * 768 * 4);
    } // must return with every worker joined and nothing leaked (the sanitizer build checks)
}

#if defined(__linux__)
// On few cores the frame must not wait behind a decode ahead for a core.
TEST(DecodePool, DecodesRunAtALowerPriorityThanTheFrame) {
    // On Linux the nice value belongs to a thread, so the thread id is asked for rather than the
    // process id.
    const int frameNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    // Starts at the frame's own value, so the check below fails if the job never ran.
    std::atomic<int> decodeNice{frameNice};
    {
        DecodePool pool(1);
        pool.submit([&] { decodeNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); });
        // Needed before the pool goes, since its destructor drops jobs that have not started.
        pool.waitIdle();
    }
    // A higher nice value means a lower priority.
    EXPECT_GT(decodeNice.load(), frameNice);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), frameNice);
}
#endif

TEST(DecodePool, DropsJobsNotStartedAndFinishesTheRunningOnesBeforeItGoes) {
    // Declared outside the block because the jobs hold references to them and must not outlive
    // them.
    std::atomic<int> started{0}, finished{0};
    {
        DecodePool pool(2);
        for (int i = 0; i < 64; ++i)
            pool.submit([&] {
                ++started;
                // Volatile keeps the loop from being optimised away, so a job lasts long enough to
                // be running when the pool is destroyed.
                volatile unsigned sum = 0;
                for (unsigned k = 0; k < 200000; ++k)
                    sum = sum + k;
                ++finished;
            });
    }
    // How many jobs start depends on timing, so the test only requires that those started also
    // finished.
    EXPECT_EQ(started.load(), finished.load());
    EXPECT_LE(finished.load(), 64);
    DecodePool inlinePool(0);
    inlinePool.submit([&] { finished = -1; });
    EXPECT_EQ(finished.load(), -1); // no threads: the job ran at once
}

} // namespace
