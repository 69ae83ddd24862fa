/*
 * Checks a particle emitter by itself, with no scene or director: the tests write a plist, create
 * the emitter from it and call update by hand with chosen time steps. Particle counts and the
 * active flag then follow from the rate, the duration and the lifespan. The last test feeds in
 * broken settings, which must give null instead of an emitter.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

using ParticleTest = NodesTest;

// Wraps bare key and value pairs into a whole document, so a test spells out just the settings it
// cares about.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
           "</dict></plist>";
}

// Eight particles living one second: eight a second, one every 0.125 s
// (binary fractions keep the sums exact).
const std::string kBurst = plist(
    "<key>maxParticles</key><real>8</real>"
    "<key>duration</key><real>0.5</real>"
    "<key>particleLifespan</key><real>1</real>"
    "<key>particleLifespanVariance</key><real>0</real>"
    "<key>textureFileName</key><string>spark.png</string>"
    "<key>blendFuncSource</key><integer>770</integer>"
    "<key>blendFuncDestination</key><integer>1</integer>"
    "<key>sourcePositionVariancex</key><real>4</real>");

TEST_F(ParticleTest, LoadsTheSettingsOfItsPlist) {
    writeText("burst.plist", kBurst);
    ParticleSystemQuad* p = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 8);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    // The rate is not in the plist; it comes from 8 particles / 1 s of life.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 8.f);
    EXPECT_EQ(p->getTextureFileName(), "spark.png");
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(p->getPosVar(), Vec2(4, 0));
    EXPECT_TRUE(p->isActive());
    // Creation alone emits nothing; particles appear with the first update that covers enough
    // time.
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, EmitsAtItsRateAndStopsAfterItsDuration) {
    writeText("burst.plist", kBurst);
    ParticleSystemQuad* p = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(p, nullptr);
    struct Step {
        float dt;
        int count;
        bool active;
    };
    // The counter must pass 0.125 for each particle; the duration stops the
    // emission once passed; each particle dies one second after its birth
    // (its first update counts).
    const Step steps[] = {{0.3125f, 2, true}, {0.125f, 3, true}, {0.125f, 4, false},
                          {0.25f, 4, false},   {0.25f, 2, false}, {1.f, 0, false}};
    for (const Step& s : steps) {
        p->update(s.dt);
        EXPECT_EQ(p->getParticleCount(), s.count) << "elapsed " << p->getElapsed();
        EXPECT_EQ(p->isActive(), s.active);
    }
}

TEST_F(ParticleTest, StopResetAndAutoRemove) {
    writeText("burst.plist", kBurst);
    ParticleSystemQuad* p = ParticleSystemQuad::create("burst.plist");
    // With no limit on the duration, stopSystem is what ends the emission here.
    p->setDuration(ParticleSystem::kDurationInfinity);
    p->update(0.3125f);
    EXPECT_EQ(p->getParticleCount(), 2);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    p->update(0.1f);
    EXPECT_EQ(p->getParticleCount(), 2);  // no new ones, the old ones live on

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // Shorter than the 0.125 s a new particle needs, so a count above 0 would mean that old ones
    // survived the reset.
    p->update(0.05f);
    EXPECT_EQ(p->getParticleCount(), 0);  // the old ones died at the reset

    Node* parent = Node::create();
    ParticleSystemQuad* once = ParticleSystemQuad::create("burst.plist");
    once->setAutoRemoveOnFinish(true);
    parent->addChild(once);
    // One long step emits four particles (0.6 / 0.125 = 4.8). They are still alive, so the stopped
    // emitter has to stay with its parent.
    once->update(0.6f);  // emits, passes its duration, stops
    EXPECT_FALSE(once->isActive());
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // 1.5 s outlasts the 1 s lives. The emitter leaves its parent within this update, so from here
    // on the parent alone is asked.
    once->update(1.5f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, LifeVarianceIsTheEmittersOwnAndRepeatable) {
    std::string varied = plist(
        "<key>maxParticles</key><integer>50</integer>"
        "<key>particleLifespan</key><real>1</real>"
        "<key>particleLifespanVariance</key><real>0.5</real>");
    writeText("varied.plist", varied);
    ParticleSystemQuad* a = ParticleSystemQuad::create("varied.plist");
    ParticleSystemQuad* b = ParticleSystemQuad::create("varied.plist");
    // Two emitters with the same settings and the same steps must draw the same random lives. If
    // both drew from one running sequence, the second would continue where the first stopped.
    a->update(0.5f);
    b->update(0.5f);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    EXPECT_EQ(a->getParticleLives(), b->getParticleLives());
    for (float life : a->getParticleLives()) {
        // Lives start between 0.5 and 1.5 s, and the update takes up to 0.5 s off, so the shortest
        // can come down to 0.
        EXPECT_GE(life, 0.5f - 0.5f);
        EXPECT_LE(life, 1.5f);
    }
}

TEST_F(ParticleTest, MalformedPlistsGiveNullAndALogLine) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"not xml", "this is not a plist"},
        {"array root", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"no maxParticles", plist("<key>particleLifespan</key><real>1</real>")},
        {"zero particles", plist("<key>maxParticles</key><integer>0</integer>")},
        {"negative", plist("<key>maxParticles</key><real>-5</real>")},
        {"absurd", plist("<key>maxParticles</key><real>1e12</real>")},
        {"text", plist("<key>maxParticles</key><string>many</string>")},
    };
    for (const Case& c : cases) {
        // The same name is written over in each round, so the settings must be read from disk each
        // time for a case to test its own text.
        writeText("bad.plist", c.text);
        std::vector<std::string> lines;
        setLogObserver([&](const std::string& line) { lines.push_back(line); });
        ParticleSystemQuad* p = ParticleSystemQuad::create("bad.plist");
        // The observer refers to lines, which ends with this round, so it is taken off before
        // that.
        setLogObserver(nullptr);
        EXPECT_EQ(p, nullptr) << c.name;
        EXPECT_FALSE(lines.empty()) << c.name;
    }
    EXPECT_EQ(ParticleSystemQuad::create("missing.plist"), nullptr);
}

}  // namespace
}  // namespace enginetest
