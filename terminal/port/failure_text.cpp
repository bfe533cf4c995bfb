#include "failure_text.h"

#include <array>
#include <string_view>

namespace skelmar {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "<name><suffix>" as the serial layer words these reasons, and the same in Chinese.
struct NamedReason {
    std::string_view suffix;
    std::string_view text;
};
constexpr std::array<NamedReason, 4> kNamedReasons{{
    {" does not exist", " 不存在"},
    {" is in use by another program", " 已被其他程序占用"},
    {" is not a serial device", " 不是串口设备"},
    {" was disconnected", " 已断开（设备被拔出或对方已挂断）"},
}};

constexpr std::string_view kNoPermission = "no permission to open ";

}  // namespace

std::string PortFailureText(const std::string& reason) {
    if (StartsWith(reason, kNoPermission)) {
        // "no permission to open <name>. <advice>"
        const std::size_t end = reason.find(". ", kNoPermission.size());
        const std::string name = reason.substr(
            kNoPermission.size(),
            end == std::string::npos ? std::string::npos : end - kNoPermission.size());
        return "没有权限打开 " + name +
               "。在 Linux 上请把用户加入设备所属的组（通常是 dialout：sudo usermod -aG dialout "
               "$USER），然后重新登录。";
    }
    for (const NamedReason& named : kNamedReasons) {
        if (EndsWith(reason, named.suffix) && reason.size() > named.suffix.size()) {
            return reason.substr(0, reason.size() - named.suffix.size()) + std::string(named.text);
        }
    }
    return reason;
}

}  // namespace skelmar
