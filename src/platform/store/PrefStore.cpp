#include "platform/store/PrefStore.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/PrefCipher.h"
#include "platform/store/PrefFile.h"
#include "platform/store/PrefKeyFile.h"

namespace zt {

namespace {

constexpr const char* kKeyFileName = "store.key";
constexpr const char* kNoProgressThisRun = "; progress will not be kept this run";
constexpr const char* kStartingFresh = "; starting with no saved progress";

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Like mkdir -p, but every folder made is the owner's alone whatever the umask.
Status makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) == 0) {
            ::chmod(part.c_str(), 0700);
        } else if (errno != EEXIST) {
            return Status::Error(std::strerror(errno));
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return Status::Error(std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return Status::Error("not a folder");
    return Status::Ok();
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// SQLite's companions of a database file, which belong with it wherever it goes.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Renames `path` (and its companions) to `path.damaged-STAMP`, or a numbered variant of that
// when taken: nothing is ever replaced. The new name, or why it could not be moved.
Result<std::string> setAside(const std::string& path, const std::string& stamp) {
    const std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    for (int n = 2; exists(target) || exists(target + "-wal") || exists(target + "-shm") || exists(target + "-journal");
         ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) return Status::Error(std::strerror(errno));
    for (const char* companion : kCompanions) {
        const std::string from = path + companion;
        if (exists(from) && ::rename(from.c_str(), (target + companion).c_str()) != 0) {
            return Status::Error(std::string("its ") + companion + " file: " + std::strerror(errno));
        }
    }
    return target;
}

bool parseInt(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

} // namespace

struct PrefStore::Impl {
    PrefStoreSettings settings;
    Report report;
    std::string path;
    std::string keyPath;
    std::unique_ptr<PrefCipher> cipher;
    std::unique_ptr<PrefFile> file; // null: memory only this run

    std::map<std::string, std::string> values; // by row key
    std::set<std::string> dirty;               // row keys written since the last save
    bool clearPending = false;                 // a DeleteAll() since the last save
    bool saveFailing = false;

    void say(const std::string& line) const {
        if (report) {
            report(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    void open();
    bool openSecret(PrefCipher::Secret& secret, bool& madeKey);
    void load();
    const std::string* find(std::string_view key) const;
    void set(std::string_view key, std::string value);
};

void PrefStore::Impl::open() {
    const std::string folder = settings.directory.empty() ? DefaultDirectory() : settings.directory;
    path = join(folder, settings.fileName);
    keyPath = join(folder, kKeyFileName);
    // Even a store in memory keys its map by row keys; this secret is never stored.
    cipher = std::make_unique<PrefCipher>(PrefCipher::SecretFromText(path));

    if (!PrefCipher::Available()) {
        say(path + ": the cipher library could not start" + kNoProgressThisRun);
        return;
    }
    if (Status made = makeFolders(folder); !made.ok()) {
        say(folder + ": the save folder could not be made (" + made.message() + ")" + kNoProgressThisRun);
        return;
    }
    PrefCipher::Secret secret{};
    bool madeKey = false;
    if (!openSecret(secret, madeKey)) return;
    cipher = std::make_unique<PrefCipher>(secret);
    PrefCipher::Wipe(secret);

    PrefFile::Opening opening = PrefFile::Open(path, *cipher);
    if (opening.fault == PrefFile::Fault::Damaged || opening.fault == PrefFile::Fault::WrongKey) {
        std::string problem = opening.problem;
        if (opening.fault == PrefFile::Fault::WrongKey) {
            problem += settings.keyOverride.empty()
                           ? (madeKey ? " (the key file " + keyPath + " was missing; a new one was made)"
                                      : " than the key file " + keyPath)
                           : std::string(" than the ZEDTOWN_STORE_KEY setting");
        }
        const Result<std::string> aside = setAside(path, utcStamp());
        if (!aside.ok()) {
            say(path + " " + problem + " and could not be moved aside (" + aside.message() + ")" + kNoProgressThisRun);
            return;
        }
        say(path + " " + problem + "; moved it to " + aside.value() + kStartingFresh);
        opening = PrefFile::Open(path, *cipher);
    }
    if (opening.fault != PrefFile::Fault::None) {
        say(path + " " + opening.problem + kNoProgressThisRun);
        return;
    }
    file = std::move(opening.file);
    load();
}

bool PrefStore::Impl::openSecret(PrefCipher::Secret& secret, bool& madeKey) {
    if (!settings.keyOverride.empty()) {
        secret = PrefCipher::SecretFromText(settings.keyOverride);
        return true;
    }
    PrefKeyFile::Outcome key = PrefKeyFile::ReadOrMake(keyPath);
    if (key.state == PrefKeyFile::State::Damaged) {
        // The progress file is unreadable without the key, so the two go aside together.
        const std::string stamp = utcStamp();
        const Result<std::string> keyAside = setAside(keyPath, stamp);
        if (!keyAside.ok()) {
            say(keyPath + " " + key.problem + " and could not be moved aside (" + keyAside.message() + ")" +
                kNoProgressThisRun);
            return false;
        }
        std::string alongside;
        if (exists(path)) {
            const Result<std::string> fileAside = setAside(path, stamp);
            if (!fileAside.ok()) {
                say(keyPath + " " + key.problem + "; moved it to " + keyAside.value() + ", but " + path +
                    ", enciphered with it, could not be moved aside (" + fileAside.message() + ")" +
                    kNoProgressThisRun);
                return false;
            }
            alongside = " and " + path + ", enciphered with it, to " + fileAside.value();
        }
        say(keyPath + " " + key.problem + "; moved it to " + keyAside.value() + alongside + kStartingFresh);
        key = PrefKeyFile::ReadOrMake(keyPath);
    }
    if (key.state != PrefKeyFile::State::Read && key.state != PrefKeyFile::State::Made) {
        say(keyPath + " " + key.problem + kNoProgressThisRun);
        return false;
    }
    madeKey = key.state == PrefKeyFile::State::Made;
    secret = key.secret;
    PrefCipher::Wipe(key.secret);
    return true;
}

void PrefStore::Impl::load() {
    Result<std::vector<PrefFile::Row>> rows = file->ReadAll();
    if (!rows.ok()) {
        // Playing on with nothing loaded would let the game write fresh defaults over the progress.
        say(path + " could not be read (" + rows.message() + ")" + kNoProgressThisRun);
        file.reset();
        return;
    }
    std::size_t failed = 0;
    for (PrefFile::Row& row : rows.value()) {
        std::optional<std::string> value = cipher->Open(row.key, row.sealed);
        if (value) {
            values[std::move(row.key)] = std::move(*value);
        } else {
            ++failed;
        }
    }
    if (failed > 0) {
        say(path + ": " + std::to_string(failed) + (failed == 1 ? " saved value fails" : " saved values fail") +
            " its check (damaged, or moved between rows) and reads as absent until written again");
    }
}

const std::string* PrefStore::Impl::find(std::string_view key) const {
    const auto it = values.find(cipher->Row(key));
    return it == values.end() ? nullptr : &it->second;
}

void PrefStore::Impl::set(std::string_view key, std::string value) {
    std::string row = cipher->Row(key);
    auto it = values.find(row);
    if (it != values.end() && it->second == value) return;
    if (it == values.end()) {
        values.emplace(row, std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty.insert(std::move(row));
}

PrefStore::PrefStore(PrefStoreSettings settings, Report report) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->report = std::move(report);
    impl_->open();
}

PrefStore::~PrefStore() = default;

std::string PrefStore::DefaultDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return join(data, "zedtown");
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return join(home, ".local/share/zedtown");
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && user->pw_dir[0] != '\0') {
        return join(user->pw_dir, ".local/share/zedtown");
    }
    return "zedtown";
}

bool PrefStore::HasKey(std::string_view key) const { return impl_->find(key) != nullptr; }

std::int32_t PrefStore::GetInt(std::string_view key) const {
    const std::string* text = impl_->find(key);
    std::int32_t value = 0;
    return text && parseInt(*text, value) ? value : 0;
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { impl_->set(key, std::to_string(value)); }

std::string PrefStore::GetString(std::string_view key) const {
    const std::string* text = impl_->find(key);
    return text ? *text : std::string();
}

void PrefStore::SetString(std::string_view key, std::string_view value) { impl_->set(key, std::string(value)); }

bool PrefStore::GetBool(std::string_view key) const {
    const std::string* text = impl_->find(key);
    return text && *text == "True";
}

void PrefStore::SetBool(std::string_view key, bool value) { impl_->set(key, value ? "True" : "False"); }

bool PrefStore::Save() {
    Impl& s = *impl_;
    if (!IsDirty()) return true;
    if (!s.file) return false;
    std::vector<PrefFile::Write> writes;
    writes.reserve(s.dirty.size());
    for (const std::string& row : s.dirty) {
        const auto it = s.values.find(row);
        writes.push_back(PrefFile::Write{
            row, it == s.values.end() ? std::nullopt : std::optional<std::string>(s.cipher->Seal(row, it->second))});
    }
    const Status committed = s.file->Commit(s.clearPending, writes);
    if (!committed.ok()) {
        if (!s.saveFailing) {
            s.say(s.path + ": saving failed (" + committed.message() +
                  "); the changes are kept in memory and the next save tries again");
        }
        s.saveFailing = true;
        return false;
    }
    s.dirty.clear();
    s.clearPending = false;
    s.saveFailing = false;
    return true;
}

void PrefStore::DeleteAll() {
    impl_->values.clear();
    impl_->dirty.clear();
    impl_->clearPending = true;
}

bool PrefStore::IsDirty() const { return !impl_->dirty.empty() || impl_->clearPending; }

std::optional<std::string> PrefStore::PeekSaved(std::string_view key) const {
    if (!impl_->file) return std::nullopt;
    const std::string row = impl_->cipher->Row(key);
    Result<std::optional<std::string>> sealed = impl_->file->ReadOne(row);
    if (!sealed.ok() || !sealed.value()) return std::nullopt;
    return impl_->cipher->Open(row, *sealed.value());
}

bool PrefStore::IsPersistent() const { return impl_->file != nullptr; }

const std::string& PrefStore::Path() const { return impl_->path; }

} // namespace zt
