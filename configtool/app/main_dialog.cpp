/*
 * Runs the main window's connection row, device buttons and periodic work over one link that every
 * page shares. The fields become a ConnectionChoice through TypedConnection and
 * CheckConnectionFields, OpenLink applies that to the port, and ShowConnection writes a choice
 * back into the fields. Address, timeout, retries and frame gap reach the link on the timer
 * without reconnecting, while port, speed, parity, stop bits and RTS direction wait for a connect.
 * Replies to the broadcast frames go through ParseReply, which updates the stored speed and the
 * link's address. OnInitDialog must fill the lists before a connection can be shown in them.
 */
#include "main_dialog.h"

#include <algorithm>
#include <array>

#include "address_field.h"
#include "discovery.h"
#include "discovery_protocol.h"
#include "link/traffic_log.h"
#include "link_status.h"
#include "modbus/number_text.h"
#include "serial/network_address.h"

namespace {

constexpr const char* kWarning = "警告";
constexpr const char* kTestResult = "测试结果";
// Written by PortComboText and searched for by PortNameFromComboText, so both must use the same
// text. A port \"COM3\" described as \"USB Serial\" is listed as \"COM3  (USB Serial)\" and cut
// back to \"COM3\".
constexpr const char* kDescriptionOpen = "  (";
constexpr const char* kUnappliedHint = "连接设置已改动，点击“连接”后生效";

}  // namespace

std::string PortComboText(const serial::PortInfo& port) {
    return port.description.empty() ? port.name
                                    : port.name + kDescriptionOpen + port.description + ")";
}

// Text without the separator, such as a typed device path, comes back unchanged.
std::string PortNameFromComboText(const std::string& text) {
    const std::size_t at = text.find(kDescriptionOpen);
    return at == std::string::npos ? text : text.substr(0, at);
}

// The given factory is wrapped so that each page it makes is attached to link_ before anyone gets
// it; a null page is passed on as null. The wrapper captures `this` and the pages get a pointer to
// link_, so the dialog must stay at one address for as long as they are in use.
CMainDlg::CMainDlg(PageFactory factory)
    : factory_([this, make = std::move(factory)](int resource) {
          std::unique_ptr<CDevicePage> page = make(resource);
          if (page)
              page->AttachLink(&link_);
          return page;
      }) {
    for (const TabSpec& tab : MainTabs())
        tabs_.push_back(MakePageNode(tab, factory_));
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::OnInitDialog(const std::vector<serial::PortInfo>& found) {
    InitTabs(tabs_, form_, kTabCategories);
    const std::vector<serial::PortInfo> ports = WithRecentPorts(found);

    std::vector<std::string> items;
    for (const serial::PortInfo& port : ports)
        items.push_back(PortComboText(port));
    form_.SetItems(kComboPort, items);
    // The list stays enabled when empty: a device path can still be typed.
    form_.SetSelection(kComboPort, items.empty() ? -1 : 0);
    form_.SetText(kComboPort, items.empty() ? "" : items.front());

    std::vector<std::string> rates;
    for (std::uint32_t rate : OfferedBaudRates())
        rates.push_back(std::to_string(rate));
    form_.SetItems(kComboLinkBaud, rates);
    form_.SetItems(kComboParity, kParityItems);
    form_.SetItems(kComboStopBits, kStopBitItems);
    form_.SetItems(kComboRetries, RetryItems());
    // The lists are filled by now, as ShowConnection looks up the speed among the items. The port
    // is taken from the combo so that ShowConnection finds it already chosen and leaves it alone.
    ConnectionChoice defaults;
    defaults.port = SelectedPortName();
    ShowConnection(defaults);

    EnableDeviceButtons(false);
    form_.SetEnabled(kButtonDisconnect, false);
    UpdateLinkStatus();
}

// Replaces the port list without losing the user's choice. The choice is matched by port name, not
// by item text, so a changed description does not lose it. When the name is gone from the list,
// text that was typed or that names the port in use stays, and only a listed port that has
// vanished gives way to the first item.
void CMainDlg::UpdatePortList(const std::vector<serial::PortInfo>& found) {
    const std::vector<serial::PortInfo> ports = WithRecentPorts(found);
    // The old items are needed below to tell typed text from a picked item, so they are read
    // before SetItems replaces them.
    const std::vector<std::string> before = form_.Items(kComboPort);
    const std::string text = form_.Text(kComboPort);
    const std::string name = PortNameFromComboText(text);
    std::vector<std::string> items;
    int selection = -1;
    for (const serial::PortInfo& port : ports) {
        if (port.name == name)
            selection = static_cast<int>(items.size());
        items.push_back(PortComboText(port));
    }
    form_.SetItems(kComboPort, items);
    if (selection >= 0) {
        form_.SetSelection(kComboPort, selection);
        form_.SetText(kComboPort, items[static_cast<std::size_t>(selection)]);
        return;
    }
    const CSerialPort& port = link_.Port();
    const bool typed =
        !text.empty() && std::find(before.begin(), before.end(), text) == before.end();
    // A lost port counts as in use: WatchPort keeps trying to reopen it, and the row should go on
    // naming it.
    const bool inUse =
        !name.empty() && name == port.PortName() && (link_.IsOpen() || port.IsLost());
    form_.SetSelection(kComboPort, -1);
    if (typed || inUse)
        return;  // the text stays as it is
    // The chosen port was pulled out: offer the first one there is.
    form_.SetSelection(kComboPort, items.empty() ? -1 : 0);
    form_.SetText(kComboPort, items.empty() ? "" : items.front());
}

void CMainDlg::EnableDeviceButtons(bool enable) {
    for (int id : {kButtonQueryAddress, kButtonSetAddress, kButtonQueryBaud, kButtonSetBaud}) {
        form_.SetEnabled(id, enable);
    }
}

// Off while discovery steps through the speeds, so that no other connect or scan starts on the
// same link; each outcome in OnTestBaud turns these on again.
void CMainDlg::EnablePortControls(bool enable) {
    for (int id : {kButtonTestBaud, kComboPort, kButtonConnect, kButtonScanBus})
        form_.SetEnabled(id, enable);
}

// The edit text wins over the list selection, so a typed path is used even while an item is
// selected.
std::string CMainDlg::SelectedPortName() const {
    std::string text = form_.Text(kComboPort);
    if (text.empty())
        text = form_.SelectedText(kComboPort);
    return PortNameFromComboText(text);
}

// Collects the row as it stands, checking nothing: that is left to CheckConnectionFields. Only the
// retries index is adjusted, with no selection (-1) read as the first item.
ConnectionFields CMainDlg::TypedConnection() const {
    ConnectionFields f;
    f.port = SelectedPortName();
    f.baudRate = form_.Text(kComboLinkBaud);
    if (f.baudRate.empty())
        f.baudRate = form_.SelectedText(kComboLinkBaud);
    f.parityIndex = form_.Selection(kComboParity);
    f.stopBitsIndex = form_.Selection(kComboStopBits);
    f.address = form_.Text(kEditLinkAddress);
    f.timeoutMs = form_.Text(kEditTimeout);
    f.retriesIndex = std::max(form_.Selection(kComboRetries), 0);
    f.frameGapMs = form_.Text(kEditFrameGap);
    f.rtsDirection = form_.Checked(kCheckRtsDirection);
    return f;
}

// The reverse of TypedConnection. It also gives the link the address and options at once, but
// leaves the port's own settings alone: a new speed or parity shown here takes effect only through
// OpenLink.
void CMainDlg::ShowConnection(const ConnectionChoice& choice) {
    const ConnectionFields f = FieldsOf(choice);
    if (!f.port.empty() && f.port != SelectedPortName()) {
        const std::vector<std::string> items = form_.Items(kComboPort);
        const auto found = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
            return PortNameFromComboText(item) == f.port;
        });
        form_.SetSelection(kComboPort,
                           found == items.end() ? -1 : static_cast<int>(found - items.begin()));
        form_.SetText(kComboPort, found == items.end() ? f.port : *found);
    }
    const std::vector<std::string> rates = form_.Items(kComboLinkBaud);
    const auto rate = std::find(rates.begin(), rates.end(), f.baudRate);
    // A speed outside the offered list is shown as text with no item selected; TypedConnection
    // reads the text first, so it survives the round trip.
    form_.SetSelection(kComboLinkBaud,
                       rate == rates.end() ? -1 : static_cast<int>(rate - rates.begin()));
    form_.SetText(kComboLinkBaud, f.baudRate);
    form_.SetSelection(kComboParity, f.parityIndex);
    form_.SetSelection(kComboStopBits, f.stopBitsIndex);
    form_.SetText(kEditLinkAddress, f.address);
    form_.SetText(kEditTimeout, f.timeoutMs);
    form_.SetSelection(kComboRetries, f.retriesIndex);
    form_.SetText(kEditFrameGap, f.frameGapMs);
    form_.SetChecked(kCheckRtsDirection, f.rtsDirection);
    link_.SetAddress(choice.address);
    link_.SetOptions(choice.options);
}

// The typed row when all of it is valid, otherwise what the port and link are using now. Callers
// overwrite the members they know better and keep the rest.
ConnectionChoice CMainDlg::CurrentChoice() const {
    const ConnectionCheck check = CheckConnectionFields(TypedConnection());
    if (check.error.empty())
        return check.choice;
    ConnectionChoice inUse;
    const CSerialPort& port = link_.Port();
    inUse.port = port.PortName().empty() ? SelectedPortName() : port.PortName();
    inUse.baudRate = port.BaudRate();
    inUse.parity = port.Parity();
    inUse.stopBits = port.StopBits();
    // 0 means that no device has been found, which is no address to connect to, so 1 takes its
    // place.
    inUse.address = link_.Address() != 0 ? link_.Address() : std::uint8_t{1};
    inUse.options = link_.Options();
    inUse.rtsDirection = port.Rs485Direction();
    return inUse;
}

// Takes over the settings that need no reconnect. The address is applied on its own, so an
// unfinished timeout does not hold it back.
void CMainDlg::ApplyConnectionEdits() {
    const ConnectionFields typed = TypedConnection();
    const AddressField address = ReadAddressField(typed.address);
    if (address.check == AddressCheck::Ok)
        link_.SetAddress(address.address);
    // The timeout, retries and frame gap are checked as the whole row is; a field still being
    // typed leaves the link as it was.
    ConnectionFields options = FieldsOf(CurrentChoice());
    options.timeoutMs = typed.timeoutMs;
    options.retriesIndex = typed.retriesIndex;
    options.frameGapMs = typed.frameGapMs;
    const ConnectionCheck check = CheckConnectionFields(options);
    if (check.error.empty())
        link_.SetOptions(check.choice.options);
    UpdateConnectionHint();
}

// Compares only what needs a reconnect. Address, timeout, retries and frame gap are left out
// because ApplyConnectionEdits has already handled them.
void CMainDlg::UpdateConnectionHint() {
    std::string hint;
    if (link_.IsOpen()) {
        const ConnectionCheck check = CheckConnectionFields(TypedConnection());
        const CSerialPort& port = link_.Port();
        const ConnectionChoice& c = check.choice;
        if (!check.error.empty() || c.port != port.PortName() || c.baudRate != port.BaudRate() ||
            c.parity != port.Parity() || c.stopBits != port.StopBits() ||
            c.rtsDirection != port.Rs485Direction()) {
            hint = kUnappliedHint;
        }
    }
    // This runs on every timer tick, so the control is written only when its text changes.
    if (form_.Text(kStaticConnectionHint) != hint)
        form_.SetText(kStaticConnectionHint, hint);
}

// On success the stored speed and the link's address both follow the reply, even when the caller
// then finds it is not the value it asked for. On failure neither changes.
bool CMainDlg::ParseReply(std::span<const std::uint8_t> bytes) {
    DeviceReply reply;
    if (bytes.size() <= 3 ||
        !ParseDeviceReply(bytes.data(), static_cast<std::uint16_t>(bytes.size()), reply))
        return false;
    baudRate_ = static_cast<int>(reply.baud);
    link_.SetAddress(reply.address);
    return true;
}

void CMainDlg::OnTestBaud() {
    const std::string port = SelectedPortName();
    // The converter's direction is needed to hear any device at all.
    link_.Port().SetRs485Direction(form_.Checked(kCheckRtsDirection));
    // The callback runs once per speed with the port already open, so PortOpened restarts the
    // counters each time and the status bar ends up counting only the last speed's requests.
    const DiscoveryResult result = DiscoverDevice(link_, port, [this](std::uint32_t baud) {
        PortOpened();
        EnablePortControls(false);
        form_.SetText(kStaticStatus, baud == kServerSpeed
                                         ? std::string(kServerSpeedOnly) + " …"
                                         : "正在测试波特率 " + std::to_string(baud) + " …");
    });
    switch (result.outcome) {
        case DiscoveryResult::Outcome::PortFailed:
            form_.SetText(kStaticStatus, result.error);
            form_.Message("串口打开失败", kWarning, MessageIcon::Question);
            EnablePortControls(true);
            form_.SetEnabled(kButtonDisconnect, false);
            return;
        case DiscoveryResult::Outcome::Found: {
            baudRate_ = static_cast<int>(result.reply.baud);
            const std::uint8_t address = link_.Address();
            form_.SetText(kStaticStatus, "");
            form_.SetText(kEditAddress, std::to_string(address));
            form_.SetText(kEditBaud, std::to_string(baudRate_));
            // Keeps the timeout, retries, frame gap and RTS direction, then sets the rest to what
            // discovery used: no parity and one stop bit.
            ConnectionChoice found = CurrentChoice();
            found.port = port;
            // The speed of the line, not the one the device reported: over raw TCP it is the
            // port's setting that must be shown here, while the baud field above shows the
            // device's answer.
            found.baudRate = result.lineBaud;
            found.parity = 0;
            found.stopBits = 0;
            found.address = address;
            ShowConnection(found);
            form_.Message(
                "设备地址：" + std::to_string(address) + "  波特率：" + std::to_string(baudRate_),
                kTestResult, MessageIcon::None);
            EnablePortControls(true);
            EnableDeviceButtons(true);
            form_.SetEnabled(kButtonDisconnect, true);
            UpdateLinkStatus();
            return;
        }
        case DiscoveryResult::Outcome::NotFound:
            break;
    }
    form_.SetText(kStaticStatus, "");
    EnablePortControls(true);
    form_.SetEnabled(kButtonDisconnect, false);
    UpdateLinkStatus();
    form_.Message(
        result.note.empty() ? "测试结束 未知波特率" : "测试结束 未知波特率\n" + result.note,
        kTestResult, MessageIcon::None);
}

// Closes whatever was open before giving the port its new settings, so after a failure no
// connection is left, not even the previous one. The user has then been told, and the caller only
// has to set its buttons.
bool CMainDlg::OpenLink(const ConnectionChoice& choice) {
    link_.Close();
    link_.Port().SetParams(choice.port, 8, choice.parity, choice.stopBits, choice.baudRate);
    link_.Port().SetRs485Direction(choice.rtsDirection);
    link_.SetAddress(choice.address);
    link_.SetOptions(choice.options);
    if (!link_.Open()) {
        form_.SetText(kStaticStatus, link_.Port().LastError());
        form_.Message("串口打开失败", kWarning, MessageIcon::Question);
        return false;
    }
    PortOpened();
    return true;
}

void CMainDlg::OnConnect() {
    // Checked before OpenLink closes anything, so a mistake in the row leaves an open connection
    // up.
    const ConnectionCheck check = CheckConnectionFields(TypedConnection());
    if (!check.error.empty()) {
        form_.Message(check.error, kWarning, MessageIcon::Exclamation);
        return;
    }
    const bool open = OpenLink(check.choice);
    // Cleared on success only: after a failure the status line holds the port's error written by
    // OpenLink.
    if (open)
        form_.SetText(kStaticStatus, "");
    EnableDeviceButtons(open);
    form_.SetEnabled(kButtonDisconnect, open);
    UpdateConnectionHint();
    UpdateLinkStatus();
}

void CMainDlg::OnDisconnect() {
    link_.Close();
    EnableDeviceButtons(false);
    form_.SetEnabled(kButtonDisconnect, false);
    UpdateConnectionHint();
    UpdateLinkStatus();
}

// Connects with the row's settings, then scans. No value means that the port is not open; an empty
// list means that the scan ran and found nobody.
std::optional<std::vector<std::uint8_t>> CMainDlg::ScanBus(
    int from, int to, const std::function<void(const ScanStep&)>& step,
    const std::atomic<bool>& stop) {
    OnConnect();
    if (!link_.IsOpen())
        return std::nullopt;
    // The leading :: picks the free function; without it the name would mean this member.
    std::vector<std::uint8_t> found = ::ScanBus(link_, from, to, step, stop);
    // The addresses nobody answered at are no sign of a silent device: count from here.
    link_.Traffic().ResetCounters();
    UpdateLinkStatus();
    return found;
}

// The address goes into the field first, because OnConnect reads it from there.
void CMainDlg::ConnectToAddress(std::uint8_t address) {
    form_.SetText(kEditLinkAddress, std::to_string(address));
    OnConnect();
}

void CMainDlg::OnQueryDevice() {
    // Set here and cleared by OnTimer1, so further presses before the next tick are dropped
    // instead of sending another query.
    if (busy_.exchange(true))
        return;
    // Blanked before the exchange: without a valid reply the fields stay blank rather than show
    // the last device's values.
    form_.SetText(kEditAddress, " ");
    form_.SetText(kEditBaud, " ");
    std::array<std::uint8_t, kDiscoveryFrameLength> query{};
    BuildQueryFrame(query.data());
    if (ParseReply(link_.Exchange(query).reply)) {
        form_.SetText(kEditAddress, std::to_string(link_.Address()));
        form_.SetText(kEditBaud, std::to_string(baudRate_));
        // The connection row must follow too, or ApplyConnectionEdits would put the old address
        // back into the link on the next tick.
        form_.SetText(kEditLinkAddress, std::to_string(link_.Address()));
    }
}

// Reads the device address field, not the one in the connection row. A bad value is reported here,
// so callers just return; `address` is written only on success.
bool CMainDlg::CheckAddressField(std::uint8_t& address) {
    const AddressField field = ReadAddressField(form_.Text(kEditAddress));
    switch (field.check) {
        case AddressCheck::Zero:
            form_.Message(kAddressZeroText, kAppTitle, MessageIcon::None);
            return false;
        case AddressCheck::OutOfRange:
            form_.Message(kAddressRangeText, kAppTitle, MessageIcon::None);
            return false;
        case AddressCheck::Ok:
            break;
    }
    address = field.address;
    return true;
}

void CMainDlg::OnSetAddress() {
    std::uint8_t address = 0;
    if (!CheckAddressField(address))
        return;
    // The frame is a broadcast: it carries no address of its own, so every device on the bus
    // that hears it takes the new one.
    if (!form_.Confirm("地址是广播设置的：总线上的每一台设备都会改为地址 " +
                           std::to_string(address) +
                           "。\n总线上只接了一台设备时才能这样设置。确定要设置吗？",
                       kAppTitle)) {
        return;
    }
    std::array<std::uint8_t, kDiscoveryFrameLength> frame{};
    BuildSetAddressFrame(frame.data(), address);
    const std::vector<std::uint8_t> reply = link_.Exchange(frame).reply;
    // Up to 3 bytes counts as no answer and gets its own message; a longer reply that is invalid
    // or names another address is reported as a plain failure.
    if (reply.size() <= 3) {
        form_.Message("地址设置失败,未收到有效数据", kWarning, MessageIcon::Question);
    } else if (ParseReply(reply) && link_.Address() == address) {
        // The reply carries the address the device now answers to: only the one asked for is
        // a success.
        form_.SetText(kEditLinkAddress, std::to_string(address));
        form_.Message("地址设置成功", kAppTitle, MessageIcon::None);
    } else {
        form_.Message("地址设置失败", kWarning, MessageIcon::Question);
    }
}

// Sends the new speed, and only when the reply confirms it moves the port to that speed as well,
// since the two ends could not talk otherwise.
void CMainDlg::OnSetBaud() {
    std::uint8_t address = 0;
    if (!CheckAddressField(address))
        return;
    const std::int32_t baud = ParseFieldSigned(form_.Text(kEditBaud));
    if (!IsSettableBaud(baud)) {
        form_.Message("波特率错误", kAppTitle, MessageIcon::None);
        return;
    }
    std::array<std::uint8_t, kDiscoveryFrameLength> frame{};
    // 19200 goes out as code 4. 14400 passes the check (24 x 600) but has no code and goes out as
    // 9; a valid reply carries only codes 1 to 8, so it can never confirm 14400 and the port keeps
    // its speed.
    BuildSetBaudFrame(frame.data(), CodeForBaud(static_cast<std::uint32_t>(baud)));
    const std::vector<std::uint8_t> reply = link_.Exchange(frame).reply;
    // The reply carries the code the device now runs at: a device that keeps its speed (it
    // has no code for the rate, or refuses it) answers with its old code, and the port must
    // then stay where the device is.
    if (reply.size() <= 3 || !ParseReply(reply) || baudRate_ != baud) {
        form_.Message("设置失败", kWarning, MessageIcon::Question);
        return;
    }
    form_.Message("波特率设置成功", kAppTitle, MessageIcon::None);
    ConnectionChoice moved = CurrentChoice();
    moved.port = SelectedPortName();
    moved.baudRate = static_cast<std::uint32_t>(baud);
    // Taken from the open port, because the fields may hold edits not yet applied and the device
    // has just answered with the port's settings.
    moved.parity = link_.Port().Parity();
    moved.stopBits = link_.Port().StopBits();
    moved.address = link_.Address();
    ShowConnection(moved);
    // OpenLink has closed the old connection by the time it fails, so nothing is left to
    // disconnect.
    if (!OpenLink(moved))
        form_.SetEnabled(kButtonDisconnect, false);
    UpdateLinkStatus();
}

// Shared by every way the port gets opened: connecting, each discovery speed and reconnecting
// after a loss. The counters start again, a later loss is announced afresh, and a network address
// is remembered.
void CMainDlg::PortOpened() {
    link_.Traffic().ResetCounters();
    toldLost_ = false;
    if (link_.Port().OnNetwork()) {
        std::lock_guard lock(recentMutex_);
        recentPorts_ = serial::WithRecentPort(recentPorts_, link_.Port().PortName());
    }
}

void CMainDlg::SetRecentPorts(const std::vector<std::string>& addresses) {
    std::lock_guard lock(recentMutex_);
    recentPorts_.clear();
    // Added from last to first, so the first address given is the last one added and counts as the
    // most recent.
    for (auto it = addresses.rbegin(); it != addresses.rend(); ++it)
        recentPorts_ = serial::WithRecentPort(recentPorts_, *it);
}

// Returns a copy made under the lock, so the caller can walk it without holding recentMutex_.
std::vector<std::string> CMainDlg::RecentPorts() const {
    std::lock_guard lock(recentMutex_);
    return recentPorts_;
}

// Adds the remembered servers after the ports found, skipping names already listed. RecentPorts
// takes recentMutex_ itself, so this must not be called with it held.
std::vector<serial::PortInfo> CMainDlg::WithRecentPorts(std::vector<serial::PortInfo> ports) const {
    for (const std::string& address : RecentPorts()) {
        const bool listed = std::any_of(ports.begin(), ports.end(), [&](const serial::PortInfo& p) {
            return p.name == address;
        });
        if (!listed)
            ports.push_back({address, kRecentServerText});
    }
    return ports;
}

// The edits are applied before the status is drawn, so a newly typed address shows in the same
// tick.
void CMainDlg::OnTimer1() {
    busy_ = false;
    ApplyConnectionEdits();
    UpdateLinkStatus();
}

// Does nothing but rearm the notice while the port is there. The first call after a loss announces
// it and stops the live refresh; that call and later ones try to reopen, a serial port every time,
// a network server only once kNetworkRetry has passed.
void CMainDlg::WatchPort() {
    CSerialPort& port = link_.Port();
    if (!port.IsLost()) {
        toldLost_ = false;  // a later loss is told again
        return;
    }
    const std::string name = port.PortName();
    const bool network = port.OnNetwork();
    if (!toldLost_) {
        toldLost_ = true;
        form_.SetText(kStaticStatus,
                      port.LastError() + (network ? "，每 2 秒重试连接…" : "，等待重新连接…"));
        // Values that can no longer be refreshed are not shown as current. A page not
        // created yet shows nothing.
        ForEachCreatedPage(tabs_, [](CDevicePage& page) { page.StopLive(); });
        // A serial port goes on to its first attempt in this same call; a server is given the full
        // pause first.
        nextNetworkTry_ = std::chrono::steady_clock::now() + kNetworkRetry;
        if (network)
            return;
    }
    if (network) {
        if (std::chrono::steady_clock::now() < nextNetworkTry_)
            return;
    }
    const bool opened = link_.Open();
    // Counted from the end of the attempt, so a connect that takes long to fail is still followed
    // by a whole pause.
    nextNetworkTry_ = std::chrono::steady_clock::now() + kNetworkRetry;
    if (!opened)
        return;
    PortOpened();
    form_.SetText(kStaticStatus, network ? name + " 已重新连接"
                                         : "串口 " + name + " 已重新连接（" +
                                               std::to_string(port.BaudRate()) + "）");
}

// Copies the link's state into a plain LinkState and leaves the wording to DescribeLink; the alert
// line is hidden while its text is empty.
void CMainDlg::UpdateLinkStatus() {
    const CSerialPort& port = link_.Port();
    LinkState state;
    state.port = port.PortName();
    state.baudRate = port.BaudRate();
    state.open = link_.IsOpen();
    state.lost = port.IsLost();
    state.address = link_.Address();
    state.echoFiltered = link_.EchoFiltered();
    state.network = port.OnNetwork();
    state.lineFixed = port.LineFixed();
    state.counters = link_.Traffic().Counters();
    const LinkStatusView view = DescribeLink(state);
    form_.SetText(kStaticLinkStatus, view.summary);
    form_.SetText(kStaticLinkAlert, view.alert);
    form_.SetVisible(kStaticLinkAlert, !view.alert.empty());
}

CDevicePage* CMainDlg::VisibleDevicePage() {
    return SelectedPage(tabs_, form_, kTabCategories);
}

// WatchPort comes first, so a port that is back can be read in the same tick. While it is still
// lost, nothing is read and no field is written.
void CMainDlg::RefreshVisiblePage() {
    WatchPort();
    if (link_.Port().IsLost())
        return;
    // A page not created yet has no box ticked: the tick creates nothing.
    CDevicePage* page = SelectedPage(tabs_, form_, kTabCategories, PageLookup::CreatedOnly);
    if (page != nullptr && page->LiveChecked())
        page->Perform(0);
}
