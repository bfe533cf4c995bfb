/*
 * Records refreshes as CSV lines through one output stream. Open must succeed before Append, whose
 * first call settles the column order by field id; later calls look their texts up by those ids.
 * Header and rows share WriteLine, which escapes cells with CsvCell, flushes, and leaves the
 * reason in error_ on failure.
 */
#include "trend_csv.h"

#include <filesystem>

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";

// A UTF-8 file name as the system's own (wide on Windows).
std::filesystem::path PathOf(const std::string& utf8) {
    // The char8_t string makes the path constructor read the bytes as UTF-8; a plain char string
    // would be read in the code page on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside the cell is doubled, so a"b is written as "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string TrendCsv::Open(const std::string& path, i18n::TextTranslator words) {
    Close();
    path_ = path;
    words_ = std::move(words);
    error_.clear();
    rows_ = 0;
    file_.open(PathOf(path), std::ios::binary | std::ios::trunc);
    // Flushing the mark now brings a write failure out here instead of at the first row.
    if (!file_ || !file_.write(kByteOrderMark, 3) || !file_.flush()) {
        file_.close();
        error_ = "无法写入文件 " + path;
        return error_;
    }
    return "";
}

void TrendCsv::Close() {
    if (file_.is_open())
        file_.close();
    // Forgetting the columns lets the next file take its own; rows_, path_ and error_ stay
    // readable until Open.
    columns_.clear();
    headed_ = false;
}

bool TrendCsv::Append(TrendTime time, const std::vector<RefreshField>& fields) {
    if (!file_.is_open())
        return false;
    if (!headed_) {
        const auto word = [this](const std::string& w) { return i18n::Translated(words_, w); };
        std::vector<std::string> heading{word(kCsvTimeHeading)};
        for (const RefreshField& f : fields) {
            columns_.push_back(f.field);
            RefreshField shown = f;
            shown.label = word(f.label);
            heading.push_back(FieldHeading(shown));
        }
        if (!WriteLine(heading))
            return false;
        headed_ = true;
    }
    std::vector<std::string> cells{IsoLocalTime(time)};
    for (int column : columns_) {
        // Stays empty when this refresh lacks the column's field, so later cells keep their
        // places.
        std::string text;
        for (const RefreshField& f : fields) {
            if (f.field == column)
                text = f.text;
        }
        cells.push_back(text);
    }
    if (!WriteLine(cells))
        return false;
    ++rows_;
    return true;
}

bool TrendCsv::WriteLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        line += CsvCell(cells[i]);
    }
    line += kLineEnd;
    if (file_.write(line.data(), static_cast<std::streamsize>(line.size())) && file_.flush())
        return true;
    error_ = "写入文件 " + path_ + " 失败";
    return false;
}
