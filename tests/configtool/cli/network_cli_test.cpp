// ravelto-cli through serial servers on the network: the simulator's own servers, and peers
// this project did not write (socat as a raw TCP bridge, ser2net as an RFC 2217 server), each
// in front of the simulated device's pseudo-terminal on 127.0.0.1.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli_run.h"
#include "network_server.h"
#include "simulator.h"
#include "support/program_runner.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The display board (page 189) at address 7, 19200 baud, its values held still.
class NetworkCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Options options;
        options.profile = "th-display";
        options.address = 7;
        options.baudRate = 19200;
        options.liveValues = false;
        ASSERT_TRUE(device.Start(options).ok());
    }
    // The page's values but its last row, the device's clock, which moves on between reads.
    json ReadPage(const std::string& port) {
        const CliRun run =
            Cli({"read", "--port", port, "--baud", "19200", "--address", "7", "--page", "189"});
        EXPECT_EQ(run.code, 0) << run.err;
        if (run.code != 0)
            return json();
        json values = json::parse(run.out)["values"];
        EXPECT_EQ(values.back()["label"], "设备时间");
        values.erase(values.size() - 1);
        return values;
    }

    sim::Simulator device;
};

TEST_F(NetworkCliTest, APageReadsOverRawTcpWithEveryByteInASegmentOfItsOwn) {
    const json direct = ReadPage(device.DevicePath());
    ASSERT_FALSE(direct.is_null());
    sim::NetworkServer server;
    sim::ServerOptions options;
    options.segmentBytes = 1;
    options.segmentGap = 2ms;
    ASSERT_TRUE(server.Start(device.DevicePath(), options).ok());
    EXPECT_EQ(ReadPage("tcp://127.0.0.1:" + std::to_string(server.Port())), direct);
}

TEST_F(NetworkCliTest, SocatAsARawTcpBridgeToTheDevice) {
    if (!testsupport::HaveProgram("socat"))
        GTEST_SKIP() << "socat is not installed";
    const json direct = ReadPage(device.DevicePath());
    const std::uint16_t port = testsupport::FreeTcpPort();
    // A child for each connection; -t 0: it ends as soon as its client has gone, and no
    // longer reads the line that the next client's child serves.
    testsupport::BackgroundProgram socat(
        {"socat", "-t", "0",
         "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork",
         "FILE:" + device.DevicePath() + ",raw,echo=0"});
    ASSERT_TRUE(socat.Started());
    ASSERT_TRUE(testsupport::WaitForListener(port));
    const auto settle = [] { std::this_thread::sleep_for(200ms); };
    settle();
    const std::string address = "tcp://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(ReadPage(address), direct);
    settle();
    const CliRun found = Cli({"discover", "--port", address});
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_EQ(json::parse(found.out)["baud"], 19200);
    EXPECT_EQ(device.Log().back().lineBaudRate, 19200u);  // the one speed: the bridge's
}

TEST_F(NetworkCliTest, DiscoveryFindsTheDeviceThroughSer2netAsRfc2217Server) {
    if (!testsupport::HaveProgram("ser2net"))
        GTEST_SKIP() << "ser2net is not installed";
    const std::string dir = ::testing::TempDir();
    const std::uint16_t port = testsupport::FreeTcpPort();
    const std::string config = dir + "/ser2net-" + std::to_string(port) + ".yaml";
    {
        std::ofstream yaml(config);
        yaml << "connection: &device\n"
             << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << port << "\n"
             << "  connector: serialdev," << device.DevicePath() << ",9600n81,local\n";
    }
    testsupport::BackgroundProgram ser2net({"ser2net", "-n", "-c", config, "-P", config + ".pid"});
    ASSERT_TRUE(ser2net.Started());
    ASSERT_TRUE(testsupport::WaitForListener(port));
    const std::string address = "rfc2217://127.0.0.1:" + std::to_string(port);
    const CliRun found = Cli({"discover", "--port", address});
    ASSERT_EQ(found.code, 0) << found.err;
    EXPECT_EQ(json::parse(found.out),
              json::parse(R"({"port": ")" + address + R"(", "baud": 19200, "address": 7})"));
    EXPECT_EQ(ReadPage(address)[0]["label"], "温度");
}

}  // namespace
