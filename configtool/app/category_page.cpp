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
    std::vector<std::string> titles;
    for (PageNode& node : tabs_) {
        titles.push_back(node.title);
        if (node.page)
            node.page->OnInit();
        if (node.category)
            node.category->OnInit();
    }
    form_.SetItems(tabControl_, titles);
    form_.SetSelection(tabControl_, 0);
}

CDevicePage* CCategoryPage::VisiblePage() {
    const int selected = form_.Selection(tabControl_);
    if (selected < 0 || selected >= static_cast<int>(tabs_.size()))
        return nullptr;
    return VisiblePageOf(tabs_[static_cast<std::size_t>(selected)]);
}

CDevicePage* VisiblePageOf(PageNode& node) {
    if (node.page)
        return node.page.get();
    if (node.category)
        return node.category->VisiblePage();
    return nullptr;
}
