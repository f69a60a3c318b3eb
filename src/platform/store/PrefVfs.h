#pragma once
#include <string>

namespace zt {

// The SQLite file layer the store opens its files through: SQLite's own, except that it
// refuses to open a database, log or journal, or to open a database beside a companion
// (-wal, -shm, -journal), that is anything but a regular file: a symbolic link is never
// followed, a named pipe never blocks the start, a folder is left alone. The -shm index,
// which SQLite maps itself, is checked whenever its database or log is opened.
class PrefVfs {
public:
    // The name to give sqlite3_open_v2; registered on first use. Null when it cannot be.
    static const char* Name();
    // What the last refused open found, naming the file ("…/progress.db-wal is a symbolic link
    // (to …), which the store does not follow"), and forgets it; empty when nothing was refused.
    static std::string TakeRefusal();
};

} // namespace zt
