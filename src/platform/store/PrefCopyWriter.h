#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Result.h"
#include "platform/store/PrefFile.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define ZEDTOWN_STORE_WRITER_THREAD 1
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace zt {

// Makes the store's checked copy of its saved file away from the frame, and copies the file's
// log back into it when that is due: one thread of its own, started at the first copy, that
// does nothing but this file work. What it is handed
// is the saved rows, read by the store's thread from its own connection once the commit has
// returned: a whole snapshot of the saved file, never a file mid-commit. It shares no SQLite
// connection and nothing of the game; all it shares is the hand-off below, under one mutex.
// Copies handed over while one is being made wait, and only the newest of them is made.
// Where there are no threads (the web build without pthreads) or SQLite was built for one
// thread, each copy is made within Hand(), as it is handed over.
class PrefCopyWriter {
public:
    using Rows = std::vector<PrefFile::Row>;
    // Writes `rows` as the copy, then copies the log back when `checkpoint`; runs on the
    // writer's thread. How the copy went.
    using Job = std::function<Status(const Rows& rows, bool checkpoint)>;

    explicit PrefCopyWriter(Job job);
    // Waits for the copies handed over (Finish()), then stops the thread.
    ~PrefCopyWriter();
    PrefCopyWriter(const PrefCopyWriter&) = delete;
    PrefCopyWriter& operator=(const PrefCopyWriter&) = delete;

    // Whether copies are made on the thread in this build.
    static bool Threaded();

    // A checkpoint asked for by a copy that a newer one replaced is still made.
    void Hand(Rows rows, bool checkpoint);
    // Returns once every copy handed over has been made (or failed).
    void Finish();
    // How the newest copy made since the last call went; nullopt when none was made since.
    std::optional<Status> TakeOutcome();

private:
    Job job_;
    std::optional<Status> outcome_;
#ifdef ZEDTOWN_STORE_WRITER_THREAD
    void run();
    void start();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Rows> handed_; // waiting to be made
    bool checkpoint_ = false;    // ... and the log copied back after it
    bool busy_ = false;          // a copy is being made
    bool stopping_ = false;
    bool inline_ = false;        // no thread could be started: copies are made in Hand()
    std::thread thread_;
#endif
};

} // namespace zt
