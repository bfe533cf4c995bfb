#pragma once

// How a write, a command or a block transfer tells the user how it went: the messages of the
// field helpers by the register result, fixed texts for success and failure, or nothing at all.

#include <cstdint>
#include <optional>

#include "form/form.h"

struct RegisterResult;

struct Report {
    enum class Style {
        WriteMessages,  // "写入成功" or the write failure text of the result
        ReadMessages,   // nothing on success, the read failure text of the result
        Texts,          // `success` (when set) or `failure`, whatever the failure
        Silent,         // nothing
    };
    Style style = Style::WriteMessages;
    MessageIcon successIcon = MessageIcon::Information;  // WriteMessages
    std::optional<FormMessage> success;                  // Texts
    FormMessage failure;                                 // Texts
};

inline Report WriteMessages(MessageIcon successIcon = MessageIcon::Information) {
    return {Report::Style::WriteMessages, successIcon};
}
inline Report ReadMessages() {
    return {Report::Style::ReadMessages};
}
inline Report Texts(std::optional<FormMessage> success, FormMessage failure) {
    return {Report::Style::Texts, MessageIcon::None, std::move(success), std::move(failure)};
}
inline Report Silent() {
    return {Report::Style::Silent};
}

// The texts pages use for their own writes and block transfers.
inline const FormMessage kWritten{"写入成功", "", MessageIcon::Information};
inline const FormMessage kWrittenWarning{"写入成功", "警告", MessageIcon::Exclamation};
inline const FormMessage kWriteFailed{"写入失败", "警告", MessageIcon::Exclamation};
inline const FormMessage kReadFailed{"读取失败", "警告", MessageIcon::Exclamation};

// "写入成功" with an empty caption and the information icon, "写入失败" with "警告".
inline Report WrittenOrFailed() {
    return Texts(kWritten, kWriteFailed);
}
// Both with caption "警告" and the warning icon.
inline Report WrittenOrFailedWarning() {
    return Texts(kWrittenWarning, kWriteFailed);
}

void ShowReport(Form& page, const Report& report, RegisterResult result);
