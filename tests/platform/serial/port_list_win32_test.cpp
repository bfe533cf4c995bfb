// ListPorts on Windows: the names come from the registry's SERIALCOMM map, COM2 before COM10.

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "serial/serial_device.h"

namespace serial {
namespace {

// Value name and port name, as a driver enters them.
using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

// Adds port names to the map as drivers do, and takes them away again.
class SerialCommEntries {
  public:
    explicit SerialCommEntries(Entries entries) : entries_(std::move(entries)) {
        ok_ = RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key_,
                              nullptr) == ERROR_SUCCESS;
        for (const auto& [value, port] : entries_) {
            const auto bytes = static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t));
            ok_ = ok_ && RegSetValueExW(key_, value.c_str(), 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(port.c_str()),
                                        bytes) == ERROR_SUCCESS;
        }
    }
    ~SerialCommEntries() {
        if (key_ == nullptr)
            return;
        for (const auto& entry : entries_)
            RegDeleteValueW(key_, entry.first.c_str());
        RegCloseKey(key_);
    }
    SerialCommEntries(const SerialCommEntries&) = delete;
    SerialCommEntries& operator=(const SerialCommEntries&) = delete;
    bool ok() const { return ok_; }

  private:
    Entries entries_;
    HKEY key_ = nullptr;
    bool ok_ = false;
};

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const PortInfo& port : ListPorts())
        names.push_back(port.name);
    return names;
}

TEST(ListPorts, NamesComeFromTheSerialCommMapInNaturalOrderOnce) {
    SerialCommEntries entries(Entries{{L"\\Device\\TestSerial10", L"COM210"},
                                      {L"\\Device\\TestSerial2", L"COM202"},
                                      {L"\\Device\\TestSerial9", L"COM209"},
                                      {L"\\Device\\TestSerialTwice", L"COM209"},
                                      {L"\\Device\\TestEmpty", L""}});
    ASSERT_TRUE(entries.ok());
    std::vector<std::string> ours;
    for (const std::string& name : Names()) {
        if (name.rfind("COM2", 0) == 0 && name.size() == 6)
            ours.push_back(name);
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"COM202", "COM209", "COM210"}));
    const std::vector<std::string> names = Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    })) << "COM ports in number order";
}

TEST(ListPorts, ARemovedPortIsNoLongerListed) {
    {
        SerialCommEntries entries(Entries{{L"\\Device\\TestSerialGone", L"COM207"}});
        ASSERT_TRUE(entries.ok());
        const auto names = Names();
        EXPECT_NE(std::find(names.begin(), names.end(), "COM207"), names.end());
    }
    const auto names = Names();
    EXPECT_EQ(std::find(names.begin(), names.end(), "COM207"), names.end());
}

}  // namespace
}  // namespace serial
