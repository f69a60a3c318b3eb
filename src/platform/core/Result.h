#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Assert.h"

namespace zt {

// Outcome of an operation on data that may be bad (a scene file, a flag, a save).
// Programmer mistakes are assertions; bad data is a Status with a message that names
// the file, the object and the field.
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status{}; }
    static Status Error(std::string message) { return Status{std::move(message)}; }

    bool ok() const { return !message_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const {
        static const std::string none;
        return message_ ? *message_ : none;
    }

private:
    Status() = default;
    explicit Status(std::string m) : message_(std::move(m)) {}
    std::optional<std::string> message_;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Reading the value of an error is a programming fault: check ok() first.
    T& value() {
        ZT_ASSERT(ok(), "value() of an error Result", error_.message().c_str());
        return *value_;
    }
    const T& value() const {
        ZT_ASSERT(ok(), "value() of an error Result", error_.message().c_str());
        return *value_;
    }
    T* operator->() { return &value(); }
    const std::string& message() const { return error_.message(); }
    Status status() const { return ok() ? Status::Ok() : error_; }

private:
    std::optional<T> value_;
    Status error_ = Status::Ok();
};

// The Status of either kind of outcome, for ZT_TRY.
inline const Status& StatusOf(const Status& status) { return status; }
template <class T>
Status StatusOf(const Result<T>& result) { return result.status(); }

} // namespace zt

// Returns the error of a Status or a Result from the enclosing function (which returns a
// Status or any Result), and goes on when it is ok:
//     ZT_TRY(reader.text(json, "name", where, name, true));
//     auto value = valueOf(args, i);
//     ZT_TRY(value);
#define ZT_TRY(outcome)                                                                              \
    do {                                                                                             \
        if (::zt::Status zt_try_status = ::zt::StatusOf(outcome); !zt_try_status.ok()) {             \
            return zt_try_status;                                                                    \
        }                                                                                            \
    } while (false)
