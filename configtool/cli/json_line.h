#pragma once

// JSON as ravelto-cli prints it: one line, a blank after each colon and comma, keys in the
// order they were added, UTF-8 as it is.

#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

std::string JsonLine(const Json& value);
