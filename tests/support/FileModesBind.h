#pragma once

namespace zt::test {

// While held, file and folder modes bind this thread even when the tests run as root: the
// capabilities that let root pass them by (reading and writing whatever the modes say, and
// searching any folder) are dropped from the thread's effective set, and put back after.
// Threads started meanwhile (the store's writer) inherit the drop. Nothing changes for a
// user that is not root.
class FileModesBind {
public:
    FileModesBind();
    ~FileModesBind();
    FileModesBind(const FileModesBind&) = delete;
    FileModesBind& operator=(const FileModesBind&) = delete;

    // False when root's capabilities could not be dropped (the modes then do not bind).
    bool ok() const { return ok_; }

private:
    bool dropped_ = false;
    bool ok_ = true;
};

} // namespace zt::test
