/*
 * Reads and writes page rows by filling the form, running the page's own operation and judging the
 * outcome. Reads go through ResultOf, which looks first at whether the fields were filled and only
 * then at the operation's record; writes have no such evidence and rely on the record through
 * OutcomeOf. The form is the shared state: rows are emptied before a button reads them, and texts
 * are put in before a set button runs.
 */
#include "row_values.h"

#include <algorithm>
#include <set>

#include "field_text.h"
#include "link/modbus_exception.h"

namespace {

constexpr const char* kNoReplyText = "设备无响应";

// Searches from the newest message back and skips confirmation questions, which do not say how the
// operation ended.
std::string LastWords(const PageOperation& done) {
    for (auto m = done.messages.rbegin(); m != done.messages.rend(); ++m) {
        if (!m->confirm)
            return m->text;
    }
    return "";
}

// Why an operation did not give what it should: the page's own words where it said any.
std::string ReasonOf(const PageOperation& done, RowOutcome outcome, const char* otherwise) {
    std::string words = LastWords(done);
    if (!words.empty())
        return words;
    if (outcome == RowOutcome::NoReply)
        return kNoReplyText;
    if (outcome == RowOutcome::Refused)
        return DeviceRefusalText(done.record.exception);
    return otherwise;
}

// Text of blanks alone counts as missing. An empty list counts as complete.
bool Complete(const std::vector<std::string>& texts) {
    return std::none_of(texts.begin(), texts.end(),
                        [](const std::string& t) { return TrimmedText(t).empty(); });
}

void Empty(CDevicePage& page, const PageRow& row) {
    for (const RowField& f : row.fields) {
        if (f.combo)
            page.Model().SetSelection(f.id, -1);
        else
            page.Model().SetText(f.id, "");
    }
}

}  // namespace

// The order of the tests matters. With no requests, noReply == requests would hold as 0 == 0, so
// that case is settled first. One refusal outweighs missing replies. If 1 of 3 requests got no
// reply and none was refused, the result is Damaged, because NoReply needs all of them unanswered.
RowOutcome OutcomeOf(const OperationRecord& r) {
    if (r.AllGood())
        return RowOutcome::Ok;
    if (r.requests == 0)
        return r.portClosed ? RowOutcome::PortClosed : RowOutcome::InputRefused;
    if (r.refused > 0)
        return RowOutcome::Refused;
    if (r.noReply == r.requests)
        return RowOutcome::NoReply;
    return RowOutcome::Damaged;
}

std::vector<std::string> RowTexts(const CDevicePage& page, const PageRow& row) {
    std::vector<std::string> texts;
    const FormModel& model = const_cast<CDevicePage&>(page).Model();
    for (const RowField& f : row.fields)
        texts.push_back(f.combo ? model.SelectedText(f.id) : model.Text(f.id));
    return texts;
}

// Stops at the first text that does not fit; fields before it keep their new values. A combo item
// must match its text exactly.
std::string FillRow(CDevicePage& page, const PageRow& row, const std::vector<std::string>& texts) {
    if (texts.size() != row.fields.size())
        return "“" + row.label + "”的值个数不对";
    FormModel& model = page.Model();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const RowField& f = row.fields[i];
        if (!f.combo) {
            model.SetText(f.id, texts[i]);
            continue;
        }
        const std::vector<std::string> items = model.Items(f.id);
        const auto item = std::find(items.begin(), items.end(), texts[i]);
        if (item == items.end())
            return "“" + texts[i] + "”不是“" + row.label + "”的选项";
        model.SetSelection(f.id, static_cast<int>(item - items.begin()));
    }
    return "";
}

namespace {

// What an operation that should have filled `texts` met, when they are not all there.
RowResult ResultOf(const PageOperation& done, std::vector<std::string> texts) {
    RowResult result;
    result.texts = std::move(texts);
    result.registers = done.record.reads;
    // Filled fields decide: the row is Ok even if another request of the same operation failed,
    // which matters when one operation reads several rows.
    if (Complete(result.texts))
        return result;
    result.outcome = OutcomeOf(done.record);
    // Every request answered and still a field empty: the value is none the page can show.
    if (result.outcome == RowOutcome::Ok || result.outcome == RowOutcome::InputRefused)
        result.outcome = RowOutcome::Damaged;
    // The outcome must be final before the reason is chosen, since it selects the fallback words.
    result.exception = done.record.exception;
    result.message = ReasonOf(done, result.outcome, "读取失败");
    return result;
}

}  // namespace

RowResult ReadRow(CDevicePage& page, const PageRow& row) {
    // Without this, an old value left by a failed read would pass the completeness test in
    // ResultOf and be reported as Ok.
    Empty(page, row);
    const PageOperation done = page.Perform(row.readButton);
    return ResultOf(done, RowTexts(page, row));
}

RowResult WriteRow(CDevicePage& page, const PageRow& row, const std::vector<std::string>& texts) {
    RowResult result;
    result.texts = texts;
    // A text that does not fit ends here, before the set button runs, so nothing is sent.
    if (std::string refusal = FillRow(page, row, texts); !refusal.empty()) {
        result.outcome = RowOutcome::InputRefused;
        result.message = std::move(refusal);
        return result;
    }
    const PageOperation done = page.Perform(row.setButton);
    result.outcome = OutcomeOf(done.record);
    if (result.Ok())
        return result;
    result.exception = done.record.exception;
    result.message = ReasonOf(done, result.outcome, "写入失败");
    return result;
}

RowResult WriteAndReadBack(CDevicePage& page, const PageRow& row,
                           const std::vector<std::string>& texts) {
    const RowResult written = WriteRow(page, row, texts);
    if (!written.Ok())
        return written;
    RowResult back = ReadRow(page, row);
    if (!back.Ok())
        return back;
    // The sizes are compared first because this form of std::equal takes the second range to be at
    // least as long as the first.
    const bool same = back.texts.size() == texts.size() &&
                      std::equal(texts.begin(), texts.end(), back.texts.begin(), SameValueText);
    if (!same)
        back.outcome = RowOutcome::Differs;
    return back;
}

// The checked texts stay in the row's fields afterwards.
std::string CheckRow(CDevicePage& page, const PageRow& row, const std::vector<std::string>& texts) {
    if (std::string refusal = FillRow(page, row, texts); !refusal.empty())
        return refusal;
    CLink* link = page.Link();
    page.AttachLink(nullptr);
    const PageOperation done = page.Perform(row.setButton);
    // The link is put back before the result is judged, so that later operations of the page can
    // reach the device.
    page.AttachLink(link);
    // With no link, a value the page takes goes as far as finding the port closed; one it
    // refuses never gets there, and the page says why.
    return OutcomeOf(done.record) == RowOutcome::InputRefused ? LastWords(done) : "";
}

bool RowUsable(const CDevicePage& page, const PageRow& row, int button) {
    const FormModel& model = const_cast<CDevicePage&>(page).Model();
    const auto usable = [&](int id) { return model.Visible(id) && model.Enabled(id); };
    // The button must be shown and enabled, the fields only shown. Button 0 is never usable.
    return button != 0 && usable(button) &&
           std::all_of(row.fields.begin(), row.fields.end(),
                       [&](const RowField& f) { return model.Visible(f.id); });
}

// The result lists the rows filled by the refresh first, then those of each read button, so it
// need not follow the page's order.
std::vector<PageReading> ReadPage(CDevicePage& page) {
    std::vector<PageRow> rows = page.Rows();
    std::erase_if(rows, [](const PageRow& r) { return !r.Reads() || r.fields.empty(); });

    std::vector<PageReading> readings;
    // The live refresh fills the rows that have no read button: a row is read by it when the
    // refresh set its fields.
    FormModel& model = page.Model();
    model.BeginTextLog();
    const PageOperation refresh = page.Perform(0);
    const std::set<int> refreshed = model.EndTextLog();
    for (const PageRow& row : rows) {
        if (row.readButton != 0)
            continue;
        // One written field is enough to count the row as read; ResultOf then reports any field
        // still empty.
        const bool read = std::any_of(row.fields.begin(), row.fields.end(),
                                      [&](const RowField& f) { return refreshed.contains(f.id); });
        if (!read)
            continue;
        readings.push_back({row, ResultOf(refresh, RowTexts(page, row))});
    }
    // Each read button once, for every row it reads (a read group reads several).
    std::set<int> clicked;
    for (const PageRow& first : rows) {
        const int button = first.readButton;
        // The insert comes last, so a button is marked as used only when a usable row is found. A
        // hidden first row does not keep later rows of the same button from being read.
        if (button == 0 || !RowUsable(page, first, button) || !clicked.insert(button).second)
            continue;
        std::vector<const PageRow*> group;
        for (const PageRow& row : rows) {
            if (row.readButton == button && RowUsable(page, row, button)) {
                // The pointers stay valid because rows is not changed after the filtering above.
                group.push_back(&row);
                Empty(page, row);
            }
        }
        // The whole group is emptied before this single click, and each row is then judged by its
        // own fields against the shared record.
        const PageOperation done = page.Perform(button);
        for (const PageRow* row : group)
            readings.push_back({*row, ResultOf(done, RowTexts(page, *row))});
    }
    return readings;
}
