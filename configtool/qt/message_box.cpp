#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <map>
#include <mutex>

namespace {

struct MessageContexts {
    TextContexts contexts;
    const void* owner = nullptr;
};

// Read on the command thread that raises a message, written on the GUI thread.
std::mutex contextsMutex;
std::map<const FormModel*, MessageContexts> contextsByModel;

TextContexts ContextsOf(const FormModel* model) {
    std::lock_guard lock(contextsMutex);
    auto it = contextsByModel.find(model);
    return it == contextsByModel.end() ? TextContexts{} : it->second.contexts;
}

}  // namespace

void SetMessageContexts(const FormModel& model, TextContexts contexts, const void* owner) {
    std::lock_guard lock(contextsMutex);
    contextsByModel[&model] = {std::move(contexts), owner};
}

void ForgetMessageContexts(const FormModel& model, const void* owner) {
    std::lock_guard lock(contextsMutex);
    auto it = contextsByModel.find(&model);
    if (it != contextsByModel.end() && it->second.owner == owner)
        contextsByModel.erase(it);
}

FormMessage AsShown(const FormMessage& message) {
    FormMessage shown = message;
    shown.caption = "Ravelto";
    const std::string& t = message.text;
    const auto endsWith = [&t](const std::string& tail) {
        return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
    };
    const bool success = endsWith("成功") || t.starts_with("已");
    if (success && !message.confirm)
        shown.icon = MessageIcon::Information;
    return shown;
}

void MessageBoxSink::Attach(FormModel& model) {
    const FormModel* from = &model;
    model.SetMessageSink([this, from](const FormMessage& m) { return Show(m, from); });
}

bool MessageBoxSink::Show(const FormMessage& asked, const FormModel* from) {
    if (closing_ || !owner_)
        return false;
    // Which icon a message carries is decided on its Chinese text, then it is translated.
    const FormMessage message = AsShown(asked);
    const TextContexts contexts = ContextsOf(from);
    bool answer = false;
    auto show = [this, message, contexts, &answer] {
        if (closing_ || !owner_)
            return;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (message.icon) {
            case MessageIcon::None:
                icon = QMessageBox::NoIcon;
                break;
            case MessageIcon::Information:
                icon = QMessageBox::Information;
                break;
            case MessageIcon::Exclamation:
                icon = QMessageBox::Warning;
                break;
            case MessageIcon::Question:
                icon = QMessageBox::Question;
                break;
        }
        QMessageBox box(icon, QString::fromStdString(message.caption),
                        TranslateLinesInContexts(contexts, message.text), QMessageBox::Ok, owner_);
        box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("MessageBox", "确定"));
        if (message.confirm) {
            box.addButton(QMessageBox::Cancel)
                ->setText(QCoreApplication::translate("MessageBox", "取消"));
            box.setDefaultButton(QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
        }
        answer = box.exec() == QMessageBox::Ok;
    };
    if (QThread::currentThread() == owner_->thread()) {
        show();
    } else {
        QMetaObject::invokeMethod(owner_.data(), show, Qt::BlockingQueuedConnection);
    }
    return message.confirm ? answer : true;
}
