/*
 * Keeps the state of a dialog's controls in one map under one mutex, and tells changes and
 * messages to callbacks. Getters copy a control out through Get; setters go through Update, which
 * changes it under the lock and calls the listener after letting the lock go. The message sink is
 * likewise copied under the lock and called outside it, so a callback may use the model again. The
 * text log and the message log record between their Begin and End calls.
 */
#include "form_model.h"

#include <utility>

void FormModel::SetChangeListener(ChangeListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void FormModel::SetMessageSink(MessageSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

// An unknown id reads as a default Control without being inserted, so reading never grows the map.
FormModel::Control FormModel::Get(int id) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    return it == controls_.end() ? Control{} : it->second;
}

// The first write to an id creates its control. `change` runs with the lock held: it may touch the
// logs directly, but calling a locking method of the model would deadlock, as the mutex is not
// recursive.
template <typename Change>
void FormModel::Update(int id, Change change) {
    ChangeListener listener;
    {
        std::lock_guard lock(mutex_);
        change(controls_[id]);
        listener = listener_;
    }
    if (listener)
        listener(id);
}

std::string FormModel::Text(int id) const {
    return Get(id).text;
}
bool FormModel::Enabled(int id) const {
    return Get(id).enabled;
}
bool FormModel::Visible(int id) const {
    return Get(id).visible;
}
bool FormModel::Checked(int id) const {
    return Get(id).checked;
}
std::vector<std::string> FormModel::Items(int id) const {
    return Get(id).items;
}
int FormModel::Selection(int id) const {
    return Get(id).selection;
}
FormModel::Control FormModel::Snapshot(int id) const {
    return Get(id);
}

void FormModel::SetText(int id, const std::string& text) {
    Update(id, [&](Control& c) {
        c.text = text;
        // An unset textLogThread_ equals no thread id, so nothing is noted outside a log.
        if (textLogThread_ == std::this_thread::get_id())
            textLog_.insert(id);
    });
}

void FormModel::BeginTextLog() {
    std::lock_guard lock(mutex_);
    textLogThread_ = std::this_thread::get_id();
    textLog_.clear();
}

std::set<int> FormModel::EndTextLog() {
    std::lock_guard lock(mutex_);
    textLogThread_.reset();
    return std::exchange(textLog_, {});
}

void FormModel::SetEnabled(int id, bool enabled) {
    Update(id, [&](Control& c) { c.enabled = enabled; });
}

void FormModel::SetVisible(int id, bool visible) {
    Update(id, [&](Control& c) { c.visible = visible; });
}

void FormModel::SetChecked(int id, bool checked) {
    Update(id, [&](Control& c) { c.checked = checked; });
}

void FormModel::SetItems(int id, const std::vector<std::string>& items) {
    Update(id, [&](Control& c) {
        c.items = items;
        // The index is kept, not the chosen text: selection 2 survives a change to three items and
        // becomes -1 with two.
        if (c.selection >= static_cast<int>(items.size()))
            c.selection = -1;
    });
}

void FormModel::SetSelection(int id, int index) {
    Update(id, [&](Control& c) {
        // The index is checked against the present items, so SetItems has to come first.
        c.selection = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
        if (textLogThread_ == std::this_thread::get_id())
            textLog_.insert(id);
    });
}

void FormModel::BeginMessageLog() {
    std::lock_guard lock(mutex_);
    messageLog_.emplace();
}

std::vector<FormMessage> FormModel::EndMessageLog() {
    std::lock_guard lock(mutex_);
    std::vector<FormMessage> log = messageLog_.value_or(std::vector<FormMessage>{});
    messageLog_.reset();
    return log;
}

void FormModel::Message(const std::string& text, const std::string& caption, MessageIcon icon) {
    MessageSink sink;
    {
        // The lock covers only the copy and the log; holding it until the user dismisses the box
        // would block every other use of the model.
        std::lock_guard lock(mutex_);
        sink = sink_;
        if (messageLog_)
            messageLog_->push_back(FormMessage{text, caption, icon});
    }
    if (sink)
        sink(FormMessage{text, caption, icon});
}

bool FormModel::Confirm(const std::string& text, const std::string& caption) {
    MessageSink sink;
    const FormMessage question{text, caption, MessageIcon::Question, true};
    {
        std::lock_guard lock(mutex_);
        sink = sink_;
        if (messageLog_)
            messageLog_->push_back(question);
    }
    // Without a sink no one can be asked, and the answer is no.
    return sink && sink(question);
}

void MessageRecorder::Attach(FormModel& model) {
    // The sink captures `this`, so the recorder must outlive its use by the model.
    model.SetMessageSink([this](const FormMessage& m) {
        std::lock_guard lock(mutex_);
        messages_.push_back(m);
        return answer_;
    });
}

std::vector<FormMessage> MessageRecorder::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void MessageRecorder::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}
