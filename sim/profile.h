#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour.h"
#include "register_entry.h"

namespace sim {

// A kind of device the simulator can be: its register map with plausible values and what it
// does by itself. Most of a profile is its table; behaviours add the moving parts.
struct Profile {
    std::string name;         // what --device takes
    std::string description;  // one line for --list
    // True: a request touching any register outside the map is answered with exception 02
    // (illegal data address), as the real device does. False: the whole bank answers.
    bool strictMap = false;
    std::vector<RegisterSpec> registers;
    std::vector<BehaviourFactory> behaviours;
    // The ravelto device pages (dialog resources) made for this device, so that a page can be
    // shown against the device it was made for.
    std::vector<int> pages;
};

// The first profile that lists `page` among its pages, nullptr when none does.
const Profile* FindProfileForPage(int page);

// Every profile, in the order --list shows them.
const std::vector<Profile>& Profiles();
// nullptr when there is no profile of that name.
const Profile* FindProfile(std::string_view name);

// The families, one function per source file; Profiles() joins them.
std::vector<Profile> GenericProfiles();
std::vector<Profile> EnvironmentProfiles();
std::vector<Profile> GasProfiles();
std::vector<Profile> ModuleMasterProfiles();
std::vector<Profile> WindProfiles();
std::vector<Profile> EmissionsProfiles();
std::vector<Profile> SoilProfiles();
std::vector<Profile> VibrationProfiles();
std::vector<Profile> WeatherProfiles();
std::vector<Profile> ModuleProfiles();
std::vector<Profile> HydrologyProfiles();
std::vector<Profile> WaterProfiles();

}  // namespace sim
