/*
 * Runs actions on a device page and collects what each one touched and said, through two callbacks
 * that the constructor sets on the page's model. Both callbacks fill one shared record, which Run
 * empties before an action and hands out after it, so one Run must not be started inside another.
 * ReadPageValues builds on this: it refreshes the page, clicks the usable read buttons one by one,
 * and then turns the touched rows into readings. The destructor removes the callbacks because they
 * capture the driver.
 */
#include "page_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace {}  // namespace

PageDriver::PageDriver(CDevicePage& page) : page_(page) {
    page_.Model().SetChangeListener([this](int id) { current_.changed.insert(id); });
    page_.Model().SetMessageSink([this](const FormMessage& message) {
        current_.messages.push_back(message);
        return true;
    });
}

PageDriver::~PageDriver() {
    page_.Model().SetChangeListener(nullptr);
    page_.Model().SetMessageSink(nullptr);
}

PageDriver::Effect PageDriver::Run(const std::function<void()>& action) {
    // Changes made between two runs, for example through SetText, may have been recorded too; they
    // must not count as this action's.
    current_ = {};
    action();
    return std::exchange(current_, {});
}

PageDriver::Effect PageDriver::Click(int id) {
    return Run([&] { page_.OnCommand(id); });
}

bool PageDriver::Usable(int id) const {
    return id != 0 && page_.Model().Enabled(id) && page_.Model().Visible(id);
}

std::vector<ValueRow> PageDriver::Rows() const {
    std::vector<ValueRow> rows;
    const FormModel& model = page_.Model();
    for (ValueRow row : ValueRowsOf(page_.Layout())) {
        if (!model.Visible(row.field))
            continue;
        // A label or unit with a control of its own may have been changed by a type combo.
        if (row.labelId != 0 && !model.Text(row.labelId).empty())
            row.label = model.Text(row.labelId);
        if (row.unitId != 0 && !model.Text(row.unitId).empty())
            row.unit = model.Text(row.unitId);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<RowReading> ReadPageValues(CDevicePage& page) {
    PageDriver driver(page);
    std::set<int> read = driver.Run([&] { page.Refresh(); }).changed;
    std::map<int, std::string> lastMessage;  // by field
    const std::vector<ValueRow> before = driver.Rows();
    for (int button : ReadButtonsOf(page.Layout())) {
        if (!driver.Usable(button))
            continue;
        PageDriver::Effect effect = driver.Click(button);
        // The rows of the clicked button count as read even if the model reported no change for
        // them. Otherwise a row whose device stayed silent would be missing from the result
        // instead of carrying an error.
        for (const ValueRow& row : before) {
            if (row.readButton == button)
                effect.changed.insert(row.field);
        }
        read.insert(effect.changed.begin(), effect.changed.end());
        if (effect.messages.empty())
            continue;
        // The click's last message goes to every field it touched, and a later click that says
        // something replaces it.
        for (int id : effect.changed)
            lastMessage[id] = effect.messages.back().text;
    }

    std::vector<RowReading> readings;
    // Asked for again, because the clicks may have changed labels, units and which rows are
    // visible.
    for (const ValueRow& row : driver.Rows()) {
        if (!read.contains(row.field))
            continue;
        RowReading reading{row, std::nullopt, ""};
        const std::string text = driver.Text(row.field);
        // A text of blanks alone counts as no value, but a real one is kept untrimmed. A value
        // wins over any message stored for its field.
        if (!TrimmedText(text).empty()) {
            reading.text = text;
        } else {
            const auto said = lastMessage.find(row.field);
            reading.error = said != lastMessage.end() ? said->second : kNoReplyText;
        }
        readings.push_back(std::move(reading));
    }
    return readings;
}
