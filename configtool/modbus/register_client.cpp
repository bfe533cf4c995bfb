/*
 * Builds Modbus RTU requests, sends them over the link and turns the reply bytes into one outcome
 * plus any values. A read runs through PortOpen, ReadRegisters, CheckReadReply and Note, then
 * NoteRead when it is good; a write runs through WriteSingle or WriteMultiple, whose caller hands
 * the result to Note once. Between BeginRecord and TakeRecord these steps also fill the shared
 * record_. PortOpen must come before link_ is used, since it holds the null test.
 */
#include "register_client.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "link/crc16.h"
#include "link/exchange.h"
#include "link/link.h"
#include "word_order.h"

namespace {

constexpr std::uint8_t kReadHolding = 0x03;
constexpr std::uint8_t kWriteSingle = 0x06;
constexpr std::uint8_t kWriteMultiple = 0x10;

void PutWord(std::vector<std::uint8_t>& frame, std::uint16_t word) {
    frame.push_back(static_cast<std::uint8_t>(word >> 8));
    frame.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

// Address, function, register and a word: the head of every request the client sends.
std::vector<std::uint8_t> RequestHead(std::uint8_t address, std::uint8_t function,
                                      std::uint16_t reg, std::uint16_t word) {
    std::vector<std::uint8_t> frame{address, function};
    PutWord(frame, reg);
    PutWord(frame, word);
    return frame;
}

void AppendCrc(std::vector<std::uint8_t>& frame) {
    // The length is taken before the frame grows, so it leaves out the two bytes added for the
    // CRC.
    const auto length = static_cast<std::uint16_t>(frame.size());
    frame.resize(frame.size() + 2);
    AppendCrc16(frame.data(), length);
}

std::uint16_t WordAt(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

// A refusal: the function with its high bit set, one code, the CRC. A code of 0 or from 0x80
// on is no Modbus exception: no valid reply.
std::optional<RegisterResult> RefusalIn(std::span<const std::uint8_t> reply,
                                        std::uint8_t function) {
    // nullopt means "not a refusal", and the caller goes on judging the reply. For function 0x03
    // the byte looked for is 0x83. A refusal with a bad CRC also gives nullopt: a read then ends
    // as NoReply on the function byte, a write as CheckFailed.
    if (reply.size() != 5 || reply[1] != (function | 0x80) || !FrameCrcMatches(reply.data(), 5))
        return std::nullopt;
    if (reply[2] == 0 || reply[2] >= 0x80)
        return RegisterOutcome::NoReply;
    return RegisterResult::Refused(reply[2]);
}

}  // namespace

bool CRegisterClient::PortOpen() const {
    // A missing link counts as a closed port. The record is mutable, so even this const query
    // leaves its mark when a page asks before sending.
    const bool open = link_ != nullptr && link_->IsOpen();
    if (!open && record_)
        record_->portClosed = true;
    return open;
}

void CRegisterClient::BeginRecord() {
    // Starting again replaces a record still being kept, and its notes are lost.
    record_.emplace();
}

OperationRecord CRegisterClient::TakeRecord() {
    // Without a BeginRecord this returns an empty record, whose AllGood is false because it holds
    // no requests.
    OperationRecord record = record_.value_or(OperationRecord{});
    record_.reset();
    return record;
}

RegisterResult CRegisterClient::Note(RegisterResult result) const {
    // A closed port sent nothing, so it is no request; PortOpen has already noted it.
    if (!record_ || result.outcome == RegisterOutcome::PortClosed)
        return result;
    ++record_->requests;
    if (result.ok())
        ++record_->good;
    else if (result.outcome == RegisterOutcome::NoReply)
        ++record_->noReply;
    else if (result.outcome == RegisterOutcome::Refused && record_->refused++ == 0)
        record_->exception = result.exception;
    return result;
}

void CRegisterClient::NoteRead(std::uint16_t reg, std::uint16_t count,
                               std::span<const std::uint8_t> reply) const {
    if (!record_)
        return;
    // The reply must have passed CheckReadReply, as the words are taken from offset 3 on without a
    // length test.
    RegisterWords read{reg, {}};
    for (std::size_t i = 0; i < count; ++i)
        read.words.push_back(WordAt(reply.data() + 3 + 2 * i));
    // Only a block with the same start and the same length is replaced. Reads of 2 and of 4 words
    // from one register are both kept, and the newest read goes last.
    std::erase_if(record_->reads, [&](const RegisterWords& r) {
        return r.first == read.first && r.words.size() == read.words.size();
    });
    record_->reads.push_back(std::move(read));
}

// A read reply: address and function first, then the CRC, then the length. Values are taken
// only from a reply that is exactly what was asked for: a short reply, or one whose byte
// count disagrees with its length, would put words where they do not belong (or leave an
// earlier reply's bytes in their place).
RegisterResult CRegisterClient::CheckReadReply(std::span<const std::uint8_t> rx,
                                               std::uint16_t words,
                                               std::uint16_t* wordsCarried) const {
    const std::size_t n = rx.size();
    if (n <= 3 || rx[0] != link_->Address())
        return RegisterOutcome::NoReply;
    // This has to precede the function test, which would otherwise turn each refusal into NoReply.
    if (const auto refusal = RefusalIn(rx, kReadHolding))
        return *refusal;
    if (rx[1] != kReadHolding)
        return RegisterOutcome::NoReply;
    if (!FrameCrcMatches(rx.data(), static_cast<std::uint16_t>(n)))
        return RegisterOutcome::CheckFailed;
    // Set before the length test, so a caller learns what the device announced even when the reply
    // is then rejected for its size.
    if (wordsCarried)
        *wordsCarried = static_cast<std::uint16_t>(rx[2] / 2u);
    // For 2 words the byte count must be 4 and the frame 9 bytes: three of head, four of data, two
    // of CRC. The count is a single byte, so a request for more than 127 words cannot succeed.
    if (rx[2] != 2u * words || n != 5u + 2u * words)
        return RegisterOutcome::NoReply;
    return RegisterOutcome::Ok;
}

ValueBounds Bounds16(ValueRange range) {
    switch (range) {
        case ValueRange::Signed:
            return {-32768, 32767};
        case ValueRange::Unsigned:
            return {0, 65535};
        case ValueRange::Any:
            break;
    }
    // Any spans both readings because -1 and 65535 are the same word, 0xFFFF.
    return {-32768, 65535};
}

ValueBounds Bounds32(ValueRange range) {
    // The bounds are 64-bit because Any runs from the signed minimum to the unsigned maximum, more
    // than either 32-bit type holds.
    constexpr std::int64_t kMin = -2147483648LL;
    switch (range) {
        case ValueRange::Signed:
            return {kMin, 2147483647LL};
        case ValueRange::Unsigned:
            return {0, 4294967295LL};
        case ValueRange::Any:
            break;
    }
    return {kMin, 4294967295LL};
}

std::vector<std::uint8_t> CRegisterClient::ReadRegisters(std::uint16_t reg, std::uint16_t count,
                                                         const ExchangeTiming& timing) {
    // Uses link_ without a test, so callers check PortOpen first.
    std::vector<std::uint8_t> request = RequestHead(link_->Address(), kReadHolding, reg, count);
    AppendCrc(request);
    return link_->Exchange(request, timing).reply;
}

RegisterResult CRegisterClient::ReadReg16(std::uint16_t reg, std::uint16_t& out) {
    if (!PortOpen())
        return RegisterOutcome::PortClosed;
    const std::vector<std::uint8_t> reply = ReadRegisters(reg, 1, {});
    const RegisterResult result = Note(CheckReadReply(reply, 1));
    if (result.ok()) {
        // Data starts after address, function and byte count. On a failure out keeps its earlier
        // value.
        out = WordAt(reply.data() + 3);
        NoteRead(reg, 1, reply);
    }
    return result;
}

// The busy-wait variant polled at an exact 10 ms where the other followed the system timer;
// both now wait on the arrival of the frame, so they behave alike.
RegisterResult CRegisterClient::ReadReg16Busy(std::uint16_t reg, std::uint16_t& out) {
    return ReadReg16(reg, out);
}

RegisterResult CRegisterClient::ReadReg32(std::uint16_t reg, std::uint32_t& out) {
    if (!PortOpen())
        return RegisterOutcome::PortClosed;
    const std::vector<std::uint8_t> reply = ReadRegisters(reg, 2, {});
    const RegisterResult result = Note(CheckReadReply(reply, 2));
    if (result.ok()) {
        // The first register is the high half: words 0x1234 and 0x5678 give 0x12345678.
        out = U32FromWords(WordAt(reply.data() + 3), WordAt(reply.data() + 5));
        NoteRead(reg, 2, reply);
    }
    return result;
}

RegisterResult CRegisterClient::ReadRegFloat(std::uint16_t reg, float& out) {
    std::uint32_t bits = 0;
    // Going through ReadReg32 means the request is noted there, once; calling Note here would
    // count it twice. Bits 0x3F800000 become 1.0.
    const RegisterResult result = ReadReg32(reg, bits);
    if (result.ok())
        out = std::bit_cast<float>(bits);
    return result;
}

RegisterResult CRegisterClient::ReadRegs(std::uint16_t reg, std::uint16_t count, std::uint16_t* out,
                                         const ExchangeTiming& timing,
                                         std::uint16_t* wordsCarried) {
    // Cleared first, so the early returns, a closed port included, do not leave an old count
    // behind.
    if (wordsCarried)
        *wordsCarried = 0;
    if (!PortOpen())
        return RegisterOutcome::PortClosed;
    const std::vector<std::uint8_t> reply = ReadRegisters(reg, count, timing);
    const RegisterResult result = Note(CheckReadReply(reply, count, wordsCarried));
    if (!result.ok())
        return result;
    // out needs room for count words. It is filled only after the whole reply has passed, so a
    // failed read never stores part of a block.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = WordAt(reply.data() + 3 + 2 * i);
    NoteRead(reg, count, reply);
    return RegisterOutcome::Ok;
}

RegisterResult CRegisterClient::WriteSingle(std::uint16_t reg, std::uint16_t value) {
    if (!PortOpen())
        return RegisterOutcome::PortClosed;
    // The result is not noted here; WriteReg16 and WriteReg16Busy do that. The request is 8 bytes:
    // the six-byte head and the CRC.
    std::vector<std::uint8_t> tx = RequestHead(link_->Address(), kWriteSingle, reg, value);
    AppendCrc(tx);
    const std::vector<std::uint8_t> rx = link_->Exchange(tx).reply;
    if (rx.size() <= 3)
        return RegisterOutcome::NoReply;
    // A refusal is 5 bytes long, so it must be recognised before the echo test, which would report
    // it as CheckFailed.
    if (rx[0] == tx[0])
        if (const auto refusal = RefusalIn(rx, kWriteSingle))
            return *refusal;
    // The reply echoes the request, CRC included (bytes after the echo are not looked at).
    if (rx.size() < 8 || !std::equal(tx.begin(), tx.end(), rx.begin()))
        return RegisterOutcome::CheckFailed;
    return RegisterOutcome::Ok;
}

RegisterResult CRegisterClient::WriteReg16(std::uint16_t reg, std::uint16_t value) {
    return Note(WriteSingle(reg, value));
}

RegisterResult CRegisterClient::WriteReg16Busy(std::uint16_t reg, std::uint16_t value) {
    return Note(WriteSingle(reg, value));
}

RegisterResult CRegisterClient::WriteMultiple(std::uint16_t reg, std::uint16_t count,
                                              const std::uint16_t* values,
                                              std::uint16_t pollLimit) {
    if (!PortOpen())
        return RegisterOutcome::PortClosed;
    std::vector<std::uint8_t> tx = RequestHead(link_->Address(), kWriteMultiple, reg, count);
    // The byte count has one byte, so count may be at most 127. With 2 registers it is 4 and the
    // whole frame is 13 bytes.
    tx.push_back(static_cast<std::uint8_t>((2 * count) & 0xFF));
    for (std::uint16_t i = 0; i < count; ++i)
        PutWord(tx, values[i]);
    AppendCrc(tx);
    const std::vector<std::uint8_t> rx =
        link_->Exchange(tx, ExchangeTiming{0, kPollIntervalMs, pollLimit}).reply;
    const std::size_t n = rx.size();
    if (n <= 3)
        return RegisterOutcome::NoReply;
    if (rx[0] == tx[0])
        if (const auto refusal = RefusalIn(rx, kWriteMultiple))
            return *refusal;
    // The CRC is tested before the content, so a damaged frame gives CheckFailed and an intact one
    // that answers something else gives NoReply.
    if (!FrameCrcMatches(rx.data(), static_cast<std::uint16_t>(n)))
        return RegisterOutcome::CheckFailed;
    // The normal reply repeats address, function, register and count: everything before its
    // CRC is the start of the request.
    if (n - 2 > tx.size() || !std::equal(rx.begin(), rx.end() - 2, tx.begin()))
        return RegisterOutcome::NoReply;
    return RegisterOutcome::Ok;
}

RegisterResult CRegisterClient::WriteReg32(std::uint16_t reg, std::uint32_t value) {
    // Both halves travel in one request, high word first, the order in which ReadReg32 joins them.
    const auto words = WordsFromU32(value);
    return Note(WriteMultiple(reg, 2, words.data(), kPollLimit));
}

RegisterResult CRegisterClient::WriteRegPair(std::uint16_t reg, std::uint16_t first,
                                             std::uint16_t second) {
    // The words go out in the order given, first to reg and second to reg + 1, with no high or low
    // meaning attached.
    const std::uint16_t words[2] = {first, second};
    return Note(WriteMultiple(reg, 2, words, kPollLimit));
}

RegisterResult CRegisterClient::WriteRegs(std::uint16_t reg, std::uint16_t count,
                                          const std::uint16_t* values, std::uint16_t pollLimit) {
    // values must hold count words; they are copied into the frame before it is sent.
    return Note(WriteMultiple(reg, count, values, pollLimit));
}
