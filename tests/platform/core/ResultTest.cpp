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

// Reading the value of an error stops the program with the place and the error it ignored.
TEST(ResultDeathTest, ValueOfAnErrorIsAFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const fault = "Result.h:[0-9]+: check failed: ok\\(\\): value\\(\\) of an error Result: door.json: bad";
    Result<Named> bad(Status::Error("door.json: bad"));
    const Result<Named>& readOnly = bad;
    EXPECT_DEATH((void)bad.value(), fault);
    EXPECT_DEATH((void)readOnly.value(), fault);
    EXPECT_DEATH((void)bad->name, fault);
    Result<std::unique_ptr<int>> moveOnly(Status::Error("door.json: bad"));
    EXPECT_DEATH((void)moveOnly.value(), fault);
}

} // namespace
} // namespace zt::coretest
