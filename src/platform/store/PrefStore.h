#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// Hears the name of each step of a save ("save.before-begin", "save.after-writes",
// "save.after-commit"), of the copy kept after it ("copy.begin", "copy.written",
// "copy.verified", "copy.synced", "copy.renamed"), of a restore at open ("restore.*",
// "salvage.*") and of setting a file aside ("set-aside.companions", between moving its
// companions and the file), as the step is reached. For tests that stop the process at a step.
// The copy's steps after a Save() are heard on the store's copy writer thread (where the build
// has one), after Save() has returned; every other step on the caller's. A hook that keeps
// state guards it, or the test waits (Flush()) before the next call that names steps.
using PrefFaultHook = std::function<void(const char* step)>;

struct PrefStoreSettings {
    // The folder of the progress file and of the key file; empty: PrefStore::DefaultDirectory().
    std::string directory;
    std::string fileName = "progress.db";
    // The ZEDTOWN_STORE_KEY setting, read by the caller. Non-empty: the secret is derived from
    // this text and no key file is read or made. Empty: the per-install key file store.key
    // beside the progress file, made on first use.
    std::string keyOverride;
    // Empty in the game.
    PrefFaultHook faultHook = {};
};

// The player's saved progress: text keys to text values, ints and flags kept as text.
//
// Everything is loaded at open and read from memory. A write is seen at once by every later
// read of this run, and reaches the file only with the next Save(); closing the store (or the
// process dying) drops writes that no Save() followed. Problems with the folder or the file
// never throw: each is reported once through the report sink and the store carries on, fresh
// or in memory only. Not for use from more than one thread; the store's own copy writer
// (see Save()) touches nothing the caller reaches. See docs/store.md.
class PrefStore {
public:
    using Report = std::function<void(const std::string&)>;

    // Opens the store in settings.directory, making the folder (mode 0700) and the key file as
    // needed. A progress file that fails its check is moved aside and the copy kept at the last
    // save takes its place; without a sound copy the values that pass are kept, or progress of
    // this secret set aside while another was in use is taken back, or the store starts empty.
    // A file of another secret is set aside, never removed; of damaged ones the newest five are
    // kept. A damaged key file is moved aside with the files enciphered with it. Nothing but
    // regular files is opened, and no symbolic link in the folder is followed. `report` gets
    // one line per problem; empty: the line goes to stderr.
    explicit PrefStore(PrefStoreSettings settings, Report report = {});
    // Does not save; waits for the copy of the last save (Flush()).
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // $XDG_DATA_HOME/zedtown when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/zedtown.
    static std::string DefaultDirectory();

    bool HasKey(std::string_view key) const;

    // 0 when absent or when the stored text is not a decimal int32 (optional '-', then digits).
    std::int32_t GetInt(std::string_view key) const;
    // Stores the decimal text: digits, a leading '-' when negative, no leading zeros.
    void SetInt(std::string_view key, std::int32_t value);

    // Empty when absent.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);

    // True only for the stored text "True"; false when absent or anything else.
    bool GetBool(std::string_view key) const;
    // Stores "True" or "False".
    void SetBool(std::string_view key, bool value);

    // Commits every write and DeleteAll() made so far in one transaction: once this returns they
    // survive the process being killed (a power loss may lose the last saves). The commit does
    // not wait for the disk. Then the copy of the file kept beside it (GoodCopyPath()) is
    // replaced with a checked copy of what was saved, by the store's copy writer thread, after
    // this has returned (within this call where the build has no threads). On failure nothing
    // in memory changes and everything stays unsaved for the next Save() to retry; the first
    // failure of a run of failures is reported. A copy that cannot be made is reported the same
    // way, at the next Save() or Flush(), and does not fail the save. True when nothing is left
    // unsaved.
    bool Save();

    // Waits until the copy of the last save is made, and reports it if it could not be. For a
    // clean exit (the destructor does it too) and for a page about to be hidden.
    void Flush();

    // Every key reads absent at once. The file keeps its rows until the next Save(), which
    // removes them together with the writes made since.
    void DeleteAll();

    // Writes or a DeleteAll() that no Save() has made durable yet. Writing the value a key
    // already holds changes nothing.
    bool IsDirty() const;

    // The value as a fresh process would read it from the file now: saved writes only.
    // nullopt when the key is not in the file, its value fails its check, or there is no file.
    std::optional<std::string> PeekSaved(std::string_view key) const;

    // False when this run has no usable file (reported at open): Save() keeps everything in
    // memory and returns false while anything is unsaved.
    bool IsPersistent() const;

    // The progress file's full path.
    const std::string& Path() const;
    // The full path of the copy kept at the last save: Path() + ".good".
    const std::string& GoodCopyPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zt
