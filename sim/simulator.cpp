// The device thread: cuts frames out of the byte stream (echoing them back if the adapter
// does), lets the devices on the Bus answer, and puts the reply on the line at the pace of the
// devices' baud rate (unpaced behind a USB port). The one thread does all the writing, so
// replies never mix on the line: a reply the line holds back waits in a queue and goes out
// whole when due, between the replies to the requests heard meanwhile.

#include "simulator.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "bus.h"
#include "crc16.h"
#include "frame.h"
#include "profile.h"
#include "pseudo_terminal.h"
#include "wide_value.h"

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// How long before a reply's last byte is due the device thread stops sleeping and spins: more
// than a wake-up is late on a loaded machine, little against the turnaround it ends.
constexpr nanoseconds kSpinBeforeDue = std::chrono::microseconds(100);

timespec ToTimespec(nanoseconds d) {
    const auto count = d.count() < 0 ? 0 : d.count();
    return timespec{static_cast<time_t>(count / 1'000'000'000),
                    static_cast<long>(count % 1'000'000'000)};
}

}  // namespace

// A reply the line holds back (Response::heldBack) until `start`; its frame is logged already.
struct HeldReply {
    Clock::time_point start;
    Response response;
    LogEntry entry;          // as logged; completed when the reply leaves
    std::uint64_t logIndex;  // the entry's place among all frames logged since Start
};

struct Simulator::Impl {
    mutable std::mutex mutex;
    mutable std::condition_variable logChanged;
    std::unique_ptr<Bus> bus;      // guarded by mutex
    std::deque<LogEntry> log;      // guarded by mutex
    std::uint64_t logDropped = 0;  // entries dropped from the front since Start (mutex)
    // A frame is being answered and its entry is not in the log yet (guarded by mutex).
    bool answering = false;
    std::size_t logCapacity = 10000;
    std::function<void(const LogEntry&)> sink;  // guarded by mutex

    PseudoTerminal pty;
    std::string devicePath;  // guarded by mutex
    int wakeFd = -1;
    std::atomic<bool> stopping{false};
    std::atomic<bool> echo{false};
    std::atomic<std::int64_t> deafMs{0};  // Options::deafAfterReply
    bool usb = false;                     // set before the thread starts
    std::thread thread;

    // The device thread's own.
    std::vector<HeldReply> held;        // by start time
    Clock::time_point replyLeftLine{};  // when the last reply's last byte left the line

    ~Impl() {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    void Run();
    void Dispatch(const std::vector<std::uint8_t>& frame, Clock::time_point first,
                  Clock::time_point last);
    bool Send(const Response& response, Clock::time_point start, LogEntry& entry);
    bool SendHeld(Clock::time_point until);
    bool Deaf(Clock::time_point first, LogEntry& entry) const;
    std::uint64_t Append(const LogEntry& entry);
    nanoseconds Silence() const {
        return usb ? nanoseconds(kShortestFrameSilence) : FrameSilence(DeviceBaudRate());
    }
    bool WriteAll(const std::uint8_t* data, std::size_t count);
    bool WaitUntil(Clock::time_point deadline, bool toTheMicrosecond = false);
    void WaitForAnswerLogged(std::unique_lock<std::mutex>& lock) const;
    std::uint32_t DeviceBaudRate() const {
        std::lock_guard lock(mutex);
        return bus->First().settings().baudRate;
    }
    // The first device, which the register and fault calls steer; nullptr before Start.
    Device* First() const { return bus ? &bus->First() : nullptr; }
    // Line settings are the same for every device on the bus.
    template <typename F>
    void ForEachDevice(F&& change) {
        if (bus) {
            for (const auto& device : bus->Devices())
                change(device->settings());
        }
    }
};

void Simulator::Impl::Run() {
    // Precise wake-ups for the byte pacing; the default slack of 50 µs is half a character
    // at 115200 baud.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::vector<std::uint8_t> rx;
    bool pending = false;   // bytes of an unfinished frame have arrived
    bool overflow = false;  // the frame grew beyond any valid length and is being skipped
    Clock::time_point first{}, last{};

    while (!stopping.load()) {
        timespec timeout{};
        const timespec* wait = nullptr;  // idle: sleep until bytes come, using no CPU
        std::optional<Clock::time_point> wake;
        if (pending)
            wake = last + Silence();
        if (!held.empty() && (!wake || held.front().start < *wake))
            wake = held.front().start;
        if (wake) {
            timeout = ToTimespec(*wake - Clock::now());
            wait = &timeout;
        }
        pollfd fds[2] = {{pty.MasterFd(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::ppoll(fds, 2, wait, nullptr);
        if (ready < 0 && errno != EINTR)
            break;
        if (fds[1].revents != 0)
            break;

        if (fds[0].revents & POLLIN) {
            std::uint8_t buffer[512];
            for (;;) {
                const ssize_t n = ::read(pty.MasterFd(), buffer, sizeof buffer);
                if (n <= 0)
                    break;
                const auto now = Clock::now();
                // The adapter hears its own transmitter: every byte comes back at once,
                // whatever it is and whoever it is for.
                if (echo.load())
                    WriteAll(buffer, static_cast<std::size_t>(n));
                if (!pending)
                    first = now;
                pending = true;
                last = now;
                if (!overflow)
                    rx.insert(rx.end(), buffer, buffer + n);
            }
            if (rx.size() > kMaxFrameLength) {
                overflow = true;
                rx.clear();
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Not expected while the device end is held open; do not spin if it happens.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }

        // A request whose length its first bytes announce is answered as soon as it is
        // complete, without waiting for the silence after it.
        while (!overflow && !rx.empty()) {
            const auto length = ExpectedRequestLength(rx);
            if (!length || rx.size() < *length || !CrcMatches(std::span(rx).first(*length))) {
                break;
            }
            std::vector<std::uint8_t> frame(rx.begin(), rx.begin() + *length);
            rx.erase(rx.begin(), rx.begin() + *length);
            Dispatch(frame, first, last);
            first = last;
            pending = !rx.empty();
        }

        // Silence ends anything else: a request of unknown length, or garbage.
        if (pending && Clock::now() >= last + Silence()) {
            if (overflow) {
                LogEntry entry;
                entry.firstByte = first;
                entry.received = last;
                entry.wallTime = std::chrono::system_clock::now();
                entry.note = "ignored: longer than any frame";
                std::lock_guard lock(mutex);
                Append(entry);
                logChanged.notify_all();
            } else {
                Dispatch(rx, first, last);
            }
            rx.clear();
            pending = overflow = false;
        }
        SendHeld(Clock::now());
    }
}

// With the mutex held. Returns the entry's place among all entries since Start.
std::uint64_t Simulator::Impl::Append(const LogEntry& entry) {
    log.push_back(entry);
    if (log.size() > logCapacity) {
        log.pop_front();
        ++logDropped;
    }
    return logDropped + log.size() - 1;
}

// A transceiver still turning round after the reply misses the frame's first byte, and with it
// the frame. Fills in the entry of the lost frame.
bool Simulator::Impl::Deaf(Clock::time_point first, LogEntry& entry) const {
    const std::chrono::milliseconds deaf(deafMs.load());
    if (deaf.count() <= 0 || first >= replyLeftLine + deaf)
        return false;
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max(first - replyLeftLine, Clock::duration::zero()));
    char note[160];
    std::snprintf(note, sizeof note,
                  "lost: began %lld ms after the reply left, while the transceiver was still "
                  "turning to receive (deaf for %lld ms)",
                  static_cast<long long>(after.count()), static_cast<long long>(deaf.count()));
    entry.note = note;
    return true;
}

void Simulator::Impl::Dispatch(const std::vector<std::uint8_t>& frame, Clock::time_point first,
                               Clock::time_point last) {
    LogEntry entry;
    entry.firstByte = first;
    entry.received = last;
    entry.wallTime = std::chrono::system_clock::now();
    entry.request = frame;
    entry.lineBaudRate = pty.LineBaudRate();
    entry.echoed = echo.load();
    Response response;
    if (!Deaf(first, entry)) {
        std::lock_guard lock(mutex);
        answering = true;
        response = bus->Handle(frame, entry.lineBaudRate, Clock::now());
        entry.note = response.note;
        entry.answer = response.answer;
        entry.intact = response.intact;
    }

    bool sent = true;
    std::optional<Clock::time_point> heldUntil;
    if (!response.bytes.empty()) {
        // A pseudo-terminal delivers the request at once; the device answers as if it had
        // come over the line, one character time per byte, then waits its turnaround. Behind
        // a USB port the request is in as soon as its bytes are.
        const auto onLine =
            usb ? last : first + CharacterTime(response.baudRate) * static_cast<long>(frame.size());
        auto start = std::max(onLine, last) + response.turnaround;
        if (response.heldBack) {
            heldUntil = start;
        } else {
            // Held replies due first go first; this one then waits for the line to be free.
            if (SendHeld(start))
                start = std::max(start, Clock::now());
            sent = Send(response, start, entry);
        }
    }

    std::function<void(const LogEntry&)> callback;
    std::uint64_t index = 0;
    {
        std::lock_guard lock(mutex);
        callback = sink;
        index = Append(entry);
        answering = false;
    }
    logChanged.notify_all();
    if (heldUntil) {
        const auto at =
            std::upper_bound(held.begin(), held.end(), *heldUntil,
                             [](Clock::time_point t, const HeldReply& h) { return t < h.start; });
        held.insert(at, HeldReply{*heldUntil, std::move(response), entry, index});
    }
    // A held reply's entry is told when the reply has left.
    if (callback && sent && !heldUntil)
        callback(entry);
}

// Sends, one after another, the held replies due by `until`, and completes their entries.
// Returns whether any went out.
bool Simulator::Impl::SendHeld(Clock::time_point until) {
    bool any = false;
    while (!held.empty() && held.front().start <= until) {
        HeldReply h = std::move(held.front());
        held.erase(held.begin());
        // Not before the line is free: a reply that went out meanwhile has finished by now.
        if (!Send(h.response, std::max(h.start, Clock::now()), h.entry))
            return any;
        any = true;
        std::function<void(const LogEntry&)> callback;
        {
            std::lock_guard lock(mutex);
            callback = sink;
            if (h.logIndex >= logDropped && h.logIndex - logDropped < log.size()) {
                LogEntry& logged = log[static_cast<std::size_t>(h.logIndex - logDropped)];
                logged.reply = h.entry.reply;
                logged.replyStart = h.entry.replyStart;
                logged.replyEnd = h.entry.replyEnd;
                logged.note = h.entry.note;
            }
        }
        logChanged.notify_all();
        if (callback)
            callback(h.entry);
    }
    return any;
}

// Hands the reply to the pseudo-terminal so that byte i is readable when its last bit would
// have arrived: start + (i + 1) character times, plus the gap of a split reply. Bytes due
// within the same millisecond go out in one write, so fast lines do not cost a wake-up per
// byte and the last byte is never late. Behind a USB port every byte is due at the start.
bool Simulator::Impl::Send(const Response& response, Clock::time_point start, LogEntry& entry) {
    const std::vector<std::uint8_t>& bytes = response.bytes;
    const nanoseconds character = usb ? nanoseconds(0) : CharacterTime(response.baudRate);
    auto due = [&](std::size_t i) {
        auto t = start + character * static_cast<long>(i + 1);
        if (response.splitAt > 0 && i >= response.splitAt)
            t += response.splitGap;
        return t;
    };
    auto burstOf = [&](std::size_t i) { return response.splitAt > 0 && i >= response.splitAt; };

    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t j = i + 1;
        while (j < bytes.size() && burstOf(j) == burstOf(i) &&
               due(j) - due(i) < std::chrono::milliseconds(1)) {
            ++j;
        }
        // The reply is complete when its last byte is in: that write is made on time.
        if (!WaitUntil(due(j - 1), j == bytes.size()))
            return false;
        const Clock::time_point writing = Clock::now();
        if (i == 0)
            entry.replyStart = writing;
        if (!WriteAll(bytes.data() + i, j - i)) {
            entry.note += ", reply not taken by the port";
            break;
        }
        // Written when due, or later on a busy machine: the byte leaves as the write begins.
        // Dated from then, not from the write's return, so that this thread being preempted
        // after the write does not widen the deaf turnaround past what the peer could see.
        replyLeftLine = std::max(due(j - 1), writing);
        i = j;
    }
    entry.replyEnd = Clock::now();
    entry.reply.assign(bytes.begin(), bytes.begin() + static_cast<long>(i));
    return true;
}

bool Simulator::Impl::WriteAll(const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(pty.MasterFd(), data, count);
        if (n > 0) {
            data += n;
            count -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        // Nobody reads the port and its queue is full: give up rather than hang.
        pollfd p{pty.MasterFd(), POLLOUT, 0};
        if (::poll(&p, 1, 200) <= 0)
            return false;
    }
    return true;
}

// Sleeps until the deadline; false when the simulator is stopping. Long waits (a slow
// turnaround, a split gap) sleep on the wake-up descriptor, the last stretch on the clock.
// `toTheMicrosecond`: the last kSpinBeforeDue are spun instead, because a sleeping thread
// wakes some 30 to 100 µs late on a busy machine, and a reply that late would be time the
// device adds to the exchange without claiming it.
bool Simulator::Impl::WaitUntil(Clock::time_point deadline, bool toTheMicrosecond) {
    const Clock::time_point wakeAt = toTheMicrosecond ? deadline - kSpinBeforeDue : deadline;
    for (;;) {
        if (stopping.load())
            return false;
        const auto remaining = wakeAt - Clock::now();
        if (remaining <= nanoseconds(0))
            break;
        if (remaining > std::chrono::milliseconds(3)) {
            pollfd p{wakeFd, POLLIN, 0};
            const timespec t = ToTimespec(remaining - std::chrono::milliseconds(2));
            if (::ppoll(&p, 1, &t, nullptr) > 0)
                return false;
            continue;
        }
        const timespec at = ToTimespec(wakeAt.time_since_epoch());
        ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    }
    while (Clock::now() < deadline) {
    }
    return !stopping.load();
}

Simulator::Simulator() : impl_(std::make_unique<Impl>()) {}

Simulator::~Simulator() {
    Stop();
}

serial::Status CheckOptions(const Options& options) {
    if (!FindProfile(options.profile))
        return serial::Status::Fail("no device profile named " + options.profile);
    if (options.address == 0)
        return serial::Status::Fail("the address must be 1 to 255");
    if (CodeOfBaudRate(options.baudRate) == 0) {
        return serial::Status::Fail("the device cannot run at " + std::to_string(options.baudRate) +
                                    " baud");
    }
    if (!(options.noiseRate >= 0 && options.noiseRate <= 1))  // NaN fails too
        return serial::Status::Fail("the noise rate must be 0 to 1");
    if (options.chaos && !(options.chaos->rate >= 0 && options.chaos->rate <= 1))
        return serial::Status::Fail("the chaos rate must be 0 to 1");
    if (options.chaos && options.chaos->masterTimeout.count() < 0)
        return serial::Status::Fail("the master's timeout cannot be negative");
    if (options.deafAfterReply.count() < 0)
        return serial::Status::Fail("the time deaf after a reply cannot be negative");
    // A bus of several devices needs unicast Modbus addresses; 248..255 are reserved.
    std::vector<bool> taken(256, false);
    for (std::uint8_t address : options.addresses) {
        if (address == 0 || address > 247) {
            return serial::Status::Fail("each address on the bus must be 1 to 247, not " +
                                        std::to_string(address));
        }
        if (taken[address]) {
            return serial::Status::Fail("address " + std::to_string(address) +
                                        " is on the bus twice");
        }
        taken[address] = true;
    }
    return serial::Status::Ok();
}

serial::Status Simulator::Start(const Options& options) {
    Stop();
    serial::Status valid = CheckOptions(options);
    if (!valid)
        return valid;
    const Profile* profile = FindProfile(options.profile);
    serial::Status opened = impl_->pty.Open(options.baudRate);
    if (!opened)
        return opened;
    if (impl_->wakeFd < 0)
        impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (impl_->wakeFd < 0) {
        impl_->pty.Close();
        return serial::Status::Fail("cannot create an event descriptor");
    }
    std::uint64_t drained = 0;
    while (::read(impl_->wakeFd, &drained, sizeof drained) > 0) {
    }

    DeviceSettings settings{.address = options.address,
                            .baudRate = options.baudRate,
                            .turnaround = options.turnaround,
                            .checkLineSpeed = options.checkLineSpeed && !options.usb,
                            .liveValues = options.liveValues,
                            .seed = options.seed};
    {
        std::lock_guard lock(impl_->mutex);
        impl_->bus = std::make_unique<Bus>(*profile, settings, options.addresses, Clock::now());
        impl_->bus->SetNoiseRate(options.noiseRate);
        impl_->bus->SetChaos(options.chaos);
        impl_->logCapacity = std::max<std::size_t>(options.logCapacity, 1);
        impl_->log.clear();
        impl_->logDropped = 0;
        impl_->devicePath = impl_->pty.DevicePath();
    }
    impl_->held.clear();
    impl_->replyLeftLine = {};
    impl_->usb = options.usb;
    impl_->deafMs = options.deafAfterReply.count();
    impl_->echo = options.echo;
    impl_->stopping = false;
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
    return serial::Status::Ok();
}

void Simulator::Stop() {
    if (!impl_->thread.joinable())
        return;
    impl_->stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t ignored = ::write(impl_->wakeFd, &one, sizeof one);
    impl_->thread.join();
    impl_->pty.Close();
    std::lock_guard lock(impl_->mutex);
    impl_->devicePath.clear();
}

bool Simulator::Running() const {
    return impl_->thread.joinable();
}

std::string Simulator::DevicePath() const {
    return impl_->pty.DevicePath();
}

std::uint16_t Simulator::GetRegister(std::uint16_t reg) const {
    std::lock_guard lock(impl_->mutex);
    Device* device = impl_->First();
    return device ? device->Get(reg, Clock::now()) : 0;
}

std::vector<std::uint16_t> Simulator::GetRegisters(std::uint16_t first, std::size_t count) const {
    std::vector<std::uint16_t> values;
    std::lock_guard lock(impl_->mutex);
    Device* device = impl_->First();
    if (!device)
        return values;
    const auto now = Clock::now();
    for (std::size_t i = 0; i < count && first + i < 65536; ++i) {
        values.push_back(device->Get(static_cast<std::uint16_t>(first + i), now));
    }
    return values;
}

void Simulator::SetRegister(std::uint16_t reg, std::uint16_t value) {
    SetRegisters(reg, {value});
}

void Simulator::SetRegisters(std::uint16_t first, const std::vector<std::uint16_t>& values) {
    std::lock_guard lock(impl_->mutex);
    if (Device* device = impl_->First())
        device->Set(first, values, Clock::now());
}

std::uint32_t Simulator::GetU32(std::uint16_t reg) const {
    const auto w = GetRegisters(reg, 2);
    return w.size() == 2 ? U32FromWords(w[0], w[1]) : 0;
}

void Simulator::SetU32(std::uint16_t reg, std::uint32_t value) {
    const auto w = U32Words(value);
    SetRegisters(reg, {w.begin(), w.end()});
}

float Simulator::GetF32(std::uint16_t reg) const {
    const auto w = GetRegisters(reg, 2);
    return w.size() == 2 ? F32FromWords(w[0], w[1]) : 0.0f;
}

void Simulator::SetF32(std::uint16_t reg, float value) {
    const auto w = F32Words(value);
    SetRegisters(reg, {w.begin(), w.end()});
}

double Simulator::GetF64(std::uint16_t reg) const {
    const auto w = GetRegisters(reg, 4);
    return w.size() == 4 ? F64FromWords(std::span<const std::uint16_t, 4>(w.data(), 4)) : 0.0;
}

void Simulator::SetF64(std::uint16_t reg, double value) {
    const auto w = F64Words(value);
    SetRegisters(reg, {w.begin(), w.end()});
}

void Simulator::SetFault(std::optional<Fault> fault) {
    std::lock_guard lock(impl_->mutex);
    if (Device* device = impl_->First())
        device->SetFault(std::move(fault));
}

void Simulator::SetRegisterFault(std::uint16_t reg, std::optional<Fault> fault) {
    std::lock_guard lock(impl_->mutex);
    if (Device* device = impl_->First())
        device->SetRegisterFault(reg, std::move(fault));
}

void Simulator::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    if (Device* device = impl_->First())
        device->ClearFaults();
}

std::uint8_t Simulator::Address() const {
    std::lock_guard lock(impl_->mutex);
    Device* device = impl_->First();
    return device ? device->settings().address : 0;
}

void Simulator::SetAddress(std::uint8_t address) {
    std::lock_guard lock(impl_->mutex);
    Device* device = impl_->First();
    if (device && address != 0)
        device->settings().address = address;
}

std::uint32_t Simulator::BaudRate() const {
    std::lock_guard lock(impl_->mutex);
    Device* device = impl_->First();
    return device ? device->settings().baudRate : 0;
}

serial::Status Simulator::SetBaudRate(std::uint32_t baudRate) {
    if (CodeOfBaudRate(baudRate) == 0) {
        return serial::Status::Fail("the device cannot run at " + std::to_string(baudRate) +
                                    " baud");
    }
    std::lock_guard lock(impl_->mutex);
    if (!impl_->bus)
        return serial::Status::Fail("the simulator is not running");
    impl_->ForEachDevice([&](DeviceSettings& s) { s.baudRate = baudRate; });
    return serial::Status::Ok();
}

void Simulator::SetTurnaround(std::chrono::microseconds turnaround) {
    std::lock_guard lock(impl_->mutex);
    impl_->ForEachDevice([&](DeviceSettings& s) { s.turnaround = turnaround; });
}

void Simulator::SetLiveValues(bool live) {
    std::lock_guard lock(impl_->mutex);
    impl_->ForEachDevice([&](DeviceSettings& s) { s.liveValues = live; });
}

void Simulator::SetCheckLineSpeed(bool check) {
    std::lock_guard lock(impl_->mutex);
    impl_->ForEachDevice([&](DeviceSettings& s) { s.checkLineSpeed = check; });
}

void Simulator::SetEcho(bool echo) {
    impl_->echo = echo;
}

void Simulator::SetDeafAfterReply(std::chrono::milliseconds deaf) {
    impl_->deafMs = std::max<std::int64_t>(deaf.count(), 0);
}

serial::Status Simulator::SetNoiseRate(double rate) {
    if (!(rate >= 0 && rate <= 1))
        return serial::Status::Fail("the noise rate must be 0 to 1");
    std::lock_guard lock(impl_->mutex);
    if (!impl_->bus)
        return serial::Status::Fail("the simulator is not running");
    impl_->bus->SetNoiseRate(rate);
    return serial::Status::Ok();
}

serial::Status Simulator::SetChaos(const std::optional<ChaosOptions>& chaos) {
    if (chaos && !(chaos->rate >= 0 && chaos->rate <= 1))
        return serial::Status::Fail("the chaos rate must be 0 to 1");
    std::lock_guard lock(impl_->mutex);
    if (!impl_->bus)
        return serial::Status::Fail("the simulator is not running");
    impl_->bus->SetChaos(chaos);
    return serial::Status::Ok();
}

// The entry of a frame goes in after its reply has left, so the master may already hold that
// reply: let the entry arrive first. Bounded, so that a reply held up by a long turnaround or a
// full port queue cannot hang the caller.
void Simulator::Impl::WaitForAnswerLogged(std::unique_lock<std::mutex>& lock) const {
    logChanged.wait_for(lock, std::chrono::seconds(2), [&] { return !answering; });
}

std::vector<LogEntry> Simulator::Log() const {
    std::unique_lock lock(impl_->mutex);
    impl_->WaitForAnswerLogged(lock);
    return {impl_->log.begin(), impl_->log.end()};
}

void Simulator::ClearLog() {
    std::unique_lock lock(impl_->mutex);
    impl_->WaitForAnswerLogged(lock);
    impl_->logDropped += impl_->log.size();
    impl_->log.clear();
}

bool Simulator::WaitForLog(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->logChanged.wait_for(lock, timeout, [&] { return impl_->log.size() >= count; });
}

void Simulator::SetLogSink(std::function<void(const LogEntry&)> sink) {
    std::lock_guard lock(impl_->mutex);
    impl_->sink = std::move(sink);
}

}  // namespace sim
