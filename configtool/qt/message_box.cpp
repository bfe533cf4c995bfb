#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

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
    model.SetMessageSink([this](const FormMessage& m) { return Show(m); });
}

bool MessageBoxSink::Show(const FormMessage& asked) {
    if (closing_ || !owner_)
        return false;
    const FormMessage message = AsShown(asked);
    bool answer = false;
    auto show = [this, message, &answer] {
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
                        QString::fromStdString(message.text), QMessageBox::Ok, owner_);
        box.button(QMessageBox::Ok)->setText("确定");
        if (message.confirm) {
            box.addButton(QMessageBox::Cancel)->setText("取消");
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
