#include "device.h"

#include <algorithm>
#include <cstdio>

#include "crc16.h"
#include "frame.h"

namespace sim {
namespace {

std::uint16_t Word(std::span<const std::uint8_t> f, std::size_t at) {
    return static_cast<std::uint16_t>((f[at] << 8) | f[at + 1]);
}

void PushWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

std::vector<std::uint8_t> ExceptionReply(std::uint8_t address, std::uint8_t function,
                                         std::uint8_t code) {
    std::vector<std::uint8_t> reply{address, static_cast<std::uint8_t>(function | 0x80), code};
    AppendCrc(reply);
    return reply;
}

std::string Format(const char* format, auto... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// A UART at the wrong speed sees garbage; within 2 % it still samples the bits right.
bool SameSpeed(std::uint32_t line, std::uint32_t device) {
    const auto diff = line > device ? line - device : device - line;
    return std::uint64_t{diff} * 50 <= device;
}

// A read reply (address, function, byte count, data; no CRC yet) with the byte count and the
// data length changed as the fault says.
void Reshape(std::vector<std::uint8_t>& reply, const Fault& fault) {
    const int data = static_cast<int>(reply.size()) - 3;
    reply[2] = static_cast<std::uint8_t>(std::clamp(data + fault.byteCountChange, 0, 255));
    reply.resize(3 + static_cast<std::size_t>(std::max(data + fault.dataChange, 0)), 0);
}

Response Silent(std::string note) {
    Response r;
    r.note = std::move(note);
    return r;
}

}  // namespace

std::vector<std::uint8_t> DiscoveryReply(std::uint8_t code, std::uint8_t address) {
    std::vector<std::uint8_t> reply{kDiscoveryMark, kDiscoveryMark, kDiscoveryMark, code, address};
    AppendCrc(reply);
    return reply;
}

Device::Device(const Profile& profile, const DeviceSettings& settings, SteadyTime now)
    : settings_(settings), strictMap_(profile.strictMap), mapped_(RegisterBank::kSize, false) {
    for (const RegisterSpec& entry : profile.registers) {
        const std::size_t count = RegisterCount(entry);
        for (std::size_t i = 0; i < count && entry.address + i < RegisterBank::kSize; ++i) {
            const auto reg = static_cast<std::uint16_t>(entry.address + i);
            bank_.Set(reg, WordOf(entry, i));
            mapped_[reg] = true;
        }
    }
    for (const BehaviourFactory& make : profile.behaviours) {
        behaviours_.push_back(make(settings_.seed));
        behaviours_.back()->Start(bank_, At(now));
    }
}

Response Device::Handle(std::span<const std::uint8_t> frame, std::uint32_t lineBaudRate,
                        SteadyTime now) {
    if (settings_.checkLineSpeed && !SameSpeed(lineBaudRate, settings_.baudRate)) {
        return Silent(Format("not understood: line at %u baud, device at %u", lineBaudRate,
                             settings_.baudRate));
    }
    if (frame.size() < 4)
        return Silent("ignored: too short");
    if (!CrcMatches(frame))
        return Silent("ignored: wrong CRC");
    const bool discovery = frame.size() == kDiscoveryFrameLength && frame[0] == kDiscoveryMark &&
                           frame[1] == kDiscoveryMark && frame[2] == kDiscoveryMark;
    if (discovery)
        return HandleDiscovery(frame);
    if (frame[0] != settings_.address) {
        return Silent(Format("ignored: for address %u", unsigned{frame[0]}));
    }
    return HandleModbus(frame, now);
}

Response Device::HandleDiscovery(std::span<const std::uint8_t> frame) {
    const std::uint8_t code = frame[3];
    const std::uint8_t address = frame[4];
    if (code != 0 && address != 0)
        return Silent("ignored: unknown discovery command");
    std::optional<Fault> fault = TakeFault(0, std::nullopt, 0);
    if (fault && fault->noReply)
        return Silent("silent (fault)");

    // The reply leaves at the old speed (the master is still listening there) and already
    // reports the new values.
    const std::uint32_t replySpeed = settings_.baudRate;
    std::string note = "discovery query";
    if (code != 0) {
        // A device has no rate for a code outside the table; it refuses the command by
        // keeping quiet, so the master reports a failure instead of moving to a rate the
        // device never took.
        const std::optional<std::uint32_t> baud = BaudRateOfCode(code);
        if (!baud) {
            return Silent(Format("refused: no baud rate for code %u", unsigned{code}));
        }
        settings_.baudRate = *baud;
        note = Format("baud rate set to %u", *baud);
    } else if (address != 0) {
        settings_.address = address;
        note = Format("address set to %u", unsigned{address});
    }
    Response r = Finish(DiscoveryReply(CodeOfBaudRate(settings_.baudRate), settings_.address), note,
                        fault, false);
    r.baudRate = replySpeed;
    return r;
}

Response Device::HandleModbus(std::span<const std::uint8_t> frame, SteadyTime now) {
    const std::uint8_t function = frame[1];
    const bool known =
        function == kReadHolding || function == kWriteSingle || function == kWriteMultiple;
    if (!known) {
        std::optional<Fault> fault = TakeFault(function, std::nullopt, 0);
        if (fault && fault->noReply)
            return Silent("silent (fault)");
        return Finish(ExceptionReply(frame[0], function, kIllegalFunction),
                      Format("exception 01: function %u", unsigned{function}), fault, true);
    }
    std::size_t expected = 8;
    if (function == kWriteMultiple)
        expected = frame.size() >= 7 ? 9 + std::size_t{frame[6]} : 0;
    if (frame.size() != expected)
        return Silent("ignored: wrong length for function");

    const std::uint16_t first = Word(frame, 2);
    const std::size_t count = function == kWriteSingle ? 1 : Word(frame, 4);
    return Serve(frame, first, count, now);
}

Response Device::Serve(std::span<const std::uint8_t> frame, std::uint16_t first, std::size_t count,
                       SteadyTime now) {
    const std::uint8_t address = frame[0];
    const std::uint8_t function = frame[1];
    std::optional<Fault> fault = TakeFault(function, first, std::max<std::size_t>(count, 1));
    if (fault && fault->noReply)
        return Silent("silent (fault)");
    if (fault && fault->exceptionCode != 0) {
        return Finish(ExceptionReply(address, function, fault->exceptionCode),
                      Format("exception %02X (fault)", unsigned{fault->exceptionCode}), fault,
                      true);
    }
    auto refuse = [&](std::uint8_t code, std::string why) {
        return Finish(ExceptionReply(address, function, code),
                      Format("exception %02X: ", unsigned{code}) + why, fault, true);
    };

    const std::size_t limit = function == kReadHolding ? 125 : 123;
    if (count < 1 || count > limit)
        return refuse(kIllegalDataValue, "register count");
    if (function == kWriteMultiple && frame[6] != count * 2) {
        return refuse(kIllegalDataValue, "byte count");
    }
    if (first + count > RegisterBank::kSize || !OnMap(first, count)) {
        return refuse(kIllegalDataAddress,
                      Format("registers %u..%zu", unsigned{first}, first + count - 1));
    }

    Refresh(now);
    if (function == kReadHolding) {
        std::vector<std::uint8_t> reply{address, function, static_cast<std::uint8_t>(count * 2)};
        for (std::size_t i = 0; i < count; ++i) {
            PushWord(reply, bank_.Get(static_cast<std::uint16_t>(first + i)));
        }
        std::string note = Format("read %zu from %u", count, unsigned{first});
        if (fault && (fault->byteCountChange != 0 || fault->dataChange != 0)) {
            Reshape(reply, *fault);
            note += ", reshaped reply (fault)";
        }
        AppendCrc(reply);
        return Finish(std::move(reply), std::move(note), fault, true);
    }

    std::vector<std::uint16_t> values;
    const std::size_t dataAt = function == kWriteSingle ? 4 : 7;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(Word(frame, dataAt + 2 * i));
    for (auto& behaviour : behaviours_) {
        if (std::uint8_t code = behaviour->CheckWrite(bank_, first, values)) {
            return refuse(code, "value refused");
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        bank_.Set(static_cast<std::uint16_t>(first + i), values[i]);
    }
    for (auto& behaviour : behaviours_)
        behaviour->AfterWrite(bank_, first, count, At(now));

    std::vector<std::uint8_t> reply;
    if (function == kWriteSingle) {
        reply.assign(frame.begin(), frame.end());  // the echo of the request
    } else {
        reply.assign(frame.begin(), frame.begin() + 6);
        AppendCrc(reply);
    }
    return Finish(std::move(reply), Format("wrote %zu at %u", count, unsigned{first}), fault, true);
}

Response Device::Finish(std::vector<std::uint8_t> reply, std::string note,
                        const std::optional<Fault>& fault, bool modbus) const {
    Response r;
    r.baudRate = settings_.baudRate;
    r.turnaround = settings_.turnaround;
    r.note = std::move(note);
    if (fault) {
        if (modbus && fault->replyAddress) {
            reply[0] = *fault->replyAddress;
            reply.resize(reply.size() - 2);
            AppendCrc(reply);
            r.note += Format(", answered as %u (fault)", unsigned{*fault->replyAddress});
        }
        if (fault->corruptCrc) {
            reply.back() ^= 0x5A;
            r.note += ", CRC corrupted (fault)";
        }
        if (!fault->trailingGarbage.empty()) {
            reply.insert(reply.end(), fault->trailingGarbage.begin(), fault->trailingGarbage.end());
            r.trailingGarbage = fault->trailingGarbage.size();
            r.note += ", trailing garbage (fault)";
        }
        if (fault->splitAt > 0 && fault->splitAt < reply.size()) {
            r.splitAt = fault->splitAt;
            r.splitGap = fault->splitGap;
            r.note += ", split (fault)";
        }
        if (fault->turnaround) {
            r.turnaround = *fault->turnaround;
            r.note += ", slow turnaround (fault)";
        }
    }
    r.bytes = std::move(reply);
    return r;
}

std::optional<Fault> Device::TakeFault(std::uint8_t function, std::optional<std::uint16_t> first,
                                       std::size_t count) {
    // A fault that only reshapes read replies waits for a read.
    auto applies = [&](const Fault& fault) {
        return function == kReadHolding || !fault.OnlyShapesReads();
    };
    auto use = [](Fault& fault) {
        Fault copy = fault;
        if (fault.times > 0)
            --fault.times;
        return copy;
    };
    if (first) {
        auto it = registerFaults_.lower_bound(*first);
        if (it != registerFaults_.end() && it->first < *first + count && applies(it->second)) {
            Fault copy = use(it->second);
            if (it->second.times == 0)
                registerFaults_.erase(it);
            return copy;
        }
    }
    if (globalFault_ && applies(*globalFault_)) {
        Fault copy = use(*globalFault_);
        if (globalFault_->times == 0)
            globalFault_.reset();
        return copy;
    }
    return std::nullopt;
}

void Device::SetRegisterFault(std::uint16_t reg, std::optional<Fault> fault) {
    if (fault) {
        registerFaults_[reg] = std::move(*fault);
    } else {
        registerFaults_.erase(reg);
    }
}

void Device::ClearFaults() {
    globalFault_.reset();
    registerFaults_.clear();
}

bool Device::OnMap(std::uint16_t first, std::size_t count) const {
    if (!strictMap_)
        return true;
    for (std::size_t i = 0; i < count; ++i) {
        if (!mapped_[first + i])
            return false;
    }
    return true;
}

void Device::Refresh(SteadyTime now) {
    for (auto& behaviour : behaviours_)
        behaviour->Refresh(bank_, At(now));
}

std::uint16_t Device::Get(std::uint16_t reg, SteadyTime now) {
    Refresh(now);
    return bank_.Get(reg);
}

void Device::Set(std::uint16_t reg, std::uint16_t value, SteadyTime now) {
    Set(reg, std::span<const std::uint16_t>(&value, 1), now);
}

void Device::Set(std::uint16_t first, std::span<const std::uint16_t> values, SteadyTime now) {
    const std::size_t count = std::min(values.size(), RegisterBank::kSize - first);
    if (count == 0)
        return;
    Refresh(now);
    for (std::size_t i = 0; i < count; ++i) {
        const auto reg = static_cast<std::uint16_t>(first + i);
        bank_.Set(reg, values[i]);
        bank_.Pin(reg);
    }
    for (auto& behaviour : behaviours_)
        behaviour->AfterWrite(bank_, first, count, At(now));
}

}  // namespace sim
