#pragma once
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
// with synchronous=FULL: a commit that returned has reached the disk.
class PrefFile {
public:
    static constexpr int kFormat = 1;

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
    // Makes the file when it is missing or empty. A file that is not opened is closed exactly as
    // it was found, write-ahead log included.
    static Opening Open(const std::string& path, const PrefCipher& cipher);
    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    struct Row {
        std::string key;
        std::string sealed;
    };
    struct Write {
        std::string key;
        std::optional<std::string> sealed; // nullopt: the row is removed
    };

    Result<std::vector<Row>> ReadAll() const;
    Result<std::optional<std::string>> ReadOne(const std::string& key) const;
    // One transaction: every row removed first when clearFirst, then the writes. On failure the
    // file is as it was before.
    Status Commit(bool clearFirst, const std::vector<Write>& writes);

    const std::string& path() const { return path_; }

private:
    PrefFile(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
};

} // namespace zt
