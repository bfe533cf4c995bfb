#pragma once

// What page and main-dialog logic see of a dialog: controls addressed by their dialog ids.
// The logic never touches widgets; FormModel stores the state, the Qt view draws it.

#include <string>
#include <vector>

enum class MessageIcon { None, Information, Exclamation, Question };

struct FormMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    // A question with 确定 and 取消, 取消 the default: the answer is the sink's return.
    bool confirm = false;

    friend bool operator==(const FormMessage&, const FormMessage&) = default;
};

class Form {
  public:
    virtual ~Form() = default;

    virtual std::string Text(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual bool Enabled(int id) const = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    virtual bool Visible(int id) const = 0;
    virtual void SetVisible(int id, bool visible) = 0;
    virtual bool Checked(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;

    // Combo boxes.
    virtual std::vector<std::string> Items(int id) const = 0;
    virtual void SetItems(int id, const std::vector<std::string>& items) = 0;
    virtual int Selection(int id) const = 0;  // -1 when nothing is selected
    virtual void SetSelection(int id, int index) = 0;
    // The text of the selected item, empty when nothing is selected.
    std::string SelectedText(int id) const;

    // A modal message box: returns when the user has dismissed it.
    virtual void Message(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
    // A modal question: true when the user chose 确定, false for 取消 (the default) or when
    // no one can be asked.
    virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
};
