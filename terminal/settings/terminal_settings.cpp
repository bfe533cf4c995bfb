#include "terminal_settings.h"

#include <cctype>

namespace skelmar {

int ComPortIndex(const std::string& name) {
    if (name.size() < 4 || name.size() > 6)
        return -1;
    for (int i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i])
            return -1;
    }
    if (name[3] == '0')
        return -1;  // "COM01" is no name the list shows
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number >= 1 && number <= kComPortCount ? number - 1 : -1;
}

std::string ComPortName(int index) {
    return "COM" + std::to_string(index + 1);
}

std::string CutToChars(const std::string& utf8, int maxChars) {
    std::size_t pos = 0;
    for (int chars = 0; pos < utf8.size(); ++chars) {
        if (chars == maxChars)
            return utf8.substr(0, pos);
        ++pos;
        // Continuation bytes belong to the character just started.
        while (pos < utf8.size() && (static_cast<unsigned char>(utf8[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return utf8;
}

}  // namespace skelmar
