// pages, read and write: the device pages of the window, worked without it.

#include <algorithm>
#include <memory>

#include "app/field_text.h"
#include "app/page_walk.h"
#include "app/register_csv.h"
#include "app/row_values.h"
#include "commands.h"
#include "exit_code.h"
#include "form/label_text.h"
#include "json_line.h"
#include "link/link.h"
#include "pages/page_catalog.h"
#include "pages/register_map.h"

namespace {

constexpr const char* kPathSeparator = " / ";

// An unbuilt page counts as absent, exactly like a number that no page has. The answer comes from
// the first entry with this number.
bool IsDevicePage(int resource) {
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        if (place.resource == resource)
            return place.built;
    }
    return false;
}

// The page with the link attached and its creation steps run, or nullptr with the reason told.
std::unique_ptr<CDevicePage> OpenPage(int resource, CLink& link, std::ostream& err) {
    // The number comes straight from the command line, so it is checked here before the catalog is
    // asked to create anything; the callers turn nullptr into the usage exit code.
    if (!IsDevicePage(resource)) {
        err << "没有页面 " << resource << "（ravelto-cli pages 列出全部页面）\n";
        return nullptr;
    }
    std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
    // The link is attached before OnInit so that the creation steps already run with it. It is not
    // open yet: both callers open it only after this function has returned a page.
    page->AttachLink(&link);
    page->OnInit();
    return page;
}

// The exit code of a command whose rows did not all go well: a refusal (or input the page
// refused) says so; only silence throughout is "no reply".
ExitCode ExitOf(const std::vector<RowOutcome>& failures, bool anyAnswered) {
    const auto any = [&](RowOutcome o) {
        return std::find(failures.begin(), failures.end(), o) != failures.end();
    };
    // The order of these tests is the precedence of the codes. Failures of NoReply and
    // InputRefused together give InputRefused, because the first match returns.
    if (any(RowOutcome::InputRefused))
        return ExitCode::InputRefused;
    if (any(RowOutcome::Refused) || any(RowOutcome::Differs))
        return ExitCode::DeviceRefused;
    // Silence counts only when nothing at all answered: three silent rows give NoReply, but two
    // silent rows beside one that was read give Failed. all_of is true for an empty list, so
    // callers pass at least one failure.
    if (!anyAnswered && std::all_of(failures.begin(), failures.end(),
                                    [](RowOutcome o) { return o == RowOutcome::NoReply; }))
        return ExitCode::NoReply;
    return ExitCode::Failed;
}

// Puts the fields of one row into a single text: "1" and "2" become "1 / 2", and a single text
// stays as it is.
std::string JoinedTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts)
        joined += (joined.empty() ? "" : " / ") + t;
    return joined;
}

// A row by its label as the page shows it, or without the blanks and the colon around it.
const PageRow* FindRow(const std::vector<PageRow>& rows, const std::string& label) {
    // The exact labels of all rows are tried before the looser match, so an exact label wins even
    // over an earlier row that differs from it only in the colon. Within each pass the first match
    // is taken.
    for (const PageRow& row : rows) {
        if (row.label == label)
            return &row;
    }
    for (const PageRow& row : rows) {
        if (LabelWithoutColon(row.label) == LabelWithoutColon(label))
            return &row;
    }
    return nullptr;
}

}  // namespace

// Prints one line per built page with tabs between number, category and title. The last path
// element is the title and those before it form the category: A, B, C gives "A / B" and then "C".
int RunPages(std::ostream& out) {
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        if (!place.built)
            continue;
        std::string category;
        // Written as i + 1 < size() because size() - 1 would wrap around for an empty path.
        for (std::size_t i = 0; i + 1 < place.path.size(); ++i)
            category += (i == 0 ? "" : kPathSeparator) + place.path[i];
        out << place.resource << '\t' << category << '\t' << place.path.back() << '\n';
    }
    return ToInt(ExitCode::Done);
}

// Needs no device: the register table is derived from the rows the page describes, so no link is
// made or attached here.
int RunRegisters(int resource, bool csv, std::ostream& out, std::ostream& err) {
    const PagePlace* place = nullptr;
    // Kept in a local because place points into it until the title is read for the JSON at the
    // end.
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
        // From here on a key is added only when the entry has something for it, so a reader of the
        // JSON has to test for the key and not for null.
        if (!e.choiceValues.empty())
            row["choice_values"] = e.choiceValues;
        if (e.commandValue)
            row["value"] = *e.commandValue;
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

// Line settings and page number are checked before the port is opened, so a usage error ends the
// command without touching the line.
int RunRead(const LineArgs& line, int resource, std::ostream& out, std::ostream& err) {
    const ConnectionCheck check = CheckLineArgs(line);
    if (!check.error.empty()) {
        err << check.error << '\n';
        return ToInt(ExitCode::Usage);
    }
    // Declared before the page, which holds its address: on the early returns below, the page is
    // destroyed first and never outlives its link.
    CLink link;
    std::unique_ptr<CDevicePage> page = OpenPage(resource, link, err);
    if (!page)
        return ToInt(ExitCode::Usage);
    if (!OpenLink(link, check.choice, err))
        return ToInt(ExitCode::Failed);

    const std::vector<PageReading> readings = ReadPage(*page);
    Json values = Json::array();
    std::vector<RowOutcome> failures;
    bool anyRead = false;
    for (const PageReading& r : readings) {
        Json value{{"label", r.row.label}, {"unit", r.row.unit}};
        // The single fields are listed only for a row with more than one; "text" is there for
        // every row, joined from the fields or null when the read failed.
        if (r.result.texts.size() > 1)
            value["texts"] = r.result.texts;
        if (r.result.Ok()) {
            value["text"] = JoinedTexts(r.result.texts);
            anyRead = true;
        } else {
            value["text"] = nullptr;
            value["error"] = r.result.message;
            failures.push_back(r.result.outcome);
        }
        values.push_back(std::move(value));
    }
    // The values are printed even when some rows failed; the failures show in each row's "error"
    // and in the exit code.
    out << JsonLine(Json{{"page", resource}, {"values", values}}) << '\n';
    // Detached before the link is closed, so the page is not left holding a closed link.
    page->AttachLink(nullptr);
    link.Close();
    // A page without readings ends as Done. ExitOf must not see the empty list, since it would
    // report it as NoReply.
    return ToInt(failures.empty() ? ExitCode::Done : ExitOf(failures, anyRead));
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
    // row points into this vector, so it has to live until the end of the function.
    const std::vector<PageRow> rows = page->Rows();
    const PageRow* row = FindRow(rows, rowLabel);
    if (row == nullptr) {
        err << "页面 " << resource << " 没有“" << rowLabel << "”这一行；可选：\n";
        // Only rows that have a set button are offered as alternatives, not every row of the page.
        for (const PageRow& r : rows) {
            if (r.Writes() && r.setButton != 0)
                err << r.label << '\n';
        }
        return ToInt(ExitCode::Usage);
    }
    // The command line carries exactly one value, so a row with two or more fields cannot be set
    // here. This is judged on the state OnInit left, before the port is opened.
    if (!row->Writes() || !RowUsable(*page, *row, row->setButton) || row->fields.size() != 1) {
        err << "“" << row->label << "”这一行不能设置\n";
        return ToInt(ExitCode::Usage);
    }
    if (!OpenLink(link, check.choice, err))
        return ToInt(ExitCode::Failed);

    ExitCode code = ExitCode::Done;
    // "readBack" starts as null and stays so when the row was written but cannot be read back.
    Json result{{"page", resource}, {"row", row->label}, {"written", value}, {"readBack", nullptr}};
    const RowResult written = WriteRow(*page, *row, {value});
    if (!written.Ok()) {
        err << written.message << '\n';
        // With a single failure and nothing answered, ExitOf simply maps the outcome: NoReply
        // stays NoReply, Refused becomes DeviceRefused.
        code = ExitOf({written.outcome}, false);
    } else if (!row->Reads() || !RowUsable(*page, *row, row->readButton)) {
        // The write itself went well, so the code stays Done; the message and the null in the JSON
        // tell that the value was not confirmed.
        err << "“" << row->label << "”这一行不能读回\n";
        out << JsonLine(result) << '\n';
    } else {
        const RowResult back = ReadRow(*page, *row);
        if (!back.Ok()) {
            // The value has been written by now, but without a reading to compare there is no JSON
            // line, and the exit code is that of the failed read.
            err << back.message << '\n';
            code = ExitOf({back.outcome}, false);
        } else {
            const std::string readBack = back.texts.front();
            result["readBack"] = readBack;
            // Printed before the comparison, so that a differing value also reaches standard
            // output; only the exit code and the message tell the two cases apart.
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
