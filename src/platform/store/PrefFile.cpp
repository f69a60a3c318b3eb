#include "platform/store/PrefFile.h"

#include <set>
#include <sqlite3.h>

#include "platform/store/PrefVfs.h"

namespace zt {

namespace {

constexpr const char* kLogLimit = "PRAGMA journal_size_limit = 32768";

// Hears the log's length after each commit, in place of SQLite's own copying back, which would
// run (and sync) inside the commit.
int heardLog(void* pages, sqlite3*, const char*, int length) {
    *static_cast<int*>(pages) = length;
    return SQLITE_OK;
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(s); }
};

bool prepare(sqlite3* db, const char* sql, Statement& st) {
    return sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr) == SQLITE_OK;
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string message(sqlite3* db) { return sqlite3_errmsg(db); }

// Several lines of SQLite's text as one: "line; line".
std::string folded(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "; ";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// Opens through the store's file layer, which opens nothing but regular files. On failure
// `why` says what was found (or SQLite's reason) and nothing is left open.
sqlite3* openDatabase(const std::string& path, int flags, std::string& why) {
    sqlite3* raw = nullptr;
    PrefVfs::TakeRefusal();
    const int opened = sqlite3_open_v2(path.c_str(), &raw, flags, PrefVfs::Name());
    if (opened == SQLITE_OK) return raw;
    const std::string refused = PrefVfs::TakeRefusal();
    why = refused.empty() ? (raw ? message(raw) : std::string("out of memory")) : refused;
    sqlite3_close_v2(raw);
    return nullptr;
}

bool bindBytes(sqlite3_stmt* s, int index, const std::string& b) {
    return sqlite3_bind_blob64(s, index, b.data(), static_cast<sqlite3_uint64>(b.size()), SQLITE_STATIC) == SQLITE_OK;
}

std::string columnBytes(sqlite3_stmt* s, int column) {
    const void* p = sqlite3_column_blob(s, column);
    const int n = sqlite3_column_bytes(s, column);
    return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

// A file SQLite cannot read as a database is damaged; anything else (permissions, locks, I/O)
// says nothing about the file's contents.
PrefFile::Fault faultOf(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? PrefFile::Fault::Damaged
                                                                 : PrefFile::Fault::Unavailable;
}

std::string describe(PrefFile::Fault fault, const std::string& why) {
    return fault == PrefFile::Fault::Damaged ? "is not a readable progress file (" + why + ")"
                                             : "could not be read (" + why + ")";
}

bool tableNames(sqlite3* db, std::set<std::string>& names) {
    Statement st;
    if (!prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table'", st)) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        if (name) names.insert(name);
    }
    return rc == SQLITE_DONE;
}

bool createTables(sqlite3* db, const PrefCipher& cipher) {
    if (exec(db, "CREATE TABLE meta (name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                 "CREATE TABLE prefs (hkey BLOB PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID") != SQLITE_OK) {
        return false;
    }
    Statement put;
    if (!prepare(db, "INSERT INTO meta (name, value) VALUES ('format', ?1), ('check', ?2)", put)) return false;
    const std::string check = cipher.SealCheck();
    return sqlite3_bind_int(put.s, 1, PrefFile::kFormat) == SQLITE_OK && bindBytes(put.s, 2, check) &&
           sqlite3_step(put.s) == SQLITE_DONE;
}

// Inside an immediate transaction, so two processes starting on one new file make it once.
bool makeTables(sqlite3* db, const PrefCipher& cipher) {
    if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    std::set<std::string> names;
    if (!tableNames(db, names)) return false;
    if (names.empty() && !createTables(db, cipher)) return false;
    return exec(db, "COMMIT") == SQLITE_OK;
}

struct Verdict {
    PrefFile::Fault fault = PrefFile::Fault::None;
    std::string problem;
    bool empty = false; // a database with no tables at all: a new file
};

// Everything a progress file must be before its rows are read. Only reads, so a file that is
// set aside after it is as it was found.
Verdict inspect(sqlite3* raw, const PrefCipher& cipher) {
    using Fault = PrefFile::Fault;
    auto fail = [](Fault fault, std::string problem) { return Verdict{fault, std::move(problem), false}; };
    auto failOn = [&](int code) { return fail(faultOf(code), describe(faultOf(code), message(raw))); };
    {
        Statement check;
        if (!prepare(raw, "PRAGMA quick_check", check)) return failOn(sqlite3_errcode(raw));
        const int rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return failOn(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
        const std::string verdict = text ? text : "";
        if (verdict != "ok") return fail(Fault::Damaged, "failed its integrity check (" + folded(verdict) + ")");
    }
    std::set<std::string> names;
    if (!tableNames(raw, names)) return failOn(sqlite3_errcode(raw));
    if (names.empty()) return Verdict{Fault::None, {}, true};
    if (names.count("meta") == 0 || names.count("prefs") == 0) {
        return fail(Fault::Damaged, "is a database but not a progress file (it has no prefs and meta tables)");
    }
    {
        Statement meta;
        if (!prepare(raw, "SELECT value FROM meta WHERE name = 'format'", meta)) return failOn(sqlite3_errcode(raw));
        const int rc = sqlite3_step(meta.s);
        if (rc == SQLITE_DONE) return fail(Fault::Damaged, "has no format version");
        if (rc != SQLITE_ROW) return failOn(rc);
        if (sqlite3_column_type(meta.s, 0) != SQLITE_INTEGER || sqlite3_column_int64(meta.s, 0) != PrefFile::kFormat) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(meta.s, 0));
            return fail(Fault::Damaged, "has format " + std::string(text ? text : "(none)") +
                                            ", this build reads format " + std::to_string(PrefFile::kFormat));
        }
    }
    {
        Statement meta;
        if (!prepare(raw, "SELECT value FROM meta WHERE name = 'check'", meta)) return failOn(sqlite3_errcode(raw));
        const int rc = sqlite3_step(meta.s);
        if (rc == SQLITE_DONE) return fail(Fault::Damaged, "has no key check");
        if (rc != SQLITE_ROW) return failOn(rc);
        if (!cipher.OpensCheck(columnBytes(meta.s, 0))) return fail(Fault::WrongKey, "was enciphered with another secret");
    }
    {
        Statement read;
        Statement put;
        Statement remove;
        if (!prepare(raw, "SELECT hkey, value FROM prefs LIMIT 0", read) ||
            !prepare(raw, "INSERT OR REPLACE INTO prefs (hkey, value) VALUES (?1, ?2)", put) ||
            !prepare(raw, "DELETE FROM prefs WHERE hkey = ?1", remove)) {
            return fail(Fault::Damaged, "has a prefs table of another shape (" + message(raw) + ")");
        }
    }
    return Verdict{};
}

bool commitRows(sqlite3* db, bool clearFirst, const std::vector<PrefFile::Write>& writes, const PrefFile::Step& step,
                std::string& why) {
    auto failed = [&] {
        why = message(db);
        return false;
    };
    if (step) step("save.before-begin");
    if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return failed();
    if (clearFirst && exec(db, "DELETE FROM prefs") != SQLITE_OK) return failed();
    Statement put;
    Statement remove;
    if (!prepare(db, "INSERT OR REPLACE INTO prefs (hkey, value) VALUES (?1, ?2)", put) ||
        !prepare(db, "DELETE FROM prefs WHERE hkey = ?1", remove)) {
        return failed();
    }
    for (const PrefFile::Write& w : writes) {
        sqlite3_stmt* s = w.sealed ? put.s : remove.s;
        sqlite3_reset(s);
        if (!bindBytes(s, 1, w.key) || (w.sealed && !bindBytes(s, 2, *w.sealed))) return failed();
        if (sqlite3_step(s) != SQLITE_DONE) return failed();
    }
    sqlite3_reset(put.s);
    sqlite3_reset(remove.s);
    if (step) step("save.after-writes");
    if (exec(db, "COMMIT") != SQLITE_OK) return failed();
    return true;
}

} // namespace

PrefFile::Opening PrefFile::Open(const std::string& path, const PrefCipher& cipher) {
    std::string why;
    sqlite3* raw = openDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
    if (!raw) return Opening{nullptr, Fault::Unavailable, "could not be opened (" + why + ")"};
    std::unique_ptr<PrefFile> file(new PrefFile(raw, path));
    auto fail = [&](Fault fault, std::string problem) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return Opening{nullptr, fault, std::move(problem)};
    };
    sqlite3_busy_timeout(raw, 2000);

    Verdict verdict = inspect(raw, cipher);
    if (verdict.fault == Fault::None && verdict.empty) {
        if (exec(raw, "PRAGMA journal_mode = WAL") != SQLITE_OK || !makeTables(raw, cipher)) {
            const std::string unmade = message(raw);
            if (!sqlite3_get_autocommit(raw)) exec(raw, "ROLLBACK");
            return fail(Fault::Unavailable, "could not be made (" + unmade + ")");
        }
        verdict = inspect(raw, cipher);
        if (verdict.fault == Fault::None && verdict.empty) return fail(Fault::Unavailable, "could not be made");
    }
    if (verdict.fault != Fault::None) return fail(verdict.fault, std::move(verdict.problem));
    // WAL with NORMAL: a commit that returned is in the log, which the system keeps when the
    // process dies, and the log is synced only when it is copied back into the file. A power
    // loss may lose the last commits, never the file itself; a commit costs no sync.
    // The log is copied back by Checkpoint(), off the committing thread, once LogPages() reaches
    // kCheckpointPages, and then starts again from its beginning, cut back to 32 KB: a save
    // changes one or two pages, so the log stays a few pages long instead of SQLite's 4 MB,
    // and a nearly full disk holds it.
    if (exec(raw, "PRAGMA journal_mode = WAL") != SQLITE_OK || exec(raw, "PRAGMA synchronous = NORMAL") != SQLITE_OK ||
        exec(raw, kLogLimit) != SQLITE_OK) {
        const int code = sqlite3_errcode(raw);
        return fail(faultOf(code), describe(faultOf(code), message(raw)));
    }
    sqlite3_wal_hook(raw, heardLog, &file->logPages_);
    return Opening{std::move(file), Fault::None, {}};
}

Status PrefFile::Checkpoint(const std::string& path) {
    std::string why;
    sqlite3* raw = openDatabase(path, SQLITE_OPEN_READWRITE, why);
    if (!raw) return Status::Error(why);
    const PrefFile file(raw, path);
    sqlite3_busy_timeout(raw, 2000);
    if (sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        return Status::Error(message(raw));
    }
    return Status::Ok();
}

PrefFile::Checked PrefFile::Check(const std::string& path, const PrefCipher& cipher) {
    Checked out;
    std::string why;
    sqlite3* raw = openDatabase(path, SQLITE_OPEN_READONLY, why);
    if (!raw) {
        out.fault = Fault::Unavailable;
        out.problem = "could not be opened (" + why + ")";
        return out;
    }
    // Closes the connection, whatever happens below.
    const PrefFile file(raw, path);
    sqlite3_busy_timeout(raw, 2000);
    Verdict verdict = inspect(raw, cipher);
    if (verdict.fault == Fault::None && verdict.empty) {
        verdict.fault = Fault::Damaged;
        verdict.problem = "is empty (it has no prefs and meta tables)";
    }
    if (verdict.fault != Fault::None) {
        out.fault = verdict.fault;
        out.problem = std::move(verdict.problem);
        return out;
    }
    Result<std::vector<Row>> rows = file.ReadAll();
    if (!rows.ok()) {
        const int code = sqlite3_errcode(raw);
        out.fault = faultOf(code);
        out.problem = describe(out.fault, rows.message());
        return out;
    }
    out.rows = std::move(rows.value());
    out.failed = KeepOpening(out.rows, cipher);
    if (out.failed > 0) {
        out.fault = Fault::Damaged;
        out.problem = FailingRows(out.failed);
    }
    return out;
}

std::size_t PrefFile::KeepOpening(std::vector<Row>& rows, const PrefCipher& cipher) {
    const std::size_t before = rows.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!cipher.Open(rows[i].key, rows[i].sealed)) continue;
        if (kept != i) rows[kept] = std::move(rows[i]);
        ++kept;
    }
    rows.resize(kept);
    return before - kept;
}

std::string PrefFile::FailingRows(std::size_t count) {
    return "has " + std::to_string(count) +
           (count == 1 ? " saved value that fails its check" : " saved values that fail their check") +
           " (damaged, or moved between rows)";
}

Status PrefFile::WriteWhole(const std::string& path, const PrefCipher& cipher, const std::vector<Row>& rows) {
    std::string opened;
    sqlite3* raw = openDatabase(path, SQLITE_OPEN_READWRITE, opened);
    if (!raw) return Status::Error(opened);
    // No journal and no syncs: the caller syncs the finished file and checks it before it is
    // used, and a file left half written is never used. A progress file already there keeps
    // its pages: rewriting them costs far less than a new file's blocks on most file systems.
    bool ok = exec(raw, "PRAGMA journal_mode = OFF") == SQLITE_OK &&
              exec(raw, "PRAGMA synchronous = OFF") == SQLITE_OK && exec(raw, "BEGIN") == SQLITE_OK;
    if (ok) {
        std::set<std::string> names;
        ok = tableNames(raw, names);
        if (ok && names.empty()) {
            ok = createTables(raw, cipher);
        } else if (ok) {
            Statement put;
            const std::string check = cipher.SealCheck();
            ok = exec(raw, "DELETE FROM meta; DELETE FROM prefs") == SQLITE_OK &&
                 prepare(raw, "INSERT INTO meta (name, value) VALUES ('format', ?1), ('check', ?2)", put) &&
                 sqlite3_bind_int(put.s, 1, kFormat) == SQLITE_OK && bindBytes(put.s, 2, check) &&
                 sqlite3_step(put.s) == SQLITE_DONE;
        }
    }
    {
        Statement put;
        ok = ok && prepare(raw, "INSERT INTO prefs (hkey, value) VALUES (?1, ?2)", put);
        for (std::size_t i = 0; ok && i < rows.size(); ++i) {
            sqlite3_reset(put.s);
            ok = bindBytes(put.s, 1, rows[i].key) && bindBytes(put.s, 2, rows[i].sealed) &&
                 sqlite3_step(put.s) == SQLITE_DONE;
        }
    }
    ok = ok && exec(raw, "COMMIT") == SQLITE_OK;
    const std::string why = ok ? std::string() : message(raw);
    if (sqlite3_close_v2(raw) != SQLITE_OK && ok) return Status::Error("it could not be closed");
    if (!ok) return Status::Error(why);
    return Status::Ok();
}

void PrefFile::LeaveAsFound() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

PrefFile::~PrefFile() { sqlite3_close_v2(db_); }

Result<std::vector<PrefFile::Row>> PrefFile::ReadAll() const {
    Statement st;
    if (!prepare(db_, "SELECT hkey, value FROM prefs", st)) return Status::Error(message(db_));
    std::vector<Row> rows;
    int rc = SQLITE_ROW;
    // A row key that is not a blob was not written by the store, and SQLite never matches it to
    // the blob the store looks up: it reads as an empty key, which fails its check.
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        const bool blobKey = sqlite3_column_type(st.s, 0) == SQLITE_BLOB;
        rows.push_back(Row{blobKey ? columnBytes(st.s, 0) : std::string(), columnBytes(st.s, 1)});
    }
    if (rc != SQLITE_DONE) return Status::Error(message(db_));
    return rows;
}

Result<std::optional<std::string>> PrefFile::ReadOne(const std::string& key) const {
    Statement st;
    if (!prepare(db_, "SELECT value FROM prefs WHERE hkey = ?1", st) || !bindBytes(st.s, 1, key)) {
        return Status::Error(message(db_));
    }
    const int rc = sqlite3_step(st.s);
    if (rc == SQLITE_DONE) return std::optional<std::string>{};
    if (rc != SQLITE_ROW) return Status::Error(message(db_));
    return std::optional<std::string>{columnBytes(st.s, 0)};
}

Status PrefFile::Commit(bool clearFirst, const std::vector<Write>& writes, const Step& step) {
    std::string why;
    if (commitRows(db_, clearFirst, writes, step, why)) {
        // Committed whatever this says; a log not copied back now is by the next commit.
        if (logPages_ >= kLogPagesMost) {
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        return Status::Ok();
    }
    const int primary = sqlite3_errcode(db_) & 0xff;
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    if (primary != SQLITE_FULL && primary != SQLITE_IOERR) return Status::Error(why);
    // Out of space: the log's pages go back into the file and the log is cut to nothing,
    // which frees its space on the disk, and the commit gets one more try.
    std::string again;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK &&
        commitRows(db_, clearFirst, writes, {}, again)) {
        return Status::Ok();
    }
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return Status::Error(why);
}

} // namespace zt
