/*
 * Checks that actor components can be found by name in a component registry and built from JSON
 * scene data. The fixture fills a registry with platform and actor types, makes it the active one
 * and writes a build list with one scene. One test queries the registry directly; the other writes
 * the scene file, installs the scene files on the engine, loads scene 0 and steps it before
 * reading the objects back. The scene names its components by type string, so the types are
 * registered before anything is loaded.
 */
#include <string>

#include <gtest/gtest.h>

#include "actors/ActorComponents.h"
#include "actors/ActorScene.h"
#include "actors/LookAtFollowFurgao.h"
#include "actors/LookAtFollowTagHuman.h"
#include "actors/TrajetoTrem.h"
#include "platform/app/BezierPath.h"
#include "platform/app/NavAgent.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFiles.h"
#include "platform/media/ParticleSystem.h"

namespace zt::actortest {
namespace {

class ActorSceneFile : public ActorScene {
protected:
    void SetUp() override {
        registerPlatformComponents(registry);
        registerActorComponents(registry);
        ComponentRegistry::setActive(&registry);
        dir.write("data/build.json", R"({ "scenes": [ { "index": 0, "name": "Town", "file": "scenes/Town.json" } ] })");
    }
    // The active registry is a plain pointer to a fixture member, so it is cleared before that
    // member is destroyed; otherwise it would dangle into the next test.
    void TearDown() override { ComponentRegistry::setActive(nullptr); }

    ComponentRegistry registry;
};

TEST_F(ActorSceneFile, EveryClassIsKnownByItsName) {
    for (const char* name : {"LookAtFollowTagHuman", "LookAtFollowHumanAI", "LookAtFollowEspecifico", "LookAtFollowFurgao",
                             "LookAtFollowZombieFurgao", "TrajetoTrem", "BezierController", "LookAtTarget01",
                             "SpeedController"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
    EXPECT_NE(registry.find("LookAtFollowTagHuman")->method("aumentaSpeed"), nullptr);
    EXPECT_NE(registry.find("LookAtFollowFurgao")->method("TakeDamage"), nullptr);
}

// A town as a scene file writes it: the van's scene values stay, its waypoints are found
// by name; the zombie's own settings replace the scene's; the train runs its track.
TEST_F(ActorSceneFile, ATownFromItsSceneFileRuns) {
    dir.write("data/scenes/Town.json", R"({ "objects": [
      { "name": "Ponto1", "tag": "Ponto1", "position": [0, 1, 40] },
      { "name": "Track", "components": [ { "type": "BezierPath", "points": [[0, 1, 0], [10, 1, 0], [20, 1, 0]] } ] },
      { "name": "Furgao", "tag": "Furgao", "position": [0, 1, 0],
        "components": [ { "type": "NavAgent", "speed": 2 }, { "type": "AudioSource" },
                        { "type": "LookAtFollowFurgao", "vSpeed": 8, "bloodSplater": "./Blood", "furgaoClip": "van_horn",
                          "alvo1": null } ],
        "children": [ { "name": "Blood", "components": [ { "type": "ParticleSystem" } ] } ] },
      { "name": "Zombie", "tag": "Zombie", "position": [0, 1, -30],
        "components": [ { "type": "LookAtFollowTagHuman", "speed": 7, "range": 5 } ] },
      { "name": "Trem", "components": [ { "type": "AudioSource" },
                                        { "type": "TrajetoTrem", "path": "Track", "speed": 1, "somDoTremClip": "train" } ] }
    ] })");
    auto files = SceneFiles::install(engine, registry, dir.path() + "/data");
    // Loading is checked with fatal assertions because everything below dereferences objects that
    // exist only if the scene was read.
    ASSERT_TRUE(files.ok()) << files.message();
    ASSERT_TRUE(engine.scenes().LoadNow(0).ok());
    steps(5);

    auto* van = engine.Find("Furgao")->GetComponent<LookAtFollowFurgao>();
    EXPECT_FLOAT_EQ(van->vSpeed, 8.0f);
    // "./Blood" is resolved from the object that holds the component, so it gives the particle
    // system on the van's own child.
    EXPECT_EQ(van->bloodSplater.get(), engine.Find("Furgao/Blood")->GetComponent<ParticleSystem>());
    EXPECT_EQ(van->furgaoClip.name(), "van_horn");
    // The scene writes null here, so the object can only have come from the component's own
    // look-up.
    EXPECT_EQ(van->alvo1.get(), engine.Find("Ponto1"));
    // The distance comes from the NavAgent's speed of 2, not from vSpeed 8: five steps of 0.02 s
    // give 0.2 m.
    EXPECT_NEAR(engine.Find("Furgao")->transform().position().z, 5 * 2.0f * Time::kFixedStep, 1e-4f);

    auto* zombie = engine.Find("Zombie")->GetComponent<LookAtFollowTagHuman>();
    EXPECT_FLOAT_EQ(zombie->speed, 0.5f);
    EXPECT_EQ(zombie->range, 80);
    // Nothing in this town is tagged "Human", so the zombie falls back to the van.
    EXPECT_EQ(zombie->target.get(), engine.Find("Furgao"));

    auto* train = engine.Find("Trem")->GetComponent<TrajetoTrem>();
    EXPECT_EQ(train->somDoTremClip.name(), "train");
    // At speed 1, five steps bring the path parameter to 0.1; the first curve is 10 m long, so x
    // is about 1.
    EXPECT_NEAR(engine.Find("Trem")->transform().position().x, 10.0f * 5 * Time::kFixedStep, 1e-3f);
}

} // namespace
} // namespace zt::actortest
