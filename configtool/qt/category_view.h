#pragma once

#include <QTabWidget>

#include "app/category_page.h"
#include "app/command_thread.h"

// A tab control with one tab per page of a category; nested categories become nested tab
// controls. The selection lives in the category's model. The tabs are made when the category
// is first shown: most categories are never opened in a session.
class CategoryView : public QTabWidget {
  public:
    CategoryView(CCategoryPage& category, CommandThread& commands, QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void MakeTabs();

    CCategoryPage& category_;
    CommandThread& commands_;
    bool made_ = false;
};

// The widget of one tab: a device page's view, made when the tab is first shown, or a
// category's tab control.
QWidget* MakeNodeView(PageNode& node, CommandThread& commands, QWidget* parent);
