// The field helpers of CRegisterClient: one register shown in, or written from, one field.

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "form/form.h"
#include "link/modbus_exception.h"
#include "number_text.h"
#include "register_client.h"

namespace {

const char* const kWarning = "警告";

}  // namespace

void CRegisterClient::ShowReadFailure(Form& page, RegisterResult result) {
    switch (result.outcome) {
        case RegisterOutcome::Ok:
            break;
        case RegisterOutcome::PortClosed:
            page.Message("串口未打开", kWarning, MessageIcon::Exclamation);
            break;
        case RegisterOutcome::NoReply:
            page.Message("读取格式错误", kWarning, MessageIcon::Exclamation);
            break;
        case RegisterOutcome::CheckFailed:
            page.Message("设备校验值错误", kWarning, MessageIcon::Exclamation);
            break;
        case RegisterOutcome::Refused:
            page.Message(DeviceRefusalText(result.exception), kWarning, MessageIcon::Exclamation);
            break;
    }
}

void CRegisterClient::ShowWriteResult(Form& page, RegisterResult result, bool wide) {
    ShowWriteResult(page, result, wide ? MessageIcon::Exclamation : MessageIcon::Information);
}

void CRegisterClient::ShowInputError(Form& page) {
    page.Message("参数输入错误!", kWarning, MessageIcon::Exclamation);
}

void CRegisterClient::ShowWriteResult(Form& page, RegisterResult result, MessageIcon successIcon) {
    switch (result.outcome) {
        case RegisterOutcome::Ok:
            page.Message("写入成功", "", successIcon);
            break;
        case RegisterOutcome::PortClosed:
            page.Message("串口未打开", kWarning, MessageIcon::Exclamation);
            break;
        case RegisterOutcome::NoReply:
            page.Message("返回值错误或设备未响应", kWarning, MessageIcon::Exclamation);
            break;
        case RegisterOutcome::CheckFailed:
            page.Message("接收与发送数据不一致", kWarning, MessageIcon::Exclamation);
            break;
        case RegisterOutcome::Refused:
            page.Message(DeviceRefusalText(result.exception), kWarning, MessageIcon::Exclamation);
            break;
    }
}

namespace {

// The common shape of a read helper: exchange, empty the field, then show the value or the
// failure. `read` runs the exchange and returns the text to show on success.
template <typename Exchange>
void ReadToField(Form& page, int field, bool clears, bool showFailures, Exchange read) {
    std::string text;
    const RegisterResult result = read(text);
    if (clears)
        page.SetText(field, "");
    if (result.ok()) {
        page.SetText(field, text);
    } else if (showFailures) {
        CRegisterClient::ShowReadFailure(page, result);
    }
}

}  // namespace

void CRegisterClient::ReadU16ToField(Form& page, int field, std::uint16_t reg, bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint16_t v = 0;
        const RegisterResult r = ReadReg16(reg, v);
        text = std::to_string(v);
        return r;
    });
}

void CRegisterClient::ReadU16ToFieldBusy(Form& page, int field, std::uint16_t reg,
                                         bool showFailures) {
    ReadToField(page, field, false, showFailures, [&](std::string& text) {
        std::uint16_t v = 0;
        const RegisterResult r = ReadReg16Busy(reg, v);
        text = std::to_string(v);
        return r;
    });
}

void CRegisterClient::ReadStatusToField(Form& page, int field, std::uint16_t reg,
                                        std::uint16_t normalValue, std::uint16_t alarmValue,
                                        bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint16_t v = 0;
        const RegisterResult r = ReadReg16(reg, v);
        text = v == normalValue ? "正常" : v == alarmValue ? "警告" : "err";
        return r;
    });
}

void CRegisterClient::ReadScaledU16ToField(Form& page, int field, std::uint16_t reg, double scale,
                                           std::uint8_t decimalsCode, bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint16_t v = 0;
        const RegisterResult r = ReadReg16Busy(reg, v);
        text = FormatDecimalsCode(static_cast<double>(v) * scale, decimalsCode);
        return r;
    });
}

void CRegisterClient::ReadScaledS16ToField(Form& page, int field, std::uint16_t reg, double scale,
                                           std::uint8_t decimalsCode, bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint16_t v = 0;
        const RegisterResult r = ReadReg16Busy(reg, v);
        text = FormatDecimalsCode(static_cast<std::int16_t>(v) * scale, decimalsCode);
        return r;
    });
}

void CRegisterClient::ReadU32ToField(Form& page, int field, std::uint16_t reg, bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint32_t v = 0;
        const RegisterResult r = ReadReg32(reg, v);
        text = std::to_string(v);
        return r;
    });
}

void CRegisterClient::ReadScaledS32ToField(Form& page, int field, std::uint16_t reg, double scale,
                                           std::uint8_t decimalsCode, bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint32_t v = 0;
        const RegisterResult r = ReadReg32(reg, v);
        text = FormatDecimalsCode(static_cast<std::int32_t>(v) * scale, decimalsCode);
        return r;
    });
}

void CRegisterClient::ReadFloatToField(Form& page, int field, std::uint16_t reg,
                                       bool showFailures) {
    ReadFloatDecToField(page, field, reg, 6, showFailures);
}

void CRegisterClient::ReadFloatDecToField(Form& page, int field, std::uint16_t reg,
                                          std::uint8_t decimals, bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint32_t v = 0;
        const RegisterResult r = ReadReg32(reg, v);
        text = FormatFixed(std::bit_cast<float>(v), decimals);
        return r;
    });
}

void CRegisterClient::ReadDoubleToField(Form& page, int field, std::uint16_t reg,
                                        std::uint8_t decimals, bool showFailures) {
    ReadToField(page, field, true, showFailures, [&](std::string& text) {
        std::uint32_t high = 0;
        std::uint32_t low = 0;
        RegisterResult r = ReadReg32(reg, high);
        if (!r.ok())
            return r;
        r = ReadReg32(static_cast<std::uint16_t>(reg + 2), low);
        text = FormatFixed(std::bit_cast<double>(std::uint64_t{high} << 32 | low), decimals);
        return r;
    });
}

void CRegisterClient::WriteU16FromField(Form& page, int field, std::uint16_t reg) {
    // A whole number 0..65535: a dialog's unsigned number, refused rather than wrapped.
    const std::string text = page.Text(field);
    const std::optional<std::int64_t> value = text.find_first_of(".eE") == std::string::npos
                                                  ? ScaledTypedNumber(text, 1, 0, 65535)
                                                  : std::nullopt;
    if (!value)
        return ShowInputError(page);
    ShowWriteResult(page, WriteReg16(reg, static_cast<std::uint16_t>(*value)), false);
}

void CRegisterClient::WriteScaled16FromField(Form& page, int field, std::uint16_t reg,
                                             std::int32_t factor, ValueRange range) {
    const ValueBounds b = Bounds16(range);
    const std::optional<std::int64_t> raw =
        ScaledTypedNumber(page.Text(field), factor, b.low, b.high);
    if (!raw)
        return ShowInputError(page);
    ShowWriteResult(page, WriteReg16(reg, static_cast<std::uint16_t>(*raw & 0xFFFF)), false);
}

void CRegisterClient::WriteScaled32FromField(Form& page, int field, std::uint16_t reg,
                                             std::int32_t factor, ValueRange range) {
    const ValueBounds b = Bounds32(range);
    const std::optional<std::int64_t> raw =
        ScaledTypedNumber(page.Text(field), factor, b.low, b.high);
    if (!raw)
        return ShowInputError(page);
    ShowWriteResult(page, WriteReg32(reg, static_cast<std::uint32_t>(*raw & 0xFFFFFFFF)), true);
}

void CRegisterClient::WriteFloatFromField(Form& page, int field, std::uint16_t reg,
                                          MessageIcon successIcon) {
    const std::optional<double> typed = ParseTypedNumber(page.Text(field));
    if (!typed || std::fabs(*typed) > std::numeric_limits<float>::max())
        return ShowInputError(page);
    const auto value = static_cast<float>(*typed);
    ShowWriteResult(page, WriteReg32(reg, std::bit_cast<std::uint32_t>(value)), successIcon);
}
