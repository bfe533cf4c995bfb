/*
 * Reads a soil profile in several requests and shows it as a table with one line per layer. The
 * same layer table feeds both the block's field list and the page layout, so a control drawn on a
 * line is the one its register fills. The read button and the refresh share ReadProfile and differ
 * only in whether a failure is reported.
 */
#include "tubular_soil_page.h"

#include <array>

namespace {

// The table's order is the register order: the layer at index n has moisture at 2n and temperature
// at 2n+1.
struct Layer {
    const char* name;
    int moisture;
    int temperature;
};

// clang-format off
const Layer kLayers[] = {
    {"第一层", 2010, 1054},   {"第二层", 2011, 1056},   {"第三层", 1057, 1058},
    {"第四层", 1059, 1060},   {"第五层", 2012, 1062},   {"第六层", 1063, 1064},
    {"第七层", 1065, 1066},   {"第八层", 1067, 1068},   {"第九层", 1069, 1070},
    {"第十层", 1071, 1072},   {"第十一层", 1073, 1074}, {"第十二层", 1075, 1076},
    {"第十三层", 1077, 1078}, {"第十四层", 1079, 1080}, {"第十五层", 1081, 1082},
};
// clang-format on

constexpr int kReadButton = 2013;
// Two words for each of the fifteen layers. Must stay a multiple of kRequestWords, because
// ReadProfile writes full requests into an array of this size.
constexpr std::uint16_t kProfileWords = 30;

}  // namespace

BlockDesc TubularSoilBlock() {
    BlockDesc block;
    block.readButton = kReadButton;
    block.reg = 0;
    block.count = kProfileWords;
    std::uint16_t offset = 0;
    for (const Layer& layer : kLayers) {
        for (int field : {layer.moisture, layer.temperature})
            block.fields.push_back({field, offset++, WordFormat::S16, 0.1, 1});
    }
    return block;
}

CTubularSoilPage::CTubularSoilPage(PageDescription description)
    : CGenericPage(std::move(description), {TubularSoilBlock()}) {}

PageLayout CTubularSoilPage::Layout() const {
    PageLayout layout;
    const LiveDesc& live = description_.live;
    layout.lines.push_back({{ControlKind::CheckBox, live.box, live.caption}});
    layout.lines.push_back({{ControlKind::Label, 0, ""},
                            {ControlKind::Label, 0, "土壤湿度(%RH)", false, true},
                            {ControlKind::Label, 0, "土壤温度(℃)", false, true}});
    for (const Layer& layer : kLayers) {
        layout.lines.push_back({{ControlKind::Label, 0, layer.name},
                                {ControlKind::Edit, layer.moisture, ""},
                                {ControlKind::Edit, layer.temperature, ""}});
    }
    layout.lines.push_back({{ControlKind::Button, kReadButton, "读取"}});
    return layout;
}

// Collects all words in a local array first, with requests at 0, 10 and 20, and touches the form
// only afterwards. The fields are cleared on either outcome, so a failure leaves them empty.
void CTubularSoilPage::ReadProfile(bool showFailures) {
    const BlockDesc& block = blocks_.front();
    std::array<std::uint16_t, kProfileWords> words{};
    RegisterResult result = RegisterOutcome::Ok;
    // A failed request decides the outcome: the requests after it could not change it.
    for (std::uint16_t first = 0; first < block.count && result.ok();
         first = static_cast<std::uint16_t>(first + kRequestWords)) {
        result = client_.ReadRegs(static_cast<std::uint16_t>(block.reg + first), kRequestWords,
                                  words.data() + first, block.timing);
    }
    ClearBlock(form_, block.fields);
    if (result.ok())
        ShowBlock(form_, block.fields, words);
    else if (showFailures)
        ShowReport(form_, block.readReport, result);
}

void CTubularSoilPage::OnCommand(int controlId) {
    if (controlId == kReadButton)
        return ReadProfile(true);
    CGenericPage::OnCommand(controlId);
}

// Does not call the base refresh: the block is all this page reads.
void CTubularSoilPage::Refresh() {
    ReadProfile(false);
}
