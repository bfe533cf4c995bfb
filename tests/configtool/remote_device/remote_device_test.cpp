// Discovery and register access against a simulated device that runs outside this process:
// the th-display profile at address 5 and 9600 baud on the COM port in RAVELTO_SIM_PORT. Every
// test leaves the device's registers as it found them, so the suite can run again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/main_dialog.h"
#include "form/form_model.h"
#include "link/link.h"
#include "modbus/register_client.h"
#include "pages/page_catalog.h"

namespace {

std::string DevicePort() {
    const char* port = std::getenv("RAVELTO_SIM_PORT");
    return port != nullptr ? port : "";
}

std::unique_ptr<CDevicePage> CatalogPage(int resource) {
    return PageCatalog::Instance().Create(resource);
}

class RemoteDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(DevicePort().empty())
            << "RAVELTO_SIM_PORT names no port: run this through scripts/check-windows";
        client.SetLink(&link);
    }
    void TearDown() override { link.Close(); }
    // As after a discovery: the port open at the device's speed and address.
    void OpenAsFound() {
        link.SetAddress(5);
        link.Port().SetParams(DevicePort(), 8, 0, 0, 9600);
        ASSERT_TRUE(link.Open()) << link.Port().LastError();
    }
    CLink link;
    CRegisterClient client;
};

TEST_F(RemoteDeviceTest, DiscoveryFindsTheDeviceAt9600WithAddress5) {
    CMainDlg dialog(CatalogPage);
    MessageRecorder recorder;
    recorder.Attach(dialog.Model());
    dialog.OnInitDialog({{DevicePort(), ""}});

    dialog.OnTestBaud();

    EXPECT_EQ(
        recorder.Messages(),
        (std::vector<FormMessage>{{"设备地址：5  波特率：9600", "测试结果", MessageIcon::None}}));
    EXPECT_TRUE(dialog.Link().IsOpen());
    EXPECT_EQ(dialog.Link().Port().BaudRate(), 9600u);
    EXPECT_EQ(dialog.Link().Address(), 5);

    dialog.Model().SetText(kEditAddress, "");
    dialog.OnQueryDevice();
    EXPECT_EQ(dialog.Model().Text(kEditAddress), "5");
    EXPECT_EQ(dialog.Model().Text(kEditBaud), "9600");
}

TEST_F(RemoteDeviceTest, RegistersReadAndWriteThroughEveryOperation) {
    OpenAsFound();
    std::uint16_t limits[3] = {};
    ASSERT_EQ(client.ReadRegs(48, 3, limits),
              RegisterOutcome::Ok);  // upper, lower limit, hysteresis

    ASSERT_EQ(client.WriteReg16(49, 77), RegisterOutcome::Ok);
    std::uint16_t value = 0;
    ASSERT_EQ(client.ReadReg16(49, value), RegisterOutcome::Ok);
    EXPECT_EQ(value, 77);

    ASSERT_EQ(client.WriteReg32(48, 0x0190'0014),
              RegisterOutcome::Ok);  // 40.0 and 2.0, high word first
    std::uint32_t pair = 0;
    ASSERT_EQ(client.ReadReg32(48, pair), RegisterOutcome::Ok);
    EXPECT_EQ(pair, 0x0190'0014u);

    const std::uint16_t three[3] = {360, 40, 15};
    ASSERT_EQ(client.WriteRegs(48, 3, three), RegisterOutcome::Ok);
    std::uint16_t back[3] = {};
    ASSERT_EQ(client.ReadRegs(48, 3, back), RegisterOutcome::Ok);
    EXPECT_EQ(std::vector<std::uint16_t>(back, back + 3),
              std::vector<std::uint16_t>(three, three + 3));

    ASSERT_EQ(client.WriteRegs(48, 3, limits), RegisterOutcome::Ok);
}

// The display board's page (189): "设置" writes the temperature upper limit typed in its field
// (register 48, 0.1 ℃), "查询" reads it back into the field.
TEST_F(RemoteDeviceTest, ThePageOfTheDeviceWritesAndReadsItsRegister) {
    OpenAsFound();
    std::uint16_t found = 0;
    ASSERT_EQ(client.ReadReg16(48, found), RegisterOutcome::Ok);
    std::unique_ptr<CDevicePage> page = CatalogPage(189);
    page->AttachLink(&link);
    MessageRecorder messages;
    messages.Attach(page->Model());
    page->OnInit();
    constexpr int kField = 1408, kSet = 1399, kRead = 1411;

    page->Model().SetText(kField, "35.5");
    page->OnCommand(kSet);
    EXPECT_EQ(messages.Messages(),
              (std::vector<FormMessage>{{"写入成功", "", MessageIcon::Information}}));
    page->Model().SetText(kField, "");
    page->OnCommand(kRead);
    EXPECT_EQ(page->Model().Text(kField), "35.5");

    ASSERT_EQ(client.WriteReg16(48, found), RegisterOutcome::Ok);
}

TEST_F(RemoteDeviceTest, ADeviceAtAnotherAddressOrSpeedGivesResult2) {
    OpenAsFound();
    std::uint16_t value = 0;
    link.SetAddress(6);
    EXPECT_EQ(client.ReadReg16(1, value), RegisterOutcome::NoReply);
    link.SetAddress(5);
    link.Close();
    link.Port().SetParams(DevicePort(), 8, 0, 0, 19200);
    ASSERT_TRUE(link.Open());
    EXPECT_EQ(client.ReadReg16(1, value), RegisterOutcome::NoReply);
}

}  // namespace
