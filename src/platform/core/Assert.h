#pragma once

namespace zt {

// Reports a broken programming rule ("file:line: check failed: condition: message[: detail]")
// on stderr and aborts. Bad data never comes here: it is a Status.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message,
                               const char* detail = nullptr);

} // namespace zt

// Checks a rule the code itself must keep (a Result read as a value only when it holds one,
// a Ref dereferenced only while its target lives). On in every build: the check is one
// predictable branch and the report is out of line (never returning, so
// the compiler treats it as cold), so release keeps it for the same cost
// as the crash it replaces, and a fault names its place instead of reading freed memory.
#define ZT_ASSERT(condition, ...)                                                                    \
    (static_cast<bool>(condition) ? static_cast<void>(0)                                             \
                                  : ::zt::AssertFailed(__FILE__, __LINE__, #condition, __VA_ARGS__))
