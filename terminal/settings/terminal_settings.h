#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "codec/frame.h"

namespace skelmar {

// Everything the terminal remembers between runs, in the order the values are stored.
// The defaults are those of a first run.
struct TerminalSettings {
    // The port as the user chose it: "COM3" on Windows, a device path such as "/dev/ttyUSB0"
    // elsewhere. Stored as the list index when it is a COM port (what the registry has always
    // held), otherwise as the path itself, so that it names the same port next time.
    std::string Port = "COM1";
    std::string BaudRate = "9600";  // the combo text as shown, possibly a typed number
    int DataBits = 3;               // list index: 0 = 5 data bits ... 3 = 8
    int Parity = 0;                 // list index: 0 none, 1 odd, 2 even, 3 mark, 4 space
    int StopBits = 0;               // list index: 0 = 1, 1 = 1.5, 2 = 2
    bool InputHex = false;
    bool ShowHex = false;
    bool IgnoreSpace = true;
    bool NewLine = true;
    bool ShowTime = true;
    bool Check = false;
    bool DTR = false;
    bool RTS = false;
    bool Return = true;
    CheckSettings Checksum;  // stored in the subkey "CheckSettings"

    // Kept only in the program's own store, not in the registry-file export.
    bool Timestamps = false;               // local time in front of each chunk and frame
    int PeriodMs = 1000;                   // interval of the periodic send
    std::string TextEncoding = "GBK";      // how typed text becomes bytes: "GBK" or "UTF-8"
    int DisplayLimitMB = 16;               // megabytes of text the display keeps
    std::vector<TypedFrame> SendHistory;   // the frames sent last, oldest first
    bool LineDisplay = false;              // "按行显示": received lines break the display
    bool GapFraming = false;               // "按间隔分帧": a silence ends a frame instead
    int GapMs = 20;                        // the silence that ends a frame
    std::string ReceiveEncoding = "none";  // received text: "none", "GBK" or "UTF-8"
    bool HexView = false;                  // "HEX视图": rows of 16 bytes with offsets
    std::vector<QuickSend> QuickSends;     // the quick-send panel's frames, in slot order
    std::string Sequence;                  // the panel's sequence, as typed
    bool SequenceRepeat = false;           // "循环"
    bool QuickPanel = false;               // the panel is shown
    bool Reconnect = true;                 // reopen a lost port when it comes back
    std::vector<std::string> RecentPorts;  // serial servers opened, newest first
    bool SpacesHexOnly = false;            // "仅HEX": ASCII text keeps its spaces
    int LineEnding = 0;                    // after each frame: 0 none, 1 CR, 2 LF, 3 CR+LF
    bool PauseKeep = false;                // "暂停时保留数据": kept, shown when resumed
    bool CEscapes = false;                 // "C 风格转义": \r \n \t \0 \xHH as in C

    friend bool operator==(const TerminalSettings&, const TerminalSettings&) = default;
};

inline constexpr int kMaxFinalChars = 40;
inline constexpr int kMinPeriodMs = 10;
inline constexpr int kMaxPeriodMs = 3600 * 1000;
inline constexpr int kMinGapMs = 1;
inline constexpr int kMaxGapMs = 10000;
inline constexpr int kMinDisplayLimitMB = 1;
inline constexpr int kMaxDisplayLimitMB = 256;
// The limits the window's menu offers.
inline constexpr int kDisplayLimitChoicesMB[] = {4, 16, 64, 256};
inline constexpr std::size_t kSendHistoryLength = 50;
inline constexpr int kComPortCount = 255;

// "COM1".."COM255" (any letter case) gives the list index 0..254; anything else gives -1.
int ComPortIndex(const std::string& name);
// The name for a list index 0..254.
std::string ComPortName(int index);

// The first `maxChars` characters of a UTF-8 text (never cuts a character in two).
std::string CutToChars(const std::string& utf8, int maxChars);

}  // namespace skelmar
