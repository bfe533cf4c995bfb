#pragma once

// The common shape of a device page: its controls live in a FormModel keyed by the dialog's
// control ids, every exchange goes through its own CRegisterClient over the link it is given,
// and nothing else is kept. All handlers run on the command thread.

#include "form/form_model.h"
#include "modbus/register_client.h"
#include "page_layout.h"
#include "page_row.h"

// One operation of a page (what a button does, or the live refresh) as a value: what its
// requests met, and what the page said meanwhile.
struct PageOperation {
    OperationRecord record;
    std::vector<FormMessage> messages;
};

class CDevicePage {
  public:
    explicit CDevicePage(int resource) : resource_(resource) {}
    virtual ~CDevicePage() = default;
    CDevicePage(const CDevicePage&) = delete;
    CDevicePage& operator=(const CDevicePage&) = delete;

    int Resource() const { return resource_; }
    FormModel& Model() { return form_; }
    // The link the page's requests go over; without one the page finds the port closed.
    void AttachLink(CLink* link) { client_.SetLink(link); }
    CLink* Link() const { return client_.Link(); }

    // What the view lays out.
    virtual PageLayout Layout() const = 0;
    // What the page reads and sets, as data: its rows with their registers, types and kinds.
    virtual std::vector<PageRow> Rows() const { return {}; }
    // Creation steps: fill combos, select defaults, disable rows.
    virtual void OnInit() {}
    // A button, or the live box, was clicked.
    virtual void OnCommand(int controlId) = 0;
    // A combo box selection changed (the model already holds the new selection).
    virtual void OnSelectionChanged(int comboId) { (void)comboId; }

    // The live box, 0 when the page has none; the timer refreshes only pages that have one.
    virtual int LiveBoxId() const = 0;
    bool LiveChecked() const { return LiveBoxId() != 0 && form_.Checked(LiveBoxId()); }
    // Reads the page's live values without showing failures.
    virtual void Refresh() = 0;
    // Runs the operation of `controlId` (0: the live refresh) as the button would, and says
    // what it met. Messages still go to the page's sink; questions get its answers.
    PageOperation Perform(int controlId) {
        client_.BeginRecord();
        form_.BeginMessageLog();
        if (controlId == 0)
            Refresh();
        else
            OnCommand(controlId);
        PageOperation done{client_.TakeRecord(), form_.EndMessageLog()};
        return done;
    }

    // The port went away: what the live refresh showed is no longer current. A checked box is
    // cleared, and the refresh runs once on the closed port, which sends nothing and empties
    // the values it shows.
    virtual void StopLive() {
        if (!LiveChecked())
            return;
        Refresh();
        form_.SetChecked(LiveBoxId(), false);
    }

  protected:
    FormModel form_;
    CRegisterClient client_;

  private:
    int resource_;
};
