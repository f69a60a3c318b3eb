#include "platform/store/PrefKeyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/PrefFolder.h"

namespace zt {

namespace {

std::string errorText(int e) { return std::strerror(e); }

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

struct WipeOnExit {
    PrefCipher::Secret& secret;
    ~WipeOnExit() { PrefCipher::Wipe(secret); }
};

enum class Found { Key, Missing, Damaged, Failed };

// What stands at `path` when it is not a regular file, to follow its name; `fallback` when
// nothing else can be said.
std::string notPlain(const std::string& path, const std::string& fallback) {
    const Status plain = PrefFolder::CheckPlain(path);
    return plain.ok() ? fallback : plain.message();
}

// Opened without following a symbolic link and without waiting on a named pipe, then taken
// only when it is a regular file.
Found readKey(const std::string& path, PrefKeyFile::Outcome& out) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0) {
        const int e = errno;
        if (e == ENOENT) return Found::Missing;
        out.problem = notPlain(path, "could not be read (" + errorText(e) + ")");
        return Found::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        out.problem = notPlain(path, "is not a regular file");
        return Found::Failed;
    }
    // One byte more than a key, to tell a long file from a key.
    unsigned char buf[PrefCipher::kSecretSize + 1];
    std::size_t got = 0;
    while (got < sizeof buf) {
        const ssize_t n = ::read(fd.get(), buf + got, sizeof buf - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.problem = "could not be read (" + errorText(errno) + ")";
            return Found::Failed;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != PrefCipher::kSecretSize) {
        out.problem = "is damaged (" +
                      std::string(got > PrefCipher::kSecretSize ? "longer than" : std::to_string(got) + " bytes,") +
                      " a key is " + std::to_string(PrefCipher::kSecretSize) + " bytes)";
        return Found::Damaged;
    }
    std::memcpy(out.secret.data(), buf, PrefCipher::kSecretSize);
    std::memset(buf, 0, sizeof buf);
    return Found::Key;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& path) {
    Fd dir(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// The new key under a temporary name, complete and on disk; false with `problem` set otherwise.
bool writeTemporary(const std::string& temp, const PrefCipher::Secret& secret, std::string& problem) {
    const int raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (raw < 0) {
        problem = "could not be made (" + errorText(errno) + ")";
        return false;
    }
    Fd fd(raw);
    // The umask may have taken bits from 0600 that the owner needs.
    const bool ok =
        ::fchmod(fd.get(), 0600) == 0 && writeAll(fd.get(), secret.data(), secret.size()) && ::fsync(fd.get()) == 0;
    const int e = errno;
    if (::close(fd.release()) != 0 || !ok) {
        problem = "could not be made (" + errorText(ok ? errno : e) + ")";
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

PrefKeyFile::Outcome PrefKeyFile::ReadOrMake(const std::string& path) {
    Outcome out;
    switch (readKey(path, out)) {
    case Found::Key:
        out.state = State::Read;
        return out;
    case Found::Damaged:
        out.state = State::Damaged;
        return out;
    case Found::Failed:
        out.state = State::Failed;
        return out;
    case Found::Missing:
        break;
    }
    if (!PrefCipher::Available()) {
        out.problem = "could not be made (no source of random bytes)";
        return out;
    }
    PrefCipher::Secret fresh = PrefCipher::RandomSecret();
    const WipeOnExit wipe{fresh};
    const std::string temp = PrefFolder::TemporaryFor(path);
    if (!writeTemporary(temp, fresh, out.problem)) return out;

    if (::link(temp.c_str(), path.c_str()) == 0) {
        ::unlink(temp.c_str());
        syncFolder(path);
        out.secret = fresh;
        out.state = State::Made;
        return out;
    }
    const int e = errno;
    if (e == EEXIST) {
        // Another process made it first: its key is the one.
        ::unlink(temp.c_str());
        const Found again = readKey(path, out);
        if (again == Found::Missing) out.problem = notPlain(path, "could not be made (it appeared and went again)");
        out.state = again == Found::Key ? State::Read : again == Found::Damaged ? State::Damaged : State::Failed;
        return out;
    }
    // A file system without hard links: a rename, which would replace a key that appeared
    // since the check, so check again just before.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT && ::rename(temp.c_str(), path.c_str()) == 0) {
        syncFolder(path);
        out.secret = fresh;
        out.state = State::Made;
        return out;
    }
    ::unlink(temp.c_str());
    out.problem = "could not be made (" + errorText(e) + ")";
    return out;
}

} // namespace zt
