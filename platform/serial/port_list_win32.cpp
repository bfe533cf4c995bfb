// The serial ports of a Windows machine: the names from the registry's SERIALCOMM map, which
// holds exactly the ports whose drivers are running, and the descriptions that the device
// manager shows, from SetupAPI.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: SetupAPI's header builds on its types.
#include <setupapi.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "serial_device.h"
#include "win32_text.h"

namespace serial {
namespace {

// The "Ports (COM & LPT)" device setup class.
constexpr GUID kPortsClass = {
    0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

// A REG_SZ value, which may or may not end in a zero.
std::string RegistryText(const wchar_t* data, DWORD bytes) {
    return win32::Utf8(data, bytes / sizeof(wchar_t));
}

std::vector<std::string> NamesFromDeviceMap() {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS) {
        return names;  // no key: no serial port has ever started
    }
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        DWORD valueNameChars = 256;
        wchar_t data[64];
        DWORD dataBytes = sizeof data;
        DWORD type = 0;
        const LONG r = RegEnumValueW(key, index, valueName, &valueNameChars, nullptr, &type,
                                     reinterpret_cast<BYTE*>(data), &dataBytes);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue;
        std::string name = RegistryText(data, dataBytes);
        if (!name.empty())
            names.push_back(std::move(name));
    }
    RegCloseKey(key);
    return names;
}

// Port name ("COM3") to the device's description ("USB-SERIAL CH340").
std::map<std::string, std::string> DescriptionsFromSetupApi() {
    std::map<std::string, std::string> descriptions;
    HDEVINFO devices = SetupDiGetClassDevsW(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return descriptions;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        wchar_t portName[64];
        DWORD portNameBytes = sizeof portName;
        DWORD type = 0;
        const LONG r = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                        reinterpret_cast<BYTE*>(portName), &portNameBytes);
        RegCloseKey(key);
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue;
        wchar_t text[256];
        if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_DEVICEDESC, nullptr,
                                               reinterpret_cast<BYTE*>(text), sizeof text,
                                               nullptr)) {
            continue;
        }
        descriptions[RegistryText(portName, portNameBytes)] =
            win32::Utf8(text, sizeof text / sizeof text[0]);
    }
    SetupDiDestroyDeviceInfoList(devices);
    return descriptions;
}

// "COM2" before "COM10"; names of other drivers after the COM ports, in the same order.
bool NaturalLess(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])))
            --i;
        const long number = i < s.size() && s.size() - i < 9 ? std::stol(s.substr(i)) : -1;
        return std::make_tuple(s.compare(0, i, "COM") != 0 || i != 3, s.substr(0, i), number);
    };
    return split(a) < split(b);
}

}  // namespace

std::vector<PortInfo> ListPorts() {
    std::vector<std::string> names = NamesFromDeviceMap();
    std::sort(names.begin(), names.end(), NaturalLess);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const std::map<std::string, std::string> descriptions = DescriptionsFromSetupApi();
    std::vector<PortInfo> ports;
    for (std::string& name : names) {
        const auto found = descriptions.find(name);
        std::string description = found != descriptions.end() ? found->second : std::string();
        ports.push_back({std::move(name), std::move(description)});
    }
    return ports;
}

}  // namespace serial
