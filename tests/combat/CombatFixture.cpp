/*
 * Builds the small world in which the combat tests run and gives them helpers to fill it, aim and
 * let time pass. The constructor adds the engine's modules first and then the controllers, camera
 * and templates that the helpers rely on. weapon(), zombie(), human() and barrel() create objects
 * and wire their components together before any further frame runs. Tests then step the engine by
 * a fixed frame and read the results from the components, the store, the recorded sounds and the
 * collected reports.
 */
#include "combat/CombatFixture.h"

#include "combat/Gun.h"
#include "combat/Target.h"
#include "flow/GameManager.h"
#include "flow/ScoreManager.h"
#include "game/GameClips.h"
#include "platform/app/DebugLines.h"
#include "platform/app/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipBank.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace zt::combattest {

namespace {

// An upright body standing on the ground at `position`: a capsule `height` tall on a rigid
// body that gravity leaves alone and that never tips over.
GameObject& standing(Engine& engine, const char* name, const char* tag, const Vec3& position, float height,
                     bool kinematic) {
    GameObject& o = engine.CreateObject(name);
    o.setTag(tag);
    // The object's origin lies 1 above the given position, and child offsets count from there. The
    // camera also starts at height 1, so a level line from it meets the middle of a body placed at
    // height 0.
    o.transform().localPosition = position + Vec3{0.0f, 1.0f, 0.0f};
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    body.useGravity = false;
    body.freezeRotation = true;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = height;
    return o;
}

// One state and no transitions, so every trigger the game sets stays readable.
const char* kWeaponController = R"({
  "parameters": [ { "name": "reloading", "type": "bool" } ],
  "states": [ { "name": "Idle" } ]
})";
// Used by zombies and humans alike, so it needs the triggers of both.
const char* kCarrierController = R"({
  "parameters": [
    { "name": "isWalking", "type": "trigger" },
    { "name": "LevouTiro", "type": "trigger" },
    { "name": "Attack", "type": "trigger" },
    { "name": "isDie", "type": "trigger" }
  ],
  "states": [ { "name": "Idle" } ]
})";

// The health bar over a carrier: a disabled world canvas with a fill image below it.
void healthBar(Engine& engine, GameObject& carrier, Target& t) {
    GameObject& canvasObject = engine.CreateObject("HealthCanvas", &carrier);
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = CanvasMode::World;
    canvas.enabled = false;
    GameObject& fill = engine.CreateObject("Fill", &canvasObject);
    auto& image = fill.AddComponent<Image>();
    image.fillMethod = FillMethod::Horizontal;
    t.gameCanvas = &canvas;
    t.healthBar = &image;
}

} // namespace

// The callback holds `this`, so the fixture must not move while the engine can still report. The
// store's callback below fills the same list.
CombatFixture::CombatFixture() : engine(EngineSettings{8, [this](const std::string& m) { reports.push_back(m); }}) {
    // The engine takes ownership of each module; the pointers kept in the fixture only refer to
    // them.
    physics = &engine.addModule(std::make_unique<PhysicsWorld>());
    engine.addModule(GameClips::makeBank());
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before the move below, which leaves `backend` empty.
    recorder = backend.get();
    audio = &engine.addModule(std::make_unique<AudioSystem>(engine, std::move(backend)));
    animators = &engine.addModule(std::make_unique<AnimatorControllers>(engine, dir.path()));
    store = &engine
                 .addModule(std::make_unique<Prefs>(
                     std::make_unique<PrefStore>(PrefStoreSettings{dir.path(), "progress.db", "combat-test-key"},
                                                 [this](const std::string& m) { reports.push_back(m); })))
                 .store();
    input = &engine.addModule(std::make_unique<Input>());
    // A fixed seed, so the random draws do not differ from one run to the next.
    engine.addModule(std::make_unique<Random>(7));
    engine.addModule(std::make_unique<DebugLines>(engine));
    app = &engine.addModule(std::make_unique<Application>());

    // weapon(), zombie() and human() refer to these controllers by name, so the names here and
    // there must stay the same.
    EXPECT_TRUE(animators->define("weapon", kWeaponController).ok());
    EXPECT_TRUE(animators->define("carrier", kCarrierController).ok());

    GameObject& view = engine.CreateObject("PlayerCamera");
    view.setTag(Camera::kMainCameraTag);
    camera = &view.AddComponent<Camera>();
    camera->transform().localPosition = Vec3{0.0f, 1.0f, 0.0f};

    // weapon() hands both templates to each gun, so they have to exist before the first weapon is
    // made.
    impactTemplate = &engine.CreateTemplate("Impact");
    impactTemplate->AddComponent<ParticleSystem>();
    holeTemplate = &engine.CreateTemplate("BulletHole");
}

CombatFixture::~CombatFixture() = default;

// Creates the score and game objects with known counts. The frame comes before the numbers are
// set, so that nothing the two components do in their first frame can overwrite them. The gold
// goes into the store as well, so the saved amount and the one in the field agree.
void CombatFixture::scoreKeeper(std::int32_t zombies, std::int32_t humans, std::int32_t gold) {
    engine.CreateObject("Score").AddComponent<ScoreManager>();
    engine.CreateObject("Game").AddComponent<GameManager>();
    frames(1);
    ScoreManager& s = score();
    s.m_zombiesLeft = zombies;
    s.m_humanLeft = humans;
    s.m_gold = gold;
    store->SetInt("111999", gold);
    store->Save();
}

// Reads the instance without checking it, so a ScoreManager must exist, for example through
// scoreKeeper(). The same goes for game() and its GameManager.
ScoreManager& CombatFixture::score() const { return *ScoreManager::instance.get(); }
GameManager& CombatFixture::game() const { return *GameManager::instance.get(); }

// `key` becomes both the name and the tag of the object, and `holder` its parent. The gun's
// references are set right after it is added, before a frame can run it.
Gun& CombatFixture::weapon(const std::string& key, GameObject* holder) {
    GameObject& w = engine.CreateObject(key, holder);
    w.setTag(key);
    auto& source = w.AddComponent<AudioSource>();
    auto& anim = w.AddComponent<Animator>();
    anim.controller = "weapon";
    auto& flash = w.AddComponent<ParticleSystem>();
    auto& gun = w.AddComponent<Gun>();
    gun.audiosource = &source;
    gun.animator = &anim;
    gun.muzzleFlash = &flash;
    gun.mainCamera = camera;
    gun.impactEffect = impactTemplate;
    gun.bulletHole = holeTemplate;
    return gun;
}

// Makes a body with a separate head object below it, both with colliders of their own, and returns
// the parts tests look at.
CombatFixture::ZombieParts CombatFixture::zombie(const Vec3& position, float health, bool kinematic) {
    ZombieParts z;
    GameObject& o = standing(engine, "Zombie", "Zombie", position, 1.6f, kinematic);
    GameObject& head = engine.CreateObject("Head", &o);
    head.setTag("ZombieHead");
    // The head sphere spans 0.80 to 1.30 above the body's origin (1.05 - 0.25 and 1.05 + 0.25). A
    // capsule 1.6 tall and centred on that origin ends at 0.80, so the two just meet, and a shot
    // at the head's centre is clear of the body.
    head.transform().localPosition = Vec3{0.0f, 1.05f, 0.0f};
    head.AddComponent<SphereCollider>().radius = 0.25f;

    o.AddComponent<AudioSource>();
    auto& anim = o.AddComponent<Animator>();
    anim.controller = "carrier";
    auto& blood = o.AddComponent<ParticleSystem>();
    auto& t = o.AddComponent<Target>();
    t.health = health;
    t.bloodSplater = &blood;
    t.myAnimator = &anim;
    t.gritoZombieClip = ClipBank::Load(engine, "zombie_scream");
    t.headShotClip = ClipBank::Load(engine, "head_shot");
    healthBar(engine, o, t);

    z.body = &o;
    z.head = &head;
    z.target = &t;
    z.animator = &anim;
    return z;
}

// Returns just the Target, from which a test can reach the other components of the object.
Target& CombatFixture::human(const Vec3& position, float health, bool kinematic) {
    GameObject& o = standing(engine, "Pessoa", "Human", position, 1.8f, kinematic);
    auto& source = o.AddComponent<AudioSource>();
    o.AddComponent<Animator>().controller = "carrier";
    auto& t = o.AddComponent<Target>();
    t.health = health;
    t.audiosource = &source;
    healthBar(engine, o, t);
    return t;
}

// Unlike the other helpers, this one uses `position` unchanged as the object's own place, so a
// wall that should stand on the ground must be given a raised position.
GameObject& CombatFixture::wall(const Vec3& position, const Vec3& size) {
    GameObject& o = engine.CreateObject("Wall");
    o.setTag("Fixo");
    o.transform().localPosition = position;
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

Target& CombatFixture::barrel(const Vec3& position) {
    GameObject& o = engine.CreateObject("Barrel");
    o.setTag("barril");
    // Raised by half the box's height of 1.0, so a box centred on its object stands with its base
    // at `position`.
    o.transform().localPosition = position + Vec3{0.0f, 0.5f, 0.0f};
    o.AddComponent<BoxCollider>().size = Vec3{0.6f, 1.0f, 0.6f};
    auto& source = o.AddComponent<AudioSource>();
    auto& boom = o.AddComponent<ParticleSystem>();
    auto& t = o.AddComponent<Target>();
    t.health = 100.0f;
    t.audiosource = &source;
    t.explosao = &boom;
    t.somExplosao = ClipBank::Load(engine, "explosion");
    return t;
}

// Aims at the middle of the collider, or at the object's position if it has none. The camera turns
// once and does not follow, so a target that moves has to be aimed at again.
void CombatFixture::aimAt(const GameObject& object) {
    const Collider* c = object.GetComponent<Collider>();
    camera->transform().LookAt(c ? c->worldCenter() : object.transform().position());
}

void CombatFixture::aimAlong(const Vec3& direction) { camera->transform().SetLookDirection(direction); }

// Zero or a negative count runs nothing.
void CombatFixture::frames(int count) {
    for (int i = 0; i < count; ++i)
        engine.Tick(kFrame);
}

// Runs whole frames until the engine's clock has reached the end time, so a span that is no
// multiple of the frame is rounded up. The loop ends only if the clock advances with the ticks.
void CombatFixture::run(float seconds) {
    const double until = engine.time().time() + static_cast<double>(seconds);
    while (engine.time().time() < until)
        engine.Tick(kFrame);
}

// Clip names in the order the backend recorded them; a clip played twice appears twice.
std::vector<std::string> CombatFixture::playOrder() const {
    std::vector<std::string> out;
    for (const PlayRecord& r : recorder->plays())
        out.push_back(r.clip);
    return out;
}

std::size_t CombatFixture::countNamed(const std::string& name) const {
    std::size_t n = 0;
    // An object marked as destroyed may still be in the engine's list, so it is left out of the
    // count.
    for (GameObject* o : engine.objects()) {
        if (!o->isDestroyed() && o->name() == name) ++n;
    }
    return n;
}

// Calls `make` once for each stored state of the sound setting and checks the listener afterwards.
// `make` therefore runs three times in the same world and has to cope with what its earlier calls
// left behind.
void CombatFixture::expectSoundSettingAppliedBy(const std::function<void()>& make) {
    struct Case {
        const char* stored; // null: absent
        float volume;
        bool paused;
    };
    // The absent case must come first, because nothing here removes the key once it is stored. For
    // the same reason the caller must not have stored it before.
    for (const Case& c : {Case{nullptr, 1.0f, false}, Case{"False", 0.0f, true}, Case{"True", 1.0f, false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored) store->SetBool("meu_audio", std::string(c.stored) == "True");
        // 0.5 is none of the expected volumes and the pause flag starts as the opposite of the
        // expected one, so a `make` that sets neither fails both checks.
        audio->setListenerVolume(0.5f);
        audio->setListenerPaused(!c.paused);
        make();
        EXPECT_EQ(audio->listener().volume, c.volume);
        EXPECT_EQ(audio->listener().pause, c.paused);
    }
}

} // namespace zt::combattest
