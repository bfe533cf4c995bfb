#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace skelmar {

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    const iconv_t cd = ::iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(utf8);
    std::string out(in.size() * 2 + 4, '\0');  // GBK never takes more bytes than UTF-8 here
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    // Any character without a GBK form stops the conversion: the frame is not sent.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0 || result != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace skelmar

namespace skelmar {

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    const iconv_t cd = ::iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(gbk);
    std::string out(in.size() * 2 + 4, '\0');  // a GBK pair is at most three bytes of UTF-8
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace skelmar
