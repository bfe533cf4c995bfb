#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

namespace skelmar {

// Everything the display shows, appended to a text file as it arrives, each line stamped once
// with the local time at which it began: by the display's own timestamp when it shows one,
// else by the log. The date goes on a line of its own ("=== 2026-12-18 ===") before the first
// line of each session and of each new day. The line break the display begins with is not
// written, so a session never starts with an empty line. Lines end with CR LF, as in the RTF
// record.
class SessionLog {
  public:
    SessionLog() = default;
    ~SessionLog() { Close(); }
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Opens the file for appending; false when it cannot be created.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_.is_open(); }
    const std::string& Path() const { return path_; }

    void Append(std::string_view text, std::chrono::system_clock::time_point now);

  private:
    std::ofstream file_;
    std::string path_;
    bool atLineStart_ = true;
    bool started_ = false;  // a line has been written in this session
    std::string date_;      // the date of the last date line
};

}  // namespace skelmar
