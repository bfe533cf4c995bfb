#include "rts_control.h"

namespace serial {

RtsControl ChooseRtsControl(RtsControl found, std::optional<bool> level, bool direction) {
    if (direction)
        return RtsControl::Toggle;
    if (level)
        return *level ? RtsControl::Enable : RtsControl::Disable;
    switch (found) {
        case RtsControl::Toggle:
            return RtsControl::Toggle;
        case RtsControl::Disable:
            return RtsControl::Disable;
        case RtsControl::Enable:
        case RtsControl::Handshake:
            break;
    }
    return RtsControl::Enable;
}

bool RtsLevelKept(RtsControl found, std::optional<bool> level) {
    if (level)
        return *level;
    return found == RtsControl::Enable || found == RtsControl::Handshake;
}

}  // namespace serial
