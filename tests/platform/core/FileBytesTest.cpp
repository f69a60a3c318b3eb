#include <string>

#include <gtest/gtest.h>

#include "platform/core/FileBytes.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace zt::coretest {
namespace {

using Outcome = FileBytes::Outcome;

// A file reads back byte for byte, whatever it holds (NULs, CR LF, more than one chunk);
// what cannot be opened and what opens but cannot be read are told apart.
TEST(FileBytes, ReadsAFileWholeAndTellsWhyNot) {
    test::TempDir dir;
    const std::string binary("a\0b\r\n\xff", 6);
    std::string large;
    for (int i = 0; i < 40000; ++i) large += static_cast<char>('a' + i % 26);
    dir.write("binary.bin", binary);
    dir.write("empty.json", "");
    dir.write("large.json", large);
    dir.write("folder/inside.json", "{}");
    struct Case {
        std::string path;
        Outcome outcome;
        std::string bytes;
    } cases[] = {
        {dir.path() + "/binary.bin", Outcome::Read, binary},
        {dir.path() + "/empty.json", Outcome::Read, ""},
        {dir.path() + "/large.json", Outcome::Read, large},
        {dir.path() + "/missing.json", Outcome::NotOpened, ""},
        {dir.path() + "/missing/inside.json", Outcome::NotOpened, ""},
        {dir.path() + "/folder", Outcome::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes in = FileBytes::read(c.path);
        EXPECT_EQ(in.outcome, c.outcome);
        EXPECT_EQ(in.ok(), c.outcome == Outcome::Read);
        EXPECT_EQ(in.bytes, c.bytes);
    }
}

TEST(FileBytes, WritesReplaceTheFileAndReadBack) {
    test::TempDir dir;
    const std::string path = dir.path() + "/shot.png";
    dir.write("shot.png", "an older and longer picture");
    const std::string bytes("\x89PNG\0\r\n", 7);
    ASSERT_TRUE(FileBytes::write(path, bytes.data(), bytes.size()));
    EXPECT_EQ(FileBytes::read(path).bytes, bytes);
    ASSERT_TRUE(FileBytes::write(path, nullptr, 0));
    EXPECT_EQ(FileBytes::read(path).outcome, Outcome::Read);
    EXPECT_EQ(FileBytes::read(path).bytes, "");
    EXPECT_FALSE(FileBytes::write(dir.path() + "/missing/shot.png", bytes.data(), bytes.size()));
    EXPECT_FALSE(FileBytes::write(dir.path(), bytes.data(), bytes.size()));
}

// A write that finds no room is a failed write, even when the C library only finds out
// as it closes the file, and leaves no file cut short behind (nor the room it took).
TEST(FileBytes, AWriteThatDoesNotFitFails) {
    test::SmallDisk disk(64 * 1024);
    SCOPED_TRACE(disk.describe());
    const std::string bytes(200 * 1024, 'x');
    const test::SmallDisk::Limit limit(disk);
    EXPECT_FALSE(FileBytes::write(disk.path() + "/big.png", bytes.data(), bytes.size()));
    EXPECT_EQ(FileBytes::read(disk.path() + "/big.png").outcome, FileBytes::Outcome::NotOpened);
    const std::string small(1000, 'y');
    EXPECT_TRUE(FileBytes::write(disk.path() + "/small.png", small.data(), small.size()));
}

} // namespace
} // namespace zt::coretest
