#include "platform/store/PrefStore.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <pwd.h>
#include <set>
#include <unistd.h>
#include <vector>

#include "platform/core/OneLine.h"
#include "platform/store/PrefCipher.h"
#include "platform/store/PrefCopyWriter.h"
#include "platform/store/PrefFile.h"
#include "platform/store/PrefFolder.h"
#include "platform/store/PrefKeyFile.h"

namespace zt {

namespace {

constexpr const char* kKeyFileName = "store.key";
constexpr const char* kGoodCopySuffix = ".good";
constexpr const char* kNoProgressThisRun = "; progress will not be kept this run";
constexpr const char* kStartingFresh = "; starting with no saved progress";
// Damaged files set aside: the newest are kept, the oldest removed.
constexpr std::size_t kDamagedKept = 5;

using Row = PrefFile::Row;
using Fault = PrefFile::Fault;
using Aside = PrefFolder::Aside;

// A file set aside for another secret that opens under the one in use, and its rows.
struct OwnSetAside {
    std::string name;
    std::vector<Row> rows;
};

// The fault hook's names for the steps of writing a file under a temporary name.
struct CopySteps {
    const char* begin;
    const char* written;
    const char* verified;
    const char* synced;
    const char* renamed;
};
constexpr CopySteps kCopySteps{"copy.begin", "copy.written", "copy.verified", "copy.synced", "copy.renamed"};
constexpr CopySteps kSalvageSteps{"salvage.begin", "salvage.written", "salvage.verified", "salvage.synced",
                                  "salvage.renamed"};
constexpr CopySteps kRestoreSteps{"restore.begin", "restore.written", "restore.verified", "restore.synced",
                                  "restore.renamed"};

bool parseInt(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

std::string errorText() { return std::strerror(errno); }

Status renameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Status::Error(errorText());
    return Status::Ok();
}

} // namespace

struct PrefStore::Impl {
    PrefStoreSettings settings;
    Report report;
    std::string path;
    std::string keyPath;
    std::string goodPath; // the copy kept at the last save
    std::string copyTemp; // this run's name for writing the copy; then the previous copy
    std::unique_ptr<PrefCipher> cipher;
    std::unique_ptr<PrefFile> file; // null: memory only this run

    std::map<std::string, std::string> values; // by row key
    std::set<std::string> dirty;               // row keys written since the last save
    bool clearPending = false;                 // a DeleteAll() since the last save
    bool saveFailing = false;
    bool copyStale = false;   // the copy is older than the file: the next Save() makes it again
    bool copyFailing = false; // making the copy failed and was reported
    std::string copyBlocked;  // something that is not a file stands at goodPath: what, with its name
    std::string pruned;       // damaged files removed to keep the newest ones, for the next line told
    // Makes the copies of saves; last, so that it stops before anything its copies read goes.
    std::unique_ptr<PrefCopyWriter> writer;

    void say(const std::string& line) {
        const std::string told = OneLine(line + pruned);
        pruned.clear();
        if (report) {
            report(told);
        } else {
            std::fprintf(stderr, "%s\n", told.c_str());
        }
    }
    void step(const char* name) const {
        if (settings.faultHook) settings.faultHook(name);
    }

    void open();
    bool openSecret(PrefCipher::Secret& secret, bool& madeKey);
    bool copyKnown() const { return copyBlocked.empty() && PrefFolder::Exists(goodPath); }
    void recover(const std::string& problem, const std::vector<Row>* passing, Aside mainAside);
    Result<std::string> setAside(const std::string& at, const std::string& stamp, Aside why);
    std::optional<OwnSetAside> findOwnSetAside() const;
    void removeOwnSetAside() const;
    void adopt(std::unique_ptr<PrefFile> opened, const std::vector<Row>& rows);
    std::string playingFromCopy();
    // Reads come from `rows` (which have passed their check); nothing is written.
    void hold(const std::vector<Row>& rows);
    Status writeChecked(const std::vector<Row>& rows, const std::string& temp, const CopySteps& steps,
                        bool reuse) const;
    Result<std::string> replaceFile(const std::vector<Row>& rows, Aside why);
    Status placeCopy(const std::vector<Row>& rows, const CopySteps& steps) const;
    // The copy of the file as it now is: made here, or handed to the writer `onWriter`.
    void keepCopy(bool onWriter = false);
    void noteCopy(const Status& kept);
    // Takes in how the writer's newest copy went.
    void collectCopy();
    const std::string* find(std::string_view key) const;
    void set(std::string_view key, std::string value);
};

void PrefStore::Impl::open() {
    const std::string folder = settings.directory.empty() ? DefaultDirectory() : settings.directory;
    path = PrefFolder::Join(folder, settings.fileName);
    keyPath = PrefFolder::Join(folder, kKeyFileName);
    goodPath = path + kGoodCopySuffix;
    // Even a store in memory keys its map by row keys; this secret is never stored.
    cipher = std::make_unique<PrefCipher>(PrefCipher::SecretFromText(path));

    if (!PrefCipher::Available()) {
        say(path + ": the cipher library could not start" + kNoProgressThisRun);
        return;
    }
    copyTemp = PrefFolder::TemporaryFor(goodPath);
    if (Status made = PrefFolder::Make(folder); !made.ok()) {
        say(folder + ": the save folder could not be made (" + made.message() + ")" + kNoProgressThisRun);
        return;
    }
    PrefFolder::RemoveDeadTemporaries(path);
    PrefFolder::RemoveDeadTemporaries(goodPath);
    PrefFolder::RemoveDeadTemporaries(keyPath);
    PrefCipher::Secret secret{};
    bool madeKey = false;
    if (!openSecret(secret, madeKey)) return;
    cipher = std::make_unique<PrefCipher>(secret);
    PrefCipher::Wipe(secret);
    if (Status plain = PrefFolder::CheckPlain(goodPath); !plain.ok()) copyBlocked = goodPath + " " + plain.message();

    // A progress file that is gone or empty beside a copy lost its contents after a save (or a
    // restore was cut short): opening it would make a new empty file in its place. The same
    // when this secret's progress was set aside while another secret was in use.
    const bool present = PrefFolder::Exists(path);
    const bool emptied = present && PrefFolder::SizeOf(path) == 0 && PrefFolder::SizeOf(path + "-wal") <= 0;
    if ((!present || emptied) && (copyKnown() || findOwnSetAside())) {
        recover(present ? "was empty" : "was missing", nullptr, Aside::Damaged);
        return;
    }
    if (!present) {
        // A log without its file belongs to no file that could be made here.
        if (Status cleared = PrefFolder::RemoveCompanions(path); !cleared.ok()) {
            say(path + " could not be made (" + cleared.message() + ")" + kNoProgressThisRun);
            return;
        }
    }

    PrefFile::Opening opening = PrefFile::Open(path, *cipher);
    if (opening.fault == Fault::Damaged || opening.fault == Fault::WrongKey) {
        std::string problem = opening.problem;
        if (opening.fault == Fault::WrongKey) {
            problem += settings.keyOverride.empty()
                           ? (madeKey ? " (the key file " + keyPath + " was missing; a new one was made)"
                                      : " than the key file " + keyPath)
                           : std::string(" than the ZEDTOWN_STORE_KEY setting");
        }
        recover(problem, nullptr, opening.fault == Fault::WrongKey ? Aside::OtherSecret : Aside::Damaged);
        return;
    }
    if (opening.fault != Fault::None) {
        say(path + " " + opening.problem + playingFromCopy() + kNoProgressThisRun);
        return;
    }
    Result<std::vector<Row>> rows = opening.file->ReadAll();
    if (!rows.ok()) {
        say(path + " could not be read (" + rows.message() + ")" + playingFromCopy() + kNoProgressThisRun);
        return;
    }
    if (const std::size_t failed = PrefFile::KeepOpening(rows.value(), *cipher); failed > 0) {
        opening.file->LeaveAsFound();
        opening.file.reset();
        recover(PrefFile::FailingRows(failed), &rows.value(), Aside::Damaged);
        return;
    }
    adopt(std::move(opening.file), rows.value());
    if (!PrefFolder::Exists(goodPath)) keepCopy();
}

// The progress file failed its check (or is gone). In order of preference: the copy kept at the
// last save takes its place; else the rows that pass (`passing`, when the file's only fault is
// rows that fail) are kept; else the progress of this secret set aside while another secret
// was in use is taken back; else the store starts empty. Whatever failed is moved aside
// (`mainAside` says why), never replaced, and the whole outcome is one line.
void PrefStore::Impl::recover(const std::string& problem, const std::vector<Row>* passing, Aside mainAside) {
    const bool present = PrefFolder::Exists(path);
    const std::string stamp = PrefFolder::UtcStamp();
    std::string copyNote = "; there is no copy from an earlier save to restore";
    if (!copyBlocked.empty()) {
        // Told here; a copy cannot be made this run.
        copyNote = "; the copy kept at the last save cannot be used: " + copyBlocked;
        copyFailing = true;
    } else if (PrefFolder::Exists(goodPath)) {
        PrefFile::Checked good = PrefFile::Check(goodPath, *cipher);
        if (good.fault == Fault::None) {
            const std::string savedAt = PrefFolder::ChangedAt(goodPath);
            const Result<std::string> aside = replaceFile(good.rows, mainAside);
            if (!aside.ok()) {
                say(path + " " + problem + "; the copy kept at the last save, " + goodPath +
                    ", could not be put in its place (" + aside.message() + ")" + kNoProgressThisRun);
                // This run still plays with the saved progress; the next start tries again.
                hold(good.rows);
                return;
            }
            say(path + " " + problem + (aside.value().empty() ? "" : "; moved it to " + aside.value()) +
                "; restored the progress saved at " + savedAt + " from " + goodPath);
            return;
        }
        copyNote = "; the copy kept at the last save, " + goodPath + ", " + good.problem;
        if (good.fault != Fault::Unavailable) {
            const Aside why = good.fault == Fault::WrongKey ? Aside::OtherSecret : Aside::Damaged;
            const Result<std::string> goodAside = setAside(goodPath, stamp, why);
            copyNote += goodAside.ok() ? ", and was moved to " + goodAside.value()
                                       : ", and could not be moved aside (" + goodAside.message() + ")";
        }
    }
    if (passing) {
        // The passing rows become the copy first: from then on a start cut short restores them.
        Status kept = placeCopy(*passing, kSalvageSteps);
        const Result<std::string> aside = kept.ok() ? replaceFile(*passing, mainAside) : Result<std::string>(kept);
        if (!aside.ok()) {
            say(path + " " + problem + copyNote + "; the values that pass could not be put in a new file (" +
                aside.message() + ")" + kNoProgressThisRun);
            hold(*passing);
            return;
        }
        say(path + " " + problem + "; moved it to " + aside.value() + " and kept the " +
            std::to_string(passing->size()) + (passing->size() == 1 ? " value that passes" : " values that pass") +
            copyNote);
        return;
    }
    if (std::optional<OwnSetAside> own = findOwnSetAside()) {
        const std::string savedAt = PrefFolder::ChangedAt(own->name);
        const Result<std::string> aside = replaceFile(own->rows, mainAside);
        if (!aside.ok()) {
            say(path + " " + problem + copyNote + "; the progress of this secret set aside at " + own->name +
                " could not be taken back (" + aside.message() + ")" + kNoProgressThisRun);
            hold(own->rows);
            return;
        }
        say(path + " " + problem + (aside.value().empty() ? "" : "; moved it to " + aside.value()) + copyNote +
            "; took back the progress of this secret saved at " + savedAt + " from " + own->name);
        keepCopy();
        if (!copyStale) removeOwnSetAside();
        return;
    }
    std::string moved;
    if (present) {
        const Result<std::string> aside = setAside(path, stamp, mainAside);
        if (!aside.ok()) {
            say(path + " " + problem + " and could not be moved aside (" + aside.message() + ")" + copyNote +
                kNoProgressThisRun);
            return;
        }
        moved = "; moved it to " + aside.value();
    } else if (Status cleared = PrefFolder::RemoveCompanions(path); !cleared.ok()) {
        say(path + " " + problem + copyNote + "; a new file could not be made (" + cleared.message() + ")" +
            kNoProgressThisRun);
        return;
    }
    PrefFile::Opening opening = PrefFile::Open(path, *cipher);
    if (opening.fault != Fault::None) {
        say(path + " " + problem + moved + copyNote + "; a new file " + opening.problem + kNoProgressThisRun);
        return;
    }
    say(path + " " + problem + moved + copyNote + kStartingFresh);
    adopt(std::move(opening.file), {});
    keepCopy();
}

// Moves `at` aside; a damaged file set aside past the newest kDamagedKept goes, and the next
// line told says so.
Result<std::string> PrefStore::Impl::setAside(const std::string& at, const std::string& stamp, Aside why) {
    Result<std::string> aside = PrefFolder::SetAside(at, stamp, why, [this](const char* name) { step(name); });
    if (!aside.ok() || why != Aside::Damaged) return aside;
    for (const std::string& gone : PrefFolder::PruneDamaged(at, kDamagedKept)) {
        pruned += "; removed the oldest file set aside, " + gone + " (the newest " + std::to_string(kDamagedKept) +
                  " are kept)";
    }
    return aside;
}

// The newest file set aside for another secret that opens under this one, and passes every
// check: this secret's progress, set aside when another secret was in use. Progress files
// before copies.
std::optional<OwnSetAside> PrefStore::Impl::findOwnSetAside() const {
    for (const std::string* base : {&path, &goodPath}) {
        const std::vector<std::string> names = PrefFolder::SetAsideNames(*base, Aside::OtherSecret);
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            PrefFile::Checked checked = PrefFile::Check(*it, *cipher);
            if (checked.fault == Fault::None) return OwnSetAside{*it, std::move(checked.rows)};
        }
    }
    return std::nullopt;
}

// Once this secret's progress is back in place, the files that held it while another secret
// was in use hide nothing any more. Those of other secrets stay.
void PrefStore::Impl::removeOwnSetAside() const {
    for (const std::string* base : {&path, &goodPath}) {
        for (const std::string& name : PrefFolder::SetAsideNames(*base, Aside::OtherSecret)) {
            if (PrefFile::Check(name, *cipher).fault == Fault::None) PrefFolder::Remove(name);
        }
    }
}

// For a run that keeps to memory because the file cannot be read now (permissions, a lock, I/O)
// though nothing says it is damaged: the copy opens without making anything beside it, so the
// player still plays with their progress. Nothing is moved, and this run saves nothing. What to
// add to the line told.
std::string PrefStore::Impl::playingFromCopy() {
    if (!copyKnown()) return {};
    const PrefFile::Checked good = PrefFile::Check(goodPath, *cipher);
    if (good.fault != Fault::None) return {};
    hold(good.rows);
    return "; playing with the progress saved at " + PrefFolder::ChangedAt(goodPath) + " from " + goodPath;
}

void PrefStore::Impl::adopt(std::unique_ptr<PrefFile> opened, const std::vector<Row>& rows) {
    file = std::move(opened);
    hold(rows);
}

void PrefStore::Impl::hold(const std::vector<Row>& rows) {
    values.clear();
    for (const Row& row : rows) {
        if (auto value = cipher->Open(row.key, row.sealed)) values[row.key] = std::move(*value);
    }
}

// `rows` as a whole progress file at `temp`, read back and checked, then synced. With `reuse`, a
// progress file already at `temp` that is this store's own (a regular file with no other name)
// is rewritten in place, and replaced when that fails; anything else at `temp` is removed and a
// new file made there, which no one else can have made. Nothing is left at `temp` when this
// fails.
Status PrefStore::Impl::writeChecked(const std::vector<Row>& rows, const std::string& temp, const CopySteps& steps,
                                     bool reuse) const {
    step(steps.begin);
    auto makeNew = [&]() -> Status {
        ::unlink(temp.c_str());
        return PrefFolder::CreateNew(temp);
    };
    auto writeAndCheck = [&]() -> Status {
        if (Status written = PrefFile::WriteWhole(temp, *cipher, rows); !written.ok()) return written;
        step(steps.written);
        const PrefFile::Checked checked = PrefFile::Check(temp, *cipher);
        if (checked.fault != Fault::None) return Status::Error("the copy read back " + checked.problem);
        if (checked.rows.size() != rows.size()) {
            return Status::Error("the copy read back holds " + std::to_string(checked.rows.size()) + " of " +
                                 std::to_string(rows.size()) + " values");
        }
        return Status::Ok();
    };
    const bool rewrite = reuse && PrefFolder::IsOwnFile(temp);
    Status status = rewrite ? Status::Ok() : makeNew();
    if (status.ok()) status = writeAndCheck();
    if (!status.ok() && rewrite) {
        status = makeNew();
        if (status.ok()) status = writeAndCheck();
    }
    if (status.ok()) {
        step(steps.verified);
        status = PrefFolder::SyncFile(temp);
    }
    if (!status.ok()) {
        ::unlink(temp.c_str());
        return status;
    }
    step(steps.synced);
    return Status::Ok();
}

// Puts a new progress file holding `rows` in place of the one there (which is moved aside for
// `why`) and opens it. The name the old file was moved to; empty when there was none.
Result<std::string> PrefStore::Impl::replaceFile(const std::vector<Row>& rows, Aside why) {
    const std::string temp = PrefFolder::TemporaryFor(path);
    if (Status written = writeChecked(rows, temp, kRestoreSteps, false); !written.ok()) return written;
    std::string aside;
    // An empty file holds nothing to keep; the companions are cleared below.
    const bool emptied = PrefFolder::SizeOf(path) == 0 && PrefFolder::SizeOf(path + "-wal") <= 0;
    if (!emptied && PrefFolder::Exists(path)) {
        const Result<std::string> moved = setAside(path, PrefFolder::UtcStamp(), why);
        if (!moved.ok()) {
            ::unlink(temp.c_str());
            return Status::Error("the file could not be moved aside: " + moved.message());
        }
        aside = moved.value();
    }
    step("restore.set-aside");
    // A log left at this name (by a process killed while a file was open here that has since
    // gone) would be replayed into the restored file.
    if (Status cleared = PrefFolder::RemoveCompanions(path); !cleared.ok()) {
        ::unlink(temp.c_str());
        return cleared;
    }
    step("restore.cleared");
    if (Status renamed = renameFile(temp, path); !renamed.ok()) {
        ::unlink(temp.c_str());
        return renamed;
    }
    (void)PrefFolder::SyncFolderOf(path);
    step(kRestoreSteps.renamed);
    PrefFile::Opening opening = PrefFile::Open(path, *cipher);
    if (opening.fault != Fault::None) return Status::Error("the restored file " + opening.problem);
    adopt(std::move(opening.file), rows);
    return aside;
}

// The previous copy is not removed but kept under this run's temporary name, and the next copy
// is written over it: rewriting a file's blocks costs a fraction of a new file's, and this runs
// at every save point. Only a regular file at the copy's name is ever replaced.
Status PrefStore::Impl::placeCopy(const std::vector<Row>& rows, const CopySteps& steps) const {
    if (Status plain = PrefFolder::CheckPlain(goodPath); !plain.ok()) {
        return Status::Error(goodPath + " " + plain.message());
    }
    if (Status written = writeChecked(rows, copyTemp, steps, true); !written.ok()) return written;
    bool swapped = false;
    if (Status placed = PrefFolder::SwapInto(copyTemp, goodPath, swapped); !placed.ok()) {
        ::unlink(copyTemp.c_str());
        return placed;
    }
    // The folder is not synced: a rename lost to a power cut leaves the previous copy, which
    // is whole, and the next save (or the next sync of any file on most file systems) makes
    // it durable. That saves a sync at every save point.
    step(steps.renamed);
    return Status::Ok();
}

// The copy of the file as it now is, after a save or at a start that found none. The rows are
// read here, from this thread's own connection once the commit has returned, so the writer
// copies exactly what was saved. A failure is reported once in a run of failures and leaves
// the previous copy.
void PrefStore::Impl::keepCopy(bool onWriter) {
    Result<std::vector<Row>> rows = file->ReadAll();
    if (!rows.ok()) {
        noteCopy(rows.status());
        return;
    }
    if (!onWriter || !writer) {
        noteCopy(placeCopy(rows.value(), kCopySteps));
        return;
    }
    collectCopy();
    copyStale = false;
    writer->Hand(std::move(rows.value()), file->LogPages() >= PrefFile::kCheckpointPages);
    // Where the copy was made within Hand(), it is told now, as a copy made here would be.
    collectCopy();
}

void PrefStore::Impl::collectCopy() {
    if (!writer) return;
    if (const std::optional<Status> outcome = writer->TakeOutcome()) noteCopy(*outcome);
}

void PrefStore::Impl::noteCopy(const Status& kept) {
    copyStale = !kept.ok();
    if (kept.ok()) {
        copyFailing = false;
        return;
    }
    if (!copyFailing) {
        say(goodPath + ": the copy of the saved progress could not be made (" + kept.message() +
            "); the progress itself is saved, and the next save tries the copy again");
    }
    copyFailing = true;
}

bool PrefStore::Impl::openSecret(PrefCipher::Secret& secret, bool& madeKey) {
    if (!settings.keyOverride.empty()) {
        secret = PrefCipher::SecretFromText(settings.keyOverride);
        return true;
    }
    PrefKeyFile::Outcome key = PrefKeyFile::ReadOrMake(keyPath);
    if (key.state == PrefKeyFile::State::Damaged) {
        // The progress file and its copy are unreadable without the key, so all go aside together:
        // the key as damaged, the files as enciphered with a secret this install no longer has.
        const std::string stamp = PrefFolder::UtcStamp();
        const Result<std::string> keyAside = setAside(keyPath, stamp, Aside::Damaged);
        if (!keyAside.ok()) {
            say(keyPath + " " + key.problem + " and could not be moved aside (" + keyAside.message() + ")" +
                kNoProgressThisRun);
            return false;
        }
        std::string alongside;
        for (const std::string* enciphered : {&path, &goodPath}) {
            if (!PrefFolder::Exists(*enciphered)) continue;
            const Result<std::string> fileAside = setAside(*enciphered, stamp, Aside::OtherSecret);
            if (!fileAside.ok()) {
                say(keyPath + " " + key.problem + "; moved it to " + keyAside.value() + alongside + ", but " +
                    *enciphered + ", enciphered with it, could not be moved aside (" + fileAside.message() + ")" +
                    kNoProgressThisRun);
                return false;
            }
            alongside += " and " + *enciphered + ", enciphered with it, to " + fileAside.value();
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
    Impl* s = impl_.get();
    s->writer = std::make_unique<PrefCopyWriter>([s](const PrefCopyWriter::Rows& rows, bool checkpoint) {
        const Status made = s->placeCopy(rows, kCopySteps);
        // One that fails leaves the log a few pages longer, for the next to copy back; a
        // commit that finds the disk full copies it back itself.
        if (checkpoint) (void)PrefFile::Checkpoint(s->path);
        return made;
    });
}

PrefStore::~PrefStore() {
    Flush();
    // The previous copy, kept for the next save to write over.
    if (impl_->file && PrefFolder::SizeOf(impl_->copyTemp) >= 0) ::unlink(impl_->copyTemp.c_str());
}

std::string PrefStore::DefaultDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return PrefFolder::Join(data, "zedtown");
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return PrefFolder::Join(home, ".local/share/zedtown");
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && user->pw_dir[0] != '\0') {
        return PrefFolder::Join(user->pw_dir, ".local/share/zedtown");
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
    s.collectCopy();
    if (!IsDirty()) {
        if (s.copyStale && s.file) s.keepCopy(true);
        return true;
    }
    if (!s.file) return false;
    std::vector<PrefFile::Write> writes;
    writes.reserve(s.dirty.size());
    for (const std::string& row : s.dirty) {
        const auto it = s.values.find(row);
        writes.push_back(PrefFile::Write{
            row, it == s.values.end() ? std::nullopt : std::optional<std::string>(s.cipher->Seal(row, it->second))});
    }
    const Status committed = s.file->Commit(s.clearPending, writes, s.settings.faultHook);
    if (!committed.ok()) {
        if (!s.saveFailing) {
            s.say(s.path + ": saving failed (" + committed.message() +
                  "); the changes are kept in memory and the next save tries again");
        }
        s.saveFailing = true;
        return false;
    }
    s.step("save.after-commit");
    s.dirty.clear();
    s.clearPending = false;
    s.saveFailing = false;
    // The save survives the process from here; a copy that cannot be made does not undo it.
    s.keepCopy(true);
    return true;
}

void PrefStore::Flush() {
    if (!impl_->writer) return;
    impl_->writer->Finish();
    impl_->collectCopy();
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

const std::string& PrefStore::GoodCopyPath() const { return impl_->goodPath; }

} // namespace zt
