#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/store/PrefCipher.h"

struct sqlite3;

namespace zt {

// The SQLite file of a store: table `prefs` (hkey BLOB PRIMARY KEY, value BLOB) of row keys and
// sealed values, and table `meta` with the format version and the key check. Write-ahead log
// with synchronous=NORMAL: a commit that returned survives the process being killed (not a power
// loss, which may lose the last commits but never the file). The log is copied back into the
// file by Checkpoint(), which the caller runs off the committing thread, and kept to a few
// pages (see Open()). Every file is opened through PrefVfs: never through a symbolic link,
// never anything but a regular file.
class PrefFile {
public:
    static constexpr int kFormat = 1;
    // The log's length at which Checkpoint() is due.
    static constexpr int kCheckpointPages = 8;
    // Past this, saves come faster than Checkpoint() is run: Commit() copies the log back
    // itself, so that a burst of saves keeps the log short too.
    static constexpr int kLogPagesMost = 12;

    enum class Fault {
        None,
        Unavailable, // could not be opened or read; the file may be sound and is left alone
        Damaged,     // not a progress file this build reads
        WrongKey,    // a progress file enciphered with another secret
    };
    struct Opening {
        std::unique_ptr<PrefFile> file; // set when fault is None
        Fault fault = Fault::None;
        std::string problem; // what was wrong, to follow the file's name in a sentence
    };
    // Called at each named step of a commit; for tests that stop the process there.
    using Step = std::function<void(const char* step)>;

    struct Row {
        std::string key;
        std::string sealed;
    };
    struct Write {
        std::string key;
        std::optional<std::string> sealed; // nullopt: the row is removed
    };

    // Makes the file when it is missing or empty. A file that is not opened is closed exactly as
    // it was found, write-ahead log included. The rows are not read: see KeepOpening().
    static Opening Open(const std::string& path, const PrefCipher& cipher);

    // Everything Open() looks at, and every row's value, of a file that is not the live one (a
    // copy), read without changing it or making anything beside it. A missing or empty file is
    // Damaged here: a copy always has its tables.
    struct Checked {
        Fault fault = Fault::None;
        std::string problem;    // when fault is not None
        std::vector<Row> rows;  // the rows whose values pass their check
        std::size_t failed = 0; // rows whose values fail theirs; fault is Damaged then
    };
    static Checked Check(const std::string& path, const PrefCipher& cipher);

    // Drops the rows whose values fail their check; how many were dropped.
    static std::size_t KeepOpening(std::vector<Row>& rows, const PrefCipher& cipher);
    // The problem of a file with `count` failing rows, to follow its name in a sentence.
    static std::string FailingRows(std::size_t count);

    // Makes the file at `path` a progress file holding exactly `rows` as they are: an empty file
    // the caller made (PrefFolder::CreateNew), or a progress file already there rewritten in
    // place. Nothing is made here. Written without a journal or syncs: the
    // caller syncs it and checks it before it takes any part, and must never use one that this
    // left half written. Fails on a file there that is not a progress file; the caller removes
    // it and writes again.
    static Status WriteWhole(const std::string& path, const PrefCipher& cipher, const std::vector<Row>& rows);

    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    Result<std::vector<Row>> ReadAll() const;
    Result<std::optional<std::string>> ReadOne(const std::string& key) const;
    // One transaction: every row removed first when clearFirst, then the writes. On failure the
    // file is as it was before. A commit that fails for want of space is tried once more after
    // the log has been copied back and cut to nothing. `step` hears "save.before-begin" and "save.after-writes".
    // A commit that leaves the log at kLogPagesMost pages or more copies it back.
    Status Commit(bool clearFirst, const std::vector<Write>& writes, const Step& step = {});

    // Pages in the write-ahead log after the last commit.
    int LogPages() const { return logPages_; }
    // Copies the log of the progress file at `path` back into it, through a connection of its
    // own that reads nothing else, so that any thread may run it while the file is open; a
    // commit meanwhile goes on into the log. Never makes the file.
    static Status Checkpoint(const std::string& path);

    // Closing will leave the file and its write-ahead log as they are, for a file about to be
    // set aside after it was opened.
    void LeaveAsFound();

    const std::string& path() const { return path_; }

private:
    PrefFile(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
    int logPages_ = 0;
};

} // namespace zt
