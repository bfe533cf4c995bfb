#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace skelmar {

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    constexpr UINT kGbk = 936;
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    if (wide <= 0)
        return std::nullopt;
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        text.data(), wide);
    BOOL lost = FALSE;
    const int bytes = WideCharToMultiByte(kGbk, 0, text.data(), wide, nullptr, 0, nullptr, &lost);
    if (bytes <= 0 || lost)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(kGbk, 0, text.data(), wide, out.data(), bytes, nullptr, &lost);
    if (lost)
        return std::nullopt;
    return out;
}

}  // namespace skelmar

namespace skelmar {

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    constexpr UINT kGbk = 936;
    const int wide = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk.data(),
                                         static_cast<int>(gbk.size()), nullptr, 0);
    if (wide <= 0)
        return std::nullopt;
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()),
                        text.data(), wide);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace skelmar
