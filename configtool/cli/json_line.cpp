#include "json_line.h"

namespace {

std::string Scalar(const Json& value) {
    // Texts that are not UTF-8 are written with the replacement character, never refused.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string JsonLine(const Json& value) {
    std::string text;
    if (value.is_object()) {
        text += '{';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin())
                text += ", ";
            text += Scalar(Json(it.key())) + ": " + JsonLine(it.value());
        }
        return text + '}';
    }
    if (value.is_array()) {
        text += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i != 0)
                text += ", ";
            text += JsonLine(value[i]);
        }
        return text + ']';
    }
    return Scalar(value);
}
