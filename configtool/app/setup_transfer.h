#pragma once

// Saving a page's setup from a device, and bringing a device to a saved setup: the file is
// checked against the page (its type, every value through the page's own checks) before
// anything is sent; the device is read, the rows that differ are written through the page's
// set buttons, and each is read back. A clone does the same for each address of a bus.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "i18n/text_translator.h"
#include "setup_file.h"
#include "setup_session.h"

// After each step: steps done, steps in all, what was just done.
using SetupProgress = std::function<void(int done, int total, const std::string& what)>;

// What a file records about where it came from.
struct SetupOrigin {
    std::string title;  // the page's tab title
    int address = 0;
    int baud = 0;
};

struct SetupSave {
    std::optional<SetupFile> file;
    SetupOutcome outcome = SetupOutcome::Ok;
    std::string error;  // which row failed and why
};

// Reads every parameter row the page shows under its type combos, fresh from the device; the
// first row that fails stops it.
SetupSave ReadSetup(SetupSession& session, const SetupOrigin& origin,
                    const SetupProgress& progress = {});

// A file row matched with the page's row of the same fields.
struct PlannedRow {
    const SetupRow* row = nullptr;
    SetupFileRow file;
    std::vector<std::string> Texts() const;
};

struct SetupPlan {
    std::vector<PlannedRow> rows;
    std::string error;  // why the file is refused; nothing may be sent then
};

// Matches the file with the session's page: another page's file, a row the page lacks, a
// type the page does not have, or a value its checks refuse, refuses the whole file. Rows of
// the sensor's own calibration are left out unless `includeCalibration`.
SetupPlan PlanSetup(SetupSession& session, const SetupFile& file, bool includeCalibration);

struct RowComparison {
    std::string label;
    std::vector<std::string> device;  // empty when the read failed
    std::vector<std::string> file;
    bool read = false;
    bool differs = false;
    SetupOutcome outcome = SetupOutcome::Ok;  // of the read
    std::string error;
};

// Reads the device's value of every planned row. Stops early when `stop` is set.
std::vector<RowComparison> CompareSetup(SetupSession& session, const SetupPlan& plan,
                                        const SetupProgress& progress = {},
                                        const std::atomic<bool>* stop = nullptr);

enum class RowVerdict { Equal, Differs, Failed };
// "一致", "不一致", "失败".
std::string RowVerdictText(RowVerdict verdict);

struct RowWrite {
    RowVerdict verdict = RowVerdict::Failed;
    std::vector<std::string> readBack;
    SetupOutcome outcome = SetupOutcome::Ok;  // of the write or the read back
    std::string message;
};

// Writes one planned row through the page and reads it back.
RowWrite WriteSetupRow(SetupSession& session, const PlannedRow& row);

// How a device ended after the file was applied.
struct DeviceResult {
    int address = 0;
    enum class State { Equal, Differs, NoReply, Refused, Failed } state = State::Failed;
    std::vector<std::string> differing;  // rows that do not hold the file's value
    std::string message;
};
// "全部一致", "不一致", "无响应", "设备拒绝", "失败".
std::string DeviceStateText(DeviceResult::State state);

// Reads the device, writes the rows that differ, reads each back.
DeviceResult ApplySetup(SetupSession& session, const SetupPlan& plan,
                        const SetupProgress& progress = {},
                        const std::atomic<bool>* stop = nullptr);

// The plan applied to each address in turn on the session's link, whose address is what it
// was afterwards. `progress` counts devices; `done` hears each device's result as it ends.
std::vector<DeviceResult> CloneSetup(SetupSession& session, const SetupPlan& plan,
                                     const std::vector<int>& addresses,
                                     const SetupProgress& progress = {},
                                     const std::atomic<bool>* stop = nullptr,
                                     const std::function<void(const DeviceResult&)>& done = {});

// "3,4,7" or "3 4 7" or "3-5": the addresses in the order given, each 1..247 once; an empty
// vector with `error` set when the text holds anything else.
std::vector<int> ParseAddressList(const std::string& text, std::string& error);

// The clone's record as CSV (UTF-8 with a byte-order mark, so that a spreadsheet reads the
// Chinese right): 地址, 结果, 不一致的行, 说明.
// Its human texts (header, results, row labels, notes) go through `shown`, the language the
// caller shows them in; none keeps the Chinese.
std::string CloneResultsCsv(const std::vector<DeviceResult>& results,
                            const i18n::TextTranslator& shown = {});
