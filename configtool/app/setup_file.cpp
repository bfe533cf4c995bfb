/*
 * Turns a SetupFile into JSON text and back, and moves that text to and from disk. Writing goes
 * through ToJson, Line and Lines, which lay the text out by hand so that two saves can be compared
 * line by line. Reading parses the whole text first, then walks it with one Reader, which keeps
 * the first reason for a refusal. A file is returned only when every check has passed, so a caller
 * gets a complete SetupFile or a reason.
 */
#include "setup_file.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "atomic_file.h"

namespace {

using Json = nlohmann::ordered_json;

// One line: a blank after each colon and comma, UTF-8 as it is (text that is not UTF-8 with
// the replacement character).
std::string Line(const Json& value) {
    // Recurses into nested values. A key goes through Line as a JSON string, so it is quoted and
    // escaped like any other text: {"combo": 5, "item": "A"}.
    if (value.is_object()) {
        std::string text = "{";
        for (auto it = value.begin(); it != value.end(); ++it) {
            text += (it == value.begin() ? "" : ", ") + Line(Json(it.key())) + ": " + Line(*it);
        }
        return text + "}";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i == 0 ? "" : ", ") + Line(value[i]);
        return text + "]";
    }
    // Plain values are left to the library. Without the replace handler, dump throws on text that
    // is not valid UTF-8, and one odd byte in a label would stop the save.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A list with one element a line, so that a change of one row is one changed line.
std::string Lines(const Json& list) {
    // Without this case an empty list would spread over two lines.
    if (list.empty())
        return "[]";
    std::string text = "[\n";
    // Every element but the last takes a comma, since JSON allows none before the closing bracket.
    for (std::size_t i = 0; i < list.size(); ++i)
        text += "    " + Line(list[i]) + (i + 1 < list.size() ? ",\n" : "\n");
    return text + "  ]";
}

// The order of the keys here is their order in the file, because ordered_json keeps insertion
// order. Moving one changes the matching line of every saved file.
Json ToJson(const SetupFileRow& row) {
    Json registers = Json::array();
    for (const SetupRegisterWords& r : row.registers)
        registers.push_back(Json{{"address", r.address}, {"words", r.words}});
    Json fields = Json::array();
    for (const SetupFieldValue& f : row.fields)
        fields.push_back(Json{{"id", f.id}, {"text", f.text}});
    return Json{{"label", row.label},
                {"unit", row.unit},
                {"calibration", row.calibration},
                {"registers", registers},
                {"fields", fields}};
}

// Reading a parsed document: the first thing missing or of the wrong kind is the reason the
// file is refused.
class Reader {
  public:
    // The pointer returned leads into the parsed document and is good only while that document
    // lives. The test comes before at(), which throws on a missing key. `where` only names the
    // place in the message.
    const Json* Member(const Json& object, const char* key, const char* where) {
        if (!object.is_object() || !object.contains(key)) {
            Fail(std::string(where) + "缺少“" + key + "”");
            return nullptr;
        }
        return &object.at(key);
    }
    // A number with a fraction part is refused even when it is whole: 5 passes, 5.0 does not.
    // `out` keeps its old value on failure.
    bool Int(const Json& object, const char* key, const char* where, int& out) {
        const Json* value = Member(object, key, where);
        if (!value)
            return false;
        if (!value->is_number_integer())
            return Fail(std::string(where) + "“" + key + "”不是整数");
        out = value->get<int>();
        return true;
    }
    bool Text(const Json& object, const char* key, const char* where, std::string& out) {
        const Json* value = Member(object, key, where);
        if (!value)
            return false;
        if (!value->is_string())
            return Fail(std::string(where) + "“" + key + "”不是文字");
        out = value->get<std::string>();
        return true;
    }
    // When the member exists but is no list, `out` is already set, so callers must go by the
    // returned bool and not by the pointer.
    bool Array(const Json& object, const char* key, const char* where, const Json*& out) {
        out = Member(object, key, where);
        if (!out)
            return false;
        if (!out->is_array())
            return Fail(std::string(where) + "“" + key + "”不是列表");
        return true;
    }
    // Returns false so that a check can refuse and leave in one statement. Later reasons are
    // dropped: if both "page" and "device" are missing, the message names "page", which was asked
    // for first.
    bool Fail(std::string reason) {
        if (error.empty())
            error = std::move(reason);
        return false;
    }

    std::string error;
};

// Fills `row` as it goes, so a refused row is left half filled and the caller must drop it.
bool ReadRow(Reader& in, const Json& j, SetupFileRow& row) {
    const char* where = "参数行";
    const Json* registers = nullptr;
    const Json* fields = nullptr;
    if (!in.Text(j, "label", where, row.label) || !in.Text(j, "unit", where, row.unit) ||
        !in.Array(j, "registers", where, registers) || !in.Array(j, "fields", where, fields))
        return false;
    // The one optional key: a row without it keeps the default false. j is known to be an object
    // by now, since the text checks above would have refused anything else.
    if (j.contains("calibration")) {
        if (!j.at("calibration").is_boolean())
            return in.Fail("参数行“" + row.label + "”的“calibration”不是 true/false");
        row.calibration = j.at("calibration").get<bool>();
    }
    for (const Json& r : *registers) {
        SetupRegisterWords words;
        int address = 0;
        const Json* list = nullptr;
        if (!in.Int(r, "address", "寄存器", address) || !in.Array(r, "words", "寄存器", list))
            return false;
        // Checked while still an int, because the cast below would wrap: 65536 would become
        // address 0.
        if (address < 0 || address > 0xFFFF)
            return in.Fail("寄存器地址 " + std::to_string(address) + " 超出 0-65535");
        words.address = static_cast<std::uint16_t>(address);
        for (const Json& w : *list) {
            // The parser stores integers without a minus sign as unsigned, so this test turns away
            // -1, 1.5 and "7" alike. It must stand before the get, which is only meaningful for a
            // number.
            if (!w.is_number_unsigned() || w.get<std::uint64_t>() > 0xFFFF)
                return in.Fail("参数行“" + row.label + "”的寄存器值不是 0-65535 的整数");
            words.words.push_back(w.get<std::uint16_t>());
        }
        row.registers.push_back(std::move(words));
    }
    for (const Json& f : *fields) {
        SetupFieldValue value;
        if (!in.Int(f, "id", "字段", value.id) || !in.Text(f, "text", "字段", value.text))
            return false;
        row.fields.push_back(std::move(value));
    }
    // PlanSetup finds a row by its field ids, and a page's setup row has at least one field, so a
    // row without fields could never be matched. An empty register list is accepted.
    if (row.fields.empty())
        return in.Fail("参数行“" + row.label + "”没有值");
    return true;
}

}  // namespace

std::string SetupFileText(const SetupFile& file) {
    Json selections = Json::array();
    for (const SetupSelection& s : file.selections)
        selections.push_back(Json{{"combo", s.combo}, {"item", s.item}});
    Json rows = Json::array();
    for (const SetupFileRow& row : file.rows)
        rows.push_back(ToJson(row));
    // The outer object is assembled by hand because the library's own indenting would put each
    // register word on a line of its own. Here a row with all its words stays on one line.
    std::string text = "{\n";
    text += "  \"format\": " + Line(file.format) + ",\n";
    text += "  \"page\": " + Line(Json{{"id", file.page}, {"title", file.title}}) + ",\n";
    text += "  \"device\": " + Line(Json{{"address", file.address}, {"baud", file.baud}}) + ",\n";
    text += "  \"saved\": " + Line(file.saved) + ",\n";
    text += "  \"program\": " + Line(file.program) + ",\n";
    text += "  \"selections\": " + Lines(selections) + ",\n";
    text += "  \"rows\": " + Lines(rows) + "\n";
    return text + "}\n";
}

SetupFileParse ParseSetupFile(const std::string& text) {
    // With exceptions turned off, broken or cut-off text gives a discarded value instead of a
    // throw. Empty text ends here too.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded())
        return {std::nullopt, "文件不完整或不是参数文件（JSON 格式错误）"};
    Reader in;
    SetupFile file;
    // The format is read before anything else, so a file of another format is refused for that
    // reason and not for some key it lacks.
    if (!in.Int(document, "format", "文件", file.format))
        return {std::nullopt, "不是参数文件：" + in.error};
    // A newer program may have written what this one cannot read back faithfully.
    if (file.format != kSetupFormat) {
        return {std::nullopt, "参数文件格式 " + std::to_string(file.format) +
                                  " 不受支持（本程序读取格式 " + std::to_string(kSetupFormat) +
                                  "）"};
    }
    const Json* page = in.Member(document, "page", "文件");
    const Json* device = in.Member(document, "device", "文件");
    const Json* selections = nullptr;
    const Json* rows = nullptr;
    // The null tests must stay in front: the chain stops at the first failure, which keeps *page
    // and *device from being dereferenced when missing.
    if (!page || !device || !in.Int(*page, "id", "页面", file.page) ||
        !in.Text(*page, "title", "页面", file.title) ||
        !in.Int(*device, "address", "设备", file.address) ||
        !in.Int(*device, "baud", "设备", file.baud) ||
        !in.Text(document, "saved", "文件", file.saved) ||
        !in.Text(document, "program", "文件", file.program) ||
        !in.Array(document, "selections", "文件", selections) ||
        !in.Array(document, "rows", "文件", rows))
        return {std::nullopt, "参数文件不完整：" + in.error};
    // The order of the list is kept, since SetupSession::Select applies the choices one after
    // another.
    for (const Json& s : *selections) {
        SetupSelection selection;
        if (!in.Int(s, "combo", "类型选择", selection.combo) ||
            !in.Text(s, "item", "类型选择", selection.item))
            return {std::nullopt, "参数文件不完整：" + in.error};
        file.selections.push_back(std::move(selection));
    }
    for (const Json& r : *rows) {
        SetupFileRow row;
        if (!ReadRow(in, r, row))
            return {std::nullopt, "参数文件不完整：" + in.error};
        file.rows.push_back(std::move(row));
    }
    return {std::move(file), ""};
}

SetupFileParse LoadSetupFile(const std::string& path) {
    // Going through char8_t makes the path count as UTF-8 on every platform. A plain char string
    // would be taken in the system's code page on Windows.
    const std::filesystem::path fsPath(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    // Binary mode hands the bytes to the parser unchanged.
    std::ifstream in(fsPath, std::ios::binary);
    if (!in)
        return {std::nullopt, "无法打开 " + path};
    std::ostringstream text;
    // An empty file leaves the text empty, and the parser then refuses it as incomplete.
    text << in.rdbuf();
    return ParseSetupFile(text.str());
}

std::string SaveSetupFile(const std::string& path, const SetupFile& file) {
    return WriteFileAtomically(path, SetupFileText(file));
}

std::string UtcTimestampNow() {
    using namespace std::chrono;
    // Cut down to whole seconds first, so that the time of day below has no fraction: 10:20:30.9
    // is written as 10:20:30. The clock counts in UTC, which is what the closing Z states.
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    // What is left after taking off midnight of the same day is the time of day.
    const hh_mm_ss time{now - day};
    // The text takes 20 characters and its terminator for a four-digit year, so 32 leaves room.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}
