#include "platform/store/PrefFile.h"

#include <set>
#include <sqlite3.h>

namespace zt {

namespace {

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
        names.insert(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
    }
    return rc == SQLITE_DONE;
}

// Inside an immediate transaction, so two processes starting on one new file make it once.
bool makeTables(sqlite3* db, const PrefCipher& cipher) {
    if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    std::set<std::string> names;
    if (!tableNames(db, names)) return false;
    if (names.empty()) {
        if (exec(db, "CREATE TABLE meta (name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                     "CREATE TABLE prefs (hkey BLOB PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID") != SQLITE_OK) {
            return false;
        }
        Statement put;
        if (!prepare(db, "INSERT INTO meta (name, value) VALUES ('format', ?1), ('check', ?2)", put)) return false;
        const std::string check = cipher.SealCheck();
        if (sqlite3_bind_int(put.s, 1, PrefFile::kFormat) != SQLITE_OK || !bindBytes(put.s, 2, check) ||
            sqlite3_step(put.s) != SQLITE_DONE) {
            return false;
        }
    }
    return exec(db, "COMMIT") == SQLITE_OK;
}

bool commitRows(sqlite3* db, bool clearFirst, const std::vector<PrefFile::Write>& writes, std::string& why) {
    auto failed = [&] {
        why = message(db);
        return false;
    };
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
    if (exec(db, "COMMIT") != SQLITE_OK) return failed();
    return true;
}

} // namespace

PrefFile::Opening PrefFile::Open(const std::string& path, const PrefCipher& cipher) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefFile> file(new PrefFile(raw, path));
    auto fail = [&](Fault fault, std::string problem) {
        if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return Opening{nullptr, fault, std::move(problem)};
    };
    auto failOn = [&](int code) { return fail(faultOf(code), describe(faultOf(code), message(raw))); };
    if (opened != SQLITE_OK) return fail(Fault::Unavailable, "could not be opened (" + message(raw) + ")");
    sqlite3_busy_timeout(raw, 2000);

    // Everything up to the key check only reads, so a file that is set aside is as it was found.
    {
        Statement check;
        if (!prepare(raw, "PRAGMA quick_check", check)) return failOn(sqlite3_errcode(raw));
        const int rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return failOn(rc);
        const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
        if (verdict != "ok") return fail(Fault::Damaged, "failed its integrity check (" + verdict + ")");
    }
    std::set<std::string> names;
    if (!tableNames(raw, names)) return failOn(sqlite3_errcode(raw));
    if (names.empty()) {
        if (exec(raw, "PRAGMA journal_mode = WAL") != SQLITE_OK || !makeTables(raw, cipher)) {
            const std::string why = message(raw);
            if (!sqlite3_get_autocommit(raw)) exec(raw, "ROLLBACK");
            return fail(Fault::Unavailable, "could not be made (" + why + ")");
        }
        names.clear();
        if (!tableNames(raw, names)) return failOn(sqlite3_errcode(raw));
    }
    if (names.count("meta") == 0 || names.count("prefs") == 0) {
        return fail(Fault::Damaged, "is a database but not a progress file (it has no prefs and meta tables)");
    }
    {
        Statement meta;
        if (!prepare(raw, "SELECT value FROM meta WHERE name = 'format'", meta)) return failOn(sqlite3_errcode(raw));
        const int rc = sqlite3_step(meta.s);
        if (rc == SQLITE_DONE) return fail(Fault::Damaged, "has no format version");
        if (rc != SQLITE_ROW) return failOn(rc);
        if (sqlite3_column_type(meta.s, 0) != SQLITE_INTEGER || sqlite3_column_int64(meta.s, 0) != kFormat) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(meta.s, 0));
            return fail(Fault::Damaged, "has format " + std::string(text ? text : "(none)") +
                                            ", this build reads format " + std::to_string(kFormat));
        }
    }
    {
        Statement meta;
        if (!prepare(raw, "SELECT value FROM meta WHERE name = 'check'", meta)) return failOn(sqlite3_errcode(raw));
        const int rc = sqlite3_step(meta.s);
        if (rc == SQLITE_DONE) return fail(Fault::Damaged, "has no key check");
        if (rc != SQLITE_ROW) return failOn(rc);
        if (!cipher.OpensCheck(columnBytes(meta.s, 0)))
            return fail(Fault::WrongKey, "was enciphered with another secret");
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
    // WAL with FULL syncs the log at every commit: a Save() that returned survives power loss.
    if (exec(raw, "PRAGMA journal_mode = WAL") != SQLITE_OK || exec(raw, "PRAGMA synchronous = FULL") != SQLITE_OK) {
        return failOn(sqlite3_errcode(raw));
    }
    return Opening{std::move(file), Fault::None, {}};
}

PrefFile::~PrefFile() { sqlite3_close_v2(db_); }

Result<std::vector<PrefFile::Row>> PrefFile::ReadAll() const {
    Statement st;
    if (!prepare(db_, "SELECT hkey, value FROM prefs", st)) return Status::Error(message(db_));
    std::vector<Row> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
        rows.push_back(Row{columnBytes(st.s, 0), columnBytes(st.s, 1)});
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

Status PrefFile::Commit(bool clearFirst, const std::vector<Write>& writes) {
    std::string why;
    if (commitRows(db_, clearFirst, writes, why)) return Status::Ok();
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return Status::Error(why);
}

} // namespace zt
