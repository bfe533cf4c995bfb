#include "category_page.h"

namespace {

CDevicePage* Lookup(PageSlot& slot, PageLookup lookup) {
    return lookup == PageLookup::Create ? slot.Create() : slot.Page();
}

void ForEachPage(std::vector<PageNode>& tabs, PageLookup lookup,
                 const std::function<void(CDevicePage&)>& f) {
    for (PageNode& node : tabs) {
        if (node.page) {
            if (CDevicePage* page = Lookup(*node.page, lookup))
                f(*page);
        }
        if (node.category)
            ForEachPage(node.category->Tabs(), lookup, f);
    }
}

}  // namespace

CDevicePage* PageSlot::Page() const {
    std::lock_guard lock(mutex_);
    return page_.get();
}

CDevicePage* PageSlot::Create() {
    std::lock_guard lock(mutex_);
    if (!tried_) {
        tried_ = true;
        page_ = factory_(resource_);
        if (page_)
            page_->OnInit();
    }
    return page_.get();
}

PageNode MakePageNode(const TabSpec& tab, const PageFactory& factory) {
    PageNode node;
    node.title = tab.title;
    node.resource = tab.resource;
    if (const CategorySpec* entry = FindCategory(tab.resource)) {
        node.category = std::make_unique<CCategoryPage>(*entry, factory);
    } else {
        node.page = std::make_unique<PageSlot>(tab.resource, factory);
    }
    return node;
}

CCategoryPage::CCategoryPage(const CategorySpec& entry, const PageFactory& factory)
    : resource_(entry.resource), tabControl_(entry.tabControl) {
    for (const TabSpec& tab : entry.tabs)
        tabs_.push_back(MakePageNode(tab, factory));
}

void CCategoryPage::OnInit() {
    InitTabs(tabs_, form_, tabControl_);
}

CDevicePage* VisiblePageOf(PageNode& node, PageLookup lookup) {
    if (node.page)
        return Lookup(*node.page, lookup);
    if (node.category) {
        CCategoryPage& category = *node.category;
        return SelectedPage(category.Tabs(), category.Model(), category.TabControl(), lookup);
    }
    return nullptr;
}

void InitTabs(std::vector<PageNode>& tabs, Form& form, int tabControl) {
    std::vector<std::string> titles;
    for (PageNode& node : tabs) {
        titles.push_back(node.title);
        if (node.category)
            node.category->OnInit();
    }
    form.SetItems(tabControl, titles);
    form.SetSelection(tabControl, 0);
}

void ForEachDevicePage(std::vector<PageNode>& tabs, const std::function<void(CDevicePage&)>& f) {
    ForEachPage(tabs, PageLookup::Create, f);
}

void ForEachCreatedPage(std::vector<PageNode>& tabs, const std::function<void(CDevicePage&)>& f) {
    ForEachPage(tabs, PageLookup::CreatedOnly, f);
}

CDevicePage* SelectedPage(std::vector<PageNode>& tabs, const Form& form, int tabControl,
                          PageLookup lookup) {
    const int selected = form.Selection(tabControl);
    if (selected < 0 || selected >= static_cast<int>(tabs.size()))
        return nullptr;
    return VisiblePageOf(tabs[static_cast<std::size_t>(selected)], lookup);
}
