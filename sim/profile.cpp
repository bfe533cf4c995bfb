/*
 * Joins the device families into one list, built on first use, and searches it by name or by page.
 * Both searches go through Profiles() and return pointers into that list.
 */
#include "profile.h"

namespace sim {
namespace {

std::vector<Profile> BuildAll() {
    std::vector<Profile> all;
    // A new device family adds its file and one line here.
    const std::vector<std::vector<Profile> (*)()> families = {
        GenericProfiles,   EnvironmentProfiles,  GasProfiles,       WindProfiles,
        EmissionsProfiles, ModuleMasterProfiles, SoilProfiles,      VibrationProfiles,
        WeatherProfiles,   ModuleProfiles,       HydrologyProfiles, WaterProfiles,
    };
    for (auto family : families) {
        // The temporary vector lives until the loop ends, so its profiles can be moved out.
        for (Profile& p : family())
            all.push_back(std::move(p));
    }
    return all;
}

}  // namespace

const std::vector<Profile>& Profiles() {
    // Built once and never changed, so the pointers handed out stay valid.
    static const std::vector<Profile> all = BuildAll();
    return all;
}

const Profile* FindProfile(std::string_view name) {
    for (const Profile& p : Profiles()) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// When two profiles list the same page, the order in BuildAll decides.
const Profile* FindProfileForPage(int page) {
    for (const Profile& p : Profiles()) {
        for (int served : p.pages) {
            if (served == page)
                return &p;
        }
    }
    return nullptr;
}

}  // namespace sim
