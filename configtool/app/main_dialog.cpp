#include "main_dialog.h"

#include <algorithm>

#include "address_field.h"
#include "discovery_protocol.h"
#include "link/link_state.h"
#include "link/receive_thread.h"
#include "link_status.h"
#include "modbus/exchange.h"
#include "modbus/number_text.h"
#include "modbus/traffic_log.h"

namespace {

constexpr const char* kWarning = "警告";
constexpr const char* kTestResult = "测试结果";
constexpr const char* kDescriptionOpen = "  (";

}  // namespace

std::string PortComboText(const serial::PortInfo& port) {
    return port.description.empty() ? port.name
                                    : port.name + kDescriptionOpen + port.description + ")";
}

std::string PortNameFromComboText(const std::string& text) {
    const std::size_t at = text.find(kDescriptionOpen);
    return at == std::string::npos ? text : text.substr(0, at);
}

CMainDlg::CMainDlg(PageFactory factory) : factory_(std::move(factory)) {
    for (const TabSpec& tab : MainTabs())
        tabs_.push_back(MakePageNode(tab, factory_));
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::OnInitDialog(const std::vector<serial::PortInfo>& ports) {
    InitTabs(tabs_, form_, kTabCategories);

    std::vector<std::string> items;
    for (const serial::PortInfo& port : ports)
        items.push_back(PortComboText(port));
    form_.SetItems(kComboPort, items);
    // The list stays enabled when empty: a device path can still be typed.
    form_.SetSelection(kComboPort, items.empty() ? -1 : 0);
    form_.SetText(kComboPort, items.empty() ? "" : items.front());

    ResetLink();
    StartReceiveThread();
    EnableDeviceButtons(false);
    UpdateLinkStatus();
}

void CMainDlg::UpdatePortList(const std::vector<serial::PortInfo>& ports) {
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
    const bool typed =
        !text.empty() && std::find(before.begin(), before.end(), text) == before.end();
    const bool inUse =
        !name.empty() && name == g_port.PortName() && (g_port.IsOpen || g_port.IsLost());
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

void CMainDlg::EnablePortControls(bool enable) {
    form_.SetEnabled(kButtonTestBaud, enable);
    form_.SetEnabled(kComboPort, enable);
}

std::string CMainDlg::SelectedPortName() const {
    std::string text = form_.Text(kComboPort);
    if (text.empty())
        text = form_.SelectedText(kComboPort);
    return PortNameFromComboText(text);
}

bool CMainDlg::ParseReply(std::uint16_t length) {
    DeviceReply reply;
    if (length <= 3 || !ParseDeviceReply(g_rxBuffer, length, reply))
        return false;
    baudRate_ = static_cast<int>(reply.baud);
    g_deviceAddress = reply.address;
    return true;
}

void CMainDlg::OnTestBaud() {
    BuildQueryFrame(g_txBuffer);
    const std::string port = SelectedPortName();
    for (std::uint8_t code = kFirstBaudCode; code <= kLastBaudCode; ++code) {
        const std::uint32_t baud = kBaudByCode[code];
        g_port.Close();
        g_port.IsOpen = 0;
        g_port.SetParams(port, 8, 0, 0, baud);
        if (!g_port.Open()) {
            form_.SetText(kStaticStatus, g_port.LastError());
            form_.Message("串口打开失败", kWarning, MessageIcon::Question);
            EnablePortControls(true);
            return;
        }
        g_port.IsOpen = 1;
        PortOpened();
        EnablePortControls(false);
        form_.SetText(kStaticStatus, "正在测试波特率 " + std::to_string(baud) + " …");

        const std::uint16_t n = ExchangeFrame(kDiscoveryFrameLength, kPollIntervalMs,
                                              static_cast<std::uint16_t>(WaitCount(baud)));
        if (ParseReply(n)) {
            form_.SetText(kStaticStatus, "");
            form_.SetText(kEditAddress, std::to_string(g_deviceAddress));
            form_.SetText(kEditBaud, std::to_string(baudRate_));
            form_.Message("设备地址：" + std::to_string(g_deviceAddress) + "  波特率：" +
                              std::to_string(baudRate_),
                          kTestResult, MessageIcon::None);
            EnablePortControls(true);
            EnableDeviceButtons(true);
            UpdateLinkStatus();
            return;
        }
    }
    g_port.Close();
    g_port.IsOpen = 0;
    form_.SetText(kStaticStatus, "");
    EnablePortControls(true);
    UpdateLinkStatus();
    form_.Message("测试结束 未知波特率", kTestResult, MessageIcon::None);
}

void CMainDlg::OnQueryDevice() {
    if (busy_.exchange(true))
        return;
    BuildQueryFrame(g_txBuffer);
    form_.SetText(kEditAddress, " ");
    form_.SetText(kEditBaud, " ");
    if (ParseReply(ExchangeFrame(kDiscoveryFrameLength, kPollIntervalMs, kPollLimit))) {
        form_.SetText(kEditAddress, std::to_string(g_deviceAddress));
        form_.SetText(kEditBaud, std::to_string(baudRate_));
    }
}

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
    BuildSetAddressFrame(g_txBuffer, address);
    const std::uint16_t n = ExchangeFrame(kDiscoveryFrameLength, kPollIntervalMs, kPollLimit);
    if (n <= 3) {
        form_.Message("地址设置失败,未收到有效数据", kWarning, MessageIcon::Question);
    } else if (ParseReply(n) && g_deviceAddress == address) {
        // The reply carries the address the device now answers to: only the one asked for is
        // a success.
        form_.Message("地址设置成功", kAppTitle, MessageIcon::None);
    } else {
        form_.Message("地址设置失败", kWarning, MessageIcon::Question);
    }
}

void CMainDlg::OnSetBaud() {
    std::uint8_t address = 0;
    if (!CheckAddressField(address))
        return;
    const std::int32_t baud = ParseFieldSigned(form_.Text(kEditBaud));
    if (!IsSettableBaud(baud)) {
        form_.Message("波特率错误", kAppTitle, MessageIcon::None);
        return;
    }
    BuildSetBaudFrame(g_txBuffer, CodeForBaud(static_cast<std::uint32_t>(baud)));
    const std::uint16_t n = ExchangeFrame(kDiscoveryFrameLength, kPollIntervalMs, kPollLimit);
    // The reply carries the code the device now runs at: a device that keeps its speed (it
    // has no code for the rate, or refuses it) answers with its old code, and the port must
    // then stay where the device is.
    if (n <= 3 || !ParseReply(n) || baudRate_ != baud) {
        form_.Message("设置失败", kWarning, MessageIcon::Question);
        return;
    }
    form_.Message("波特率设置成功", kAppTitle, MessageIcon::None);
    g_port.Close();
    g_port.SetParams(SelectedPortName(), 8, 0, 0, static_cast<std::uint32_t>(baud));
    g_port.IsOpen = g_port.Open() ? 1 : 0;
    if (g_port.IsOpen)
        PortOpened();
    else
        form_.SetText(kStaticStatus, g_port.LastError());
    UpdateLinkStatus();
}

void CMainDlg::PortOpened() {
    g_trafficLog.ResetCounters();
    toldLost_ = false;
}

void CMainDlg::OnTimer1() {
    busy_ = false;
    UpdateLinkStatus();
}

void CMainDlg::WatchPort() {
    if (!g_port.IsLost()) {
        toldLost_ = false;  // a later loss is told again
        return;
    }
    const std::string port = g_port.PortName();
    if (!toldLost_) {
        toldLost_ = true;
        form_.SetText(kStaticStatus, g_port.LastError() + "，等待重新连接…");
    }
    if (!g_port.Open())
        return;
    PortOpened();
    form_.SetText(kStaticStatus,
                  "串口 " + port + " 已重新连接（" + std::to_string(g_port.BaudRate()) + "）");
}

void CMainDlg::UpdateLinkStatus() {
    LinkState state;
    state.port = g_port.PortName();
    state.baudRate = g_port.BaudRate();
    state.open = g_port.IsOpen != 0;
    state.lost = g_port.IsLost();
    state.address = g_deviceAddress;
    state.counters = g_trafficLog.Counters();
    const LinkStatusView view = DescribeLink(state);
    form_.SetText(kStaticLinkStatus, view.summary);
    form_.SetText(kStaticLinkAlert, view.alert);
    form_.SetVisible(kStaticLinkAlert, !view.alert.empty());
}

CDevicePage* CMainDlg::VisibleDevicePage() {
    return SelectedPage(tabs_, form_, kTabCategories);
}

void CMainDlg::RefreshVisiblePage() {
    WatchPort();
    if (g_port.IsLost())
        return;
    CDevicePage* page = VisibleDevicePage();
    if (page != nullptr && page->LiveChecked())
        page->Refresh();
}
