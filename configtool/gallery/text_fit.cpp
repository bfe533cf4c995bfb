/*
 * Inspects the widgets below a drawn page and reports texts by two measures. CutTexts compares the
 * width of each text in its widget's font with the room the widget has now, so the view must have
 * its final size and layout beforehand. ChineseTexts ignores size and visibility and puts each
 * text through NeedsTranslation. Both walk all descendants but not the view itself.
 */
#include "text_fit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "form_binder.h"
#include "page_texts.h"

namespace {

std::string Cut(const QString& text, int width, int room) {
    return text.toStdString() + " (" + std::to_string(width) + " > " + std::to_string(room) + ")";
}

// Asks the style for the text field alone, so the frame and the arrow do not count as room.
int ComboTextRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.rect = combo.rect();
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
        .width();
}

}  // namespace

std::vector<std::string> CutTexts(const QWidget& view, DropDownItems items) {
    std::vector<std::string> cut;
    for (const QWidget* widget : view.findChildren<QWidget*>()) {
        // Judged relative to the view, so it also works while the view itself is not on screen.
        if (!widget->isVisibleTo(&view))
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // A wrapped note breaks its lines; a picture has no text.
            if (label->wordWrap() || label->property(kPictureProperty).toBool())
                continue;
            const int width = metrics.horizontalAdvance(label->text());
            // The margin lies on both sides: a contents width of 80 with margin 2 leaves 76, so a
            // text of 76 fits and one of 77 is cut.
            const int room = label->contentsRect().width() - 2 * label->margin();
            if (width > room)
                cut.push_back(Cut(label->text(), width, room));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // The button's own measure: its text, icon and the frame its style draws.
            const int width = button->sizeHint().width();
            if (width > button->width())
                cut.push_back(Cut(button->text(), width, button->width()));
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            const int room = ComboTextRoom(*combo);
            const bool every = items == DropDownItems::Every;
            // For Chosen the loop starts at the current item and stops after it; with nothing
            // chosen the index is -1 and it does not run at all.
            for (int i = every ? 0 : combo->currentIndex(); i >= 0 && i < combo->count(); ++i) {
                const int width = metrics.horizontalAdvance(combo->itemText(i));
                if (width > room)
                    cut.push_back(Cut(combo->itemText(i), width, room));
                if (!every)
                    break;
            }
        }
    }
    return cut;
}

std::vector<std::string> ChineseTexts(const QWidget& view) {
    std::vector<std::string> texts;
    const auto check = [&texts](const QString& text) {
        // NeedsTranslation looks at UTF-8 bytes, which is what toStdString gives.
        const std::string utf8 = text.toStdString();
        if (NeedsTranslation(utf8))
            texts.push_back(utf8);
    };
    for (const QWidget* widget : view.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            check(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            check(button->text());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                check(combo->itemText(i));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            // What a page writes into a field or an editable drop-down; nothing is typed
            // while the gallery draws.
            check(edit->text());
        } else if (const auto* output = qobject_cast<const QPlainTextEdit*>(widget)) {
            // Checked line by line, so that only the lines in Chinese are reported and not the
            // whole listing.
            for (const QString& line : output->toPlainText().split('\n'))
                check(line);
        }
    }
    return texts;
}
