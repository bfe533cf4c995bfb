#include "form_binder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "message_box.h"
#include "page_icons.h"
#include "qt/ui_language.h"

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The Chinese a widget was made with, kept beside the translation it shows.
constexpr const char* kSourceTextProperty = "sourceText";

}  // namespace

FormBinder::FormBinder(FormModel& model, Handler onCommand, Handler onSelection, QObject* parent)
    : QObject(parent),
      model_(model),
      onCommand_(std::move(onCommand)),
      onSelection_(std::move(onSelection)) {
    // Changes may come from the command thread: draw them on the GUI thread.
    QPointer<FormBinder> self(this);
    model_.SetChangeListener([self](int id) {
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, id] {
                if (self)
                    self->Sync(id);
            },
            Qt::QueuedConnection);
    });
}

// The model may already be gone when the binder is (widgets die after their window's
// members); the listener it holds turns into a no-op through its QPointer, and the message
// contexts are kept by the model's address only.
FormBinder::~FormBinder() {
    ForgetMessageContexts(model_, this);
}

void FormBinder::SetTextContexts(std::vector<const char*> contexts) {
    contexts_ = std::move(contexts);
    SetMessageContexts(model_, contexts_, this);
    for (auto& [id, widget] : widgets_) {
        if (widget)
            DrawOwnTexts(widget);
    }
    SyncAll();
}

QString FormBinder::Shown(const std::string& text) const {
    return TranslateCoreText(contexts_, text);
}

std::string FormBinder::ModelText(int id, const QString& shown) const {
    for (const std::string& item : model_.Items(id)) {
        if (Shown(item) == shown)
            return item;
    }
    return shown.toStdString();
}

void FormBinder::DrawOwnTexts(QWidget* widget) const {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (!button->property(kSourceTextProperty).isValid())
            button->setProperty(kSourceTextProperty, button->text());
        button->setText(Shown(button->property(kSourceTextProperty).toString().toStdString()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        if (!tabs->property(kSourceTextProperty).isValid()) {
            QStringList titles;
            for (int i = 0; i < tabs->count(); ++i)
                titles << tabs->tabText(i);
            tabs->setProperty(kSourceTextProperty, titles);
        }
        const QStringList titles = tabs->property(kSourceTextProperty).toStringList();
        for (int i = 0; i < tabs->count() && i < titles.size(); ++i)
            tabs->setTabText(i, Shown(titles[i].toStdString()));
    }
}

void FormBinder::Remember(int id, QWidget* widget) {
    widget->setObjectName(QString::number(id));  // findable by control id
    widgets_[id] = widget;
}

void FormBinder::BindEdit(int id, QLineEdit* edit) {
    Remember(id, edit);
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        typed_[id] = text.toStdString();
        model_.SetText(id, typed_[id]);
    });
    SyncWidget(id, edit);
}

void FormBinder::BindButton(int id, QAbstractButton* button) {
    Remember(id, button);
    DrawOwnTexts(button);
    connect(button, &QAbstractButton::clicked, this, [this, id] {
        if (onCommand_)
            onCommand_(id);
    });
    SyncWidget(id, button);
}

void FormBinder::BindCheckBox(int id, QAbstractButton* box) {
    Remember(id, box);
    DrawOwnTexts(box);
    connect(box, &QAbstractButton::clicked, this, [this, id](bool checked) {
        model_.SetChecked(id, checked);
        if (onCommand_)
            onCommand_(id);
    });
    SyncWidget(id, box);
}

void FormBinder::BindCombo(int id, QComboBox* combo) {
    Remember(id, combo);
    connect(combo, &QComboBox::activated, this, [this, id, combo](int index) {
        model_.SetSelection(id, index);
        model_.SetText(id, ModelText(id, combo->itemText(index)));
        if (onSelection_)
            onSelection_(id);
    });
    if (combo->isEditable()) {
        connect(combo, &QComboBox::editTextChanged, this,
                [this, id](const QString& text) { model_.SetText(id, ModelText(id, text)); });
    }
    SyncWidget(id, combo);
}

void FormBinder::BindTabs(int id, QTabWidget* tabs) {
    Remember(id, tabs);
    DrawOwnTexts(tabs);
    connect(tabs, &QTabWidget::currentChanged, this,
            [this, id](int index) { model_.SetSelection(id, index); });
    SyncWidget(id, tabs);
}

void FormBinder::BindLabel(int id, QLabel* label) {
    Remember(id, label);
    SyncWidget(id, label);
}

void FormBinder::BindOutput(int id, QPlainTextEdit* output) {
    Remember(id, output);
    SyncWidget(id, output);
}

void FormBinder::SyncAll() {
    for (auto& [id, widget] : widgets_)
        SyncWidget(id, widget);
}

void FormBinder::Sync(int id) {
    auto it = widgets_.find(id);
    if (it != widgets_.end())
        SyncWidget(id, it->second);
}

void FormBinder::SyncWidget(int id, QWidget* widget) {
    if (widget == nullptr)
        return;
    const FormModel::Control c = model_.Snapshot(id);
    widget->setEnabled(c.enabled);
    // The widget's own flag, not whether it is on screen: a control on a page in a hidden tab
    // must keep the state the model gives it. Widgets are bound once they have their parent.
    if (widget->isHidden() == c.visible)
        widget->setHidden(!c.visible);

    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // What the user typed stays as typed; what the logic wrote ("正常", "北风") is shown
        // translated, in an editable field too.
        const auto typed = typed_.find(id);
        const bool asTyped = typed != typed_.end() && typed->second == c.text;
        const QString text = asTyped ? Q(c.text) : Shown(c.text);
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* box = qobject_cast<QAbstractButton*>(widget); box && box->isCheckable()) {
        if (box->isChecked() != c.checked)
            box->setChecked(c.checked);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStringList items;
        for (const std::string& item : c.items)
            items << Shown(item);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        if (combo->currentIndex() != c.selection)
            combo->setCurrentIndex(c.selection);
        if (const QString text = Shown(c.text);
            combo->isEditable() && combo->currentText() != text) {
            combo->setEditText(text);
        }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        if (c.selection >= 0 && tabs->currentIndex() != c.selection) {
            tabs->setCurrentIndex(c.selection);
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->property(kPictureProperty).toBool()) {
            // A picture control: its text is the number of the icon it shows.
            if (label->property("iconNumber").toString() != Q(c.text)) {
                label->setProperty("iconNumber", Q(c.text));
                label->setPixmap(PageIcon(Q(c.text).toInt()));
            }
        } else if (const QString text = Shown(c.text); label->text() != text) {
            label->setText(text);
        }
    } else if (auto* output = qobject_cast<QPlainTextEdit*>(widget)) {
        // Listings end their lines with CR LF, as the device pages write them.
        const QString text = TranslateLinesInContexts(contexts_, c.text)
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (output->toPlainText() != text) {
            output->setPlainText(text);
            output->moveCursor(QTextCursor::End);
        }
    }
}
