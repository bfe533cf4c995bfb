#include "wind_direction_page.h"

#include <array>

namespace {

constexpr const char* kInitialName = "风向";
constexpr const char* kIllegal = "非法";
constexpr const char* kRose8 = "8方位";

}  // namespace

std::string DirectionName8(int code) {
    static constexpr std::array<const char*, 8> kNames = {"北风", "东北风", "东风", "东南风",
                                                          "南风", "西南风", "西风", "西北风"};
    return code >= 0 && code < 8 ? kNames[code] : kIllegal;
}

std::string DirectionName16(int code) {
    static constexpr std::array<const char*, 16> kNames = {
        "北风", "北东北风", "东北风", "东东北风", "东风", "东东南风", "东南风", "南东南风",
        "南风", "南西南风", "西南风", "西西南风", "西风", "西西北风", "西北风", "北西北风"};
    return code >= 0 && code < 16 ? kNames[code] : kIllegal;
}

int ArrowIcon8(int code) {
    static constexpr std::array<int, 8> kIcons = {160, 166, 164, 165, 159, 162, 161, 163};
    return code >= 0 && code < 8 ? kIcons[code] : kArrowNorth;
}

CWindDirectionPage::CWindDirectionPage(PageDescription description)
    : CGenericPage(std::move(description)) {}

PageLayout CWindDirectionPage::Layout() const {
    PageLayout layout = CGenericPage::Layout();
    layout.lines.push_back({{ControlKind::Button, kButtonNameDirection, "查询"}});
    layout.lines.push_back({{ControlKind::Picture, kPictureArrow, std::to_string(kArrowNorth)},
                            {ControlKind::Label, kLabelDirectionName, kInitialName}});
    return layout;
}

void CWindDirectionPage::OnInit() {
    CGenericPage::OnInit();
    form_.SetText(kPictureArrow, std::to_string(kArrowNorth));
    form_.SetText(kLabelDirectionName, kInitialName);
    // Nothing is selected at creation: the arrow belongs to the 8-point rose only.
    form_.SetVisible(kPictureArrow, false);
}

void CWindDirectionPage::OnSelectionChanged(int comboId) {
    if (comboId == kComboRose)
        form_.SetVisible(kPictureArrow, form_.SelectedText(kComboRose) == kRose8);
}

void CWindDirectionPage::NameTheDirection(bool showFailures) {
    const RowDesc* reg0 = RowByField(kEditRegister0);
    const RowDesc* reg1 = RowByField(kEditRegister1);
    RunRead(*reg0, showFailures);
    RunRead(*reg1, showFailures);
    const std::string text = form_.Text(kEditRegister0);
    if (text.empty()) {
        // No direction was read: show none rather than the north an empty field would name.
        form_.SetText(kLabelDirectionName, kInitialName);
        form_.SetText(kPictureArrow, std::to_string(kArrowNorth));
        return;
    }
    const int code = std::stoi(text) & 0xFF;
    if (form_.SelectedText(kComboRose) == kRose8) {
        form_.SetText(kPictureArrow, std::to_string(ArrowIcon8(code)));
        form_.SetText(kLabelDirectionName, DirectionName8(code));
    } else {
        form_.SetText(kLabelDirectionName, DirectionName16(code));
    }
}

void CWindDirectionPage::OnCommand(int controlId) {
    if (controlId == kButtonNameDirection)
        return NameTheDirection(true);
    CGenericPage::OnCommand(controlId);
}

void CWindDirectionPage::Refresh() {
    NameTheDirection(false);
}
