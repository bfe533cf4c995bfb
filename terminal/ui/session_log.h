#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

namespace skelmar {

// Everything the display shows, appended to a text file as it arrives, each line stamped once
// with the local time at which it began: by the display's own timestamp when it shows one,
// else by the log. Lines end with CR LF, as in the RTF record.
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
};

}  // namespace skelmar
