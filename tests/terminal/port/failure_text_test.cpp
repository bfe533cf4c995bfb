#include "port/failure_text.h"

#include <gtest/gtest.h>

namespace skelmar {
namespace {

TEST(PortFailureText, TheUsualReasonsInTheWindowsLanguage) {
    struct Case {
        const char* reason;
        const char* text;
    };
    const Case cases[] = {
        {"/dev/ttyUSB9 does not exist", "/dev/ttyUSB9 不存在"},
        {"COM3 is in use by another program", "COM3 已被其他程序占用"},
        {"/dev/null is not a serial device", "/dev/null 不是串口设备"},
        {"COM4 was disconnected", "COM4 已断开（设备被拔出或对方已挂断）"},
        {"no permission to open /dev/ttyUSB0. On Linux, add your user to the group that owns "
         "the device (usually dialout: sudo usermod -aG dialout $USER) and log in again.",
         "没有权限打开 /dev/ttyUSB0。在 Linux 上请把用户加入设备所属的组（通常是 dialout："
         "sudo usermod -aG dialout $USER），然后重新登录。"},
        // Anything else keeps the operating system's own words.
        {"cannot open COM7: The semaphore timeout period has expired.",
         "cannot open COM7: The semaphore timeout period has expired."},
        {" does not exist", " does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(PortFailureText(c.reason), c.text);
    }
}

}  // namespace
}  // namespace skelmar
