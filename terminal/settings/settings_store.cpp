#include "settings_store.h"

#include <climits>

namespace skelmar {
namespace {

constexpr const char* kCheckGroup = "CheckSettings";

bool ReadInt(const QSettings& store, const char* name, int& target, int min, int max) {
    const QVariant value = store.value(name);
    if (!value.isValid())
        return false;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < min || number > max)
        return false;
    target = number;
    return true;
}

// Booleans are stored as the numbers 0 and 1 (a registry dword); "true" and "false" are
// accepted too, as a hand-edited file may hold them.
bool ReadBool(const QSettings& store, const char* name, bool& target) {
    const QVariant value = store.value(name);
    if (!value.isValid())
        return false;
    const QString text = value.toString().trimmed().toLower();
    if (text == "true" || text == "false") {
        target = text == "true";
        return true;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return false;
    target = number != 0;
    return true;
}

bool ReadString(const QSettings& store, const char* name, std::string& target) {
    const QVariant value = store.value(name);
    if (!value.isValid())
        return false;
    target = value.toString().toStdString();
    return true;
}

// A number is a list index ("Port" of the COM list); any other text is a device path.
void ReadPort(const QSettings& store, std::string& port) {
    const QVariant value = store.value("Port");
    if (!value.isValid())
        return;
    bool isNumber = false;
    const int index = value.toInt(&isNumber);
    if (isNumber) {
        if (index >= 0 && index < kComPortCount)
            port = ComPortName(index);
        return;
    }
    const QString path = value.toString().trimmed();
    if (!path.isEmpty())
        port = path.toStdString();
}

QVariant StoredPort(const std::string& port) {
    const int index = ComPortIndex(port);
    if (index >= 0)
        return index;
    return QString::fromStdString(port);
}

}  // namespace

std::unique_ptr<QSettings> OpenSettingsStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Vantorel",
                                       "Skelmar");
}

void LoadSettings(QSettings& store, TerminalSettings& s) {
    if (store.childKeys().isEmpty() && store.childGroups().isEmpty())
        return;  // first run

    ReadPort(store, s.Port);
    ReadString(store, "BaudRate", s.BaudRate);
    ReadInt(store, "DataBits", s.DataBits, 0, 3);
    ReadInt(store, "Parity", s.Parity, 0, 4);
    ReadInt(store, "StopBits", s.StopBits, 0, 2);
    ReadBool(store, "InputHex", s.InputHex);
    ReadBool(store, "ShowHex", s.ShowHex);
    ReadBool(store, "IgnoreSpace", s.IgnoreSpace);
    ReadBool(store, "NewLine", s.NewLine);
    ReadBool(store, "ShowTime", s.ShowTime);
    ReadBool(store, "Check", s.Check);

    bool dtr = false;
    bool rts = false;
    if (ReadBool(store, "DTR", dtr) && ReadBool(store, "RTS", rts)) {
        s.DTR = dtr;
        s.RTS = rts;
    } else {
        s.DTR = false;
        s.RTS = false;
    }
    if (!ReadBool(store, "Return", s.Return))
        s.Return = true;

    if (!store.childGroups().contains(kCheckGroup))
        return;
    store.beginGroup(kCheckGroup);
    CheckSettings& c = s.Checksum;
    ReadInt(store, "Start", c.Start, 1, 9);  // outside 1..9 the dialog could not show it
    ReadInt(store, "CheckType", c.CheckType, INT_MIN, INT_MAX);
    ReadBool(store, "Hex", c.Hex);
    ReadBool(store, "LoFirst", c.LoFirst);
    ReadBool(store, "Byte1", c.Byte1);
    if (ReadString(store, "Final", c.Final))
        c.Final = CutToChars(c.Final, kMaxFinalChars);
    store.endGroup();
}

void SaveSettings(QSettings& store, const TerminalSettings& s) {
    const auto flag = [](bool on) { return on ? 1 : 0; };
    store.setValue("Port", StoredPort(s.Port));
    store.setValue("BaudRate", QString::fromStdString(s.BaudRate));
    store.setValue("DataBits", s.DataBits);
    store.setValue("Parity", s.Parity);
    store.setValue("StopBits", s.StopBits);
    store.setValue("InputHex", flag(s.InputHex));
    store.setValue("ShowHex", flag(s.ShowHex));
    store.setValue("IgnoreSpace", flag(s.IgnoreSpace));
    store.setValue("NewLine", flag(s.NewLine));
    store.setValue("ShowTime", flag(s.ShowTime));
    store.setValue("Check", flag(s.Check));
    store.setValue("DTR", flag(s.DTR));
    store.setValue("RTS", flag(s.RTS));
    store.setValue("Return", flag(s.Return));

    store.beginGroup(kCheckGroup);
    const CheckSettings& c = s.Checksum;
    store.setValue("Start", c.Start);
    store.setValue("CheckType", c.CheckType);
    store.setValue("Hex", flag(c.Hex));
    store.setValue("LoFirst", flag(c.LoFirst));
    store.setValue("Byte1", flag(c.Byte1));
    store.setValue("Final", QString::fromStdString(c.Final));
    store.endGroup();
    store.sync();
}

}  // namespace skelmar
