#include "category_page.h"

PageNode MakePageNode(const TabSpec& tab, const PageFactory& factory) {
    PageNode node;
    node.title = tab.title;
    node.resource = tab.resource;
    if (const CategorySpec* entry = FindCategory(tab.resource)) {
        node.category = std::make_unique<CCategoryPage>(*entry, factory);
    } else {
        node.page = factory(tab.resource);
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

CDevicePage* CCategoryPage::VisiblePage() {
    return SelectedPage(tabs_, form_, tabControl_);
}

CDevicePage* VisiblePageOf(PageNode& node) {
    if (node.page)
        return node.page.get();
    if (node.category)
        return node.category->VisiblePage();
    return nullptr;
}

void InitTabs(std::vector<PageNode>& tabs, Form& form, int tabControl) {
    std::vector<std::string> titles;
    for (PageNode& node : tabs) {
        titles.push_back(node.title);
        if (node.page)
            node.page->OnInit();
        if (node.category)
            node.category->OnInit();
    }
    form.SetItems(tabControl, titles);
    form.SetSelection(tabControl, 0);
}

void ForEachDevicePage(std::vector<PageNode>& tabs, const std::function<void(CDevicePage&)>& f) {
    for (PageNode& node : tabs) {
        if (node.page)
            f(*node.page);
        if (node.category)
            ForEachDevicePage(node.category->Tabs(), f);
    }
}

CDevicePage* SelectedPage(std::vector<PageNode>& tabs, const Form& form, int tabControl) {
    const int selected = form.Selection(tabControl);
    if (selected < 0 || selected >= static_cast<int>(tabs.size()))
        return nullptr;
    return VisiblePageOf(tabs[static_cast<std::size_t>(selected)]);
}
