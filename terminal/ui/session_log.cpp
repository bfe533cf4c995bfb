#include "session_log.h"

#include "local_time.h"

namespace skelmar {

bool SessionLog::Open(const std::string& path) {
    Close();
    file_.open(path, std::ios::binary | std::ios::app);
    if (!file_.is_open())
        return false;
    path_ = path;
    atLineStart_ = true;
    return true;
}

void SessionLog::Close() {
    if (file_.is_open()) {
        if (!atLineStart_)
            file_ << "\r\n";
        file_.close();
    }
    path_.clear();
}

void SessionLog::Append(std::string_view text, std::chrono::system_clock::time_point now) {
    if (!file_.is_open())
        return;
    const std::string stamp = TimestampText(LocalTimeOfDay(now));
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t brk = text.find_first_of("\r\n", pos);
        const std::size_t end = brk == std::string_view::npos ? text.size() : brk;
        if (end > pos) {
            if (atLineStart_)
                file_ << stamp;
            file_ << text.substr(pos, end - pos);
            atLineStart_ = false;
        }
        if (brk == std::string_view::npos)
            break;
        pos = brk + 1;
        if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
        file_ << "\r\n";
        atLineStart_ = true;
    }
    file_.flush();  // a log is for when the program or the machine does not survive
}

}  // namespace skelmar
