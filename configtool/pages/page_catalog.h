#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "device_page.h"
#include "page_description.h"

// Every device page the program knows, by dialog resource: plain descriptions, and makers
// for the families that need code of their own. Each family adds its pages in one function
// (see page_catalog.cpp).
class PageCatalog {
  public:
    using Maker = std::function<std::unique_ptr<CDevicePage>()>;

    static const PageCatalog& Instance();

    void Add(PageDescription description);
    void AddCustom(int resource, Maker maker);

    // The page of a resource; a page not built yet is an empty page.
    std::unique_ptr<CDevicePage> Create(int resource) const;
    const PageDescription* Find(int resource) const;
    bool IsBuilt(int resource) const;
    // Every built page's resource, in ascending order.
    std::vector<int> Resources() const;

  private:
    std::map<int, PageDescription> descriptions_;
    std::map<int, Maker> makers_;
};
