// ravelto-sim: one simulated device on a pseudo-terminal until SIGINT or SIGTERM.

#include <pthread.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "command_line.h"
#include "profile.h"
#include "project_version.h"
#include "simulator.h"

namespace {

// Replaces an old link of ours, never a real file.
bool MakeLink(const std::string& link, const std::string& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(link, ec);
    if (fs::exists(st) && !fs::is_symlink(st)) {
        std::cerr << "ravelto-sim: " << link << " exists and is not a symbolic link\n";
        return false;
    }
    if (fs::is_symlink(st))
        fs::remove(link, ec);
    fs::create_symlink(target, link, ec);
    if (ec) {
        std::cerr << "ravelto-sim: cannot make the link " << link << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

void RemoveLink(const std::string& link, const std::string& target) {
    std::error_code ec;
    if (std::filesystem::is_symlink(link, ec) &&
        std::filesystem::read_symlink(link, ec) == target) {
        std::filesystem::remove(link, ec);
    }
}

// "th-display at addresses 3, 17, 9600 baud, echo, noise 0.1".
std::string Summary(const sim::Options& options) {
    std::string text = options.profile;
    if (options.addresses.empty()) {
        text += " at address " + std::to_string(options.address);
    } else {
        text += " at addresses ";
        for (std::size_t i = 0; i < options.addresses.size(); ++i) {
            if (i > 0)
                text += ", ";
            text += std::to_string(options.addresses[i]);
        }
    }
    text += ", " + std::to_string(options.baudRate) + " baud";
    if (options.usb)
        text += " behind a USB port (any speed, unpaced)";
    if (options.echo)
        text += ", echo";
    if (options.deafAfterReply.count() > 0) {
        text += ", deaf " + std::to_string(options.deafAfterReply.count()) + " ms after each reply";
    }
    if (options.noiseRate > 0) {
        char rate[32];
        std::snprintf(rate, sizeof rate, ", noise %g", options.noiseRate);
        text += rate;
    }
    if (options.chaos) {
        char chaos[64];
        std::snprintf(chaos, sizeof chaos, ", chaos seed %u rate %g timeout %lld ms",
                      unsigned{options.chaos->seed}, options.chaos->rate,
                      static_cast<long long>(options.chaos->masterTimeout.count()));
        text += chaos;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const sim::CommandLine cmd = sim::ParseCommandLine({argv + 1, argv + argc});
    if (!cmd.error.empty()) {
        std::cerr << "ravelto-sim: " << cmd.error << "\n";
        return 2;
    }
    if (cmd.version) {
        std::cout << project::VersionLine("ravelto-sim") << "\n";
        return 0;
    }
    if (cmd.help) {
        std::cout << sim::UsageText();
        return 0;
    }
    if (cmd.list) {
        int width = 0;
        for (const sim::Profile& p : sim::Profiles())
            width = std::max(width, static_cast<int>(p.name.size()));
        for (const sim::Profile& p : sim::Profiles()) {
            std::printf("%-*s  %s\n", width, p.name.c_str(), p.description.c_str());
        }
        return 0;
    }

    // Signals are taken by sigwait below, so block them before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sim::Simulator device;
    if (cmd.log) {
        device.SetLogSink([](const sim::LogEntry& e) {
            std::printf("%s\n", sim::FormatLogEntry(e).c_str());
            std::fflush(stdout);
        });
    }
    serial::Status started = device.Start(cmd.options);
    if (!started) {
        std::cerr << "ravelto-sim: " << started.reason() << "\n";
        return 1;
    }
    const std::string path = device.DevicePath();
    if (!cmd.link.empty() && !MakeLink(cmd.link, path))
        return 1;

    std::printf("ravelto-sim: %s\n", Summary(cmd.options).c_str());
    std::printf("%s%s%s\n", path.c_str(), cmd.link.empty() ? "" : " linked as ", cmd.link.c_str());

    sim::NetworkServer tcpServer;
    sim::NetworkServer rfc2217Server;
    const struct {
        sim::NetworkServer& server;
        std::uint16_t port;
        sim::ServerProtocol protocol;
        const char* scheme;
    } servers[] = {{tcpServer, cmd.tcpPort, sim::ServerProtocol::RawTcp, "tcp"},
                   {rfc2217Server, cmd.rfc2217Port, sim::ServerProtocol::Rfc2217, "rfc2217"}};
    for (const auto& s : servers) {
        if (s.port == 0)
            continue;
        sim::ServerOptions options;
        options.protocol = s.protocol;
        options.host = cmd.listenHost;
        options.port = s.port;
        if (serial::Status listening = s.server.Start(path, options); !listening) {
            std::cerr << "ravelto-sim: " << listening.reason() << "\n";
            return 1;
        }
        const bool v6 = cmd.listenHost.find(':') != std::string::npos;
        std::printf("%s://%s%s%s:%u\n", s.scheme, v6 ? "[" : "", cmd.listenHost.c_str(),
                    v6 ? "]" : "", unsigned{s.server.Port()});
    }
    std::fflush(stdout);

    int signal = 0;
    sigwait(&signals, &signal);
    tcpServer.Stop();
    rfc2217Server.Stop();
    device.Stop();
    if (!cmd.link.empty())
        RemoveLink(cmd.link, path);
    return 0;
}
