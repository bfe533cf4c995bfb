// Devices that are not a particular product.

#include "profile.h"

namespace sim {

std::vector<Profile> GenericProfiles() {
    return {
        {
            .name = "generic",
            .description = "65536 holding registers, all 0, every address answers",
            .strictMap = false,
            .registers = {},
            .behaviours = {},
        },
    };
}

}  // namespace sim
