/*
 * Carries a setup between devices and files: ReadSetup collects one, PlanSetup matches a file to
 * the page and has its values checked, and CompareSetup reads the device against that plan.
 * ApplySetup compares first, then writes the rows that differ and reads each one back; CloneSetup
 * repeats this over a list of addresses. A plan must exist before anything is written, so a file
 * with a bad value is refused before the first write. Session and link are shared state: the
 * combos chosen while planning stay in force, and cloning changes the link's address for a while.
 */
#include "setup_transfer.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "link/link.h"
#include "project_version.h"

namespace {

bool Stopped(const std::atomic<bool>* stop) {
    return stop && stop->load();
}

void Tell(const SetupProgress& progress, int done, int total, const std::string& what) {
    if (progress)
        progress(done, total, what);
}

// The two overloads give lists of the same type, so a page row and a file row can be compared with
// ==. The order of the fields counts.
std::vector<int> FieldIds(const SetupRow& row) {
    std::vector<int> ids;
    for (const SetupField& f : row.fields)
        ids.push_back(f.id);
    return ids;
}

std::vector<int> FieldIds(const SetupFileRow& row) {
    std::vector<int> ids;
    for (const SetupFieldValue& f : row.fields)
        ids.push_back(f.id);
    return ids;
}

// Ok becomes Equal, meaning only that nothing went wrong. InputRefused has no state of its own and
// counts as Failed.
DeviceResult::State StateOf(SetupOutcome outcome) {
    switch (outcome) {
        case SetupOutcome::Ok:
            return DeviceResult::State::Equal;
        case SetupOutcome::NoReply:
            return DeviceResult::State::NoReply;
        case SetupOutcome::Refused:
            return DeviceResult::State::Refused;
        default:
            return DeviceResult::State::Failed;
    }
}

// The worse of two ends: no reply, then a refusal, then a failure, then a difference.
DeviceResult::State Worse(DeviceResult::State a, DeviceResult::State b) {
    const auto rank = [](DeviceResult::State s) {
        switch (s) {
            case DeviceResult::State::NoReply:
                return 4;
            case DeviceResult::State::Refused:
                return 3;
            case DeviceResult::State::Failed:
                return 2;
            case DeviceResult::State::Differs:
                return 1;
            default:
                return 0;
        }
    };
    // On a tie the first argument wins, which changes nothing because equal ranks mean equal
    // trouble.
    return rank(a) >= rank(b) ? a : b;
}

}  // namespace

std::vector<std::string> PlannedRow::Texts() const {
    std::vector<std::string> texts;
    for (const SetupFieldValue& f : file.fields)
        texts.push_back(f.text);
    return texts;
}

// The first row that cannot be read ends the save with its reason, and no file is stored in the
// result. A saved setup therefore covers every usable row.
SetupSave ReadSetup(SetupSession& session, const SetupOrigin& origin,
                    const SetupProgress& progress) {
    SetupSave save;
    SetupFile file;
    file.page = session.Resource();
    file.title = origin.title;
    file.address = origin.address;
    file.baud = origin.baud;
    file.selections = session.Selections();
    const std::vector<const SetupRow*> rows = session.UsableRows();
    const int total = static_cast<int>(rows.size());
    for (int i = 0; i < total; ++i) {
        const SetupRow& row = *rows[static_cast<std::size_t>(i)];
        SetupRowResult read = session.Read(row);
        if (read.outcome != SetupOutcome::Ok) {
            save.outcome = read.outcome;
            save.error = "“" + row.label + "”读取失败：" + read.message;
            return save;
        }
        SetupFileRow out;
        out.label = row.label;
        out.unit = row.unit;
        out.calibration = row.IsCalibration();
        // Relies on a good read bringing one text per field in the order of the fields.
        for (std::size_t f = 0; f < row.fields.size(); ++f)
            out.fields.push_back({row.fields[f].id, read.texts[f]});
        out.registers = std::move(read.registers);
        file.rows.push_back(std::move(out));
        Tell(progress, i + 1, total, row.label);
    }
    // Stamped after the last read, so the time is when the setup was complete.
    file.saved = UtcTimestampNow();
    file.program = "ravelto " + std::string(project::Version());
    save.file = std::move(file);
    return save;
}

// All or nothing: an unknown row, a row given twice or a refused value sets the error and ends the
// planning. Rows already planned may still be in the result, so a caller must look at the error
// first.
SetupPlan PlanSetup(SetupSession& session, const SetupFile& file, bool includeCalibration) {
    SetupPlan plan;
    if (file.page != session.Resource()) {
        plan.error = "这是页面 " + std::to_string(file.page) + "（" + file.title +
                     "）的参数文件，不是本页面（" + std::to_string(session.Resource()) + "）的";
        return plan;
    }
    // Must come before UsableRows, as the choices decide which rows are shown. A refusal here can
    // leave the session's combos partly changed.
    if (std::string refusal = session.Select(file.selections); !refusal.empty()) {
        plan.error = refusal;
        return plan;
    }
    const std::vector<const SetupRow*> usable = session.UsableRows();
    std::set<const SetupRow*> taken;
    for (const SetupFileRow& fileRow : file.rows) {
        // A row is known by its field ids alone. The label is not compared, so a file row with ids
        // 2047 matches the page row with field 2047 whatever its label says.
        const auto match = std::find_if(usable.begin(), usable.end(), [&](const SetupRow* row) {
            return FieldIds(*row) == FieldIds(fileRow);
        });
        if (match == usable.end()) {
            plan.error = "文件中的“" + fileRow.label + "”不是本页面的参数行";
            return plan;
        }
        // The second value of insert is false when the page row is already taken. Without this
        // test the same parameter could be written twice with different values.
        if (!taken.insert(*match).second) {
            plan.error = "文件中的“" + fileRow.label + "”出现了两次";
            return plan;
        }
        // Either side can mark a row as calibration. The skip comes after the checks above, so an
        // unknown or repeated calibration row is refused even when calibration is left out, but
        // its values are not checked.
        if (((*match)->IsCalibration() || fileRow.calibration) && !includeCalibration)
            continue;
        // The plan keeps a pointer into the session's rows and must not outlive the session.
        PlannedRow planned{*match, fileRow};
        if (std::string refusal = session.Check(**match, planned.Texts()); !refusal.empty()) {
            plan.error = "文件中“" + fileRow.label + "”的值被页面拒绝：" + refusal;
            return plan;
        }
        plan.rows.push_back(std::move(planned));
    }
    return plan;
}

// Gives exactly one comparison per planned row, in the plan's order, skipped rows included.
// ApplySetup depends on this when it uses one index for both lists.
std::vector<RowComparison> CompareSetup(SetupSession& session, const SetupPlan& plan,
                                        const SetupProgress& progress,
                                        const std::atomic<bool>* stop) {
    std::vector<RowComparison> comparisons;
    const int total = static_cast<int>(plan.rows.size());
    bool silent = false;
    for (int i = 0; i < total; ++i) {
        const PlannedRow& planned = plan.rows[static_cast<std::size_t>(i)];
        RowComparison c;
        c.label = planned.file.label;
        c.file = planned.Texts();
        // After a device that did not answer, the other rows are not asked: each would wait
        // out its timeout for nothing.
        if (silent || Stopped(stop)) {
            // Silence takes precedence over a stop, so a dead device is reported as such even if
            // the user stopped meanwhile.
            c.outcome = silent ? SetupOutcome::NoReply : SetupOutcome::Failed;
            c.error = silent ? "设备无响应" : "未读取";
            comparisons.push_back(std::move(c));
            continue;
        }
        const SetupRowResult read = session.Read(*planned.row);
        c.outcome = read.outcome;
        if (read.outcome == SetupOutcome::Ok) {
            c.read = true;
            c.device = read.texts;
            c.differs = !SameSetupTexts(c.device, c.file);
        } else {
            c.error = read.message;
            // Only silence ends the asking. After a refusal or a damaged reply the next row is
            // still read.
            silent = read.outcome == SetupOutcome::NoReply;
        }
        comparisons.push_back(std::move(c));
        Tell(progress, i + 1, total, planned.file.label);
    }
    return comparisons;
}

std::string RowVerdictText(RowVerdict verdict) {
    switch (verdict) {
        case RowVerdict::Equal:
            return "一致";
        case RowVerdict::Differs:
            return "不一致";
        default:
            return "失败";
    }
}

// A write counts only once the device has been read again. The verdict is settled by that second
// read; when either step fails, the outcome and message tell why, and "读回失败" marks a failure that
// came after the write was accepted.
RowWrite WriteSetupRow(SetupSession& session, const PlannedRow& planned) {
    RowWrite result;
    const std::vector<std::string> texts = planned.Texts();
    const SetupRowResult written = session.Write(*planned.row, texts);
    if (written.outcome != SetupOutcome::Ok) {
        result.outcome = written.outcome;
        result.message = written.message;
        return result;
    }
    const SetupRowResult read = session.Read(*planned.row);
    if (read.outcome != SetupOutcome::Ok) {
        result.outcome = read.outcome;
        result.message = "读回失败：" + read.message;
        return result;
    }
    result.readBack = read.texts;
    // Compared by value and not by spelling, so "1.50" in the file and "1.5" read back are equal.
    result.verdict = SameSetupTexts(read.texts, texts) ? RowVerdict::Equal : RowVerdict::Differs;
    return result;
}

std::string DeviceStateText(DeviceResult::State state) {
    switch (state) {
        case DeviceResult::State::Equal:
            return "全部一致";
        case DeviceResult::State::Differs:
            return "不一致";
        case DeviceResult::State::NoReply:
            return "无响应";
        case DeviceResult::State::Refused:
            return "设备拒绝";
        default:
            return "失败";
    }
}

// Reads all rows before writing any, and leaves rows that already match untouched. Applying the
// same plan twice therefore writes nothing the second time if the values held.
DeviceResult ApplySetup(SetupSession& session, const SetupPlan& plan, const SetupProgress& progress,
                        const std::atomic<bool>* stop) {
    DeviceResult result;
    result.address = session.Link() ? session.Link()->Address() : 0;
    result.state = DeviceResult::State::Equal;
    const int rows = static_cast<int>(plan.rows.size());
    const std::vector<RowComparison> comparisons = CompareSetup(
        session, plan,
        [&](int done, int, const std::string& what) { Tell(progress, done, rows * 2, what); },
        stop);
    for (std::size_t i = 0; i < comparisons.size(); ++i) {
        const RowComparison& c = comparisons[i];
        // A row that could not be read is not written; it is listed among the differing ones
        // because its state is unknown.
        if (!c.read) {
            result.state = Worse(result.state, StateOf(c.outcome));
            // A device that does not answer is that, whichever row asked first.
            if (c.outcome == SetupOutcome::NoReply) {
                // Replaces any earlier message and ends the work on this device. Rows before this
                // one have already been dealt with.
                result.message = c.error;
                result.state = DeviceResult::State::NoReply;
                return result;
            }
            if (result.message.empty())
                result.message = "“" + c.label + "”：" + c.error;
            result.differing.push_back(c.label);
            continue;
        }
        if (!c.differs)
            continue;
        // Tested before each write, so a stop never cuts one short between writing and reading
        // back. Rows left unwritten are listed and the device counts as failed.
        if (Stopped(stop)) {
            result.state = Worse(result.state, DeviceResult::State::Failed);
            result.differing.push_back(c.label);
            continue;
        }
        const RowWrite write = WriteSetupRow(session, plan.rows[i]);
        Tell(progress, rows + static_cast<int>(i) + 1, rows * 2, c.label);
        if (write.verdict == RowVerdict::Equal)
            continue;
        result.differing.push_back(c.label);
        const DeviceResult::State state = write.verdict == RowVerdict::Differs
                                              ? DeviceResult::State::Differs
                                              : StateOf(write.outcome);
        // A row reaching this point was not confirmed, so an outcome that translates to Equal is
        // turned into Failed and cannot pass as success.
        result.state =
            Worse(result.state,
                  state == DeviceResult::State::Equal ? DeviceResult::State::Failed : state);
        // Only the first trouble is told in words. The labels of the others are in the differing
        // list.
        if (result.message.empty())
            result.message = "“" + c.label + "”：" +
                             (write.message.empty() ? "读回的值与文件不同" : write.message);
    }
    return result;
}

// Works the devices one by one through the session's single link. A device that fails does not end
// the run, but a stop does, so there may be fewer results than addresses.
std::vector<DeviceResult> CloneSetup(SetupSession& session, const SetupPlan& plan,
                                     const std::vector<int>& addresses,
                                     const SetupProgress& progress, const std::atomic<bool>* stop,
                                     const std::function<void(const DeviceResult&)>& done) {
    std::vector<DeviceResult> results;
    CLink* link = session.Link();
    if (!link)
        return results;
    // Kept so that the link can be pointed back at its own device after the loop, also when the
    // run is stopped.
    const std::uint8_t before = link->Address();
    const int total = static_cast<int>(addresses.size());
    for (int i = 0; i < total && !Stopped(stop); ++i) {
        const int address = addresses[static_cast<std::size_t>(i)];
        // The cast needs addresses that fit a byte. Those from ParseAddressList do, being 1 to
        // 247.
        link->SetAddress(static_cast<std::uint8_t>(address));
        Tell(progress, i, total, "地址 " + std::to_string(address));
        // Given no progress function, since its row counts would mix with the device counts told
        // here.
        DeviceResult result = ApplySetup(session, plan, {}, stop);
        result.address = address;
        // Called after each device, so a caller can show results while the rest are still running.
        if (done)
            done(result);
        results.push_back(std::move(result));
        Tell(progress, i + 1, total, "地址 " + std::to_string(address));
    }
    link->SetAddress(before);
    return results;
}

// Takes single addresses and ranges, parted by blanks, commas, semicolons, tabs or line ends.
// "1-3, 7 2" gives 1, 2, 3, 7: the order typed is kept and a repeated address counts once.
std::vector<int> ParseAddressList(const std::string& text, std::string& error) {
    std::vector<int> addresses;
    error.clear();
    std::string list = text;
    for (char& c : list) {
        if (c == ',' || c == ';' || c == '\t' || c == '\n')
            c = ' ';
    }
    std::size_t at = 0;
    const auto number = [&](const std::string& word, int& out) {
        // The whole word must be used up, so "12a" is refused, and so is an empty word, which
        // brings no number at all.
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        return ec == std::errc() && end == word.data() + word.size() && out >= 1 && out <= 247;
    };
    while (at < list.size()) {
        const std::size_t begin = list.find_first_not_of(' ', at);
        if (begin == std::string::npos)
            break;
        // For the last word find returns npos, and min turns that into the end of the list.
        const std::size_t end = std::min(list.find(' ', begin), list.size());
        const std::string word = list.substr(begin, end - begin);
        at = end;
        const std::size_t dash = word.find('-');
        int first = 0;
        int last = 0;
        // A single address is read into both ends, so the loop below serves both forms. "9-3" is
        // refused for its order, "-5" and "5-" for an empty end. A range may hold no blanks: "5 -
        // 7" falls into three words and fails at the dash.
        const bool ok = dash == std::string::npos
                            ? number(word, first) && number(word, last)
                            : number(word.substr(0, dash), first) &&
                                  number(word.substr(dash + 1), last) && first <= last;
        if (!ok) {
            error = "“" + word + "”不是 1-247 的地址";
            // One bad word discards the addresses read before it, so a mistyped list never runs in
            // part.
            return {};
        }
        for (int a = first; a <= last; ++a) {
            if (std::find(addresses.begin(), addresses.end(), a) == addresses.end())
                addresses.push_back(a);
        }
    }
    if (addresses.empty())
        error = "没有地址";
    return addresses;
}

std::string CloneResultsCsv(const std::vector<DeviceResult>& results,
                            const i18n::TextTranslator& shown) {
    const auto word = [&shown](const std::string& text) { return i18n::Translated(shown, text); };
    // Quotes the field and doubles any quote inside it, as CSV asks: a"b becomes "a""b". Commas
    // and line breaks in a message then stay within their field.
    const auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"')
                out += '"';
            out += c;
        }
        return out + "\"";
    };
    // The three leading bytes are the UTF-8 mark, by which spreadsheet programs such as Excel
    // recognise the encoding and show Chinese text properly.
    std::string csv = "\xEF\xBB\xBF" + word("地址") + "," + word("结果") + "," +
                      word("不一致的行") + "," + word("说明") + "\r\n";
    for (const DeviceResult& r : results) {
        std::string rows;
        // Each label is translated by itself before joining, as the translator would hardly know
        // the joined text. The separator is translated too.
        for (const std::string& label : r.differing)
            rows += (rows.empty() ? "" : word("；")) + word(label);
        csv += std::to_string(r.address) + "," + quoted(word(DeviceStateText(r.state))) + "," +
               quoted(rows) + "," + quoted(word(r.message)) + "\r\n";
    }
    return csv;
}
