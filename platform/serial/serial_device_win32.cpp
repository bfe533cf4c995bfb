// Win32 backend of LocalSerialDevice, over the communications API. The handle is opened for
// overlapped I/O so that WaitReadable can wait for received bytes and for Interrupt() at
// the same time; Read and Write wait for their own calls to finish, so to the caller every
// operation is synchronous.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "local_serial_device.h"
#include "rts_control.h"
#include "win32_text.h"

namespace serial {
namespace {

// Driver queue sizes asked for; a driver may keep its own.
constexpr DWORD kQueueBytes = 16384;
// Largest single ReadFile/WriteFile request.
constexpr std::size_t kMaxTransfer = 1u << 20;
// How often the queue is looked at on a driver that cannot report arriving bytes.
constexpr DWORD kPollMs = 1;

enum class Stage { Opening, Open };

// The one place where a Windows error code becomes a reason for the person at the screen.
// While opening, "access denied" means that another program holds the port; on a port
// already open, it and the other codes below are what a USB adapter pulled out gives.
Status OsFailure(const std::string& port, Stage stage, const std::string& what, DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return Status::Fail(port + " does not exist", Failure::NotFound);
    }
    if (stage == Stage::Opening &&
        (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)) {
        return Status::Fail(port + " is in use by another program", Failure::InUse);
    }
    if (stage == Stage::Open &&
        (error == ERROR_ACCESS_DENIED || error == ERROR_BAD_COMMAND ||
         error == ERROR_DEVICE_NOT_CONNECTED || error == ERROR_DEVICE_REMOVED)) {
        return Status::Fail(port + " was disconnected", Failure::Disconnected);
    }
    return Status::Fail(what + ": " + win32::SystemMessage(error));
}

Status NotOpen() {
    return Status::Fail("the port is not open");
}

// "COM3" is reached as \\.\COM3; this form works for every port number, where the plain
// name only works for COM1 to COM9.
std::wstring DevicePath(const std::string& name) {
    if (name.rfind("\\\\.\\", 0) == 0)
        return win32::Wide(name);
    return win32::Wide("\\\\.\\" + name);
}

DWORD MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= left.zero())
        return 0;
    // Rounded up, so that a wait shorter than a millisecond still waits.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<DWORD>(std::min<long long>(ms, INFINITE - 1));
}

// Waits at most waitMs for an overlapped call that has been started, and cancels it when
// the time is up. The driver writes into the OVERLAPPED until the call has finished, so a
// cancelled call is still waited for before the record goes away. Returns ERROR_SUCCESS,
// ERROR_TIMEOUT when the call was cancelled, or the call's error.
DWORD Complete(HANDLE handle, OVERLAPPED& overlapped, DWORD waitMs, DWORD& transferred) {
    transferred = 0;
    if (WaitForSingleObject(overlapped.hEvent, waitMs) != WAIT_OBJECT_0) {
        CancelIoEx(handle, &overlapped);
        if (GetOverlappedResult(handle, &overlapped, &transferred, TRUE))
            return ERROR_SUCCESS;
        const DWORD error = GetLastError();
        return error == ERROR_OPERATION_ABORTED ? ERROR_TIMEOUT : error;
    }
    if (GetOverlappedResult(handle, &overlapped, &transferred, FALSE))
        return ERROR_SUCCESS;
    return GetLastError();
}

BYTE ParityCode(Parity parity) {
    switch (parity) {
        case Parity::None:
            return NOPARITY;
        case Parity::Odd:
            return ODDPARITY;
        case Parity::Even:
            return EVENPARITY;
        case Parity::Mark:
            return MARKPARITY;
        case Parity::Space:
            return SPACEPARITY;
    }
    return 0xFF;
}

BYTE StopBitsCode(StopBits stopBits) {
    switch (stopBits) {
        case StopBits::One:
            return ONESTOPBIT;
        case StopBits::OnePointFive:
            return ONE5STOPBITS;
        case StopBits::Two:
            return TWOSTOPBITS;
    }
    return 0xFF;
}

LineSettings ReadLineSettings(const DCB& dcb) {
    LineSettings s;
    s.baudRate = dcb.BaudRate;
    s.dataBits = dcb.ByteSize;
    switch (dcb.Parity) {
        case ODDPARITY:
            s.parity = Parity::Odd;
            break;
        case EVENPARITY:
            s.parity = Parity::Even;
            break;
        case MARKPARITY:
            s.parity = Parity::Mark;
            break;
        case SPACEPARITY:
            s.parity = Parity::Space;
            break;
        default:
            s.parity = Parity::None;
            break;
    }
    switch (dcb.StopBits) {
        case ONE5STOPBITS:
            s.stopBits = StopBits::OnePointFive;
            break;
        case TWOSTOPBITS:
            s.stopBits = StopBits::Two;
            break;
        default:
            s.stopBits = StopBits::One;
            break;
    }
    return s;
}

RtsControl RtsControlOf(DWORD fRtsControl) {
    switch (fRtsControl) {
        case RTS_CONTROL_ENABLE:
            return RtsControl::Enable;
        case RTS_CONTROL_HANDSHAKE:
            return RtsControl::Handshake;
        case RTS_CONTROL_TOGGLE:
            return RtsControl::Toggle;
        default:
            return RtsControl::Disable;
    }
}

// Each policy as a constant: the DCB's field is two bits wide.
void SetRtsControl(DCB& dcb, RtsControl control) {
    switch (control) {
        case RtsControl::Enable:
            dcb.fRtsControl = RTS_CONTROL_ENABLE;
            return;
        case RtsControl::Handshake:
            dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
            return;
        case RtsControl::Toggle:
            dcb.fRtsControl = RTS_CONTROL_TOGGLE;
            return;
        case RtsControl::Disable:
            break;
    }
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
}

// Binary mode, every handshake and character substitution off; line settings untouched.
void MakeBinary(DCB& dcb) {
    dcb.fBinary = 1;
    dcb.fParity = 0;
    dcb.fOutxCtsFlow = 0;
    dcb.fOutxDsrFlow = 0;
    dcb.fDsrSensitivity = 0;
    dcb.fTXContinueOnXoff = 0;
    dcb.fOutX = 0;
    dcb.fInX = 0;
    dcb.fErrorChar = 0;
    dcb.fNull = 0;
    dcb.fAbortOnError = 0;
}

// What the saved-state blob holds.
struct StateRecord {
    DCB dcb;
    bool dtrOn;
    bool rtsOn;
};

Status NoRs485Direction(const std::string& name, const std::string& why) {
    return Status::Fail(name + " does not support RS-485 direction control (" + why + ")",
                        Failure::Rs485Unsupported);
}

}  // namespace

struct LocalSerialDevice::Impl {
    HANDLE handle = INVALID_HANDLE_VALUE;
    // Manual-reset events: one that Interrupt() sets, one for each kind of overlapped call.
    HANDLE interruptEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE readEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE writeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE waitEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::string name;
    bool dtrOn = false;
    // RTS: the driver's policy when the port was opened (or restored), the level this program
    // set, and whether RTS switches the RS-485 direction (rts_control.h decides the policy).
    RtsControl rtsFound = RtsControl::Disable;
    std::optional<bool> rtsLevel;
    bool rs485Direction = false;
    // False once the driver has shown that it cannot report arriving bytes (WaitCommEvent
    // fails, or ends without an event, on some virtual port drivers and under Wine on a port
    // without modem lines): WaitReadable then looks at the queue every kPollMs instead, still
    // woken at once by Interrupt().
    bool reportsInput = true;
    SavedState asFound;

    ~Impl() {
        for (HANDLE event : {interruptEvent, readEvent, writeEvent, waitEvent}) {
            if (event != nullptr)
                CloseHandle(event);
        }
    }

    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    RtsControl RtsPolicy() const { return ChooseRtsControl(rtsFound, rtsLevel, rs485Direction); }
    bool RtsOn() const { return RtsLevelKept(rtsFound, rtsLevel); }

    // Windows does not report the level of its own output lines, only the DCB's policy for
    // them; the levels are therefore kept here and written into every DCB that goes to the
    // driver, so that changing the line settings never drops DTR or RTS, nor stops the
    // driver's toggling of RTS.
    void KeepModemLines(DCB& dcb) const {
        dcb.fDtrControl = dtrOn ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
        SetRtsControl(dcb, RtsPolicy());
    }
    // The RTS policy as it now stands, to the driver; true, or false with GetLastError set.
    bool ApplyRtsPolicy() const {
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!GetCommState(handle, &dcb))
            return false;
        SetRtsControl(dcb, RtsPolicy());
        return SetCommState(handle, &dcb) != 0;
    }
    bool HasEvents() const {
        return interruptEvent != nullptr && readEvent != nullptr && writeEvent != nullptr &&
               waitEvent != nullptr;
    }
    Status Fail(const std::string& what, DWORD error) const {
        return OsFailure(name, Stage::Open, what, error);
    }
    Status Fail(const std::string& what) const { return Fail(what, GetLastError()); }

    // Bytes in the input queue; also clears a pending line error, which would otherwise
    // stop further reads on some drivers.
    bool QueuedBytes(DWORD& count) const {
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(handle, &errors, &status))
            return false;
        count = status.cbInQue;
        return true;
    }
};

LocalSerialDevice::LocalSerialDevice() : impl_(std::make_unique<Impl>()) {}

LocalSerialDevice::~LocalSerialDevice() {
    Close();
}

Status LocalSerialDevice::Open(const std::string& name) {
    Close();
    if (!impl_->HasEvents()) {
        return Status::Fail("cannot open " + name + ": the system could not create its events");
    }
    HANDLE handle = CreateFileW(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return OsFailure(name, Stage::Opening, "cannot open " + name, GetLastError());
    }
    auto fail = [&](const std::string& what) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        return OsFailure(name, Stage::Opening, what, error);
    };

    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle, &dcb)) {
        CloseHandle(handle);
        return Status::Fail(name + " is not a serial device", Failure::NotSerial);
    }
    // Some drivers keep fixed queues and refuse a size: not a reason to refuse the port.
    SetupComm(handle, kQueueBytes, kQueueBytes);
    // A read returns at once with what is queued; writes are timed by Write itself.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    if (!SetCommTimeouts(handle, &timeouts))
        return fail("cannot set the timeouts of " + name);
    if (!SetCommMask(handle, EV_RXCHAR))
        return fail("cannot watch " + name + " for input");

    // The output lines keep the level they have: a policy of "on while open" or a
    // handshake counts as on. RTS the driver toggles while sending stays so: an RS-485
    // converter may switch its direction by it.
    impl_->dtrOn = dcb.fDtrControl != DTR_CONTROL_DISABLE;
    impl_->rtsFound = RtsControlOf(dcb.fRtsControl);
    impl_->rtsLevel.reset();
    impl_->rs485Direction = false;
    StateRecord found{};
    found.dcb = dcb;
    found.dtrOn = impl_->dtrOn;
    found.rtsOn = impl_->RtsOn();
    impl_->asFound.bytes.assign(reinterpret_cast<const std::uint8_t*>(&found),
                                reinterpret_cast<const std::uint8_t*>(&found) + sizeof found);
    MakeBinary(dcb);
    impl_->KeepModemLines(dcb);
    if (!SetCommState(handle, &dcb))
        return fail("cannot put " + name + " in binary mode");

    impl_->handle = handle;
    impl_->name = name;
    // A driver that cannot tell its modem lines is polled from the start: Wine's serial driver
    // on a port without modem lines (a pseudo-terminal) cannot wait for input either, and
    // finding that out would make the first wait late by several milliseconds.
    DWORD modemLines = 0;
    impl_->reportsInput = GetCommModemStatus(handle, &modemLines) != 0;
    return Status::Ok();
}

void LocalSerialDevice::Close() {
    if (!impl_->IsOpen())
        return;
    // The driver may keep the DCB for the next program that opens the port.
    if (impl_->rs485Direction) {
        impl_->rs485Direction = false;
        impl_->ApplyRtsPolicy();
    }
    CloseHandle(impl_->handle);
    impl_->handle = INVALID_HANDLE_VALUE;
}

bool LocalSerialDevice::IsOpen() const {
    return impl_->IsOpen();
}

const std::string& LocalSerialDevice::Name() const {
    return impl_->name;
}

Status LocalSerialDevice::Configure(const LineSettings& settings) {
    if (!impl_->IsOpen())
        return NotOpen();
    if (settings.baudRate == 0)
        return Status::Fail("a baud rate of 0 is not possible");
    if (settings.dataBits < 5 || settings.dataBits > 8) {
        return Status::Fail(std::to_string(settings.dataBits) +
                            " data bits are not possible (5 to 8)");
    }
    const BYTE parity = ParityCode(settings.parity);
    const BYTE stopBits = StopBitsCode(settings.stopBits);
    if (parity == 0xFF)
        return Status::Fail("unknown parity");
    if (stopBits == 0xFF)
        return Status::Fail("unknown stop bits");

    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(impl_->handle, &dcb))
        return impl_->Fail("cannot read the port settings");
    dcb.BaudRate = settings.baudRate;
    dcb.ByteSize = settings.dataBits;
    dcb.Parity = parity;
    dcb.StopBits = stopBits;
    impl_->KeepModemLines(dcb);
    // SetCommState puts the previous state back itself when the driver refuses a part.
    if (!SetCommState(impl_->handle, &dcb)) {
        const DWORD error = GetLastError();
        if (error == ERROR_INVALID_PARAMETER) {
            return Status::Fail("the driver does not support this combination of settings",
                                Failure::SettingsRefused);
        }
        return impl_->Fail("the driver refused the settings", error);
    }
    return Status::Ok();
}

Result<LineSettings> LocalSerialDevice::CurrentSettings() const {
    if (!impl_->IsOpen())
        return NotOpen();
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(impl_->handle, &dcb))
        return impl_->Fail("cannot read the port settings");
    return ReadLineSettings(dcb);
}

Status LocalSerialDevice::SetDtr(bool on) {
    if (!impl_->IsOpen())
        return NotOpen();
    if (!EscapeCommFunction(impl_->handle, on ? SETDTR : CLRDTR)) {
        return impl_->Fail("cannot set DTR");
    }
    impl_->dtrOn = on;
    return Status::Ok();
}

Status LocalSerialDevice::SetRts(bool on) {
    if (!impl_->IsOpen())
        return NotOpen();
    const std::optional<bool> before = impl_->rtsLevel;
    const bool toggling = impl_->RtsPolicy() == RtsControl::Toggle;
    impl_->rtsLevel = on;
    // While RTS switches the RS-485 direction the driver drives it; the level set here
    // applies once that ends.
    if (impl_->rs485Direction)
        return Status::Ok();
    // The driver's own toggling gives way to the level set here: the DCB's policy sets it.
    const bool done = toggling ? impl_->ApplyRtsPolicy()
                               : EscapeCommFunction(impl_->handle, on ? SETRTS : CLRRTS) != 0;
    if (!done) {
        const DWORD error = GetLastError();
        impl_->rtsLevel = before;
        return impl_->Fail("cannot set RTS", error);
    }
    return Status::Ok();
}

Status LocalSerialDevice::SetRs485Direction(bool on) {
    if (!impl_->IsOpen())
        return NotOpen();
    if (impl_->rs485Direction == on)
        return Status::Ok();
    impl_->rs485Direction = on;
    if (!impl_->ApplyRtsPolicy()) {
        const DWORD error = GetLastError();
        impl_->rs485Direction = !on;
        if (on)
            return NoRs485Direction(impl_->name, win32::SystemMessage(error));
        return impl_->Fail("cannot set RTS", error);
    }
    if (!on)
        return Status::Ok();
    // Some drivers take the DCB and keep RTS as it was: only what reads back counts.
    DCB now{};
    now.DCBlength = sizeof now;
    if (!GetCommState(impl_->handle, &now) || now.fRtsControl != RTS_CONTROL_TOGGLE) {
        impl_->rs485Direction = false;
        impl_->ApplyRtsPolicy();
        return NoRs485Direction(impl_->name, "the driver does not toggle RTS while sending");
    }
    return Status::Ok();
}

Result<ModemLines> LocalSerialDevice::ModemStatus() const {
    if (!impl_->IsOpen())
        return NotOpen();
    DWORD bits = 0;
    if (!GetCommModemStatus(impl_->handle, &bits))
        return impl_->Fail("cannot read the modem lines");
    ModemLines lines;
    lines.cts = (bits & MS_CTS_ON) != 0;
    lines.dsr = (bits & MS_DSR_ON) != 0;
    lines.dcd = (bits & MS_RLSD_ON) != 0;
    lines.ri = (bits & MS_RING_ON) != 0;
    return lines;
}

Result<std::size_t> LocalSerialDevice::BytesWaiting() const {
    if (!impl_->IsOpen())
        return NotOpen();
    DWORD count = 0;
    if (!impl_->QueuedBytes(count))
        return impl_->Fail("cannot count input");
    return std::size_t{count};
}

Result<std::size_t> LocalSerialDevice::Read(std::uint8_t* buffer, std::size_t maxBytes) {
    if (!impl_->IsOpen())
        return NotOpen();
    DWORD queued = 0;
    if (!impl_->QueuedBytes(queued))
        return impl_->Fail("read failed");
    const auto wanted = static_cast<DWORD>(std::min({maxBytes, std::size_t{queued}, kMaxTransfer}));
    if (wanted == 0)
        return std::size_t{0};

    OVERLAPPED overlapped{};
    overlapped.hEvent = impl_->readEvent;
    if (!ReadFile(impl_->handle, buffer, wanted, nullptr, &overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        return impl_->Fail("read failed");
    }
    // The bytes are already queued and the timeouts make reads return at once: this does
    // not wait for the line.
    DWORD done = 0;
    if (const DWORD error = Complete(impl_->handle, overlapped, INFINITE, done);
        error != ERROR_SUCCESS) {
        return impl_->Fail("read failed", error);
    }
    return std::size_t{done};
}

WriteResult LocalSerialDevice::Write(const std::uint8_t* data, std::size_t count,
                                     std::chrono::milliseconds timeout) {
    if (!impl_->IsOpen())
        return NotOpen();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t done = 0;
    // One WriteFile for the whole frame: the driver then sends it back to back. A write per
    // byte would wait for each byte in turn, and on a USB adapter every wait leaves a gap on
    // the line. A call that ends early (time-out, PurgeComm from another thread, an error)
    // still reports the bytes it moved.
    while (done < count) {
        const auto chunk = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
        OVERLAPPED overlapped{};
        overlapped.hEvent = impl_->writeEvent;
        if (!WriteFile(impl_->handle, data + done, chunk, nullptr, &overlapped) &&
            GetLastError() != ERROR_IO_PENDING) {
            return {impl_->Fail("write failed"), done};
        }
        DWORD written = 0;
        const DWORD error =
            Complete(impl_->handle, overlapped, MillisecondsUntil(deadline), written);
        done += written;
        if (error == ERROR_TIMEOUT)
            return {Status::Fail("write timed out"), done};
        if (error == ERROR_OPERATION_ABORTED)
            return {Status::Fail("the output was discarded"), done};
        if (error != ERROR_SUCCESS)
            return {impl_->Fail("write failed", error), done};
        if (written == 0)
            return {Status::Fail("write timed out"), done};  // the driver's own time-out
    }
    return done;
}

Status LocalSerialDevice::Drain() {
    if (!impl_->IsOpen())
        return NotOpen();
    if (!FlushFileBuffers(impl_->handle))
        return impl_->Fail("drain failed");
    return Status::Ok();
}

Status LocalSerialDevice::Purge(bool input, bool output) {
    if (!impl_->IsOpen())
        return NotOpen();
    DWORD flags = 0;
    if (input)
        flags |= PURGE_RXABORT | PURGE_RXCLEAR;
    if (output)
        flags |= PURGE_TXABORT | PURGE_TXCLEAR;
    if (flags == 0)
        return Status::Ok();
    if (!PurgeComm(impl_->handle, flags))
        return impl_->Fail("purge failed");
    return Status::Ok();
}

WaitResult LocalSerialDevice::WaitReadable(std::chrono::microseconds timeout) {
    if (!impl_->IsOpen())
        return WaitResult::Error;
    const bool forever = timeout.count() < 0;
    const auto deadline = std::chrono::steady_clock::now() + (forever ? timeout.zero() : timeout);
    for (;;) {
        if (WaitForSingleObject(impl_->interruptEvent, 0) == WAIT_OBJECT_0) {
            ResetEvent(impl_->interruptEvent);
            return WaitResult::Interrupted;
        }
        DWORD queued = 0;
        if (!impl_->QueuedBytes(queued))
            return WaitResult::Error;  // the device went away
        if (queued > 0)
            return WaitResult::Readable;
        const DWORD waitMs = forever ? INFINITE : MillisecondsUntil(deadline);
        if (waitMs == 0)
            return WaitResult::Timeout;

        if (!impl_->reportsInput) {
            if (WaitForSingleObject(impl_->interruptEvent, std::min(waitMs, kPollMs)) ==
                WAIT_FAILED) {
                return WaitResult::Error;
            }
            continue;
        }

        // EV_RXCHAR also reports bytes that arrived and were read before this wait, so a
        // completed wait is only a reason to look at the queue again.
        OVERLAPPED overlapped{};
        overlapped.hEvent = impl_->waitEvent;
        ResetEvent(overlapped.hEvent);
        DWORD events = 0;
        if (WaitCommEvent(impl_->handle, &events, &overlapped)) {
            if (events == 0)
                impl_->reportsInput = false;  // see below
            continue;                         // already recorded
        }
        if (GetLastError() != ERROR_IO_PENDING) {
            // A driver that cannot wait for input is polled; the queue check at the top of
            // the loop still tells a device that went away.
            impl_->reportsInput = false;
            continue;
        }
        // The interrupt comes first so that it wins when both are signalled.
        const HANDLE objects[2] = {impl_->interruptEvent, overlapped.hEvent};
        const DWORD woke = WaitForMultipleObjects(2, objects, FALSE, waitMs);
        DWORD ignored = 0;
        if (woke == WAIT_OBJECT_0 + 1) {
            // A wait that ends in an error or without an event (Windows ends it so only when
            // the mask changes, which nothing here does) comes from a driver that cannot
            // watch the line: as above.
            if (!GetOverlappedResult(impl_->handle, &overlapped, &ignored, FALSE) || events == 0)
                impl_->reportsInput = false;
            continue;
        }
        // Interrupted or timed out: end the wait before its record goes away, then let the
        // top of the loop tell which (bytes that came at the last moment still count).
        CancelIoEx(impl_->handle, &overlapped);
        GetOverlappedResult(impl_->handle, &overlapped, &ignored, TRUE);
        if (woke == WAIT_FAILED)
            return WaitResult::Error;
    }
}

void LocalSerialDevice::Interrupt() {
    if (impl_->interruptEvent != nullptr)
        SetEvent(impl_->interruptEvent);
}

Result<SavedState> LocalSerialDevice::SaveState() const {
    if (!impl_->IsOpen())
        return NotOpen();
    StateRecord record{};
    record.dcb.DCBlength = sizeof record.dcb;
    if (!GetCommState(impl_->handle, &record.dcb))
        return impl_->Fail("cannot read the port state");
    record.dtrOn = impl_->dtrOn;
    record.rtsOn = impl_->RtsOn();
    SavedState state;
    state.bytes.resize(sizeof record);
    std::memcpy(state.bytes.data(), &record, sizeof record);
    return state;
}

const SavedState& LocalSerialDevice::StateAsFound() const {
    return impl_->asFound;
}

Status LocalSerialDevice::RestoreState(const SavedState& state) {
    if (!impl_->IsOpen())
        return NotOpen();
    StateRecord record{};
    if (state.bytes.size() != sizeof record)
        return Status::Fail("no saved state to restore");
    std::memcpy(&record, state.bytes.data(), sizeof record);
    if (record.dcb.DCBlength != sizeof record.dcb)
        return Status::Fail("no saved state to restore");
    if (!SetCommState(impl_->handle, &record.dcb)) {
        return impl_->Fail("cannot restore the port state");
    }
    // Drivers set a line from the DCB only when its policy changes; put the levels back
    // explicitly where the policy leaves them to the program.
    if (record.dcb.fDtrControl != DTR_CONTROL_HANDSHAKE) {
        EscapeCommFunction(impl_->handle, record.dtrOn ? SETDTR : CLRDTR);
    }
    if (record.dcb.fRtsControl == RTS_CONTROL_ENABLE ||
        record.dcb.fRtsControl == RTS_CONTROL_DISABLE) {
        EscapeCommFunction(impl_->handle, record.rtsOn ? SETRTS : CLRRTS);
    }
    // From here the restored policy is the one the port had; a level only where the policy
    // leaves it to the program.
    impl_->dtrOn = record.dtrOn;
    impl_->rtsFound = RtsControlOf(record.dcb.fRtsControl);
    impl_->rtsLevel.reset();
    if (impl_->rtsFound == RtsControl::Enable || impl_->rtsFound == RtsControl::Disable)
        impl_->rtsLevel = record.rtsOn;
    impl_->rs485Direction = false;
    return Status::Ok();
}

}  // namespace serial
