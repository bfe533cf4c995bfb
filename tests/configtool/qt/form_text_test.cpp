// A form drawn in English: the binder shows every text it draws translated under its
// contexts, leaves what the user types as typed, and keeps the Chinese in the model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "form_binder.h"
#include "message_box.h"
#include "qt/ui_language.h"

namespace {

const std::vector<const char*> kContexts = {"FormTextTest", "FormTextShared"};

TEST(FormText, EveryDrawnTextIsTranslatedAndTypedTextStaysAsTyped) {
    QWidget window;
    FormModel model;
    model.SetText(1, "风向");     // a label: the form's own reading before the shared one
    model.SetText(2, "正常");     // read-only field
    model.SetText(3, "正常");     // editable field the logic wrote to
    model.SetText(4, "偏移 -2");  // a number kept through translation
    model.SetItems(5, {"开", "关"});
    model.SetSelection(5, 0);
    model.SetItems(6, {"自动", "9600"});
    model.SetText(6, "自动");
    model.SetText(8, "查询\r\n风向\r\n未译");

    FormBinder binder(model, nullptr, nullptr, &window);
    auto* label = new QLabel(&window);
    auto* status = new QLineEdit(&window);
    status->setReadOnly(true);
    auto* edit = new QLineEdit(&window);
    auto* offset = new QLabel(&window);
    auto* choice = new QComboBox(&window);
    auto* typed = new QComboBox(&window);
    typed->setEditable(true);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, "开");
    auto* output = new QPlainTextEdit(&window);
    binder.BindLabel(1, label);
    binder.BindEdit(2, status);
    binder.BindEdit(3, edit);
    binder.BindLabel(4, offset);
    binder.BindCombo(5, choice);
    binder.BindCombo(6, typed);
    binder.BindTabs(7, tabs);
    binder.BindOutput(8, output);
    EXPECT_EQ(label->text(), "风向") << "no contexts yet: as it is";

    binder.SetTextContexts(kContexts);  // after binding: drawn again
    auto* button = new QPushButton("查询", &window);
    auto* box = new QCheckBox("开", &window);
    binder.BindButton(9, button);  // before binding: drawn at once
    binder.BindCheckBox(10, box);

    EXPECT_EQ(label->text(), "Direction");
    EXPECT_EQ(status->text(), "OK");
    EXPECT_EQ(edit->text(), "OK");
    EXPECT_EQ(offset->text(), "Offset -2");
    EXPECT_EQ(choice->itemText(0), "On");
    EXPECT_EQ(choice->itemText(1), "Off");
    EXPECT_EQ(typed->itemText(0), "Auto");
    EXPECT_EQ(typed->currentText(), "Auto");
    EXPECT_EQ(tabs->tabText(0), "On");
    EXPECT_EQ(output->toPlainText(), "Read\nDirection\n未译");
    EXPECT_EQ(button->text(), "Read");
    EXPECT_EQ(box->text(), "On");

    // The user's choice reaches the model in Chinese, which the logic compares.
    choice->activated(1);
    EXPECT_EQ(model.Text(5), "关");
    EXPECT_EQ(model.Selection(5), 1);

    // An item picked in a drop-down one can type in reaches the model as the model's item,
    // a typed text as typed.
    typed->setEditText("9600");
    EXPECT_EQ(model.Text(6), "9600");
    typed->setEditText("Auto");
    EXPECT_EQ(model.Text(6), "自动");

    // What the user types stays as typed and reaches the model so.
    edit->setText("正常");
    edit->textEdited("正常");
    QApplication::processEvents();
    EXPECT_EQ(model.Text(3), "正常");
    EXPECT_EQ(edit->text(), "正常");

    // A change of the logic is drawn translated, and a text shown twice is not translated twice.
    model.SetText(2, "风向");
    QApplication::processEvents();
    EXPECT_EQ(status->text(), "Direction");
    binder.SetTextContexts(kContexts);
    EXPECT_EQ(button->text(), "Read");
    EXPECT_EQ(tabs->tabText(0), "On");
}

// The form's messages are shown in the box translated under the form's contexts, with its
// buttons; another form's messages are not given them.
TEST(FormText, MessagesOfABoundFormAreShownTranslated) {
    QWidget window;
    MessageBoxSink sink(&window);
    FormModel model;
    FormModel other;
    sink.Attach(model);
    sink.Attach(other);
    auto binder = std::make_unique<FormBinder>(model, nullptr, nullptr, &window);
    binder->SetTextContexts(kContexts);

    struct Seen {
        QString text;
        QStringList buttons;
    };
    std::vector<Seen> seen;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Seen s{box->text(), {}};
            for (QAbstractButton* b : box->buttons())
                s.buttons << b->text();
            s.buttons.sort();
            seen.push_back(s);
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(10);
    model.Message("参数输入错误!", "", MessageIcon::Exclamation);
    EXPECT_TRUE(model.Confirm("偏移 3", ""));
    other.Message("参数输入错误!", "", MessageIcon::Exclamation);
    binder.reset();  // the form is no longer drawn: its messages as they are
    model.Message("参数输入错误!", "", MessageIcon::Exclamation);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].text, "Invalid value!");
    EXPECT_EQ(seen[0].buttons, QStringList{"OK"});
    EXPECT_EQ(seen[1].text, "Offset 3");
    EXPECT_EQ(seen[1].buttons, (QStringList{"Cancel", "OK"}));
    EXPECT_EQ(seen[2].text, "参数输入错误!");
    EXPECT_EQ(seen[3].text, "参数输入错误!");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InstallUiLanguage(app, UiLanguage::English))
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
