// The simulator's serial servers on the network: what the command line asks for, and the
// RFC 2217 server against a client this project did not write (pyserial's rfc2217://).

#include <gtest/gtest.h>

#include "command_line.h"
#include "network_server.h"
#include "simulator.h"
#include "support/program_runner.h"

namespace {

using testsupport::RunShell;

// Without --listen the servers stay on the loopback address. Error texts are compared word for
// word, so rewording a message means changing this table too.
TEST(NetworkServerCommandLine, PortsAndTheListeningAddress) {
    const sim::CommandLine both = sim::ParseCommandLine({"--tcp", "4001", "--rfc2217", "2217"});
    ASSERT_EQ(both.error, "");
    EXPECT_EQ(both.tcpPort, 4001);
    EXPECT_EQ(both.rfc2217Port, 2217);
    EXPECT_EQ(both.listenHost, "127.0.0.1");
    EXPECT_EQ(sim::ParseCommandLine({"--rfc2217", "2217", "--listen", "0.0.0.0"}).listenHost,
              "0.0.0.0");
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--tcp", "0"}, "--tcp takes a TCP port 1 to 65535, not 0"},
        {{"--rfc2217", "70000"}, "--rfc2217 takes a TCP port 1 to 65535, not 70000"},
        {{"--tcp", "4001", "--rfc2217", "4001"}, "--tcp and --rfc2217 need two different ports"},
        {{"--tcp"}, "--tcp needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(sim::ParseCommandLine(c.args).error, c.error);
    }
}

// The python3 that has pyserial (Debian's python3-serial), or nothing.
std::string PythonWithPyserial() {
    // Importing the module is the actual test, since an interpreter may exist without pyserial.
    // The fixed system path is tried first, then whatever PATH finds.
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        if (RunShell(std::string(python) + " -c 'import serial.rfc2217' >/dev/null 2>&1").first ==
            0) {
            return python;
        }
    }
    return {};
}

// The simulated device runs at 19200. The client connects once at 9600 and once at 19200 and sends
// the same read, so a reply only to the second shows that the speed set over the network reaches
// the device.
TEST(NetworkServer, PyserialsRfc2217ClientIsAnsweredOnlyAtTheSpeedItSet) {
    const std::string python = PythonWithPyserial();
    if (python.empty())
        GTEST_SKIP() << "pyserial (python3-serial) is not installed";
    sim::Simulator device;
    sim::Options options;
    options.address = 1;
    options.baudRate = 19200;
    // Keeps the register constant, so that reading it after the script gives the value the client
    // received.
    options.liveValues = false;
    ASSERT_TRUE(device.Start(options).ok());
    sim::NetworkServer server;
    sim::ServerOptions serverOptions;
    serverOptions.protocol = sim::ServerProtocol::Rfc2217;
    // The simulator has to be started first, as the server opens its device path. No port is
    // chosen here; the script asks server.Port() for it.
    ASSERT_TRUE(server.Start(device.DevicePath(), serverOptions).ok());

    // Reads holding register 0 at each speed and prints the reply in hex (empty: none).
    const std::string script =
        "import serial\n"
        "for baud in (9600, 19200):\n"
        "    s = serial.serial_for_url('rfc2217://127.0.0.1:" +
        std::to_string(server.Port()) +
        "', baudrate=baud, timeout=0.5)\n"
        "    s.write(bytes.fromhex('010300000001840A'))\n"
        "    print(baud, s.read(7).hex())\n"
        "    s.close()\n";
    // The script is passed in double quotes, so its Python code may use single quotes only.
    const auto [status, output] = RunShell(python + " -c \"" + script + "\" 2>&1");
    ASSERT_EQ(status, 0) << output;
    const std::uint16_t humidity = device.GetRegister(0);
    char reply[16];
    // Covers the first 5 of the 7 bytes: address, function, byte count and value. The CRC is left
    // out of the comparison.
    std::snprintf(reply, sizeof reply, "010302%04x", unsigned{humidity});
    // print puts a space before the empty hex string, so silence shows as the speed, a space and
    // the line end.
    EXPECT_NE(output.find("9600 \n"), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("19200 ") + reply), std::string::npos) << output;
    // The last connection asked for 19200, and the server still reports it after the client has
    // closed.
    EXPECT_EQ(server.ClientBaudRate(), 19200u);
}

}  // namespace
