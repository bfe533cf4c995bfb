#include "session_log.h"

#include "local_time.h"

namespace skelmar {
namespace {

// Whether a display timestamp, "[09:05:03.042] ", begins at pos: a line that the display has
// stamped already is not stamped again.
bool StampAt(std::string_view text, std::size_t pos) {
    constexpr std::string_view form = "[00:00:00.000] ";
    if (text.size() - pos < form.size())
        return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const char c = text[pos + i];
        const bool fits = form[i] == '0' ? c >= '0' && c <= '9' : c == form[i];
        if (!fits)
            return false;
    }
    return true;
}

}  // namespace

bool SessionLog::Open(const std::string& path) {
    Close();
    file_.open(path, std::ios::binary | std::ios::app);
    if (!file_.is_open())
        return false;
    path_ = path;
    atLineStart_ = true;
    started_ = false;
    date_.clear();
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
    const TimeOfDay local = LocalTimeOfDay(now);
    const std::string stamp = TimestampText(local);
    const std::string date = DateText(local);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t brk = text.find_first_of("\r\n", pos);
        const std::size_t end = brk == std::string_view::npos ? text.size() : brk;
        if (end > pos) {
            if (atLineStart_ && date != date_) {
                file_ << "=== " << date << " ===\r\n";
                date_ = date;
            }
            if (atLineStart_ && !StampAt(text, pos))
                file_ << stamp;
            file_ << text.substr(pos, end - pos);
            atLineStart_ = false;
            started_ = true;
        }
        if (brk == std::string_view::npos)
            break;
        pos = brk + 1;
        if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
        if (started_)
            file_ << "\r\n";
        atLineStart_ = true;
    }
    file_.flush();  // a log is for when the program or the machine does not survive
}

}  // namespace skelmar
