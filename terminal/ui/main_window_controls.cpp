/*
 * Gives the controls listed in SKELMAR_TFORM1_CONTROLS their member names as object names, and
 * finds them again by those names from the window alone. Both directions expand the same list, so
 * a control added there is named and found without further code here.
 */
#include "main_window_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>

#include "port_combo.h"
#include "quick_send_panel.h"
#include "receive_options_bar.h"
#include "status_bar.h"
#include "terminal_view.h"

namespace skelmar {
namespace {

// The limit entries share this one name, so they are collected with findChildren; findChild would
// give only one of them.
constexpr const char* kDisplayLimitName = "MenuItems_DisplayLimit";

}  // namespace

// Writes through each pointer unchecked, so BuildControls must have filled them all first.
void TForm1Ui::NameControls() const {
#define SKELMAR_NAME_CONTROL(Kind, Name) Name->setObjectName(#Name);
    SKELMAR_TFORM1_CONTROLS(SKELMAR_NAME_CONTROL)
#undef SKELMAR_NAME_CONTROL
    for (QAction* action : MenuItems_DisplayLimit)
        action->setObjectName(kDisplayLimitName);
}

TForm1Ui FindControls(const QObject& window) {
    TForm1Ui ui;
// A name that is not found, or that belongs to another kind, leaves the member null.
#define SKELMAR_FIND_CONTROL(Kind, Name) ui.Name = window.findChild<Kind*>(#Name);
    SKELMAR_TFORM1_CONTROLS(SKELMAR_FIND_CONTROL)
#undef SKELMAR_FIND_CONTROL
    for (QAction* action : window.findChildren<QAction*>(kDisplayLimitName))
        ui.MenuItems_DisplayLimit.push_back(action);
    return ui;
}

}  // namespace skelmar
