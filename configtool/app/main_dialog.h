#pragma once

// The main dialog's logic: the port list, discovery of the device's baud rate and address,
// the address and baud-rate commands, the category tabs and the live refresh of the visible
// page. The handlers run on the command thread; the dialog's controls live in Model().

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bus_scan.h"
#include "category_page.h"
#include "connection_choice.h"
#include "form/form_model.h"
#include "link/link.h"
#include "serial/serial_device.h"

inline constexpr int kComboPort = 1000;
inline constexpr int kButtonTestBaud = 1001;
inline constexpr int kEditAddress = 1002;
inline constexpr int kEditBaud = 1003;
inline constexpr int kButtonQueryAddress = 1004;
inline constexpr int kButtonSetAddress = 1005;
inline constexpr int kButtonQueryBaud = 1006;
inline constexpr int kButtonSetBaud = 1007;
inline constexpr int kTabCategories = kMainTabControl;
// A status line under the top row: the speed discovery is trying, or why a port failed.
inline constexpr int kStaticStatus = 1090;
// The status bar under the pages: the link and its counters, and an alert when the device
// does not answer or the port has gone away.
inline constexpr int kStaticLinkStatus = 1091;
inline constexpr int kStaticLinkAlert = 1092;
// The connection row: how requests reach the device without discovery.
inline constexpr int kComboLinkBaud = 1100;
inline constexpr int kComboParity = 1101;
inline constexpr int kComboStopBits = 1102;
inline constexpr int kEditLinkAddress = 1103;
inline constexpr int kEditTimeout = 1104;
inline constexpr int kComboRetries = 1105;
inline constexpr int kButtonConnect = 1106;
inline constexpr int kButtonDisconnect = 1107;
inline constexpr int kButtonScanBus = 1108;
// Says when the row holds settings the open port does not use yet.
inline constexpr int kStaticConnectionHint = 1109;
inline constexpr int kEditFrameGap = 1110;
inline constexpr int kCheckRtsDirection = 1111;

inline constexpr const char* kAppTitle = "Ravelto";

class CMainDlg {
  public:
    // Every page the factory makes is handed this dialog's link. Pages are made when first
    // needed (PageSlot), not here.
    explicit CMainDlg(PageFactory factory);
    ~CMainDlg();

    FormModel& Model() { return form_; }
    CLink& Link() { return link_; }
    std::vector<PageNode>& Tabs() { return tabs_; }

    // Tab titles and category pages, the port list (ports present, then any extra
    // names such as a simulator's pseudo-terminal), the link, and the disabled device buttons.
    void OnInitDialog(const std::vector<serial::PortInfo>& ports);

    // The port box's list again, as the drop-down opens: ports plugged in since appear, ports
    // pulled disappear. A name the user typed, or the port in use, stays in the box.
    void UpdatePortList(const std::vector<serial::PortInfo>& ports);

    void OnTestBaud();
    // Opens the port of the connection row with its settings, no discovery asked.
    void OnConnect();
    void OnDisconnect();
    // "扫描总线": connects as "连接" does, then asks every address of from..to. nullopt when
    // the row holds no valid connection or the port cannot be opened (the reason is shown).
    // The link keeps the row's address afterwards.
    std::optional<std::vector<std::uint8_t>> ScanBus(
        int from, int to, const std::function<void(const ScanStep&)>& step,
        const std::atomic<bool>& stop);
    // A device chosen from the scan: the row takes its address and connects.
    void ConnectToAddress(std::uint8_t address);
    // The address, timeout, retries and frame gap of the connection row take effect at once
    // (before each command and tick); port and line settings and RTS direction control wait
    // for "连接" (or "测试波特率"), and the row says so.
    void ApplyConnectionEdits();
    // The connection row as typed, and the row filled from a choice (remembered settings).
    ConnectionFields TypedConnection() const;
    void ShowConnection(const ConnectionChoice& choice);
    // The choice in force: the row where it is valid, else what the link uses.
    ConnectionChoice CurrentChoice() const;
    void OnQueryDevice();
    void OnSetAddress();
    void OnSetBaud();
    // Timer 1: clears the busy flag of the query buttons and brings the status bar up to date.
    void OnTimer1();
    // Timer 5: takes up a lost port again once it is back, then reads the live values of the
    // one page the user sees, if its box is checked. Nothing is read while the port is lost.
    void RefreshVisiblePage();
    // The serial servers on the network connected lately, newest first: the port list offers
    // them after the ports of this machine. Any thread.
    void SetRecentPorts(const std::vector<std::string>& addresses);
    std::vector<std::string> RecentPorts() const;

    // Reopens a port that went away, at the speed it had, once the system has it again; a
    // serial server on the network is tried every kNetworkRetry (a try may take the 3 s of a
    // connect timeout, and the commands wait meanwhile).
    void WatchPort();
    static constexpr std::chrono::seconds kNetworkRetry{2};
    // The status bar from the port and the counters of the traffic log.
    void UpdateLinkStatus();

    // The device page the user sees, following the selected tabs; created if it was not yet.
    CDevicePage* VisibleDevicePage();
    void EnableDeviceButtons(bool enable);

    // The port named by the combo box: its text without the description in parentheses.
    std::string SelectedPortName() const;
    // The baud rate learned from the last device reply, 0 before any.
    int BaudRate() const { return baudRate_; }

  private:
    bool ParseReply(std::span<const std::uint8_t> reply);
    // Opens the link on `choice`; false with the reason shown when the port cannot be opened.
    bool OpenLink(const ConnectionChoice& choice);
    void UpdateConnectionHint();
    // The address field for the set commands; shows why when it holds no valid address.
    bool CheckAddressField(std::uint8_t& address);
    // The port was opened: the status bar counts from here.
    void PortOpened();
    void EnablePortControls(bool enable);
    std::vector<serial::PortInfo> WithRecentPorts(std::vector<serial::PortInfo> ports) const;

    CLink link_;
    PageFactory factory_;
    FormModel form_;
    std::vector<PageNode> tabs_;
    std::atomic<int> baudRate_{0};
    std::atomic<bool> busy_{false};
    bool toldLost_ = false;
    std::chrono::steady_clock::time_point nextNetworkTry_{};
    mutable std::mutex recentMutex_;  // the window's thread lists, a command remembers
    std::vector<std::string> recentPorts_;
};

// The description a remembered serial server has in the port list.
inline constexpr const char* kRecentServerText = "网络串口服务器";

// "COM3" or "/dev/ttyUSB0  (FTDI USB Serial)" as the combo shows a port.
std::string PortComboText(const serial::PortInfo& port);
std::string PortNameFromComboText(const std::string& text);
