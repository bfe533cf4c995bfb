/*
 * Works a private page for a device's setup: the constructor makes it and collects its setup rows,
 * Select puts its type combos in the wanted state, and Read, Write and Check pass a row on to the
 * functions for row values. Their results are translated into the setup's own outcome type. Which
 * rows are usable depends on the combos, so Select comes before UsableRows.
 */
#include "setup_session.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "field_text.h"
#include "pages/generic_page.h"
#include "pages/page_catalog.h"
#include "row_values.h"

namespace {

// InputRefused stays apart from Refused: the first comes from the page before sending, the second
// from the device.
SetupOutcome SetupOutcomeOf(RowOutcome outcome) {
    switch (outcome) {
        case RowOutcome::Ok:
            return SetupOutcome::Ok;
        case RowOutcome::NoReply:
            return SetupOutcome::NoReply;
        case RowOutcome::Refused:
            return SetupOutcome::Refused;
        case RowOutcome::InputRefused:
            return SetupOutcome::InputRefused;
        default:
            return SetupOutcome::Failed;
    }
}

SetupRowResult FromRowResult(const RowResult& r) {
    SetupRowResult result;
    result.outcome = SetupOutcomeOf(r.outcome);
    // A setup names silence the same way on every page.
    result.message = r.outcome == RowOutcome::NoReply ? "设备无响应" : r.message;
    result.texts = r.texts;
    for (const RegisterWords& words : r.registers)
        result.registers.push_back({words.first, words.words});
    return result;
}

}  // namespace

bool SameSetupTexts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // The sizes are compared first because std::equal with one end only would read past a shorter
    // b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameValueText);
}

SetupSession::SetupSession(int resource, CLink* link) : resource_(resource), link_(link) {
    // Leaves page_ null, which Valid() reports. Read, Write and Check use page_ without a test, so
    // a caller must ask Valid() first.
    if (!PageCatalog::Instance().IsBuilt(resource))
        return;
    page_ = PageCatalog::Instance().Create(resource);
    page_->AttachLink(link_);
    page_->OnInit();
    // Filled once and not changed again, so the row pointers that UsableRows hands out hold for
    // the life of the session.
    rows_ = SetupRowsOf(*page_);
    // A set button that asks first is a command, not a parameter: it is never confirmed.
    page_->Model().SetMessageSink([](const FormMessage&) { return false; });
}

SetupSession::~SetupSession() {
    if (page_) {
        page_->Model().SetMessageSink(nullptr);
        page_->AttachLink(nullptr);
    }
}

std::vector<const SetupRow*> SetupSession::UsableRows() const {
    std::vector<const SetupRow*> rows;
    if (!page_)
        return rows;
    const FormModel& model = page_->Model();
    const auto usable = [&](int id) { return model.Visible(id) && model.Enabled(id); };
    for (const SetupRow& row : rows_) {
        // One hidden or disabled field drops the whole row, since a row is read and written as a
        // unit.
        const bool fieldsShown = std::all_of(row.fields.begin(), row.fields.end(),
                                             [&](const SetupField& f) { return usable(f.id); });
        if (fieldsShown && usable(row.readButton) && usable(row.setButton))
            rows.push_back(&row);
    }
    return rows;
}

std::vector<SetupSelection> SelectionsOf(CDevicePage& page) {
    std::vector<SetupSelection> selections;
    const auto* generic = dynamic_cast<const CGenericPage*>(&page);
    if (!generic)
        return selections;
    const FormModel& model = page.Model();
    for (const ComboDesc& combo : generic->Description().combos) {
        // An editable combo may hold typed text that is no item of its list, so its text is taken
        // instead of the selection.
        const std::string item =
            combo.editable ? model.Text(combo.id) : model.SelectedText(combo.id);
        // Nothing chosen: the page stands as it was made.
        if (!item.empty())
            selections.push_back({combo.id, item});
    }
    return selections;
}

std::vector<SetupSelection> SetupSession::Selections() const {
    return page_ ? SelectionsOf(*page_) : std::vector<SetupSelection>{};
}

// Applied in order, and a refusal leaves the earlier choices in place. An empty list succeeds on
// any page; a page that is not generic refuses the first entry.
std::string SetupSession::Select(const std::vector<SetupSelection>& selections) {
    auto* generic = dynamic_cast<CGenericPage*>(page_.get());
    for (const SetupSelection& s : selections) {
        const ComboDesc* combo = nullptr;
        if (generic) {
            for (const ComboDesc& c : generic->Description().combos) {
                if (c.id == s.combo)
                    combo = &c;
            }
        }
        if (!combo)
            return "本页面没有类型选择 " + std::to_string(s.combo);
        const auto item = std::find(combo->items.begin(), combo->items.end(), s.item);
        if (item == combo->items.end())
            return "本页面没有类型“" + s.item + "”";
        // The model takes a position, here the distance from the start of the list: the third item
        // is 2.
        page_->Model().SetSelection(combo->id, static_cast<int>(item - combo->items.begin()));
        if (combo->editable)
            page_->Model().SetText(combo->id, s.item);
        page_->OnSelectionChanged(combo->id);
    }
    return "";
}

SetupRowResult SetupSession::Read(const SetupRow& row) {
    return FromRowResult(ReadRow(*page_, row));
}

SetupRowResult SetupSession::Write(const SetupRow& row, const std::vector<std::string>& texts) {
    return FromRowResult(WriteRow(*page_, row, texts));
}

std::string SetupSession::Check(const SetupRow& row, const std::vector<std::string>& texts) {
    return CheckRow(*page_, row, texts);
}
