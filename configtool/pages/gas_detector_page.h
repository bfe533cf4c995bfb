#pragma once

// The single-gas detector page: one class for every member of the family, driven by the
// member's row of GasMembers(). The selected "传感器类型" item decides the kind of detector,
// and the kind decides which rows are usable, which registers the refresh reads and, on some
// members, a row's register or format. Nothing is stored: the kind is taken from the combo at
// every operation.

#include <cstdint>
#include <string>
#include <vector>

#include "gas_member.h"
#include "generic_page.h"

class CGasDetectorPage : public CGenericPage {
  public:
    explicit CGasDetectorPage(const GasMember& member);

    PageLayout Layout() const override;
    void OnInit() override;
    void OnCommand(int controlId) override;
    void OnSelectionChanged(int comboId) override;
    void Refresh() override;

    const GasMember& Member() const { return member_; }
    // The selected item, nullptr when nothing (or nothing known) is selected.
    const GasItem* SelectedItem() const;
    // Whether the page shows a row at all.
    bool HasRow(GasRow row) const;

  protected:
    // The rows as the page reads and writes them under the selected item, and the relay rows.
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    // A row as it reads and writes under the selected item.
    RowDesc ResolvedRow(GasRow row, bool forRefresh) const;
    void ReadRow(GasRow row, bool showFailures, bool forRefresh);

    void ApplyKind(const GasItem& item);
    void ClearAndDisable(GasRow row, bool includingSet);
    void EnableRow(GasRow row, bool enabled);
    void SetAlarmGroupEnabled(bool enabled);
    void SetRelayGroupVisible(bool visible);

    const GasMember& member_;
};
