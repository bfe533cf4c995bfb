#include "connection_settings.h"

#include <algorithm>

#include "serial/network_address.h"

namespace {

constexpr const char* kGroup = "Connection/";

QString Key(const char* name) {
    return QString(kGroup) + name;
}

}  // namespace

ConnectionChoice LoadConnection(const QSettings& store) {
    const ConnectionChoice defaults;
    ConnectionFields fields = FieldsOf(defaults);
    fields.port = store.value(Key("Port")).toString().toStdString();
    const auto text = [&](const char* name, std::string& target) {
        if (store.contains(Key(name)))
            target = store.value(Key(name)).toString().toStdString();
    };
    const auto index = [&](const char* name, int& target) {
        if (store.contains(Key(name)))
            target = store.value(Key(name)).toInt();
    };
    text("BaudRate", fields.baudRate);
    index("Parity", fields.parityIndex);
    index("StopBits", fields.stopBitsIndex);
    text("Address", fields.address);
    text("TimeoutMs", fields.timeoutMs);
    index("Retries", fields.retriesIndex);
    text("FrameGapMs", fields.frameGapMs);

    // Each field on its own: one damaged value must not throw the others away.
    ConnectionChoice choice = defaults;
    choice.port = fields.port;
    const auto check = [&](auto apply) {
        ConnectionFields one = FieldsOf(defaults);
        one.port = fields.port.empty() ? std::string("-") : fields.port;
        apply(one);
        return CheckConnectionFields(one);
    };
    if (auto c = check([&](ConnectionFields& f) { f.baudRate = fields.baudRate; }); c.error.empty())
        choice.baudRate = c.choice.baudRate;
    choice.parity = ParityFromIndex(fields.parityIndex);
    choice.stopBits = StopBitsFromIndex(fields.stopBitsIndex);
    if (auto c = check([&](ConnectionFields& f) { f.address = fields.address; }); c.error.empty())
        choice.address = c.choice.address;
    if (auto c = check([&](ConnectionFields& f) { f.timeoutMs = fields.timeoutMs; });
        c.error.empty()) {
        choice.options.replyTimeout = c.choice.options.replyTimeout;
    }
    choice.options.retries =
        static_cast<unsigned>(std::clamp(fields.retriesIndex, 0, static_cast<int>(kMaxRetries)));
    if (auto c = check([&](ConnectionFields& f) { f.frameGapMs = fields.frameGapMs; });
        c.error.empty()) {
        choice.options.frameGap = c.choice.options.frameGap;
    }
    choice.rtsDirection = store.value(Key("RtsDirection"), false).toBool();
    return choice;
}

void SaveConnection(QSettings& store, const ConnectionChoice& choice) {
    const ConnectionFields f = FieldsOf(choice);
    store.setValue(Key("Port"), QString::fromStdString(f.port));
    store.setValue(Key("BaudRate"), QString::fromStdString(f.baudRate));
    store.setValue(Key("Parity"), f.parityIndex);
    store.setValue(Key("StopBits"), f.stopBitsIndex);
    store.setValue(Key("Address"), QString::fromStdString(f.address));
    store.setValue(Key("TimeoutMs"), QString::fromStdString(f.timeoutMs));
    store.setValue(Key("Retries"), f.retriesIndex);
    store.setValue(Key("FrameGapMs"), QString::fromStdString(f.frameGapMs));
    store.setValue(Key("RtsDirection"), f.rtsDirection);
}

std::vector<std::string> LoadRecentPorts(const QSettings& store) {
    std::vector<std::string> recent;
    for (const QString& address : store.value(Key("RecentPorts")).toStringList()) {
        const std::string one = address.trimmed().toStdString();
        if (serial::ParseNetworkAddress(one) &&
            std::find(recent.begin(), recent.end(), one) == recent.end()) {
            recent.push_back(one);
        }
    }
    if (recent.size() > serial::kRecentPortCount)
        recent.resize(serial::kRecentPortCount);
    return recent;
}

void SaveRecentPorts(QSettings& store, const std::vector<std::string>& addresses) {
    if (addresses.empty()) {
        store.remove(Key("RecentPorts"));
        return;
    }
    QStringList list;
    for (const std::string& address : addresses)
        list << QString::fromStdString(address);
    store.setValue(Key("RecentPorts"), list);
}
