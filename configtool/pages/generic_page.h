#pragma once

#include "device_page.h"
#include "page_description.h"

// A device page whose behaviour is entirely its description.
class CGenericPage : public CDevicePage {
  public:
    explicit CGenericPage(PageDescription description);

    PageLayout Layout() const override;
    void OnInit() override;
    void OnCommand(int controlId) override;
    void OnSelectionChanged(int comboId) override;
    int LiveBoxId() const override { return description_.live.box; }
    void Refresh() override;

    const PageDescription& Description() const { return description_; }

  protected:
    // Runs a row's read into its field.
    void RunRead(const RowDesc& row, bool showFailures);
    void RunWrite(const RowDesc& row);
    // The live box was clicked: the port test, then the buttons it governs.
    void OnLiveBoxClicked();
    const RowDesc* RowByField(int field) const;

    PageDescription description_;
};
