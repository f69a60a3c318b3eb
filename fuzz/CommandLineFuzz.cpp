// Fuzzes the command-line parser: the input is the argument vector after the program name,
// arguments separated by NUL bytes (a trailing NUL ends the last one). A bad command line must
// be one message of one line; a good one must hold only values the options allow. Which flags
// go together is the unit tests' business (tests/headless/CommandLineTest.cpp).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless/CommandLine.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "command_line_fuzz: %s\n", what.c_str());
    std::abort();
}

bool given(const std::vector<std::string>& args, const char* flag) {
    for (const std::string& a : args) {
        if (a == flag) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);

    const auto parsed = zt::parseCommandLine(args);
    if (!parsed) {
        const std::string& m = parsed.message();
        if (m.empty()) fail("an error without a message");
        if (m.find('\n') != std::string::npos || m.find('\r') != std::string::npos) {
            fail("an error message of more than one line: " + m);
        }
        return 0;
    }
    const zt::CommandLineOptions& o = parsed.value();
    if (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds < 0.0 || *o.seconds > 1e7))
        fail("--seconds out of range");
    if (o.firstLevel < 1 || o.lastLevel > 14 || o.firstLevel > o.lastLevel) fail("--levels out of range");
    if (o.scene && (*o.scene < 0 || *o.scene > 999)) fail("--scene out of range");
    // A flag is only ever set by its own word (a value may spell a flag: it is then a value).
    if (o.headless && !given(args, "--headless")) fail("--headless set without its flag");
    if (o.help && !given(args, "--help") && !given(args, "-h")) fail("--help set without its flag");
    return 0;
}
