#include "line_args.h"

#include "link/link.h"

ConnectionCheck CheckLineArgs(const LineArgs& args) {
    ConnectionFields fields;
    fields.port = args.port;
    fields.baudRate = args.baud;
    // The row's drop-downs: 无校验, 奇校验, 偶校验 and 1, 2.
    fields.parityIndex = args.parity == "odd" ? 1 : args.parity == "even" ? 2 : 0;
    fields.stopBitsIndex = args.stopBits == 2 ? 1 : 0;
    fields.address = args.address;
    fields.timeoutMs = std::to_string(args.timeoutMs);
    fields.retriesIndex = args.retries;
    fields.frameGapMs = std::to_string(args.frameGapMs);
    fields.rtsDirection = args.rtsDirection;
    ConnectionCheck check = CheckConnectionFields(fields);
    check.choice.options.networkAllowance = std::chrono::milliseconds(args.networkAllowanceMs);
    return check;
}

bool OpenLink(CLink& link, const ConnectionChoice& choice, std::ostream& err) {
    link.Close();
    link.Port().SetParams(choice.port, 8, choice.parity, choice.stopBits, choice.baudRate);
    link.Port().SetRs485Direction(choice.rtsDirection);
    link.SetAddress(choice.address);
    link.SetOptions(choice.options);
    if (link.Open())
        return true;
    err << "串口打开失败: " << link.Port().LastError() << '\n';
    return false;
}
