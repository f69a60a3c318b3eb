/*
 * Takes CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH out of the calling thread's effective set while
 * an object lives. The permitted set is left alone, which is what lets the destructor raise them
 * again.
 */
#include "support/FileModesBind.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zt::test {
namespace {

constexpr unsigned kPassModes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool setEffective(bool keepPassModes) {
    // Pid 0 means the calling thread, so the object must be destroyed on the thread that made it.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    // Both capabilities sit in the first word.
    data[0].effective = keepPassModes ? data[0].effective | (data[0].permitted & kPassModes) : data[0].effective & ~kPassModes;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FileModesBind::FileModesBind() {
    if (::geteuid() != 0) return;
    dropped_ = setEffective(false);
    ok_ = dropped_;
}

FileModesBind::~FileModesBind() {
    if (dropped_) setEffective(true);
}

} // namespace zt::test
