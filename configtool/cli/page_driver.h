#pragma once

// A device page worked without a window: the clicks a user would make run here one after
// another, on the caller's thread, and what each changed on the page and said is kept.
// Questions the page asks are answered yes, as a user who means the command would.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/field_text.h"
#include "app/value_rows.h"
#include "pages/device_page.h"

class PageDriver {
  public:
    // What one action did to the page.
    struct Effect {
        std::set<int> changed;  // controls whose state it touched
        std::vector<FormMessage> messages;
    };

    // Listens to `page` until destroyed; the page must outlive the driver.
    explicit PageDriver(CDevicePage& page);
    ~PageDriver();
    PageDriver(const PageDriver&) = delete;
    PageDriver& operator=(const PageDriver&) = delete;

    Effect Run(const std::function<void()>& action);
    Effect Click(int id);
    // A control a user could use now: shown and enabled.
    bool Usable(int id) const;
    // The rows the page shows now, with their labels and units as they read now.
    std::vector<ValueRow> Rows() const;
    std::string Text(int id) const { return page_.Model().Text(id); }
    void SetText(int id, const std::string& text) { page_.Model().SetText(id, text); }

  private:
    CDevicePage& page_;
    Effect current_;
};

// A value row as read: its text, or why it has none.
struct RowReading {
    ValueRow row;
    std::optional<std::string> text;
    std::string error;
};

// The text that stands for a row that got no value and no message of the page.
inline constexpr const char* kNoReplyText = "无响应";

// Reads a page as the gallery does: its live refresh, then each read button a user could
// click. Every row something read is listed; a row left empty has the page's last message
// about it, else kNoReplyText.
std::vector<RowReading> ReadPageValues(CDevicePage& page);
