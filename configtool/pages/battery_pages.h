#pragma once

// The battery monitor (host 261): parameter settings 262, cell data 264 and group readings
// 266. No live box on any of them; every exchange is a button.

#include <string>
#include <vector>

#include "generic_page.h"

class PageCatalog;

// 262: four groups, each one block with "读取" and "设置", and two manual commands.
class CBatteryParamsPage : public CGenericPage {
  public:
    CBatteryParamsPage();
    PageLayout Layout() const override;
    void OnInit() override;
    void OnCommand(int controlId) override;

  protected:
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void ReadModeGroup();
    void WriteModeGroup();
};

// 264: cell records of one type listed from a start number, records 0..99 in the left output
// and the rest in the right one.
class CBatteryDataPage : public CGenericPage {
  public:
    CBatteryDataPage();
    PageLayout Layout() const override;
    void OnInit() override;
    void OnCommand(int controlId) override;

  protected:
    // A row per record type: its whole block of records, read one record at a time.
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void ListRecords();
};

// 266: three sections, each a combo of what to read, a "读取" and an output.
class CBatteryReadingsPage : public CGenericPage {
  public:
    CBatteryReadingsPage();
    PageLayout Layout() const override;
    void OnInit() override;
    void OnCommand(int controlId) override;

  protected:
    // A row per reading a section's combo offers.
    void AdjustRows(std::vector<PageRow>& rows) const override;
};

void AddBatteryPages(PageCatalog& catalog);
