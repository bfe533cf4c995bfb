#pragma once

// A device's setup as a file: JSON, "format": 1, one entry per parameter row with what the
// page showed and the register words it was read from. Readable and diffable by a person;
// the texts are what goes back through the page's own set buttons, the words are the record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kSetupFormat = 1;

struct SetupRegisterWords {
    std::uint16_t address = 0;
    std::vector<std::uint16_t> words;
    bool operator==(const SetupRegisterWords&) const = default;
};

struct SetupFieldValue {
    int id = 0;
    std::string text;
    bool operator==(const SetupFieldValue&) const = default;
};

struct SetupFileRow {
    std::string label;
    std::string unit;
    bool calibration = false;
    std::vector<SetupFieldValue> fields;
    std::vector<SetupRegisterWords> registers;
    bool operator==(const SetupFileRow&) const = default;
};

// A type combo's item as it was chosen when the file was saved: rows may read other
// registers under another item.
struct SetupSelection {
    int combo = 0;
    std::string item;
    bool operator==(const SetupSelection&) const = default;
};

struct SetupFile {
    int format = kSetupFormat;
    int page = 0;
    std::string title;
    int address = 0;
    int baud = 0;
    std::string saved;    // UTC, "2026-03-05T10:20:30Z"
    std::string program;  // "ravelto 6.0"
    std::vector<SetupSelection> selections;
    std::vector<SetupFileRow> rows;
    bool operator==(const SetupFile&) const = default;
};

// The file's text: indented JSON, keys in a fixed order, UTF-8 as it is.
std::string SetupFileText(const SetupFile& file);

struct SetupFileParse {
    std::optional<SetupFile> file;
    std::string error;  // why the text is no setup file this program can use
};

// A text that is not complete JSON, of another format than 1, or that lacks what a setup
// needs is refused with the reason.
SetupFileParse ParseSetupFile(const std::string& text);

// Reads and parses a file (path in UTF-8).
SetupFileParse LoadSetupFile(const std::string& path);
// Writes the file atomically; "" when done, else the reason.
std::string SaveSetupFile(const std::string& path, const SetupFile& file);

// "2026-03-05T10:20:30Z" for now.
std::string UtcTimestampNow();
