// pages, read and write: the device pages of the window, worked without it.

#include <memory>

#include "app/page_walk.h"
#include "app/register_csv.h"
#include "commands.h"
#include "exit_code.h"
#include "json_line.h"
#include "link/link.h"
#include "page_driver.h"
#include "pages/page_catalog.h"
#include "pages/register_map.h"

namespace {

constexpr const char* kPathSeparator = " / ";

bool IsDevicePage(int resource) {
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        if (place.resource == resource)
            return place.built;
    }
    return false;
}

// The page with the link attached and its creation steps run, or nullptr with the reason told.
std::unique_ptr<CDevicePage> OpenPage(int resource, CLink& link, std::ostream& err) {
    if (!IsDevicePage(resource)) {
        err << "没有页面 " << resource << "（ravelto-cli pages 列出全部页面）\n";
        return nullptr;
    }
    std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
    page->AttachLink(&link);
    page->OnInit();
    return page;
}

// How the requests since `before` went, for the exit code of a command that did not get
// what it asked for.
ExitCode Failure(const LinkCounters& before, const LinkCounters& after) {
    const std::uint64_t requests = after.requests - before.requests;
    if (after.exceptions > before.exceptions)
        return ExitCode::DeviceRefused;
    if (requests > 0 && after.noReply - before.noReply == requests)
        return ExitCode::NoReply;
    return ExitCode::Failed;
}

void Tell(const std::vector<FormMessage>& messages, std::ostream& err) {
    for (const FormMessage& m : messages)
        err << (m.caption.empty() ? m.text : m.caption + ": " + m.text) << '\n';
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const ValueRow* FindRow(const std::vector<ValueRow>& rows, const std::string& label) {
    for (const ValueRow& row : rows) {
        if (row.label == label)
            return &row;
    }
    for (const ValueRow& row : rows) {
        if (Trimmed(row.label) == Trimmed(label))
            return &row;
    }
    return nullptr;
}

}  // namespace

int RunPages(std::ostream& out) {
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        if (!place.built)
            continue;
        std::string category;
        for (std::size_t i = 0; i + 1 < place.path.size(); ++i)
            category += (i == 0 ? "" : kPathSeparator) + place.path[i];
        out << place.resource << '\t' << category << '\t' << place.path.back() << '\n';
    }
    return ToInt(ExitCode::Done);
}

int RunRegisters(int resource, bool csv, std::ostream& out, std::ostream& err) {
    const PagePlace* place = nullptr;
    const std::vector<PagePlace> places = DevicePagesInTabOrder();
    for (const PagePlace& p : places) {
        if (p.resource == resource && p.built)
            place = &p;
    }
    if (!place) {
        err << "没有页面 " << resource << "（ravelto-cli pages 列出全部页面）\n";
        return ToInt(ExitCode::Usage);
    }
    const std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
    page->OnInit();
    const std::vector<RegisterEntry> map = RegisterMapOf(page->Rows());
    if (csv) {
        out << RegisterMapCsv(map);
        return ToInt(ExitCode::Done);
    }
    Json rows = Json::array();
    for (const RegisterEntry& e : map) {
        Json row = {{"label", e.label},
                    {"unit", e.unit},
                    {"function", e.function},
                    {"register", e.reg},
                    {"count", e.count},
                    {"type", ValueTypeName(e.type)},
                    {"scale", e.scale},
                    {"decimals", e.decimals},
                    {"access", RowAccessName(e.access)},
                    {"kind", RowKindName(e.kind)},
                    {"choices", e.choices}};
        if (e.writeFunction != 0)
            row["write_function"] = e.writeFunction;
        if (e.writeReg)
            row["write_register"] = *e.writeReg;
        rows.push_back(std::move(row));
    }
    const Json document = {{"page", resource}, {"title", place->path.back()}, {"rows", rows}};
    out << JsonLine(document) << '\n';
    return ToInt(ExitCode::Done);
}

int RunRead(const LineArgs& line, int resource, std::ostream& out, std::ostream& err) {
    const ConnectionCheck check = CheckLineArgs(line);
    if (!check.error.empty()) {
        err << check.error << '\n';
        return ToInt(ExitCode::Usage);
    }
    CLink link;
    std::unique_ptr<CDevicePage> page = OpenPage(resource, link, err);
    if (!page)
        return ToInt(ExitCode::Usage);
    if (!OpenLink(link, check.choice, err))
        return ToInt(ExitCode::Failed);

    const std::vector<RowReading> readings = ReadPageValues(*page);
    Json values = Json::array();
    bool everyRowRead = true;
    for (const RowReading& r : readings) {
        Json value{{"label", r.row.label}, {"unit", r.row.unit}};
        if (r.text) {
            value["text"] = *r.text;
        } else {
            value["text"] = nullptr;
            value["error"] = r.error;
            everyRowRead = false;
        }
        values.push_back(std::move(value));
    }
    out << JsonLine(Json{{"page", resource}, {"values", values}}) << '\n';
    const LinkCounters counters = link.Traffic().Counters();
    page->AttachLink(nullptr);
    link.Close();
    return ToInt(everyRowRead ? ExitCode::Done : Failure({}, counters));
}

int RunWrite(const LineArgs& line, int resource, const std::string& rowLabel,
             const std::string& value, std::ostream& out, std::ostream& err) {
    const ConnectionCheck check = CheckLineArgs(line);
    if (!check.error.empty()) {
        err << check.error << '\n';
        return ToInt(ExitCode::Usage);
    }
    CLink link;
    std::unique_ptr<CDevicePage> page = OpenPage(resource, link, err);
    if (!page)
        return ToInt(ExitCode::Usage);
    PageDriver driver(*page);
    const std::vector<ValueRow> rows = driver.Rows();
    const ValueRow* row = FindRow(rows, rowLabel);
    if (row == nullptr) {
        err << "页面 " << resource << " 没有“" << rowLabel << "”这一行；可选：\n";
        for (const ValueRow& r : rows)
            err << r.label << '\n';
        return ToInt(ExitCode::Usage);
    }
    if (!driver.Usable(row->setButton)) {
        err << "“" << row->label << "”这一行不能设置\n";
        return ToInt(ExitCode::Usage);
    }
    if (!OpenLink(link, check.choice, err))
        return ToInt(ExitCode::Failed);

    ExitCode code = ExitCode::Done;
    Json result{{"page", resource}, {"row", row->label}, {"written", value}, {"readBack", nullptr}};
    const LinkCounters beforeSet = link.Traffic().Counters();
    driver.SetText(row->field, value);
    const PageDriver::Effect set = driver.Click(row->setButton);
    const LinkCounters afterSet = link.Traffic().Counters();
    Tell(set.messages, err);
    if (afterSet.requests == beforeSet.requests) {
        code = ExitCode::InputRefused;
    } else if (afterSet.good == beforeSet.good) {
        code = Failure(beforeSet, afterSet);
    } else if (!driver.Usable(row->readButton)) {
        err << "“" << row->label << "”这一行不能读回\n";
        out << JsonLine(result) << '\n';
    } else {
        driver.SetText(row->field, "");
        const PageDriver::Effect read = driver.Click(row->readButton);
        Tell(read.messages, err);
        const std::string readBack = driver.Text(row->field);
        if (Trimmed(readBack).empty()) {
            code = Failure(afterSet, link.Traffic().Counters());
        } else {
            result["readBack"] = readBack;
            out << JsonLine(result) << '\n';
            if (!SameValueText(readBack, value)) {
                err << "读回的值 " << readBack << " 与写入的 " << value << " 不同\n";
                code = ExitCode::DeviceRefused;
            }
        }
    }
    page->AttachLink(nullptr);
    link.Close();
    return ToInt(code);
}
