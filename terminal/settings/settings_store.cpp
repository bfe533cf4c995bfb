#include "settings_store.h"

#include "serial/network_address.h"

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>

namespace skelmar {
namespace {

constexpr const char* kCheckGroup = "CheckSettings";
constexpr const char* kHistoryArray = "SendHistory";
constexpr const char* kQuickArray = "QuickSends";
constexpr const char* kWindowGeometry = "Window/Geometry";
constexpr const char* kWindowSplitter = "Window/Splitter";

// Every value the program stores, groups included; SaveSettings removes anything else, so
// that a damaged or foreign file does not carry its rubbish forward for ever.
bool IsOwnKey(const QString& key) {
    static const QStringList own = {"Port",
                                    "BaudRate",
                                    "DataBits",
                                    "Parity",
                                    "StopBits",
                                    "InputHex",
                                    "ShowHex",
                                    "IgnoreSpace",
                                    "NewLine",
                                    "ShowTime",
                                    "Check",
                                    "DTR",
                                    "RTS",
                                    "Return",
                                    "Timestamps",
                                    "PeriodMs",
                                    "TextEncoding",
                                    "DisplayLimitMB",
                                    "LineDisplay",
                                    "GapFraming",
                                    "GapMs",
                                    "ReceiveEncoding",
                                    "Reconnect",
                                    "RecentPorts",
                                    "HexView",
                                    "Sequence",
                                    "SequenceRepeat",
                                    "QuickPanel",
                                    "SpacesHexOnly",
                                    "CEscapes",
                                    "LineEnding",
                                    "PauseKeep",
                                    "CheckSettings/Start",
                                    "CheckSettings/CheckType",
                                    "CheckSettings/Hex",
                                    "CheckSettings/LoFirst",
                                    "CheckSettings/Byte1",
                                    "CheckSettings/Final"};
    // The language chosen in the "语言 / Language" menu (qt/ui_language), kept for the next
    // start.
    return own.contains(key) || key == "ui/language" || key == kWindowGeometry ||
           key == kWindowSplitter || key.startsWith(QString(kHistoryArray) + "/") ||
           key.startsWith(QString(kQuickArray) + "/");
}

// A whole number: a stored integer, or a text of digits (an INI file stores no types).
// Anything else, and a number outside min..max, is not used.
bool ReadInt(const QSettings& store, const char* name, int& target, int min, int max) {
    const QVariant value = store.value(name);
    bool ok = false;
    qlonglong number = 0;
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QString:
            number = value.toString().trimmed().toLongLong(&ok, 10);
            break;
        default:
            break;
    }
    if (!ok || number < min || number > max)
        return false;
    target = static_cast<int>(number);
    return true;
}

// Booleans are stored as the numbers 0 and 1 (a registry dword); "true" and "false" are
// accepted too, as a hand-edited file may hold them.
bool ReadBool(const QSettings& store, const char* name, bool& target) {
    const QVariant value = store.value(name);
    if (value.typeId() == QMetaType::Bool) {
        target = value.toBool();
        return true;
    }
    const QString text = value.typeId() == QMetaType::QStringList ? QString() : value.toString();
    const QString word = text.trimmed().toLower();
    if (word == "true" || word == "false") {
        target = word == "true";
        return true;
    }
    int number = 0;
    if (!ReadInt(store, name, number, INT_MIN, INT_MAX))
        return false;
    target = number != 0;
    return true;
}

// A text: a stored string, or a number shown as its digits. A list, binary data or nothing
// is not used.
bool ReadString(const QSettings& store, const char* name, std::string& target) {
    const QVariant value = store.value(name);
    switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            target = value.toString().toStdString();
            return true;
        default:
            return false;
    }
}

// The serial servers of the port list, newest first; anything that is no network address, a
// repeat or beyond the list's length is left out.
void ReadRecentPorts(const QSettings& store, std::vector<std::string>& recent) {
    const QVariant value = store.value("RecentPorts");
    if (!value.isValid())
        return;
    const QStringList stored = value.toStringList();
    recent.clear();
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        const std::string port = it->trimmed().toStdString();
        if (std::find(recent.begin(), recent.end(), port) == recent.end())
            recent = serial::WithRecentPort(recent, port);
    }
}

// A number is a list index ("Port" of the COM list); any other text is a device path.
void ReadPort(const QSettings& store, std::string& port) {
    std::string text;
    if (!ReadString(store, "Port", text))
        return;
    const QString trimmed = QString::fromStdString(text).trimmed();
    bool isNumber = false;
    const qlonglong index = trimmed.toLongLong(&isNumber, 10);
    if (isNumber) {
        if (index >= 0 && index < kComPortCount)
            port = ComPortName(static_cast<int>(index));
    } else if (!trimmed.isEmpty()) {
        port = trimmed.toStdString();
    }
    // A registry file holds a device path beside the index, which then stands for nothing.
    std::string name;
    if (ReadString(store, "PortName", name) && !QString::fromStdString(name).trimmed().isEmpty())
        port = QString::fromStdString(name).trimmed().toStdString();
}

QVariant StoredPort(const std::string& port) {
    const int index = ComPortIndex(port);
    if (index >= 0)
        return index;
    return QString::fromStdString(port);
}

// The checksum fields, in the current group: the subkey "CheckSettings", or a frame's entry.
void ReadChecks(const QSettings& store, CheckSettings& c) {
    ReadInt(store, "Start", c.Start, 1, 9);  // outside 1..9 the dialog could not show it
    ReadInt(store, "CheckType", c.CheckType, kCheckNone, kCheckLrc);
    ReadBool(store, "Hex", c.Hex);
    ReadBool(store, "LoFirst", c.LoFirst);
    ReadBool(store, "Byte1", c.Byte1);
    if (ReadString(store, "Final", c.Final))
        c.Final = CutToChars(c.Final, kMaxFinalChars);
}

void WriteChecks(QSettings& store, const CheckSettings& c) {
    store.setValue("Start", c.Start);
    store.setValue("CheckType", c.CheckType);
    store.setValue("Hex", c.Hex ? 1 : 0);
    store.setValue("LoFirst", c.LoFirst ? 1 : 0);
    store.setValue("Byte1", c.Byte1 ? 1 : 0);
    store.setValue("Final", QString::fromStdString(c.Final));
}

// A typed frame in the current array entry. An entry of an older version holds the text only
// and reads as ASCII without a check.
bool ReadTypedFrame(const QSettings& store, TypedFrame& frame) {
    if (!ReadString(store, "Frame", frame.text) || frame.text.empty())
        return false;
    ReadBool(store, "InputHex", frame.hexMode);
    ReadBool(store, "IgnoreSpace", frame.ignoreSpaces);
    ReadBool(store, "Check", frame.checkEnabled);
    ReadBool(store, "SpacesHexOnly", frame.spacesHexOnly);
    bool cEscapes = frame.escapes == EscapeStyle::C;
    if (ReadBool(store, "CEscapes", cEscapes))
        frame.escapes = cEscapes ? EscapeStyle::C : EscapeStyle::Classic;
    int ending = static_cast<int>(frame.lineEnding);
    if (ReadInt(store, "LineEnding", ending, 0, kLineEndingCount - 1))
        frame.lineEnding = static_cast<LineEnding>(ending);
    ReadChecks(store, frame.checks);
    return true;
}

void WriteTypedFrame(QSettings& store, const TypedFrame& frame) {
    store.setValue("Frame", QString::fromStdString(frame.text));
    store.setValue("InputHex", frame.hexMode ? 1 : 0);
    store.setValue("IgnoreSpace", frame.ignoreSpaces ? 1 : 0);
    store.setValue("Check", frame.checkEnabled ? 1 : 0);
    store.setValue("SpacesHexOnly", frame.spacesHexOnly ? 1 : 0);
    store.setValue("CEscapes", frame.escapes == EscapeStyle::C ? 1 : 0);
    store.setValue("LineEnding", static_cast<int>(frame.lineEnding));
    WriteChecks(store, frame.checks);
}

void ReadHistory(QSettings& store, std::vector<TypedFrame>& history) {
    const int size = store.beginReadArray(kHistoryArray);
    if (size > 0) {
        history.clear();
        const int first = std::max(0, size - static_cast<int>(kSendHistoryLength));
        for (int i = first; i < size; ++i) {
            store.setArrayIndex(i);
            TypedFrame frame;
            if (ReadTypedFrame(store, frame))
                history.push_back(frame);
        }
    }
    store.endArray();
}

// The slots keep their places: a free slot is stored with its name and an empty frame.
void ReadQuickSends(QSettings& store, std::vector<QuickSend>& sends) {
    const int size = store.beginReadArray(kQuickArray);
    if (size > 0) {
        sends.clear();
        for (int i = 0; i < std::min(size, static_cast<int>(kQuickSendCount)); ++i) {
            store.setArrayIndex(i);
            QuickSend send;
            ReadString(store, "Name", send.name);
            if (!ReadTypedFrame(store, send.frame))
                send.frame = TypedFrame{};
            sends.push_back(send);
        }
    }
    store.endArray();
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
    // A baud rate of another type, or none at all, would leave an empty field: the default.
    if (!ReadString(store, "BaudRate", s.BaudRate) || s.BaudRate.empty())
        s.BaudRate = TerminalSettings{}.BaudRate;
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

    ReadBool(store, "Timestamps", s.Timestamps);
    ReadInt(store, "PeriodMs", s.PeriodMs, kMinPeriodMs, kMaxPeriodMs);
    std::string encoding;
    if (ReadString(store, "TextEncoding", encoding) && (encoding == "GBK" || encoding == "UTF-8"))
        s.TextEncoding = encoding;
    ReadInt(store, "DisplayLimitMB", s.DisplayLimitMB, kMinDisplayLimitMB, kMaxDisplayLimitMB);
    ReadHistory(store, s.SendHistory);
    ReadBool(store, "LineDisplay", s.LineDisplay);
    ReadBool(store, "GapFraming", s.GapFraming);
    ReadInt(store, "GapMs", s.GapMs, kMinGapMs, kMaxGapMs);
    ReadBool(store, "Reconnect", s.Reconnect);
    ReadRecentPorts(store, s.RecentPorts);
    ReadBool(store, "HexView", s.HexView);
    ReadString(store, "Sequence", s.Sequence);
    ReadBool(store, "SequenceRepeat", s.SequenceRepeat);
    ReadBool(store, "QuickPanel", s.QuickPanel);
    ReadQuickSends(store, s.QuickSends);
    ReadBool(store, "SpacesHexOnly", s.SpacesHexOnly);
    ReadBool(store, "CEscapes", s.CEscapes);
    ReadInt(store, "LineEnding", s.LineEnding, 0, kLineEndingCount - 1);
    ReadBool(store, "PauseKeep", s.PauseKeep);
    std::string received;
    if (ReadString(store, "ReceiveEncoding", received) &&
        (received == "none" || received == "GBK" || received == "UTF-8"))
        s.ReceiveEncoding = received;

    if (!store.childGroups().contains(kCheckGroup))
        return;
    store.beginGroup(kCheckGroup);
    ReadChecks(store, s.Checksum);
    store.endGroup();
}

void LoadRegValues(const std::vector<RegValue>& values, TerminalSettings& settings) {
    QTemporaryDir dir;
    QSettings store(dir.filePath("import.ini"), QSettings::IniFormat);
    for (const RegValue& value : values) {
        const QString name = QString::fromStdString(value.name);
        const QString key =
            value.key.empty() ? name : QString::fromStdString(value.key) + "/" + name;
        store.setValue(key, value.dword ? QVariant(static_cast<qlonglong>(*value.dword))
                                        : QVariant(QString::fromStdString(value.text)));
    }
    LoadSettings(store, settings);
}

void SaveSettings(QSettings& store, const TerminalSettings& s) {
    const auto flag = [](bool on) { return on ? 1 : 0; };
    for (const QString& key : store.allKeys()) {
        if (!IsOwnKey(key))
            store.remove(key);
    }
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
    store.setValue("Timestamps", flag(s.Timestamps));
    store.setValue("PeriodMs", s.PeriodMs);
    store.setValue("TextEncoding", QString::fromStdString(s.TextEncoding));
    store.setValue("DisplayLimitMB", s.DisplayLimitMB);
    store.setValue("LineDisplay", flag(s.LineDisplay));
    store.setValue("GapFraming", flag(s.GapFraming));
    store.setValue("GapMs", s.GapMs);
    store.setValue("ReceiveEncoding", QString::fromStdString(s.ReceiveEncoding));
    store.setValue("Reconnect", flag(s.Reconnect));
    if (s.RecentPorts.empty()) {
        store.remove("RecentPorts");
    } else {
        QStringList recent;
        for (const std::string& port : s.RecentPorts)
            recent << QString::fromStdString(port);
        store.setValue("RecentPorts", recent);
    }
    store.setValue("HexView", flag(s.HexView));
    store.setValue("Sequence", QString::fromStdString(s.Sequence));
    store.setValue("SequenceRepeat", flag(s.SequenceRepeat));
    store.setValue("QuickPanel", flag(s.QuickPanel));
    store.setValue("SpacesHexOnly", flag(s.SpacesHexOnly));
    store.setValue("CEscapes", flag(s.CEscapes));
    store.setValue("LineEnding", s.LineEnding);
    store.setValue("PauseKeep", flag(s.PauseKeep));
    store.remove(kQuickArray);
    store.beginWriteArray(kQuickArray, static_cast<int>(s.QuickSends.size()));
    for (std::size_t i = 0; i < s.QuickSends.size(); ++i) {
        store.setArrayIndex(static_cast<int>(i));
        store.setValue("Name", QString::fromStdString(s.QuickSends[i].name));
        WriteTypedFrame(store, s.QuickSends[i].frame);
    }
    store.endArray();
    store.remove(kHistoryArray);
    store.beginWriteArray(kHistoryArray, static_cast<int>(s.SendHistory.size()));
    for (std::size_t i = 0; i < s.SendHistory.size(); ++i) {
        store.setArrayIndex(static_cast<int>(i));
        WriteTypedFrame(store, s.SendHistory[i]);
    }
    store.endArray();

    store.beginGroup(kCheckGroup);
    WriteChecks(store, s.Checksum);
    store.endGroup();
    store.sync();
}

WindowPlacement LoadWindowPlacement(const QSettings& store) {
    // Anything but Qt's bytes (a hand-edited file) is no record: the window takes its default.
    const auto bytes = [&](const char* name) {
        const QVariant value = store.value(name);
        return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
    };
    return {bytes(kWindowGeometry), bytes(kWindowSplitter)};
}

void SaveWindowPlacement(QSettings& store, const WindowPlacement& placement) {
    store.setValue(kWindowGeometry, placement.geometry);
    store.setValue(kWindowSplitter, placement.splitter);
    store.sync();
}

}  // namespace skelmar
