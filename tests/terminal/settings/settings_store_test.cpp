#include "settings/settings_store.h"

#include <gtest/gtest.h>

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
