/*
 * Turns JSON text into objects with media components and checks what arrives in their fields, or
 * the error when a field is bad. The fixture registers the component types and adds a clip bank to
 * the engine, then each test passes text through the builder and inspects the result. Errors are
 * matched by their text, so changing the wording of a load error means changing the table here
 * too.
 */
#include "platform/media/MediaComponents.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "game/GameClips.h"
#include "platform/media/ClipBank.h"
#include "platform/media/ParticleSystem.h"

namespace zt {
namespace {

// Builds one object from its scene-file text with the media components registered.
class MediaComponentsTest : public ::testing::Test {
protected:
    // The bank has to be in the engine before a build, because a clip field is resolved to a clip
    // by name and an unknown name is a load error.
    MediaComponentsTest() {
        registerMediaComponents(registry_);
        engine_.addModule(GameClips::makeBank());
    }
    // The objects come from the text argument; the path serves as the label that the error test
    // looks for in front of the object's name.
    Result<GameObject*> build(const std::string& text) {
        ObjectBuilder builder(engine_, registry_, nullptr, "data/scenes/test.json");
        return builder.buildOne(Json::parse(text));
    }

    ComponentRegistry registry_;
    Engine engine_;
};

TEST_F(MediaComponentsTest, SceneFilesSetEveryField) {
    auto o = build(R"({ "name": "Router", "components": [
        { "type": "AudioSource", "clip": "menu_music", "loop": true, "mute": true, "volume": 0.5, "playOnAwake": true },
        { "type": "Animator", "controller": "panel", "updateMode": "unscaledTime", "applyRootMotion": true },
        { "type": "ParticleSystem", "startLifetime": 2, "startSpeed": 3, "startSize": 0.2, "color": [1, 0, 0, 0.5],
          "maxParticles": 100, "playOnAwake": true, "duration": 0.5, "loop": true, "rateOverTime": 10,
          "burstCount": 4, "gravity": 0.5, "coneAngle": 10, "seed": 9 } ] })");
    ASSERT_TRUE(o.ok()) << o.message();
    const AudioSource* s = o.value()->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->clip.name(), "menu_music");
    EXPECT_TRUE(s->loop && s->mute && s->playOnAwake);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);

    const Animator* a = o.value()->GetComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->controller, "panel");
    // The scene file spells the mode as a string, and loading maps it to the enumerator.
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(a->applyRootMotion);

    const ParticleSystem* p = o.value()->GetComponent<ParticleSystem>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(p->maxParticles, 100);
    EXPECT_EQ(p->burstCount, 4);
    EXPECT_EQ(p->seed, 9u);
    EXPECT_FLOAT_EQ(p->coneAngle, 10.0f);
    EXPECT_TRUE(p->loop && p->playOnAwake);
}

TEST_F(MediaComponentsTest, BadMediaFieldsAreLoadErrorsThatNameTheField) {
    struct Case {
        const char* component;
        const char* problem;
    };
    // Each row holds one whole component and the part of the message it must produce. The
    // three-part colour is reported for its 2, which is out of range, and not for the alpha it
    // lacks.
    const Case cases[] = {
        {R"({ "type": "AudioSource", "clip": "menu_musik" })", "field \"clip\": no audio clip named \"menu_musik\""},
        {R"({ "type": "AudioSource", "clip": 3 })", "field \"clip\": expected a clip name"},
        {R"({ "type": "Animator", "updateMode": "fast" })", "field \"updateMode\": expected \"normal\" or \"unscaledTime\""},
        {R"({ "type": "ParticleSystem", "color": [1, 2, 0] })", "field \"color\": colour parts go from 0 to 1"},
        {R"({ "type": "ParticleSystem", "color": "red" })", "field \"color\": expected [r, g, b, a]"},
    };
    for (const Case& c : cases) {
        auto o = build(std::string(R"({ "name": "Thing", "components": [ )") + c.component + " ] }");
        ASSERT_FALSE(o.ok()) << c.component;
        // Place and problem are searched for separately, so the text between them is free to
        // change.
        EXPECT_NE(o.message().find("data/scenes/test.json: Thing"), std::string::npos) << o.message();
        EXPECT_NE(o.message().find(c.problem), std::string::npos) << o.message();
    }
}

TEST_F(MediaComponentsTest, AClipCanBeLeftEmpty) {
    // An explicit null is a valid way to say "no clip", whereas the number 3 in the table above is
    // an error.
    auto o = build(R"({ "name": "Quiet", "components": [ { "type": "AudioSource", "clip": null } ] })");
    ASSERT_TRUE(o.ok()) << o.message();
    EXPECT_TRUE(o.value()->GetComponent<AudioSource>()->clip.empty());
}

TEST_F(MediaComponentsTest, ScenesMayCallTheSourcesAndEffectsOperations) {
    const ComponentType* source = registry_.find("AudioSource");
    ASSERT_TRUE(source);
    // This looks up the registered method names without calling them, so a method that is renamed
    // or left unregistered fails here by name.
    for (const char* m : {"Play", "Stop", "PlayOneShot"}) EXPECT_TRUE(source->method(m)) << m;
    const ComponentType* effect = registry_.find("ParticleSystem");
    ASSERT_TRUE(effect);
    for (const char* m : {"Play", "Stop", "Emit"}) EXPECT_TRUE(effect->method(m)) << m;
}

} // namespace
} // namespace zt
