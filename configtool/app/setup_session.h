#pragma once

// A device page worked for its setup, on the caller's thread (the command thread in the
// window): a page of its own from the catalogue, so that the page the user sees keeps what it
// shows, with the link attached. Values go in and out through the page's rows in values
// (row_values.h), with its checks, factors and frames; nothing here writes a register directly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "form/form.h"
#include "setup_file.h"
#include "setup_rows.h"

class CDevicePage;
class CLink;

enum class SetupOutcome {
    Ok,
    NoReply,       // the device did not answer
    Refused,       // a Modbus exception
    InputRefused,  // the page refused the value: nothing was sent
    Failed,        // anything else (a damaged reply, a value that did not come)
};

struct SetupRowResult {
    SetupOutcome outcome = SetupOutcome::Ok;
    std::string message;             // the page's words when not Ok
    std::vector<std::string> texts;  // one per field, as the page shows them
    // For a read: the words of every register reply the read brought, by first address.
    std::vector<SetupRegisterWords> registers;
};

class SetupSession {
  public:
    // `link` may be null: the session can then only check values.
    SetupSession(int resource, CLink* link);
    ~SetupSession();
    SetupSession(const SetupSession&) = delete;
    SetupSession& operator=(const SetupSession&) = delete;

    bool Valid() const { return page_ != nullptr; }
    int Resource() const { return resource_; }
    CLink* Link() const { return link_; }
    const std::vector<SetupRow>& Rows() const { return rows_; }
    // Rows the page shows and lets a user use under the items now chosen in its type combos.
    std::vector<const SetupRow*> UsableRows() const;

    // The items selected in the page's type combos, and choosing them again.
    std::vector<SetupSelection> Selections() const;
    // "" when done, else which item the page does not have.
    std::string Select(const std::vector<SetupSelection>& selections);

    SetupRowResult Read(const SetupRow& row);
    SetupRowResult Write(const SetupRow& row, const std::vector<std::string>& texts);
    // Whether the page's own checks take `texts` for `row`: "" when they do, else the page's
    // words. Runs the set button with no port, so nothing can be sent.
    std::string Check(const SetupRow& row, const std::vector<std::string>& texts);

  private:
    int resource_;
    CLink* link_;
    std::unique_ptr<CDevicePage> page_;
    std::vector<SetupRow> rows_;
};

// The items selected in a page's type combos (the page the user sees, say), to be chosen in a
// session's page of the same kind.
std::vector<SetupSelection> SelectionsOf(CDevicePage& page);

// Whether two texts of a row say the same: as numbers when both are numbers, else as texts
// (blanks around them aside).
bool SameSetupTexts(const std::vector<std::string>& a, const std::vector<std::string>& b);
