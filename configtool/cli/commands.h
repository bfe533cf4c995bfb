#pragma once

// The commands of ravelto-cli, each with its arguments already parsed: JSON on `out`,
// messages on `err`, and the exit code (see exit_code.h).

#include <ostream>
#include <string>

#include "app/trend_csv.h"
#include "line_args.h"

// rtsDirection: RTS switches the RS-485 converter's direction (CSerialPort::SetRs485Direction).
int RunDiscover(const std::string& port, bool rtsDirection, std::ostream& out, std::ostream& err);
int RunScan(const LineArgs& line, int from, int to, std::ostream& out, std::ostream& err);
int RunPages(std::ostream& out);
// The page's register map as JSON, or as CSV.
int RunRegisters(int page, bool csv, std::ostream& out, std::ostream& err);
int RunRead(const LineArgs& line, int page, std::ostream& out, std::ostream& err);
int RunWrite(const LineArgs& line, int page, const std::string& rowLabel, const std::string& value,
             std::ostream& out, std::ostream& err);

struct WatchArgs {
    int page = 0;
    int intervalMs = 1000;
    int count = 0;  // 0: until interrupted
    std::string csv;
    i18n::TextTranslator
        csvWords;  // the CSV header's words as the messages show them; none: Chinese
};
// The page's live refresh every interval: a JSON line per refresh, and the CSV record.
int RunWatch(const LineArgs& line, const WatchArgs& watch, std::ostream& out, std::ostream& err);
