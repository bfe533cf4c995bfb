#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "category_tree.h"
#include "form/form_model.h"
#include "pages/device_page.h"

class CCategoryPage;

using PageFactory = std::function<std::unique_ptr<CDevicePage>(int resource)>;

// One tab of a tab control: a device page or a (nested) category page.
struct PageNode {
    std::string title;
    int resource = 0;
    std::unique_ptr<CDevicePage> page;
    std::unique_ptr<CCategoryPage> category;
};

// Builds the node of a tab, with everything below it.
PageNode MakePageNode(const TabSpec& tab, const PageFactory& factory);

// A child dialog holding a tab control with one page per tab. Its selection is the tab
// control's selection in its model, and stays as it is while the category is hidden.
class CCategoryPage {
  public:
    CCategoryPage(const CategorySpec& entry, const PageFactory& factory);

    int Resource() const { return resource_; }
    int TabControl() const { return tabControl_; }
    FormModel& Model() { return form_; }
    std::vector<PageNode>& Tabs() { return tabs_; }

    // Titles into the tab control, creation steps of every page, tab 0 selected.
    void OnInit();
    // The device page the user sees in this category, following nested categories.
    CDevicePage* VisiblePage();

  private:
    int resource_;
    int tabControl_;
    FormModel form_;
    std::vector<PageNode> tabs_;
};

// The device page of a node as the user sees it: the page itself, or the visible page of the
// category it holds.
CDevicePage* VisiblePageOf(PageNode& node);

// A tab control holding page nodes, as the main dialog and every category page have one:
// runs the creation steps of every page below it, puts the titles into the tab control and
// selects tab 0.
void InitTabs(std::vector<PageNode>& tabs, Form& form, int tabControl);
// Every device page below the tabs, nested categories included.
void ForEachDevicePage(std::vector<PageNode>& tabs, const std::function<void(CDevicePage&)>& f);
// The device page the user sees through the tab control's selection, or nullptr.
CDevicePage* SelectedPage(std::vector<PageNode>& tabs, const Form& form, int tabControl);
