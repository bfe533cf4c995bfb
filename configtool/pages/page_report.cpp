/*
 * Turns a register result into the message box that the report's style asks for, or into none.
 */
#include "page_report.h"

#include "modbus/register_client.h"

void ShowReport(Form& page, const Report& report, RegisterResult result) {
    switch (report.style) {
        case Report::Style::WriteMessages:
            CRegisterClient::ShowWriteResult(page, result, report.successIcon);
            break;
        case Report::Style::ReadMessages:
            if (!result.ok())
                CRegisterClient::ShowReadFailure(page, result);
            break;
        case Report::Style::Texts:
            // The failure text is the same whatever the result holds, unlike the two styles above,
            // which pass the result on. A success without a text of its own stays silent.
            if (!result.ok()) {
                page.Message(report.failure.text, report.failure.caption, report.failure.icon);
            } else if (report.success) {
                page.Message(report.success->text, report.success->caption, report.success->icon);
            }
            break;
        case Report::Style::Silent:
            break;
    }
}
