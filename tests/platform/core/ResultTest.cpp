/*
 * Tests Result, which holds a value or an error, and the ZT_TRY macro that hands errors up the
 * call chain. Two small chains, one returning Status and one returning Result, run the same steps,
 * so a single case table covers both return types. The death tests show that reading a value that
 * is not there stops the program.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Result.h"

namespace zt::coretest {
namespace {

struct Named {
    std::string name;
};

TEST(Result, HoldsEitherTheValueOrTheError) {
    Result<Named> good(Named{"door"});
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value().name, "door");
    EXPECT_EQ(good->name, "door");
    EXPECT_TRUE(good.status().ok());

    const Result<Named> bad(Status::Error("door.json: \"name\" is missing"));
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.message(), "door.json: \"name\" is missing");
    EXPECT_EQ(bad.status().message(), bad.message());
}

// ZT_TRY passes the first error of a Status or a Result up, whichever the caller returns,
// and goes on past ok ones.
Status step(bool ok, const char* what) { return ok ? Status::Ok() : Status::Error(what); }
Result<int> number(bool ok) { return ok ? Result<int>(7) : Result<int>(Status::Error("no number")); }

// The reached marker tells how far the chain got: 0 before the first step passes, 1 after it, and
// 7, the value of number, at the end.
Status statusChain(bool first, bool second, int& reached) {
    reached = 0;
    ZT_TRY(step(first, "first failed"));
    reached = 1;
    auto n = number(second);
    // Given a named Result, the macro leaves it usable, so its value can be read on the next line.
    ZT_TRY(n);
    reached = n.value();
    return Status::Ok();
}

// The errors come from a Status and a Result<int>, yet leave as a Result<std::string>: only the
// error crosses over, so the value types need not match.
Result<std::string> resultChain(bool first, bool second) {
    ZT_TRY(step(first, "first failed"));
    ZT_TRY(number(second));
    return std::string("done");
}

TEST(ZtTry, ReturnsTheFirstErrorAndGoesOnPastOkOnes) {
    struct Case {
        bool first, second;
        const char* error; // nullptr: ok
        int reached;
    };
    const Case cases[] = {
        {true, true, nullptr, 7},
        {false, true, "first failed", 0},
        {false, false, "first failed", 0},
        {true, false, "no number", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second));
        // A value no case expects, which proves that statusChain set it.
        int reached = -1;
        const Status s = statusChain(c.first, c.second, reached);
        const Result<std::string> r = resultChain(c.first, c.second);
        EXPECT_EQ(reached, c.reached);
        if (c.error) {
            EXPECT_EQ(s.message(), c.error);
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.message(), c.error);
        } else {
            EXPECT_TRUE(s.ok());
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(r.value(), "done");
        }
    }
}

// Reading the value of an error stops the program with the place and the error it ignored.
TEST(ResultDeathTest, ValueOfAnErrorIsAFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const fault = "Result.h:[0-9]+: check failed: ok\\(\\): value\\(\\) of an error Result: door.json: bad";
    Result<Named> bad(Status::Error("door.json: bad"));
    // Const and non-const access are checked separately, as is the arrow operator below.
    const Result<Named>& readOnly = bad;
    EXPECT_DEATH((void)bad.value(), fault);
    EXPECT_DEATH((void)readOnly.value(), fault);
    EXPECT_DEATH((void)bad->name, fault);
    // A unique_ptr cannot be copied, so value() must also compile for types that only move.
    Result<std::unique_ptr<int>> moveOnly(Status::Error("door.json: bad"));
    EXPECT_DEATH((void)moveOnly.value(), fault);
}

} // namespace
} // namespace zt::coretest
