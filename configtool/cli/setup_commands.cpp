// save, restore and clone: the device page's parameter rows through its own buttons, as the
// window's "保存参数…", "载入参数…" and clone do.

#include "setup_commands.h"

#include "app/page_walk.h"
#include "app/setup_transfer.h"
#include "exit_code.h"
#include "json_line.h"
#include "link/link.h"

namespace {

// The list is static because the returned pointer goes into it and has to stay valid after the
// return; it is built once, on the first call.
const PagePlace* FindPage(int resource) {
    static const std::vector<PagePlace> places = DevicePagesInTabOrder();
    for (const PagePlace& place : places) {
        if (place.resource == resource && place.built)
            return &place;
    }
    return nullptr;
}

// Ok is the only outcome that gives Done; whatever is not named here ends as Failed.
ExitCode CodeOf(SetupOutcome outcome) {
    switch (outcome) {
        case SetupOutcome::Ok:
            return ExitCode::Done;
        case SetupOutcome::NoReply:
            return ExitCode::NoReply;
        case SetupOutcome::Refused:
            return ExitCode::DeviceRefused;
        case SetupOutcome::InputRefused:
            return ExitCode::InputRefused;
        default:
            return ExitCode::Failed;
    }
}

// Refused and Differs share a code: in both cases the device answered but did not end up with the
// file's values.
ExitCode CodeOf(DeviceResult::State state) {
    switch (state) {
        case DeviceResult::State::Equal:
            return ExitCode::Done;
        case DeviceResult::State::NoReply:
            return ExitCode::NoReply;
        case DeviceResult::State::Refused:
        case DeviceResult::State::Differs:
            return ExitCode::DeviceRefused;
        default:
            return ExitCode::Failed;
    }
}

// These words go into the JSON of clone, so scripts may depend on them; they are not translated.
const char* ResultName(DeviceResult::State state) {
    switch (state) {
        case DeviceResult::State::Equal:
            return "equal";
        case DeviceResult::State::Differs:
            return "differs";
        case DeviceResult::State::NoReply:
            return "no reply";
        case DeviceResult::State::Refused:
            return "refused";
        default:
            return "failed";
    }
}

const char* VerdictName(RowVerdict verdict) {
    switch (verdict) {
        case RowVerdict::Equal:
            return "equal";
        case RowVerdict::Differs:
            return "differs";
        default:
            return "failed";
    }
}

// A row's value: its text, or the texts of its fields when it has several.
Json Value(const std::vector<std::string>& texts) {
    // One text gives a plain string, "5", and two give a list, ["1","2"]. No texts would give an
    // empty list, which is why restore puts null for an empty read-back itself.
    if (texts.size() == 1)
        return texts.front();
    Json list = Json::array();
    for (const std::string& t : texts)
        list.push_back(t);
    return list;
}

// The file and the session's plan for it; nullopt with the reason told when it is refused.
std::optional<SetupPlan> Plan(SetupSession& session, const SetupFile& file, bool includeCalibration,
                              std::ostream& err) {
    SetupPlan plan = PlanSetup(session, file, includeCalibration);
    if (!plan.error.empty()) {
        // The message says that nothing was sent, which holds because both callers make the plan
        // before they open the link. Keep that order.
        err << plan.error << "；未发送任何数据\n";
        return std::nullopt;
    }
    return plan;
}

// The file, when it can be read and its page is one this program has.
std::optional<SetupFile> Load(const std::string& path, std::ostream& err) {
    SetupFileParse parse = LoadSetupFile(path);
    if (!parse.file) {
        err << path << ": " << parse.error << "；未发送任何数据\n";
        return std::nullopt;
    }
    // Checked before a session is made for the page number found in the file, which may name a
    // page that is not built here.
    if (!FindPage(parse.file->page)) {
        err << "文件所属的页面 " << parse.file->page << " 不存在；未发送任何数据\n";
        return std::nullopt;
    }
    return std::move(parse.file);
}

std::optional<ConnectionChoice> Connection(const LineArgs& line, std::ostream& err) {
    // The whole connection check, address included, runs without opening the port.
    const ConnectionCheck check = CheckLineArgs(line);
    if (!check.error.empty()) {
        err << check.error << '\n';
        return std::nullopt;
    }
    return check.choice;
}

}  // namespace

int RunSave(const LineArgs& line, int resource, const std::string& path, std::ostream& out,
            std::ostream& err) {
    const std::optional<ConnectionChoice> choice = Connection(line, err);
    if (!choice)
        return ToInt(ExitCode::Usage);
    const PagePlace* place = FindPage(resource);
    // Two cases are refused together and told apart in the message: a page that exists but has no
    // parameters to save, and a number without a page.
    if (!place || !HasSetupRows(resource)) {
        err << (place
                    ? "页面 " + std::to_string(resource) + " 没有可保存的参数"
                    : "没有页面 " + std::to_string(resource) + "（ravelto-cli pages 列出全部页面）")
            << '\n';
        return ToInt(ExitCode::Usage);
    }
    CLink link;
    // Holds the address of link and is declared after it, so it is destroyed first.
    SetupSession session(resource, &link);
    if (!OpenLink(link, *choice, err))
        return ToInt(ExitCode::Failed);
    // The page title, the address and the baud rate are handed over along with the session, as
    // details of the saved setup.
    const SetupSave save = ReadSetup(
        session, {place->path.back(), choice->address, static_cast<int>(choice->baudRate)});
    // All reading is done by now, so the port is free again before the file is written.
    link.Close();
    // SaveSetupFile is not reached without a complete result, so a file already at this path stays
    // as it was.
    if (!save.file) {
        err << save.error << "；文件未写入\n";
        return ToInt(CodeOf(save.outcome));
    }
    // An empty string means success here.
    if (const std::string error = SaveSetupFile(path, *save.file); !error.empty()) {
        err << error << '\n';
        return ToInt(ExitCode::Failed);
    }
    out << JsonLine(Json{{"page", resource}, {"file", path}, {"rows", save.file->rows.size()}})
        << '\n';
    return ToInt(ExitCode::Done);
}

// Works in three steps: compare every row of the plan with the device, stop if one of them could
// not be read, and only then write the rows that differ. Equal rows are not written.
int RunRestore(const LineArgs& line, const std::string& path, bool dryRun, std::ostream& out,
               std::ostream& err) {
    const std::optional<ConnectionChoice> choice = Connection(line, err);
    if (!choice)
        return ToInt(ExitCode::Usage);
    const std::optional<SetupFile> file = Load(path, err);
    if (!file)
        return ToInt(ExitCode::InputRefused);
    CLink link;
    SetupSession session(file->page, &link);
    // The same device gets its calibration back as it was saved.
    const std::optional<SetupPlan> plan = Plan(session, *file, true, err);
    if (!plan)
        return ToInt(ExitCode::InputRefused);
    if (!OpenLink(link, *choice, err))
        return ToInt(ExitCode::Failed);

    const std::vector<RowComparison> comparisons = CompareSetup(session, *plan);
    ExitCode code = ExitCode::Done;
    // The first row that could not be read decides the exit code. Nothing has been written at this
    // point, so the device is left as it was.
    for (const RowComparison& c : comparisons) {
        if (!c.read) {
            err << "“" << c.label << "”读取失败：" << c.error << '\n';
            code = CodeOf(c.outcome);
            break;
        }
    }
    if (code != ExitCode::Done) {
        link.Close();
        return ToInt(code);
    }
    // A dry run ends as Done whether or not it found differences; only the list tells, and it is
    // empty when there are none.
    if (dryRun) {
        Json differences = Json::array();
        for (const RowComparison& c : comparisons) {
            if (c.differs)
                differences.push_back(
                    Json{{"label", c.label}, {"device", Value(c.device)}, {"file", Value(c.file)}});
        }
        out << JsonLine(Json{{"differences", differences}}) << '\n';
        link.Close();
        return ToInt(ExitCode::Done);
    }
    Json written = Json::array();
    // The same index is used for comparisons and plan->rows, so this relies on CompareSetup giving
    // one entry per plan row, in the plan's order.
    for (std::size_t i = 0; i < comparisons.size(); ++i) {
        if (!comparisons[i].differs)
            continue;
        // A row that fails does not end the loop; the rows after it are still written.
        const RowWrite write = WriteSetupRow(session, plan->rows[i]);
        Json row{{"label", comparisons[i].label},
                 {"file", Value(comparisons[i].file)},
                 {"readBack", write.readBack.empty() ? Json() : Value(write.readBack)},
                 {"result", VerdictName(write.verdict)}};
        written.push_back(std::move(row));
        if (write.verdict == RowVerdict::Equal)
            continue;
        err << "“" << comparisons[i].label << "”"
            << (write.message.empty() ? "读回的值与文件不同" : write.message) << '\n';
        // Only the first failure sets the code: a row that differs followed by one without a reply
        // gives DeviceRefused. A differing row is mapped here by its verdict, the others by their
        // outcome.
        if (code == ExitCode::Done) {
            code = write.verdict == RowVerdict::Differs ? ExitCode::DeviceRefused
                                                        : CodeOf(write.outcome);
        }
    }
    link.Close();
    // "equal" is also true when no row differed at all; "written" is then an empty list.
    out << JsonLine(Json{{"page", file->page},
                         {"address", choice->address},
                         {"written", written},
                         {"equal", code == ExitCode::Done}})
        << '\n';
    return ToInt(code);
}

int RunClone(const LineArgs& line, const std::string& addressList, const std::string& path,
             bool includeCalibration, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::vector<int> addresses = ParseAddressList(addressList, error);
    if (!error.empty()) {
        err << "--addresses: " << error << '\n';
        return ToInt(ExitCode::Usage);
    }
    // The connection check wants one address, so it gets the first of the list: for "3,4,7" that
    // is 3. front() relies on ParseAddressList giving either an error or at least one address.
    LineArgs first = line;
    first.address = std::to_string(addresses.front());
    const std::optional<ConnectionChoice> choice = Connection(first, err);
    if (!choice)
        return ToInt(ExitCode::Usage);
    const std::optional<SetupFile> file = Load(path, err);
    if (!file)
        return ToInt(ExitCode::InputRefused);
    CLink link;
    SetupSession session(file->page, &link);
    // Unlike restore, which always brings calibration back, clone leaves the choice to the flag,
    // as the values go to other devices.
    const std::optional<SetupPlan> plan = Plan(session, *file, includeCalibration, err);
    if (!plan)
        return ToInt(ExitCode::InputRefused);
    if (!OpenLink(link, *choice, err))
        return ToInt(ExitCode::Failed);
    // One plan, one session and one open link serve all the addresses.
    const std::vector<DeviceResult> results = CloneSetup(session, *plan, addresses);
    link.Close();
    ExitCode code = ExitCode::Done;
    // One JSON line per device; "rows" and "message" appear only when there is something in them.
    for (const DeviceResult& r : results) {
        Json result{{"address", r.address}, {"result", ResultName(r.state)}};
        if (!r.differing.empty())
            result["rows"] = r.differing;
        if (!r.message.empty())
            result["message"] = r.message;
        out << JsonLine(result) << '\n';
        // Keeps the code of the first device that did not end up equal: equal, no reply, differs
        // gives NoReply. The lines of the later devices are still printed.
        if (code == ExitCode::Done)
            code = CodeOf(r.state);
    }
    return ToInt(code);
}
