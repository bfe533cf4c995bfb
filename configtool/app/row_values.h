#pragma once

// A page read and written in values: a row's value and its text as the page shows it, or why
// there is none. Every tool beside the page's own buttons (ravelto-cli, setups) goes through
// these, so that what a read or write did comes from the operation itself: the requests it
// sent and what they met, never the traffic log, the link's counters or a message's wording.
// Each runs the page's own operation for the row (its read or set button's work, with the
// page's checks, conversions and frames) on the calling thread.

#include <cstdint>
#include <string>
#include <vector>

#include "pages/device_page.h"
#include "pages/page_row.h"

enum class RowOutcome {
    Ok,
    NoReply,       // the device did not answer
    Refused,       // a Modbus exception (`exception` holds its code)
    Damaged,       // a reply came but was not what was asked for (CRC, length, another frame)
    InputRefused,  // the page refused the value: nothing was sent
    PortClosed,    // nothing could be sent
    Differs,       // written, but the device reads back another value
};

struct RowResult {
    RowOutcome outcome = RowOutcome::Ok;
    std::uint8_t exception = 0;
    std::vector<std::string> texts;        // one per field, as the page shows them
    std::string message;                   // why, when not Ok: the page's words, else ours
    std::vector<RegisterWords> registers;  // what a read's replies carried

    bool Ok() const { return outcome == RowOutcome::Ok; }
};

// The row's fields as the page shows them (a combo by its selected item).
std::vector<std::string> RowTexts(const CDevicePage& page, const PageRow& row);

// Puts `texts` in the row's fields; "" when done, else why one cannot be shown (a combo
// without that item, a wrong number of texts).
std::string FillRow(CDevicePage& page, const PageRow& row, const std::vector<std::string>& texts);

// Reads the row: its fields are emptied first, so a failed read leaves nothing standing for
// what was read. A row without a read button of its own is read by the page's live refresh.
RowResult ReadRow(CDevicePage& page, const PageRow& row);

// Writes `texts` through the page's set button for the row. Ok when every request was
// answered as asked.
RowResult WriteRow(CDevicePage& page, const PageRow& row, const std::vector<std::string>& texts);

// Writes, then reads back and compares (as numbers when both are numbers): Differs when the
// device shows another value; the result's texts are what was read back.
RowResult WriteAndReadBack(CDevicePage& page, const PageRow& row,
                           const std::vector<std::string>& texts);

// The page's own words about a typed value it refuses, "" when it takes it. Runs the set
// button without a link, so nothing can be sent.
std::string CheckRow(CDevicePage& page, const PageRow& row, const std::vector<std::string>& texts);

// Whether a user could use the row now through `button`: its fields and the button shown and
// enabled under the items chosen in the page's type combos.
bool RowUsable(const CDevicePage& page, const PageRow& row, int button);

// A row of the page as read.
struct PageReading {
    PageRow row;
    RowResult result;
};

// Reads every value the page shows as a user would: the live refresh for the rows without a
// read button of their own, then each row a read button reads. A row is listed when something
// read it; rows the page hides or disables under its type are left out.
std::vector<PageReading> ReadPage(CDevicePage& page);

// How the requests of an operation went, as a row's outcome (Ok only when all were answered).
RowOutcome OutcomeOf(const OperationRecord& record);
