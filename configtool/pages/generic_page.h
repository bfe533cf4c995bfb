#pragma once

#include <vector>

#include "block_transfer.h"
#include "device_page.h"
#include "page_description.h"

// The row among `rows` that holds `field` alone, nullptr when none does.
PageRow* RowOfField(std::vector<PageRow>& rows, int field);
// `row` as a device clock the page's own code works: read from `read` in one request, set in
// one function-16 write of `write` (the same registers, or a flag word before them).
void MakeClockRow(PageRow& row, RegisterSpan read, RegisterSpan write);

// A device page whose behaviour is entirely its description. Family classes derive from it
// and add what is really their own.
class CGenericPage : public CDevicePage {
  public:
    explicit CGenericPage(PageDescription description, std::vector<BlockDesc> blocks = {});

    PageLayout Layout() const override;
    // The description's rows as they read and write under the items now chosen in the type
    // combos, then what the family adds or corrects (AdjustRows).
    std::vector<PageRow> Rows() const final;
    void OnInit() override;
    void OnCommand(int controlId) override;
    void OnSelectionChanged(int comboId) override;
    int LiveBoxId() const override { return description_.live.box; }
    void Refresh() override;
    void StopLive() override;

    const PageDescription& Description() const { return description_; }
    const std::vector<BlockDesc>& Blocks() const { return blocks_; }

    // A row as it reads and writes under the items now selected in the type combos.
    RowDesc EffectiveRow(const RowDesc& row) const;
    // The refresh list and the live box's disable list under the selected items.
    std::vector<int> EffectiveRefresh() const;
    std::vector<int> EffectiveLiveDisables() const;

  protected:
    // A family whose rows are laid out or worked by code of its own states them here: rows
    // added, or the description's rows given the registers and kinds its code uses.
    virtual void AdjustRows(std::vector<PageRow>& rows) const { (void)rows; }
    // Runs a row's read into its field (a quiet row never shows its failure).
    void RunRead(const RowDesc& row, bool showFailures);
    void RunWrite(const RowDesc& row);
    void RunCommand(const CommandDesc& command);
    // Asks before a command that cannot be taken back: "确定要对地址 1 的设备执行“零点校准”吗？",
    // 取消 the default. True when the user chose 确定.
    bool ConfirmAction(const std::string& action);
    bool ConfirmCommand(const CommandDesc& command);
    void RunReadGroup(const ReadGroupDesc& group, bool showFailures);
    // A block read into its fields: a failure empties them all; returns the register result.
    RegisterResult RunBlockRead(const BlockDesc& block, bool showFailures);
    void RunBlockWrite(const BlockDesc& block);
    // The live box was clicked: the port test, then the buttons it governs.
    void OnLiveBoxClicked();
    // The buttons the box governs, enabled or not as it stands; unchecked, the type combos
    // that ask for it apply their items again.
    void FollowLiveBox();
    void ApplyEffect(const ItemEffect& effect);
    // The effect of the item selected in `combo`, nullptr when it has none.
    const ItemEffect* SelectedEffect(const ComboDesc& combo) const;

    const RowDesc* RowByField(int field) const;
    // Runs what `id` names in a refresh list: a row's field, a read group or a block read.
    void RefreshOne(int id);

    PageDescription description_;
    std::vector<BlockDesc> blocks_;

    // A value combo: the read selects the item of the value read (the empty item, or none,
    // when no item shows it or the read failed); the set writes the value of the selected
    // item, and nothing at all for the empty item or no selection.
    void ReadChoice(const RowDesc& row, bool showFailures);
    void WriteChoice(const RowDesc& row);

  private:
    void ReadToText(const RowDesc& row, bool showFailures);
};
