#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "category_tree.h"
#include "form/form_model.h"
#include "pages/device_page.h"

class CCategoryPage;

using PageFactory = std::function<std::unique_ptr<CDevicePage>(int resource)>;

// The device page of one tab, created the first time it is needed: the tabs need only titles
// and resources, while a page's model (and the widgets of its view) cost start-up time and
// memory, and most of the hundred pages are never opened in a session. Safe from any thread.
class PageSlot {
  public:
    PageSlot(int resource, PageFactory factory)
        : resource_(resource), factory_(std::move(factory)) {}

    int Resource() const { return resource_; }
    // The page if it has been created, else nullptr.
    CDevicePage* Page() const;
    // The page, created now with its creation steps (OnInit) if it was not yet; nullptr only
    // when the factory has no page for the resource.
    CDevicePage* Create();

  private:
    const int resource_;
    const PageFactory factory_;
    mutable std::mutex mutex_;
    std::unique_ptr<CDevicePage> page_;
    bool tried_ = false;
};

// One tab of a tab control: a device page or a (nested) category page.
struct PageNode {
    std::string title;
    int resource = 0;
    std::unique_ptr<PageSlot> page;
    std::unique_ptr<CCategoryPage> category;
};

// Builds the node of a tab, with the nodes below it; device pages are only made ready to be
// created.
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

    // Titles into the tab control, tab 0 selected, the same for nested categories.
    void OnInit();

  private:
    int resource_;
    int tabControl_;
    FormModel form_;
    std::vector<PageNode> tabs_;
};

// Whether looking a page up creates it, or finds only pages created before.
enum class PageLookup { Create, CreatedOnly };

// The device page of a node as the user sees it: the page itself, or the visible page of the
// category it holds, following the selections down.
CDevicePage* VisiblePageOf(PageNode& node, PageLookup lookup = PageLookup::Create);

// A tab control holding page nodes, as the main dialog and every category page have one:
// puts the titles into the tab control, selects tab 0 and does the same for every category
// below it. Device pages are created when they are first needed, not here.
void InitTabs(std::vector<PageNode>& tabs, Form& form, int tabControl);
// Every device page below the tabs, nested categories included, creating those not created
// yet (the window creates a page when its tab is first shown).
void ForEachDevicePage(std::vector<PageNode>& tabs, const std::function<void(CDevicePage&)>& f);
// Only the device pages created so far: a page never created holds nothing to act on.
void ForEachCreatedPage(std::vector<PageNode>& tabs, const std::function<void(CDevicePage&)>& f);
// The device page the user sees through the tab control's selection, or nullptr.
CDevicePage* SelectedPage(std::vector<PageNode>& tabs, const Form& form, int tabControl,
                          PageLookup lookup = PageLookup::Create);
