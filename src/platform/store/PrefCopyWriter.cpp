/*
 * Runs the copy job on a background thread, or within Hand() where there is none. Hand() leaves
 * the newest rows in handed_, run() takes them and works with the mutex released, and the result
 * waits in outcome_ for TakeOutcome(). One condition variable serves both directions: it wakes the
 * thread for work or stopping, and Finish() when the work is done.
 */
#include "platform/store/PrefCopyWriter.h"

#include <exception>
#include <sqlite3.h>
#include <string>

namespace zt {

namespace {

// A job that throws (out of memory) fails that copy; the thread carries on. The web build
// has no exceptions and no thread.
Status runJob(const PrefCopyWriter::Job& job, const PrefCopyWriter::Rows& rows, bool checkpoint) {
#if defined(__cpp_exceptions)
    try {
        return job(rows, checkpoint);
    } catch (const std::exception& e) {
        return Status::Error(std::string("the copy stopped: ") + e.what());
    }
#else
    return job(rows, checkpoint);
#endif
}

} // namespace

PrefCopyWriter::PrefCopyWriter(Job job) : job_(std::move(job)) {}

#ifdef ZEDTOWN_STORE_WRITER_THREAD

// The thread opens connections of its own; SQLite built for one thread allows none across threads.
bool PrefCopyWriter::Threaded() { return sqlite3_threadsafe() != 0; }

PrefCopyWriter::~PrefCopyWriter() {
    Finish();
    {
        // Set under the mutex so the change cannot slip between the thread's test of stopping_ and
        // its wait.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PrefCopyWriter::start() {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::exception&) {
        inline_ = true;
    }
}

void PrefCopyWriter::Hand(Rows rows, bool checkpoint) {
    // inline_ and thread_ are read without the mutex because run() touches neither; calls to
    // Hand() must therefore not overlap.
    if (!inline_ && !thread_.joinable() && Threaded()) start();
    if (inline_ || !thread_.joinable()) {
        outcome_ = runJob(job_, rows, checkpoint);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        handed_ = std::move(rows);
        // If a waiting copy asked for a checkpoint and its replacement did not, the replacement is
        // made with one.
        checkpoint_ = checkpoint_ || checkpoint;
    }
    changed_.notify_all();
}

void PrefCopyWriter::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !handed_ && !busy_; });
}

std::optional<Status> PrefCopyWriter::TakeOutcome() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::optional<Status> taken = std::move(outcome_);
    // Moving from an optional leaves it holding a value, so without this the next call would
    // report an outcome again.
    outcome_.reset();
    return taken;
}

void PrefCopyWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return handed_ || stopping_; });
        // Waiting rows win over stopping_: the thread ends only with nothing left to make.
        if (!handed_) return;
        Rows rows = std::move(*handed_);
        handed_.reset();
        const bool checkpoint = checkpoint_;
        checkpoint_ = false;
        // Set before the mutex is released, or Finish() would find handed_ empty and return in
        // mid-copy.
        busy_ = true;
        lock.unlock();
        Status made = runJob(job_, rows, checkpoint);
        lock.lock();
        busy_ = false;
        outcome_ = std::move(made);
        changed_.notify_all();
    }
}

#else

bool PrefCopyWriter::Threaded() { return false; }

PrefCopyWriter::~PrefCopyWriter() = default;

void PrefCopyWriter::Hand(Rows rows, bool checkpoint) { outcome_ = runJob(job_, rows, checkpoint); }

void PrefCopyWriter::Finish() {}

std::optional<Status> PrefCopyWriter::TakeOutcome() {
    std::optional<Status> taken = std::move(outcome_);
    outcome_.reset();
    return taken;
}

#endif

} // namespace zt
