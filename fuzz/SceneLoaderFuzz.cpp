// Fuzzes the scene loader: the input is one scene file of a data folder, read and built with
// every component the game registers, exactly as a scene load does before the scene goes live.
// Text after a line `//@@ template` becomes a template file of its own (t0, t1, t2 in order),
// which the scene and the other templates may copy ({"template": "t0"}) or refer to. The
// shipped templates are there too, so a shipped scene is a useful seed.
//
// A bad file must come back as one message that names the file; nothing may crash, hang or leak.
//
// ZEDTOWN_FUZZ_DICT=FILE writes a libFuzzer dictionary of every component, field and operation
// name the registry knows to FILE at start-up; ZEDTOWN_FUZZ_VERBOSE=1 prints each input's outcome
// (to see what a seed reaches). ZEDTOWN_FUZZ_SCENE_FRAMES=N goes further: a scene that builds is
// loaded into the whole game runtime (every service, a save store) and runs N frames, so the
// components' Awake, Start and Update meet the values the file gave them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "game/GameComponents.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFiles.h"

namespace {

constexpr const char* kTemplateMarker = "\n//@@ template\n";
constexpr int kFuzzTemplates = 3;

struct Setup {
    zt::ComponentRegistry registry;
    zt::fuzz::FuzzScratch scratch{"scene"};

    Setup() {
        zt::registerPlatformComponents(registry);
        zt::registerGameComponents(registry);
        zt::ComponentRegistry::setActive(&registry);
        scratch.write("build.json", R"({ "scenes": [ { "index": 0, "name": "Fuzz", "file": "scenes/Fuzz.json" } ] })");
        std::filesystem::create_directories(scratch.file("templates"));
        std::error_code ec;
        const std::filesystem::path shipped = std::filesystem::path(ZEDTOWN_SOURCE_DATA_DIR) / "templates";
        for (const auto& entry : std::filesystem::directory_iterator(shipped, ec)) {
            std::filesystem::copy_file(entry.path(), scratch.file("templates/" + entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        std::filesystem::copy(std::filesystem::path(ZEDTOWN_SOURCE_DATA_DIR) / "animators", scratch.file("animators"),
                              std::filesystem::copy_options::recursive, ec);
    }

    void writeDictionary(const char* path) const {
        std::set<std::string> words = {"objects",  "environment", "name",       "tag",      "active",   "position",
                                       "rotation", "scale",       "components", "children", "template", "type",
                                       "enabled",  "target",      "component",  "method",   "argument", "t0",
                                       "t1",       "t2",          ".",          "..",       "./",       "../"};
        for (const std::string& name : registry.names()) {
            const zt::ComponentType* type = registry.find(name);
            words.insert(name);
            for (const zt::FieldBinding& f : type->fields)
                words.insert(f.name);
            for (const zt::MethodBinding& m : type->methods)
                words.insert(m.name);
        }
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& w : words)
            out << "\"\\\"" << w << "\\\"\"\n";
        out << "\"//@@ template\"\n\"null\"\n\"true\"\n\"false\"\n\"[0, 0, 0]\"\n\"{\\\"template\\\": \"\n";
        out << "\"1e308\"\n\"-1e308\"\n\"18446744073709551615\"\n\"-9223372036854775808\"\n\"/*\"\n\"*/\"\n\"//\"\n";
    }
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "scene_loader_fuzz: %s\n", what.c_str());
    std::abort();
}

std::unique_ptr<Setup> setup; // made once; its scratch folder goes at exit
bool verbose = false;
int frames = 0;

std::size_t objectCount(const std::vector<zt::GameObject*>& roots) {
    std::size_t count = 0;
    std::vector<const zt::Transform*> open;
    for (const zt::GameObject* root : roots)
        open.push_back(&root->transform());
    while (!open.empty()) {
        const zt::Transform* t = open.back();
        open.pop_back();
        ++count;
        for (const zt::Transform* c : t->children())
            open.push_back(c);
    }
    return count;
}

// The scene as the game runs it: built, gone live (Awake), then `frames` frames.
void play() {
    const std::string save = setup->scratch.file("save");
    std::filesystem::remove_all(save);
    zt::RuntimeSettings settings;
    settings.assetsDir = setup->scratch.path();
    settings.saveDir = save;
    settings.storeKey = "fuzz-store-secret";
    settings.report = [](const std::string&) {};
    auto game = zt::GameRuntime::create(settings);
    if (!game) fail("the game runtime does not start: " + game.message());
    if (game.value()->engine().scenes().LoadNow(0).ok()) {
        for (int f = 0; f < frames; ++f)
            game.value()->tick(1.0f / 60.0f);
    }
    game.value().reset();
    // The runtime had its own registry active; scene calls are checked against the fuzz one.
    zt::ComponentRegistry::setActive(&setup->registry);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setup = std::make_unique<Setup>();
    verbose = std::getenv("ZEDTOWN_FUZZ_VERBOSE") != nullptr;
    if (const char* n = std::getenv("ZEDTOWN_FUZZ_SCENE_FRAMES")) frames = std::atoi(n);
    if (const char* dict = std::getenv("ZEDTOWN_FUZZ_DICT"); dict && *dict) setup->writeDictionary(dict);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = input.find(kTemplateMarker, at);
        parts.push_back(input.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos || parts.size() > kFuzzTemplates) break;
        at = next + std::char_traits<char>::length(kTemplateMarker);
    }
    setup->scratch.write("scenes/Fuzz.json", parts[0]);
    for (int t = 0; t < kFuzzTemplates; ++t) {
        const std::string file = "templates/t" + std::to_string(t) + ".json";
        if (static_cast<std::size_t>(t + 1) < parts.size()) {
            setup->scratch.write(file, parts[static_cast<std::size_t>(t + 1)]);
        } else {
            std::error_code ec;
            std::filesystem::remove(setup->scratch.file(file), ec);
        }
    }

    std::vector<std::string> reports;
    zt::Engine engine(zt::EngineSettings{8, [&reports](const std::string& m) { reports.push_back(m); }});
    auto files = zt::SceneFiles::install(engine, setup->registry, setup->scratch.path());
    if (!files) fail("the fixed build list does not load: " + files.message());
    const zt::SceneEntry entry = engine.scenes().buildList().at(0);
    auto built = files.value()->build(engine, entry);
    if (verbose) {
        std::fprintf(stderr, "scene: %s (%zu objects)\n", built ? "built" : built.message().c_str(),
                     built ? objectCount(built.value()) : 0);
    }
    if (!built) {
        const std::string& m = built.message();
        // Named by its path in the data folder read.
        const std::string file = setup->scratch.file("scenes/Fuzz.json");
        if (m.rfind(file + ": ", 0) != 0) fail("an error that does not name the scene file: " + m);
        return 0;
    }
    for (zt::GameObject* root : built.value()) {
        if (root == nullptr) fail("a built scene has a null root");
        engine.Destroy(*root);
    }
    if (frames > 0) play();
    return 0;
}
