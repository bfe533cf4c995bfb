#pragma once

// Binds the widgets of one dialog to its FormModel by control id. The model is the truth: a
// change made by the logic (on the command thread) is drawn on the GUI thread soon after; what
// the user does is written into the model at once and, for clicks and selections, handed to the
// command thread as a command.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

#include "form/form_model.h"
#include "page_text.h"

class QWidget;
class QLineEdit;
class QAbstractButton;
class QComboBox;
class QTabWidget;
class QLabel;
class QPlainTextEdit;

// The property that makes a bound QLabel a picture control.
inline constexpr const char* kPictureProperty = "pictureControl";

class FormBinder : public QObject {
  public:
    using Handler = std::function<void(int id)>;

    // onCommand: a button or check box was clicked; onSelection: a combo selection changed.
    // Both are called on the GUI thread and are expected to post the real work.
    FormBinder(FormModel& model, Handler onCommand, Handler onSelection, QObject* parent);
    ~FormBinder() override;

    // The translation contexts of the form's texts, tried in turn (page_text.h). Every text
    // the binder draws is shown translated: labels, buttons, check boxes, the items of
    // drop-downs, tab titles, what the logic writes into fields, and
    // the messages the form raises through a MessageBoxSink. What the user types stays as
    // typed, and the model keeps the Chinese. May be called before or after binding.
    void SetTextContexts(std::vector<const char*> contexts);

    // Bind a widget once it is in its parent (its layout), so that a control the model hides
    // stays hidden when the parent is shown.
    void BindEdit(int id, QLineEdit* edit);
    void BindButton(int id, QAbstractButton* button);
    void BindCheckBox(int id, QAbstractButton* box);
    void BindCombo(int id, QComboBox* combo);
    void BindTabs(int id, QTabWidget* tabs);
    // A label with the picture property set shows the icon its text names (page_icons.h).
    void BindLabel(int id, QLabel* label);
    void BindOutput(int id, QPlainTextEdit* output);

    // Draws every bound control from the model.
    void SyncAll();

  private:
    void Remember(int id, QWidget* widget);
    void Sync(int id);
    void SyncWidget(int id, QWidget* widget);
    QString Shown(const std::string& text) const;
    // The text a drop-down shows as the model holds it: the item whose translation it is,
    // else the text as typed.
    std::string ModelText(int id, const QString& shown) const;
    // Shows a button's or tab bar's own texts translated; their sources are kept on the widget.
    void DrawOwnTexts(QWidget* widget) const;

    FormModel& model_;
    Handler onCommand_;
    Handler onSelection_;
    std::map<int, QPointer<QWidget>> widgets_;
    TextContexts contexts_;
    // The last text the user typed into each field, shown as typed while the model holds it.
    std::map<int, std::string> typed_;
};
