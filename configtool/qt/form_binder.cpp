#include "form_binder.h"

#include <QPlainTextEdit>

#include "page_icons.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QStringList ToQStringList(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << Q(item);
    return list;
}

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
// members); the listener it holds turns into a no-op through its QPointer.
FormBinder::~FormBinder() = default;

void FormBinder::Remember(int id, QWidget* widget) {
    widget->setObjectName(QString::number(id));  // findable by control id
    widgets_[id] = widget;
}

void FormBinder::BindEdit(int id, QLineEdit* edit) {
    Remember(id, edit);
    connect(edit, &QLineEdit::textEdited, this,
            [this, id](const QString& text) { model_.SetText(id, text.toStdString()); });
    SyncWidget(id, edit);
}

void FormBinder::BindButton(int id, QAbstractButton* button) {
    Remember(id, button);
    connect(button, &QAbstractButton::clicked, this, [this, id] {
        if (onCommand_)
            onCommand_(id);
    });
    SyncWidget(id, button);
}

void FormBinder::BindCheckBox(int id, QAbstractButton* box) {
    Remember(id, box);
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
        model_.SetText(id, combo->currentText().toStdString());
        if (onSelection_)
            onSelection_(id);
    });
    if (combo->isEditable()) {
        connect(combo, &QComboBox::editTextChanged, this,
                [this, id](const QString& text) { model_.SetText(id, text.toStdString()); });
    }
    SyncWidget(id, combo);
}

void FormBinder::BindTabs(int id, QTabWidget* tabs) {
    Remember(id, tabs);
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
        if (edit->text() != Q(c.text))
            edit->setText(Q(c.text));
    } else if (auto* box = qobject_cast<QAbstractButton*>(widget); box && box->isCheckable()) {
        if (box->isChecked() != c.checked)
            box->setChecked(c.checked);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const QStringList items = ToQStringList(c.items);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        if (combo->currentIndex() != c.selection)
            combo->setCurrentIndex(c.selection);
        if (combo->isEditable() && combo->currentText() != Q(c.text)) {
            combo->setEditText(Q(c.text));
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
        } else if (label->text() != Q(c.text)) {
            label->setText(Q(c.text));
        }
    } else if (auto* output = qobject_cast<QPlainTextEdit*>(widget)) {
        // Listings end their lines with CR LF, as the device pages write them.
        const QString text = Q(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (output->toPlainText() != text) {
            output->setPlainText(text);
            output->moveCursor(QTextCursor::End);
        }
    }
}
