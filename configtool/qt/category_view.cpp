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
    : QTabWidget(parent), category_(category), commands_(commands) {
    setUsesScrollButtons(true);
}

void CategoryView::showEvent(QShowEvent* event) {
    MakeTabs();
    QTabWidget::showEvent(event);
}

void CategoryView::MakeTabs() {
    if (made_)
        return;
    made_ = true;
    for (PageNode& node : category_.Tabs()) {
        addTab(MakeNodeView(node, commands_, this), QString::fromStdString(node.title));
    }
    // Bound once the tabs are there: the selection the model kept is the tab shown.
    auto* binder = new FormBinder(category_.Model(), nullptr, nullptr, this);
    binder->BindTabs(category_.TabControl(), this);
}
