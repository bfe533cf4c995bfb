// The RTS policy a Windows driver is given: the driver's own toggling survives opening the
// port, RS-485 direction control asks for it, and a level the program sets wins otherwise.

#include "serial/rts_control.h"

#include <gtest/gtest.h>

namespace serial {
namespace {

TEST(RtsControl, TheDriversToggleIsKeptUnlessTheProgramDecidesOtherwise) {
    using enum RtsControl;
    constexpr std::optional<bool> kUnset;
    struct Case {
        RtsControl found;
        std::optional<bool> level;
        bool direction;
        RtsControl chosen;
        bool levelKept;
    };
    const Case cases[] = {
        // Opened and left alone: what the driver had, a handshake as plain "on".
        {Toggle, kUnset, false, Toggle, false},
        {Disable, kUnset, false, Disable, false},
        {Enable, kUnset, false, Enable, true},
        {Handshake, kUnset, false, Enable, true},
        // RS-485 direction by RTS: toggle, whatever was found or set.
        {Disable, kUnset, true, Toggle, false},
        {Enable, kUnset, true, Toggle, true},
        {Toggle, kUnset, true, Toggle, false},
        {Enable, false, true, Toggle, false},
        // A level the program set (a terminal driving a passive converter) wins over the
        // driver's own policy, toggling included.
        {Toggle, true, false, Enable, true},
        {Toggle, false, false, Disable, false},
        {Enable, false, false, Disable, false},
        {Disable, true, false, Enable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "found " << static_cast<int>(c.found) << " level "
                                        << (c.level ? (*c.level ? "on" : "off") : "unset")
                                        << " direction " << c.direction);
        EXPECT_EQ(ChooseRtsControl(c.found, c.level, c.direction), c.chosen);
        EXPECT_EQ(RtsLevelKept(c.found, c.level), c.levelKept);
    }
}

}  // namespace
}  // namespace serial
