/*
 * Runs particle systems inside a live scene and checks how they emit, move, draw and finish. The
 * fixture starts a scene, and add attaches a system to it while holding a reference. Tests then
 * advance the clock with frames or wait and read either the particles themselves or the items in a
 * draw list. A frame has to run after a change before its effect can be read in the director's
 * list.
 */
#include "support/EngineFixture.h"
#include "support/TestImages.h"

#include "engine/nodes/Layer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"

#include <algorithm>

using namespace engine;
using testing_support::approx;

namespace {

const std::string kDataDir = std::string(MENDOVA_TEST_DATA_DIR) + "/particles";

// One long-lived particle, still, white, 10 points wide.
ParticleDescription single() {
    // The emission rate is maxParticles over lifespan, here 1 / 100 a second, so the particle born
    // in the first frame stays alone for the few seconds a test runs. With no speed set it remains
    // at the emitter.
    ParticleDescription d;
    d.name = "single";
    d.maxParticles = 1;
    d.lifespan = 100.0f;
    d.startSize = 10.0f;
    d.angle = 0.0f;
    return d;
}

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The search path has to be in place before an effect is created by file name, and the
        // scene running before systems are added.
        rt().resources().addSearchPath(kDataDir);
        scene = Scene::create();
        director().runWithScene(scene);
        frames(1);
    }

    // Adds the effect to the running scene and keeps it alive for inspection.
    ParticleSystem* add(ParticleSystem* system) {
        // The extra reference keeps a system readable after it has removed itself from the scene.
        // A null system is passed on too: addChild ignores it and the caller checks the result.
        kept.emplace_back(system);
        scene->addChild(system);
        return system;
    }

    // Collects pointers into the director's current list, so they must be read before another
    // frame rebuilds it.
    std::vector<const DrawItem*> itemsOf(const Node* node) {
        std::vector<const DrawItem*> out;
        for (const DrawItem& item : director().drawList().items())
            if (item.node == node)
                out.push_back(&item);
        return out;
    }

    Scene* scene = nullptr;
    std::vector<RefPtr<ParticleSystem>> kept;
};

struct FileCase {
    const char* file;
    EmitterMode mode;
    // Key in the texture cache: the image's own file name, or the effect's file name plus #texture
    // for an embedded image.
    const char* textureKey;
    Size textureSize;
};

class ParticleFileTest : public ParticleSystemTest,
                         public ::testing::WithParamInterface<FileCase> {};

TEST_P(ParticleFileTest, LoadsAndEmitsWithItsTexture) {
    const FileCase c = GetParam();
    ParticleSystem* system = add(ParticleSystem::create(c.file));
    ASSERT_NE(system, nullptr) << ::testing::PrintToString(log.lines());
    EXPECT_STREQ(system->typeName(), "ParticleSystem");
    EXPECT_EQ(system->description().emitterMode, c.mode);
    const bool textured = *c.textureKey != '\0';
    EXPECT_EQ(system->texture(),
              textured ? rt().textureCache().textureForKey(c.textureKey) : nullptr);
    if (textured) {
        EXPECT_EQ(system->texture()->size(), c.textureSize);
    }
    system->setPosition(512, 384); // on the surface: what is off it is not drawn
    frames(10);
    EXPECT_GT(system->particleCount(), 0u);
    const auto items = itemsOf(system);
    ASSERT_EQ(items.size(), system->particleCount());
    // Without a texture the particles are solid squares of their colour.
    EXPECT_EQ(items[0]->kind, textured ? DrawItem::Kind::Image : DrawItem::Kind::Solid);
    EXPECT_EQ(items[0]->texture, system->texture());
}

INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleFileTest,
    ::testing::Values(FileCase{"gravity.plist", EmitterMode::Gravity, "spark.png", {8, 8}},
                      FileCase{"radius.plist", EmitterMode::Radius, "", {}},
                      FileCase{"designer_export.plist",
                               EmitterMode::Gravity,
                               "designer_export.plist#texture",
                               {6, 4}}),
    [](const auto& param) {
        // Test names may hold just letters, digits and underscores, so the extension is cut off:
        // gravity.plist gives gravity.
        std::string n = param.param.file;
        return n.substr(0, n.find('.'));
    });

TEST_F(ParticleSystemTest, FiniteEffectStopsEmittingThenRemovesItselfWhenEmpty) {
    ParticleDescription d;
    d.maxParticles = 20;
    d.lifespan = 0.5f;
    d.duration = 1.0f;
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    EXPECT_DOUBLE_EQ(system->emissionRate(), 40.0);
    wait(0.5);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->particleCount(), 15u);
    // At 1.05 seconds the 1.0 second duration is over, but particles born near its end live until
    // about 1.5, so the system is inactive and not yet empty.
    wait(0.55);
    EXPECT_FALSE(system->isActive());
    ASSERT_GT(system->particleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene); // still showing its last particles
    const std::size_t left = system->particleCount();
    frames(1);
    EXPECT_LT(system->particleCount(), left); // nothing new comes
    wait(0.5);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, AFinishedEffectHeldOnlyByItsParentGoesAway) {
    ParticleDescription d = single();
    d.lifespan = 0.1f;
    d.duration = 0.05f;
    // Not passed through add, so the test holds no reference. When the system removes itself, the
    // scene may be giving up the last one.
    scene->addChild(ParticleSystem::createWithDescription(d));
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    wait(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedEffectStays) {
    ParticleDescription d = single();
    d.lifespan = 0.1f;
    d.duration = 0.2f;
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    // Emission ends at 0.2 seconds and the last particle dies near 0.3, well inside the wait, so
    // only this flag keeps the empty system in the scene.
    system->setAutoRemoveOnFinish(false);
    wait(1.0);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene);
}

class ParticleSteadyTest : public ParticleSystemTest,
                           public ::testing::WithParamInterface<float> {};

TEST_P(ParticleSteadyTest, ForeverEffectHoldsNearMaxParticlesAndNeverAbove) {
    ParticleDescription d;
    d.maxParticles = 50;
    d.lifespan = 1.0f;
    d.lifespanVariance = GetParam();
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    EXPECT_EQ(system->totalParticles(), 50u);
    wait(2.0);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_LE(system->particleCount(), 50u);
        // With equal lifespans a death and its replacement can fall in different frames, so one
        // short is allowed. Spread lifespans make the count swing, hence the lower floor; the cap
        // is strict in both cases.
        ASSERT_GE(system->particleCount(), GetParam() == 0.0f ? 49u : 30u);
    }
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleSteadyTest, ::testing::Values(0.0f, 0.9f));

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndGameRandomIsUntouched) {
    // Runs the effect from a fixed seed and returns its particle positions after half a second.
    // Values forced into the game's generator must neither change the result nor be used up.
    const auto run = [this](bool forceGameValues) {
        rt().effectsRandom().reseed(1234);
        if (forceGameValues)
            for (std::uint32_t v : {0u, 0xffffffffu, 7u})
                rt().random().force(v);
        ParticleSystem* system = add(ParticleSystem::create("designer_export.plist"));
        system->setPosition(300, 200);
        wait(0.5);
        std::vector<Vec2> positions;
        for (const ParticleSystem::Particle& p : system->particles())
            positions.push_back(p.position);
        // A system left in the scene would go on drawing from the shared effects generator and
        // shift the next run's sequence.
        system->removeFromParent();
        return positions;
    };
    const std::vector<Vec2> first = run(false);
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(run(false), first);
    EXPECT_EQ(run(true), first);
    EXPECT_EQ(rt().random().forcedPending(), 3u); // the effect drew none of them
    // Another seed, another effect (the spreads really are random).
    rt().effectsRandom().reseed(99);
    // No position is set this time, but particle positions are relative to the node, so the seed
    // alone makes the difference.
    ParticleSystem* other = add(ParticleSystem::create("designer_export.plist"));
    wait(0.5);
    std::vector<Vec2> positions;
    for (const ParticleSystem::Particle& p : other->particles())
        positions.push_back(p.position);
    EXPECT_NE(positions, first);
}

struct MotionCase {
    const char* name;
    void (*setup)(ParticleDescription&);
    Vec2 expected; // after one second, relative to the emitter
    float tolerance;
};

class ParticleMotionTest : public ParticleSystemTest,
                           public ::testing::WithParamInterface<MotionCase> {};

TEST_P(ParticleMotionTest, MovesAsItsModeSays) {
    const MotionCase c = GetParam();
    ParticleDescription d = single();
    c.setup(d);
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    frames(1); // emitted at the start state
    ASSERT_EQ(system->particleCount(), 1u);
    wait(1.0);
    const Vec2 p = system->particles()[0].position;
    EXPECT_TRUE(approx(p.x, c.expected.x, c.tolerance)) << c.name;
    EXPECT_TRUE(approx(p.y, c.expected.y, c.tolerance)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleMotionTest,
                         ::testing::Values(MotionCase{"speed along the angle",
                                                      [](ParticleDescription& d) {
                                                          d.angle = 90.0f;
                                                          d.speed = 50.0f;
                                                      },
                                                      {0, 50},
                                                      1e-3f},
                                           MotionCase{"gravity",
                                                      [](ParticleDescription& d) {
                                                          // Half of 100 times one second squared is 50.
                                                          // Updating velocity before position over 60 frames
                                                          // would sum to 50.83 instead, which the tolerance of
                                                          // 1 allows for.
                                                          d.gravity = {0, -100};
                                                      },
                                                      {0, -50},
                                                      1.0f},
                                           MotionCase{"radial acceleration pushes away",
                                                      [](ParticleDescription& d) {
                                                          // The particle starts on the emitter itself, where
                                                          // there is no outward direction, so it needs some
                                                          // speed to leave it: 10 from speed plus half of 100
                                                          // is 60.
                                                          d.speed = 10.0f;
                                                          d.radialAcceleration = 100.0f;
                                                      },
                                                      {60, 0},
                                                      1.5f},
                                           MotionCase{"radius mode circles inward",
                                                      [](ParticleDescription& d) {
                                                          d.emitterMode = EmitterMode::Radius;
                                                          // One second is half the life, so the radius has
                                                          // gone from 100 to 50; 90 degrees a second makes a
                                                          // quarter turn, onto the +y axis.
                                                          d.lifespan = 2.0f;
                                                          d.maxRadius = 100.0f;
                                                          d.minRadius = 0.0f;
                                                          d.rotatePerSecond = 90.0f;
                                                      },
                                                      {0, 50},
                                                      1.5f}),
                         [](const auto& param) {
                             std::string n = param.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(ParticleSystemTest, DrawsSquaresOfTheParticleSizeUnderTheNodeTransform) {
    ParticleDescription d = single();
    d.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    d.finishColor = d.startColor;
    d.blendDestination = ParticleDescription::kBlendOne;
    d.textureFileName = "spark.png";
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    system->setPosition(100, 200);
    system->setScale(2.0f);
    system->setOpacity(128);
    frames(1);
    auto items = itemsOf(system);
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = *items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Image);
    EXPECT_EQ(item.texture, rt().textureCache().textureForKey("spark.png"));
    // Size 10 times scale 2 is 20, so the square reaches 10 to each side of (100, 200). Corners
    // start at the bottom left and go counterclockwise.
    const Vec2 expected[4] = {{90, 190}, {110, 190}, {110, 210}, {90, 210}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(approx(item.corners[i].x, expected[i].x, 1e-3)) << i;
        EXPECT_TRUE(approx(item.corners[i].y, expected[i].y, 1e-3)) << i;
    }
    // Channel 0.5 becomes 127.5, rounded up to 128. The node's opacity goes into alpha alone: red
    // stays 255 rather than being multiplied down.
    EXPECT_EQ(item.color, (Color4B{255, 128, 0, 128}));
    EXPECT_TRUE(item.additive);
}

TEST_F(ParticleSystemTest, ParticleRotationTurnsItsSquareClockwise) {
    ParticleDescription d = single();
    d.rotationStart = d.rotationEnd = 90.0f;
    // Left at the default position, the square spans -5 to 5 around the surface's corner and so
    // still overlaps it; wholly off the surface it would give no item.
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    frames(1);
    const auto items = itemsOf(system);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->kind, DrawItem::Kind::Solid); // no texture
    // A quarter turn clockwise carries the bottom-left corner to the top left.
    EXPECT_TRUE(approx(items[0]->corners[0].x, -5, 1e-3));
    EXPECT_TRUE(approx(items[0]->corners[0].y, 5, 1e-3));
    EXPECT_FALSE(items[0]->additive);
}

TEST_F(ParticleSystemTest, SizeColourAndRotationRunFromStartToFinish) {
    ParticleDescription d = single();
    d.lifespan = 2.0f;
    d.startSize = 10.0f;
    d.finishSize = 30.0f;
    d.startColor = {1, 1, 1, 1};
    d.finishColor = {0, 1, 1, 0};
    d.rotationEnd = 180.0f;
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    frames(1);
    // One second is half the life of 2, so each value should be halfway: size 10 to 30 gives 20,
    // rotation 0 to 180 gives 90.
    wait(1.0);
    const ParticleSystem::Particle& p = system->particles()[0];
    EXPECT_TRUE(approx(p.size, 20.0, 0.01));
    EXPECT_TRUE(approx(p.color.r, 0.5, 0.01));
    EXPECT_TRUE(approx(p.color.a, 0.5, 0.01));
    EXPECT_TRUE(approx(p.rotation, 90.0, 0.1));
}

TEST_F(ParticleSystemTest, StandsStillOutsideARunningScene) {
    ParticleSystem* parked = ParticleSystem::createWithDescription(single());
    // The system has no parent yet and frames run before it is added, so the test has to hold it.
    const RefPtr<ParticleSystem> keep(parked);
    wait(0.5);
    EXPECT_EQ(parked->particleCount(), 0u);
    add(parked);
    frames(1);
    EXPECT_EQ(parked->particleCount(), 1u);
    // Removed with cleanup and added again: it steps again.
    parked->removeFromParent();
    parked->resetSystem();
    scene->addChild(parked);
    frames(1);
    EXPECT_EQ(parked->particleCount(), 1u);
}

} // namespace

namespace {

TEST_F(ParticleSystemTest, AnEffectOffTheSurfaceKeepsGoingButGivesNoQuads) {
    ParticleDescription d = single();
    d.speed = 60.0f; // one point a frame along +x of the node
    d.angle = 0.0f;
    ParticleSystem* system = add(ParticleSystem::createWithDescription(d));
    // The particle, 10 points wide, is k points right of the node after k frames.
    const struct {
        const char* where;
        Vec2 at;
        bool quads;
    } cases[] = {
        {"parked", {10000, 10000}, false},
        {"past the right edge", {1040, 384}, false},
        {"reaching over the left edge", {-5, 384}, true},
        {"in the middle", {512, 384}, true},
        {"below the surface", {512, -300}, false},
    };
    // The order matters, as the drift adds up. In the second case the particle is at about 1042,
    // its left edge at 1037 and past the 1024 wide surface; in the third it is near -2 and reaches
    // from -7 to 3, so it shows.
    for (const auto& c : cases) {
        system->setPosition(c.at);
        frames(1);
        DrawList list;
        system->visit(list);
        EXPECT_EQ(list.size() > 0, c.quads) << c.where;
    }
    ASSERT_EQ(system->particleCount(), 1u);
    // Five frames give 4 or 5 points, depending on whether the birth frame moves the particle, and
    // the tolerance takes both.
    EXPECT_TRUE(approx(system->particles()[0].position.x, 5.0, 1.01)) << "it moved all along";
}

} // namespace
