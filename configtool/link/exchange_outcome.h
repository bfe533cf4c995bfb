#pragma once

// What became of one request, judged from the request and the reply bytes alone, for the
// traffic log and the link counters. A pure function: it reads nothing else.

#include <cstdint>
#include <span>
#include <string>

enum class ExchangeOutcome {
    Ok,
    NoReply,
    CrcError,   // the reply's CRC does not match its bytes
    EchoError,  // a write's echo differs from the request
    Exception,  // the device answered with a Modbus exception
    Invalid,    // too short, from another address, another function, or the wrong length
};

struct ExchangeVerdict {
    ExchangeOutcome outcome = ExchangeOutcome::NoReply;
    std::uint8_t exceptionCode = 0;  // for Exception

    bool operator==(const ExchangeVerdict&) const = default;
};

ExchangeVerdict ClassifyExchange(std::span<const std::uint8_t> request,
                                 std::span<const std::uint8_t> reply);

// "正常", "无响应", "CRC错误", "回显错误", "异常02 非法数据地址", "回复无效".
std::string OutcomeText(const ExchangeVerdict& verdict);
