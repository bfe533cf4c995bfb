#pragma once

#include <QWidget>

#include "app/command_thread.h"
#include "pages/device_page.h"

class FormBinder;

// The one view of every device page: the lines of its layout, top to bottom, each left to
// right. Clicks and selections go to the page on the command thread.
class PageView : public QWidget {
  public:
    PageView(CDevicePage& page, CommandThread& commands, QWidget* parent);

  private:
    CDevicePage& page_;
    FormBinder* binder_;
};
