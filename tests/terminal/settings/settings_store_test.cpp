#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace skelmar {
namespace {

// Each test gets its own INI file, so the user's real settings are never touched.
class SettingsStoreTest : public ::testing::Test {
  protected:
    QSettings Store() { return QSettings(dir_.filePath("Skelmar.conf"), QSettings::IniFormat); }
    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, FirstRunKeepsTheDefaults) {
    QSettings store = Store();
    TerminalSettings s;
    LoadSettings(store, s);
    EXPECT_EQ(s, TerminalSettings{});
    EXPECT_EQ(s.Port, "COM1");
    EXPECT_EQ(s.BaudRate, "9600");
    EXPECT_EQ(s.DataBits, 3);
    EXPECT_TRUE(s.IgnoreSpace && s.NewLine && s.ShowTime && s.Return);
    EXPECT_FALSE(s.Check || s.DTR || s.RTS || s.InputHex || s.ShowHex);
    EXPECT_EQ(s.Checksum, CheckSettings{});
}

TEST_F(SettingsStoreTest, RoundTripOfEveryValue) {
    TerminalSettings saved;
    saved.Port = "COM11";
    saved.BaudRate = "250000";
    saved.DataBits = 1;
    saved.Parity = 4;
    saved.StopBits = 1;
    saved.InputHex = true;
    saved.ShowHex = true;
    saved.IgnoreSpace = false;
    saved.NewLine = false;
    saved.ShowTime = false;
    saved.Check = true;
    saved.DTR = true;
    saved.RTS = true;
    saved.Return = false;
    saved.Checksum = {9, 4, false, false, false, "\\CR \\LF 结束"};
    saved.Timestamps = true;
    saved.PeriodMs = 250;
    saved.TextEncoding = "UTF-8";
    saved.DisplayLimitMB = 64;
    saved.LineDisplay = saved.GapFraming = saved.HexView = true;
    saved.GapMs = 5;
    saved.QuickSends = {{"读温度", {"01 03 00 00 00 01", true, true, true, {}}},
                        {"空", {}},
                        {"AT", {"AT\\CR", false}}};
    saved.Sequence = "1 200ms 3";
    saved.SequenceRepeat = saved.QuickPanel = true;
    saved.ReceiveEncoding = "UTF-8";
    saved.Reconnect = false;
    saved.RecentPorts = {"rfc2217://10.0.0.5:2217", "tcp://box.plant:4001"};
    saved.SpacesHexOnly = saved.CEscapes = true;
    saved.LineEnding = 3;
    saved.PauseKeep = true;
    TypedFrame modbus{"01 03 00 00 00 01", true, true, true, {}};
    modbus.escapes = EscapeStyle::C;
    modbus.lineEnding = LineEnding::Lf;
    modbus.checks.CheckType = kCheckCrc16;
    saved.SendHistory = {
        modbus,
        {"AT", false, false, true, {1, kCheckNone, true, true, true, "\\CR"}, true},
        {"温度?", false, true, false, {}}};
    {
        QSettings store = Store();
        SaveSettings(store, saved);
        // The list index is what the registry has always held for a COM port.
        EXPECT_EQ(store.value("Port").toInt(), 10);
    }
    QSettings store = Store();
    TerminalSettings loaded;
    LoadSettings(store, loaded);
    EXPECT_EQ(loaded, saved);
}

TEST_F(SettingsStoreTest, ARegistryFileBringsBackEverySetting) {
    TerminalSettings saved;
    saved.Port = "/dev/ttyACM3";
    saved.BaudRate = "250000";
    saved.DataBits = 2;
    saved.Parity = 3;
    saved.StopBits = 2;
    saved.InputHex = saved.ShowHex = saved.Check = saved.DTR = saved.RTS = true;
    saved.IgnoreSpace = saved.NewLine = saved.ShowTime = saved.Return = false;
    saved.Checksum = {4, kCheckLrc, false, false, false, "\\CR \\LF 结束"};
    saved.Timestamps = true;
    saved.PeriodMs = 250;
    saved.TextEncoding = "UTF-8";
    saved.DisplayLimitMB = 64;
    saved.LineDisplay = saved.GapFraming = true;
    saved.GapMs = 35;
    saved.ReceiveEncoding = "GBK";
    saved.Reconnect = false;
    saved.HexView = true;
    saved.QuickSends = {
        {"读", {"01 03 00 00 00 01", true, true, true, {}}}, {"", {}}, {"AT", {"AT\\CR", false}}};
    saved.Sequence = "1 200ms 3";
    saved.SequenceRepeat = saved.QuickPanel = true;
    TypedFrame modbus{"01 03 00 00 00 01", true, true, true, {}};
    modbus.checks.CheckType = kCheckCrc16;
    saved.SpacesHexOnly = saved.CEscapes = true;
    saved.LineEnding = 2;
    saved.PauseKeep = true;
    saved.SendHistory = {
        modbus, {"AT \\r", false, true, false, {}, true, EscapeStyle::C, LineEnding::CrLf}};
    for (const std::string port : {"/dev/ttyACM3", "COM11"}) {
        SCOPED_TRACE(port);
        saved.Port = port;
        const auto values = ParseRegFileText(BuildRegFileText(saved));
        ASSERT_TRUE(values);
        TerminalSettings loaded;
        LoadRegValues(*values, loaded);
        EXPECT_EQ(loaded, saved);
    }
}

TEST_F(SettingsStoreTest, ADevicePathComesBackAsTheSamePath) {
    TerminalSettings saved;
    saved.Port = "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0";
    {
        QSettings store = Store();
        SaveSettings(store, saved);
    }
    QSettings store = Store();
    TerminalSettings loaded;
    LoadSettings(store, loaded);
    EXPECT_EQ(loaded.Port, saved.Port);
}

TEST_F(SettingsStoreTest, OlderVersionsWithoutLineAndEnterValues) {
    struct Case {
        const char* what;
        bool writeDtr, writeRts;
        bool dtr, rts;
    };
    const Case cases[] = {
        {"neither stored", false, false, false, false},
        {"only DTR stored", true, false, false, false},
        {"both stored", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings store = Store();
        store.clear();
        store.setValue("Port", 2);
        store.setValue("ShowHex", 1);
        if (c.writeDtr)
            store.setValue("DTR", 1);
        if (c.writeRts)
            store.setValue("RTS", 1);
        TerminalSettings s;
        s.DTR = s.RTS = true;  // whatever the controls held before
        s.Return = false;
        LoadSettings(store, s);
        EXPECT_EQ(s.Port, "COM3");
        EXPECT_TRUE(s.ShowHex);
        EXPECT_EQ(s.DTR, c.dtr);
        EXPECT_EQ(s.RTS, c.rts);
        EXPECT_TRUE(s.Return);
    }
}

// A damaged file, as INI text: values of the wrong type or out of range give the defaults.
TEST_F(SettingsStoreTest, WrongTypesAndRangesGiveTheDefaults) {
    struct Case {
        const char* what;
        const char* ini;
        void (*check)(const TerminalSettings&);
    };
    const Case cases[] = {
        {"a baud rate that is a list", "[General]\nBaudRate=4800, 9600\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.BaudRate, "9600"); }},
        {"a baud rate that is binary", "[General]\nBaudRate=@ByteArray(\\x1)\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.BaudRate, "9600"); }},
        {"an empty baud rate", "[General]\nBaudRate=\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.BaudRate, "9600"); }},
        {"a check type just past the 32-bit range", "[CheckSettings]\nCheckType=2147483648\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.Checksum.CheckType, kCheckXor); }},
        {"a check type that no method has", "[CheckSettings]\nCheckType=5\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.Checksum.CheckType, kCheckXor); }},
        {"data bits that wrap to a valid index", "[General]\nDataBits=4294967298\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.DataBits, 3); }},
        {"a flag that is a list", "[General]\nNewLine=0, 0\n",
         [](const TerminalSettings& s) { EXPECT_TRUE(s.NewLine); }},
        {"a port index that is huge", "[General]\nPort=99999999999\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.Port, "COM1"); }},
        {"an unknown text encoding", "[General]\nTextEncoding=EBCDIC\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.TextEncoding, "GBK"); }},
        {"a line ending the list does not have", "[General]\nLineEnding=4\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.LineEnding, 0); }},
        {"a period too short to send in", "[General]\nPeriodMs=0\n",
         [](const TerminalSettings& s) { EXPECT_EQ(s.PeriodMs, 1000); }},
        {"more history than is kept", "[SendHistory]\nsize=60\n1\\Frame=a\n60\\Frame=z\n",
         [](const TerminalSettings& s) {
             ASSERT_EQ(s.SendHistory.size(), 1u);
             EXPECT_EQ(s.SendHistory[0], TypedFrame{"z"});  // older entries: ASCII, no check
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(dir_.filePath("Skelmar.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.ini);
        file.close();
        QSettings store = Store();
        TerminalSettings s;
        LoadSettings(store, s);
        c.check(s);
    }
}

TEST_F(SettingsStoreTest, SavingWritesOnlyTheProgramsOwnValues) {
    {
        QFile file(dir_.filePath("Skelmar.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[General]\nPort=3\nLeftOver=1\n[Junk]\n%00%01=\\x\n"
            "[CheckSettings]\nStart=2\nOld=5\n[ui]\nlanguage=en\n");
    }
    TerminalSettings s;
    {
        QSettings store = Store();
        LoadSettings(store, s);
        SaveSettings(store, s);
    }
    QSettings store = Store();
    EXPECT_FALSE(store.contains("LeftOver"));
    EXPECT_FALSE(store.childGroups().contains("Junk"));
    EXPECT_FALSE(store.contains("CheckSettings/Old"));
    EXPECT_EQ(store.value("Port").toInt(), 3);
    EXPECT_EQ(store.value("CheckSettings/Start").toInt(), 2);
    EXPECT_EQ(store.value("ui/language").toString(), "en");  // chosen in the language menu
    TerminalSettings again;
    LoadSettings(store, again);
    EXPECT_EQ(again, s);
}

// The window's place survives the settings' saving, which removes every key not its own, and
// something that is not Qt's record reads as none.
TEST_F(SettingsStoreTest, TheWindowPlacementComesBackBesideTheSettings) {
    const WindowPlacement placed{QByteArray("\x01\xD9\xD0\xCB\x00\x03", 6), QByteArray(3, '\xFF')};
    {
        QSettings store = Store();
        EXPECT_EQ(LoadWindowPlacement(store), WindowPlacement{});
        SaveWindowPlacement(store, placed);
        SaveSettings(store, TerminalSettings{});
    }
    QSettings store = Store();
    EXPECT_EQ(LoadWindowPlacement(store), placed);
    store.setValue("Window/Geometry", 42);
    EXPECT_EQ(LoadWindowPlacement(store).geometry, QByteArray());
}

TEST_F(SettingsStoreTest, TheRecentServersAreOnlyValidAddressesOnce) {
    {
        QSettings store = Store();
        store.setValue("RecentPorts", QStringList{"tcp://a:1", "/dev/ttyS0", "tcp://a:1", "tcp://b",
                                                  "rfc2217://c:2"});
    }
    QSettings store = Store();
    TerminalSettings s;
    LoadSettings(store, s);
    EXPECT_EQ(s.RecentPorts, (std::vector<std::string>{"tcp://a:1", "rfc2217://c:2"}));
    s.RecentPorts = {"tcp://one:1"};  // one alone is stored as a plain string
    SaveSettings(store, s);
    TerminalSettings again;
    LoadSettings(store, again);
    EXPECT_EQ(again.RecentPorts, s.RecentPorts);
}

TEST_F(SettingsStoreTest, UnusableValuesKeepWhatWasThere) {
    QSettings store = Store();
    store.setValue("Port", 999);
    store.setValue("DataBits", 7);
    store.setValue("Parity", "odd");
    store.setValue("NewLine", "maybe");
    store.setValue("CheckSettings/Start", 0);
    store.setValue("CheckSettings/CheckType", 3);
    store.setValue("CheckSettings/Final", QString(50, 'x'));
    TerminalSettings s;
    LoadSettings(store, s);
    EXPECT_EQ(s.Port, "COM1");
    EXPECT_EQ(s.DataBits, 3);
    EXPECT_EQ(s.Parity, 0);
    EXPECT_TRUE(s.NewLine);
    EXPECT_EQ(s.Checksum.Start, 1);
    EXPECT_EQ(s.Checksum.CheckType, 3);
    EXPECT_EQ(s.Checksum.Final, std::string(40, 'x'));
}

}  // namespace
}  // namespace skelmar
