#include "lazy_page_view.h"

#include <QVBoxLayout>

#include "page_view.h"

LazyPageView::LazyPageView(PageSlot& slot, CommandThread& commands, QWidget* parent)
    : QWidget(parent), slot_(slot), commands_(commands) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LazyPageView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (view_ != nullptr)
        return;
    CDevicePage* page = slot_.Create();
    if (page == nullptr)
        return;
    view_ = new PageView(*page, commands_, this);
    layout()->addWidget(view_);
    view_->show();  // the tab is on screen already: drawn with this frame
}
