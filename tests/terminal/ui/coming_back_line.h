#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace skelmar::testing {

// A device name that the test can point at a new line, as a USB adapter plugged in again comes
// back under the same /dev/serial/by-id name. The test plays the device on the line's far end.
class ComingBackLine {
  public:
    explicit ComingBackLine(const std::string& folder) : link_(folder + "/ttyBACK") { Plug(); }
    ~ComingBackLine() { Pull(); }
    void Plug() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(master_);
        ::unlockpt(master_);
        ::unlink(link_.c_str());
        EXPECT_EQ(::symlink(::ptsname(master_), link_.c_str()), 0);
    }
    // The name goes with the adapter.
    void Pull() {
        ::unlink(link_.c_str());
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }
    void Write(const char* text) { EXPECT_GT(::write(master_, text, std::strlen(text)), 0); }
    const std::string& Path() const { return link_; }

  private:
    std::string link_;
    int master_ = -1;
};

}  // namespace skelmar::testing
