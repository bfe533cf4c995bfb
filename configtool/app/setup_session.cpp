#include "setup_session.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "field_text.h"
#include "link/link.h"
#include "pages/generic_page.h"
#include "pages/page_catalog.h"

namespace {

std::uint64_t LastSequence(const CLink* link) {
    if (!link)
        return 0;
    const std::vector<TrafficEntry> last = link->Traffic().EntriesAfter(0, 1);
    return last.empty() ? 0 : last.back().sequence;
}

LinkCounters CountersOf(const CLink* link) {
    return link ? link->Traffic().Counters() : LinkCounters{};
}

std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// The words of every good function 03 reply after `sequence`, by the first register asked.
std::vector<SetupRegisterWords> RepliesSince(const CLink* link, std::uint64_t sequence) {
    std::vector<SetupRegisterWords> replies;
    if (!link)
        return replies;
    const std::vector<TrafficEntry> entries =
        link->Traffic().EntriesAfter(sequence, TrafficLog::kDefaultCapacity);
    const TrafficEntry* request = nullptr;
    for (const TrafficEntry& e : entries) {
        if (e.direction == TrafficDirection::Sent) {
            request = &e;
            continue;
        }
        if (e.direction != TrafficDirection::Received || !request ||
            e.verdict.outcome != ExchangeOutcome::Ok)
            continue;
        const std::vector<std::uint8_t>& q = request->bytes;
        const std::vector<std::uint8_t>& r = e.bytes;
        request = nullptr;
        if (q.size() < 8 || q[1] != 0x03 || r.size() < 5 || r[1] != 0x03)
            continue;
        const std::size_t count = Word(q, 4);
        if (r[2] != count * 2 || r.size() < 5 + count * 2)
            continue;
        SetupRegisterWords words{Word(q, 2), {}};
        for (std::size_t i = 0; i < count; ++i)
            words.words.push_back(Word(r, 3 + 2 * i));
        // A register read twice (a scale, then the value) is kept as it was last.
        std::erase_if(replies, [&](const SetupRegisterWords& w) {
            return w.address == words.address && w.words.size() == words.words.size();
        });
        replies.push_back(std::move(words));
    }
    return replies;
}

// Why the requests since `before` did not all go well.
SetupOutcome FailureOf(const LinkCounters& before, const LinkCounters& after) {
    const std::uint64_t requests = after.requests - before.requests;
    if (requests == 0)
        return SetupOutcome::InputRefused;
    if (after.exceptions > before.exceptions)
        return SetupOutcome::Refused;
    if (after.noReply - before.noReply == requests)
        return SetupOutcome::NoReply;
    return SetupOutcome::Failed;
}

// The page's words about a value typed that cannot be written ("参数输入错误!",
// "输入内容不能为空", "输入范围0-4095"): they all speak of the input. With no port, every
// other message is the page finding the port closed or its write not done.
bool RefusesInput(const FormMessage& message) {
    return message.text.find("输入") != std::string::npos;
}

const char* const kNoReplyText = "设备无响应";

}  // namespace

bool SameSetupTexts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameValueText);
}

SetupSession::SetupSession(int resource, CLink* link) : resource_(resource), link_(link) {
    if (!PageCatalog::Instance().IsBuilt(resource))
        return;
    page_ = PageCatalog::Instance().Create(resource);
    page_->AttachLink(link_);
    page_->OnInit();
    rows_ = SetupRowsOf(*page_);
    page_->Model().SetMessageSink([this](const FormMessage& message) {
        messages_.push_back(message);
        // A set button that asks first is a command, not a parameter: it is never confirmed.
        return false;
    });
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
        page_->Model().SetSelection(combo->id, static_cast<int>(item - combo->items.begin()));
        if (combo->editable)
            page_->Model().SetText(combo->id, s.item);
        page_->OnSelectionChanged(combo->id);
    }
    return "";
}

void SetupSession::Click(int id) {
    messages_.clear();
    page_->OnCommand(id);
}

std::string SetupSession::LastMessage() const {
    return messages_.empty() ? "" : messages_.back().text;
}

std::vector<std::string> SetupSession::Texts(const SetupRow& row) const {
    std::vector<std::string> texts;
    for (const SetupField& f : row.fields) {
        texts.push_back(f.combo ? page_->Model().SelectedText(f.id) : page_->Model().Text(f.id));
    }
    return texts;
}

std::string SetupSession::Fill(const SetupRow& row, const std::vector<std::string>& texts) {
    if (texts.size() != row.fields.size())
        return "“" + row.label + "”的值个数不对";
    FormModel& model = page_->Model();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SetupField& f = row.fields[i];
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

SetupRowResult SetupSession::Read(const SetupRow& row) {
    SetupRowResult result;
    // A read that fails must not leave an earlier value standing for what was read.
    for (const SetupField& f : row.fields) {
        if (f.combo)
            page_->Model().SetSelection(f.id, -1);
        else
            page_->Model().SetText(f.id, "");
    }
    const std::uint64_t sequence = LastSequence(link_);
    const LinkCounters before = CountersOf(link_);
    Click(row.readButton);
    result.texts = Texts(row);
    result.registers = RepliesSince(link_, sequence);
    const bool complete = std::none_of(result.texts.begin(), result.texts.end(),
                                       [](const std::string& t) { return TrimmedText(t).empty(); });
    if (!complete) {
        result.outcome = FailureOf(before, CountersOf(link_));
        if (result.outcome == SetupOutcome::InputRefused)
            result.outcome = SetupOutcome::Failed;  // a read that sent nothing: port closed
        result.message = result.outcome == SetupOutcome::NoReply ? kNoReplyText : LastMessage();
        if (result.message.empty())
            result.message = "读取失败";
    }
    return result;
}

SetupRowResult SetupSession::Write(const SetupRow& row, const std::vector<std::string>& texts) {
    SetupRowResult result;
    result.texts = texts;
    if (std::string refusal = Fill(row, texts); !refusal.empty()) {
        result.outcome = SetupOutcome::InputRefused;
        result.message = std::move(refusal);
        return result;
    }
    const LinkCounters before = CountersOf(link_);
    Click(row.setButton);
    const LinkCounters after = CountersOf(link_);
    const std::uint64_t requests = after.requests - before.requests;
    if (requests > 0 && after.good - before.good == requests)
        return result;
    result.outcome = FailureOf(before, after);
    result.message = result.outcome == SetupOutcome::NoReply ? kNoReplyText : LastMessage();
    if (result.message.empty())
        result.message = "写入失败";
    return result;
}

std::string SetupSession::Check(const SetupRow& row, const std::vector<std::string>& texts) {
    if (std::string refusal = Fill(row, texts); !refusal.empty())
        return refusal;
    page_->AttachLink(nullptr);
    Click(row.setButton);
    page_->AttachLink(link_);
    for (const FormMessage& m : messages_) {
        if (RefusesInput(m))
            return m.text;
    }
    return "";
}
