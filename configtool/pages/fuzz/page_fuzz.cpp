// libFuzzer target for every device page against any reply: the input picks a page and what is
// done on it (its refresh with the live box on, its buttons, its combo boxes, text typed into
// its fields) and supplies the replies its requests get (fuzz_line.cpp), right in shape with
// any values, or wrong. Whatever comes back, the page must not crash, read or write outside
// its buffers, run into undefined behaviour or hang, and must show what it shows without a
// thread of its own.
//
// Input: page (two bytes), then actions, each one byte with its arguments; the replies are
// taken from the same bytes as the exchanges happen.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/page_walk.h"
#include "fuzz_line.h"
#include "link/fuzz/idle_port.h"
#include "link/link.h"
#include "pages/page_catalog.h"

namespace {

constexpr int kMostActions = 12;
// Far more than any page's operation needs; a page that keeps asking is stuck in a loop.
constexpr std::size_t kMostExchangesPerAction = 5000;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

struct PageControls {
    int resource = 0;
    std::vector<int> buttons;
    std::vector<int> combos;
    std::vector<int> edits;
};

// The built pages with the controls a user can work, made once for the run.
const std::vector<PageControls>& Pages() {
    static const std::vector<PageControls> pages = [] {
        std::vector<PageControls> found;
        for (const PagePlace& place : DevicePagesInTabOrder()) {
            if (!place.built)
                continue;
            PageControls page{place.resource, {}, {}, {}};
            const std::unique_ptr<CDevicePage> made =
                PageCatalog::Instance().Create(place.resource);
            for (const LayoutLine& line : made->Layout().lines) {
                for (const ControlDesc& c : line) {
                    if (c.id == 0)
                        continue;
                    if (c.kind == ControlKind::Button)
                        page.buttons.push_back(c.id);
                    else if (c.kind == ControlKind::Combo)
                        page.combos.push_back(c.id);
                    else if (c.kind == ControlKind::Edit && !c.readOnly)
                        page.edits.push_back(c.id);
                }
            }
            found.push_back(std::move(page));
        }
        return found;
    }();
    return pages;
}

int Pick(const std::vector<int>& ids, FuzzStream& stream) {
    return ids.empty() ? 0 : ids[stream.Next() % ids.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<PageControls>& pages = Pages();
    Require(!pages.empty());
    FuzzStream stream(data, size);
    const PageControls& controls =
        pages[static_cast<std::size_t>(stream.Next() << 8 | stream.Next()) % pages.size()];

    // One link for the run, its port open on a line nobody writes to; no thread.
    static CLink link;
    Require(OpenIdlePort(link.Port()));
    link.SetAddress(1);
    SetFuzzLine(&stream);

    std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(controls.resource);
    MessageRecorder messages;
    messages.Attach(page->Model());
    page->AttachLink(&link);
    page->OnInit();
    TakeExchangeCount();

    for (int i = 0; i < kMostActions && !stream.Empty(); ++i) {
        messages.AnswerQuestions(stream.Next() % 2 == 0);
        const std::uint8_t action = stream.Next();
        switch (action % 4) {
            case 0:
                // The timer's refresh, with the live box on as a user leaves it.
                if (page->LiveBoxId() != 0)
                    page->Model().SetChecked(page->LiveBoxId(), true);
                page->Refresh();
                break;
            case 1:
                if (const int id = Pick(controls.buttons, stream))
                    page->OnCommand(id);
                break;
            case 2:
                if (const int id = Pick(controls.combos, stream)) {
                    const auto items = static_cast<int>(page->Model().Items(id).size());
                    const int chosen = stream.Next() % (items + 1) - 1;  // -1: none
                    page->Model().SetSelection(id, chosen);
                    page->OnSelectionChanged(id);
                }
                break;
            default:
                if (const int id = Pick(controls.edits, stream)) {
                    std::string text(stream.Next() % 16, ' ');
                    for (char& c : text)
                        c = static_cast<char>(stream.Next());
                    page->Model().SetText(id, text);
                }
                break;
        }
        Require(TakeExchangeCount() < kMostExchangesPerAction);
        messages.Clear();
    }
    // The port goes away while the live box is on.
    link.Port().Close();
    page->StopLive();
    SetFuzzLine(nullptr);
    return 0;
}
