#pragma once

// The CSV record of a page's live refresh, the same from the window and from ravelto-cli:
// UTF-8 with a byte order mark (so that a spreadsheet program reads the Chinese header
// right), a header "时间,温度(℃),…" (its words in the language the caller shows them in), then
// one row per refresh: the local time with
// milliseconds and each field's text, an empty cell for a failed read. Every row is flushed
// as it is written, so a crash loses at most the row in flight.

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "i18n/text_translator.h"
#include "refresh_fields.h"
#include "trend_time.h"

inline constexpr const char* kCsvTimeHeading = "时间";

class TrendCsv {
  public:
    // Creates the file, or empties it; the reason when it cannot be written, else "". The
    // header's words ("时间" and the fields' labels, not their units) go through `words`.
    std::string Open(const std::string& path, i18n::TextTranslator words = {});
    bool IsOpen() const { return file_.is_open(); }
    void Close();
    const std::string& Path() const { return path_; }
    // Rows written after the header; safe to ask from another thread.
    std::size_t Rows() const { return rows_.load(); }

    // One refresh. The first decides the columns and writes the header; later refreshes fill
    // those columns by field and leave out fields they did not have. False when the row could
    // not be written (the disk is full), with the reason in Error().
    bool Append(TrendTime time, const std::vector<RefreshField>& fields);
    const std::string& Error() const { return error_; }

  private:
    bool WriteLine(const std::vector<std::string>& cells);

    std::ofstream file_;
    std::string path_;
    std::string error_;
    i18n::TextTranslator words_;
    std::vector<int> columns_;  // field ids, once the header is written
    bool headed_ = false;
    std::atomic<std::size_t> rows_{0};
};

// A cell as CSV writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvCell(const std::string& text);
