#include "page_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "form_binder.h"
#include "page_text.h"
#include "qt/ui_language.h"

namespace {

constexpr int kLabelWidth = 120;
constexpr int kEditWidth = 110;
// A cell of a grid that has drop-downs in it: room for a longest choice such as "16位无符号大端".
constexpr int kChoiceGridCellWidth = 130;
constexpr int kWideEditWidth = 230;
constexpr int kUnitWidth = 50;
// Room beside a label's text, so that it does not touch the next control.
constexpr int kTextMargin = 6;

// A column that must hold its texts whole: every text with its margin ("mW/cm2").
int WithMargin(int textWidth, int /*minimum*/) {
    return textWidth + kTextMargin;
}
// A column whose width is a layout's choice: a text that fits keeps it as it is, a longer one
// widens it.
int WhenWider(int textWidth, int minimum) {
    return textWidth > minimum ? textWidth + kTextMargin : minimum;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A line of several values is a row of a grid: its edits and drop-downs take one width, so
// that each column lines up under its heading.
bool IsGridLine(const LayoutLine& line) {
    return std::count_if(line.begin(), line.end(), [](const ControlDesc& c) {
               return c.kind == ControlKind::Combo || (c.kind == ControlKind::Edit && !c.wide);
           }) > 1;
}

// The grids of a page keep the edit width unless one of them holds drop-downs.
int GridCellWidth(const PageLayout& layout) {
    for (const LayoutLine& line : layout.lines) {
        const bool hasCombo = std::any_of(line.begin(), line.end(), [](const ControlDesc& c) {
            return c.kind == ControlKind::Combo;
        });
        if (hasCombo && IsGridLine(line))
            return kChoiceGridCellWidth;
    }
    return kEditWidth;
}

using TextWidth = std::function<int(const QString&)>;

// The texts a label of the layout may show: its own and, for a label the page fills, what
// the page put there at creation.
std::vector<std::string> LabelTexts(const ControlDesc& c, const FormModel& model) {
    std::vector<std::string> texts{c.text};
    if (c.id != 0)
        texts.push_back(model.Text(c.id));
    return texts;
}

// How wide a column must be for the shown texts of the labels `inColumn` picks, at least
// `minimum`, each text given room by `room`.
template <typename Pick>
int ColumnWidth(const PageLayout& layout, const FormModel& model, const TextWidth& metrics,
                const TextContexts& contexts, int minimum, Pick inColumn,
                int (*room)(int textWidth, int minimum)) {
    int width = minimum;
    for (const LayoutLine& line : layout.lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const ControlDesc& c = line[i];
            if (c.kind != ControlKind::Label || !inColumn(line, i))
                continue;
            for (const std::string& text : LabelTexts(c, model)) {
                const QString shown = TranslateCoreText(contexts, text);
                width = std::max(width, room(metrics(shown), minimum));
            }
        }
    }
    return width;
}

// Whether label `i` is the first label of its line: the line's name.
bool IsFirstLabel(const LayoutLine& line, std::size_t i) {
    for (std::size_t j = 0; j < i; ++j) {
        if (line[j].kind == ControlKind::Label)
            return false;
    }
    return true;
}

}  // namespace

PageView::PageView(CDevicePage& page, CommandThread& commands, QWidget* parent)
    : QWidget(parent), page_(page) {
    CDevicePage* target = &page_;
    binder_ = new FormBinder(
        page_.Model(),
        [target, &commands](int id) { commands.Post([target, id] { target->Perform(id); }); },
        [target, &commands](int id) {
            commands.Post([target, id] { target->OnSelectionChanged(id); });
        },
        this);

    // Before anything is bound: every text is drawn translated from the start.
    const TextContexts contexts = PageTextContexts(page_.Resource());
    binder_->SetTextContexts(contexts);
    const auto shown = [&contexts](const std::string& text) {
        return TranslateCoreText(contexts, text);
    };

    auto* inner = new QWidget;
    auto* rows = new QVBoxLayout(inner);
    rows->setAlignment(Qt::AlignTop);
    // Widgets are made with their parent and bound after, so that what the model hides at
    // creation stays hidden when the page is shown.
    const PageLayout layout = page_.Layout();
    const FormModel& model = page_.Model();
    // A text's width in the font the page is drawn in (the window's, which the view takes
    // from its parent), or in the application's, in which the columns were always measured,
    // where that is wider: a text fits either way, and what fitted keeps its width.
    const QFontMetrics own = fontMetrics();
    const QFontMetrics application = inner->fontMetrics();
    const TextWidth metrics = [&own, &application](const QString& text) {
        return std::max(own.horizontalAdvance(text), application.horizontalAdvance(text));
    };
    // Each column as wide as its longest text in the language shown: the names of the lines,
    // the column headings of the grids, and the units, which are never cut and after which
    // the buttons still line up.
    const int labelWidth =
        ColumnWidth(layout, model, metrics, contexts, kLabelWidth, IsFirstLabel, WhenWider);
    const int gridCellWidth = ColumnWidth(
        layout, model, metrics, contexts, GridCellWidth(layout),
        [](const LayoutLine& line, std::size_t i) {
            return !IsFirstLabel(line, i) && line[i].wide;
        },
        WhenWider);
    const int unitWidth = ColumnWidth(
        layout, model, metrics, contexts, kUnitWidth,
        [](const LayoutLine& line, std::size_t i) {
            return !IsFirstLabel(line, i) && !line[i].wide;
        },
        WithMargin);
    for (const LayoutLine& line : layout.lines) {
        auto* row = new QHBoxLayout;
        row->setAlignment(Qt::AlignLeft);
        rows->addLayout(row);
        bool firstLabel = true;
        const bool gridLine = IsGridLine(line);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const ControlDesc& c = line[i];
            switch (c.kind) {
                case ControlKind::Label: {
                    const int width = firstLabel ? labelWidth : c.wide ? gridCellWidth : unitWidth;
                    firstLabel = false;
                    // An empty column holds its place as a spacer, not as a widget: a row
                    // whose controls are all hidden then takes no room at all.
                    // A spacer gets no spacing of the line around it: it takes that too.
                    if (c.id == 0 && c.text.empty()) {
                        row->addSpacing(width + std::max(0, row->spacing()));
                        break;
                    }
                    auto* label = new QLabel(shown(c.text), inner);
                    label->setFixedWidth(width);
                    row->addWidget(label);
                    if (c.id != 0) {
                        if (page_.Model().Text(c.id).empty()) {
                            page_.Model().SetText(c.id, c.text);
                        }
                        binder_->BindLabel(c.id, label);
                    }
                    break;
                }
                case ControlKind::Edit: {
                    auto* edit = new QLineEdit(inner);
                    edit->setFixedWidth(c.wide     ? kWideEditWidth
                                        : gridLine ? gridCellWidth
                                                   : kEditWidth);
                    edit->setReadOnly(c.readOnly);
                    row->addWidget(edit);
                    binder_->BindEdit(c.id, edit);
                    break;
                }
                case ControlKind::Button: {
                    auto* button = new QPushButton(Q(c.text), inner);
                    row->addWidget(button);
                    binder_->BindButton(c.id, button);
                    break;
                }
                case ControlKind::CheckBox: {
                    auto* box = new QCheckBox(Q(c.text), inner);
                    row->addSpacing(20);
                    row->addWidget(box);
                    binder_->BindCheckBox(c.id, box);
                    break;
                }
                case ControlKind::Combo: {
                    auto* combo = new QComboBox(inner);
                    combo->setEditable(c.editable);
                    // A drop-down with a unit column after it is a row's value: as wide as
                    // the edits above and below, so that the row's buttons line up with theirs.
                    const bool rowValue =
                        i + 1 < line.size() && line[i + 1].kind == ControlKind::Label;
                    if (gridLine) {
                        combo->setFixedWidth(gridCellWidth);
                    } else if (rowValue) {
                        combo->setFixedWidth(kEditWidth);
                    } else {
                        combo->setMinimumWidth(180);
                    }
                    row->addWidget(combo);
                    binder_->BindCombo(c.id, combo);
                    break;
                }
                case ControlKind::Picture: {
                    auto* picture = new QLabel(inner);
                    picture->setProperty(kPictureProperty, true);
                    picture->setFixedSize(32, 32);
                    row->addWidget(picture);
                    if (page_.Model().Text(c.id).empty())
                        page_.Model().SetText(c.id, c.text);
                    binder_->BindLabel(c.id, picture);
                    break;
                }
                case ControlKind::Output: {
                    auto* output = new QPlainTextEdit(inner);
                    output->setReadOnly(true);
                    output->setMinimumSize(c.wide ? 560 : 280, 260);
                    row->addWidget(output);
                    binder_->BindOutput(c.id, output);
                    break;
                }
                case ControlKind::Note: {
                    auto* note = new QLabel(shown(c.text), inner);
                    note->setWordWrap(true);
                    row->addWidget(note, 1);
                    break;
                }
            }
        }
        row->addStretch(1);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}
