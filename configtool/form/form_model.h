#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "form.h"

// The state of a dialog's controls, safe to use from the command thread and the GUI thread
// at once. Controls spring into being on first use: enabled, visible, unchecked, empty.
class FormModel : public Form {
  public:
    struct Control {
        std::string text;
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        std::vector<std::string> items;
        int selection = -1;
    };

    // Called after every change with the control's id, on the thread that made the change,
    // outside the model's lock. The Qt view uses it to schedule a repaint.
    using ChangeListener = std::function<void(int id)>;
    // Shows a message and returns once it has been dismissed; for a question, the answer.
    using MessageSink = std::function<bool(const FormMessage&)>;

    void SetChangeListener(ChangeListener listener);
    void SetMessageSink(MessageSink sink);

    std::string Text(int id) const override;
    void SetText(int id, const std::string& text) override;
    bool Enabled(int id) const override;
    void SetEnabled(int id, bool enabled) override;
    bool Visible(int id) const override;
    void SetVisible(int id, bool visible) override;
    bool Checked(int id) const override;
    void SetChecked(int id, bool checked) override;
    std::vector<std::string> Items(int id) const override;
    void SetItems(int id, const std::vector<std::string>& items) override;
    int Selection(int id) const override;
    void SetSelection(int id, int index) override;
    void Message(const std::string& text, const std::string& caption, MessageIcon icon) override;
    bool Confirm(const std::string& text, const std::string& caption) override;

    // A copy of one control's state, for the view.
    Control Snapshot(int id) const;

    // From here on, notes the controls whose text or selection the calling thread sets, until
    // EndTextLog hands them over: the live trend learns so which fields a refresh fills. What the
    // user types meanwhile on the GUI thread is not among them.
    void BeginTextLog();
    std::set<int> EndTextLog();
    // From here on, keeps a copy of every message and question shown (they still go to the
    // sink), until EndMessageLog hands them over: what an operation of the page said.
    void BeginMessageLog();
    std::vector<FormMessage> EndMessageLog();

  private:
    template <typename Change>
    void Update(int id, Change change);
    Control Get(int id) const;

    mutable std::mutex mutex_;
    std::map<int, Control> controls_;
    ChangeListener listener_;
    MessageSink sink_;
    std::optional<std::thread::id> textLogThread_;
    std::set<int> textLog_;
    std::optional<std::vector<FormMessage>> messageLog_;
};

// Collects the messages a form shows, for tests; questions are answered as set (yes at first).
class MessageRecorder {
  public:
    // Makes the model report its messages here.
    void Attach(FormModel& model);
    std::vector<FormMessage> Messages() const;
    void Clear();
    void AnswerQuestions(bool yes) { answer_ = yes; }

  private:
    mutable std::mutex mutex_;
    std::vector<FormMessage> messages_;
    bool answer_ = true;
};
