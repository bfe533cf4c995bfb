#include "category_view.h"

#include "form_binder.h"
#include "lazy_page_view.h"

QWidget* MakeNodeView(PageNode& node, CommandThread& commands, QWidget* parent) {
    if (node.category)
        return new CategoryView(*node.category, commands, parent);
    if (node.page)
        return new LazyPageView(*node.page, commands, parent);
    return new QWidget(parent);
}

CategoryView::CategoryView(CCategoryPage& category, CommandThread& commands, QWidget* parent)
    : QTabWidget(parent) {
    setUsesScrollButtons(true);
    for (PageNode& node : category.Tabs()) {
        addTab(MakeNodeView(node, commands, this), QString::fromStdString(node.title));
    }
    auto* binder = new FormBinder(category.Model(), nullptr, nullptr, this);
    binder->BindTabs(category.TabControl(), this);
}
