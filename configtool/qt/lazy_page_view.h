#pragma once

#include <QWidget>

#include "app/category_page.h"
#include "app/command_thread.h"

class PageView;

// The tab of a device page: empty until it is first shown, when the page is created and its
// PageView laid in. A page the user never opens costs neither its model nor its widgets.
class LazyPageView : public QWidget {
  public:
    LazyPageView(PageSlot& slot, CommandThread& commands, QWidget* parent);

    // The page's view once the tab has been shown, else nullptr.
    PageView* View() const { return view_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    PageSlot& slot_;
    CommandThread& commands_;
    PageView* view_ = nullptr;
};
