#include "window_check.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "app/main_dialog.h"
#include "main_window.h"
#include "page_view.h"
#include "qt/check_run.h"

namespace {

// Commands run on the command thread; a message box they raise is answered meanwhile.
bool WaitForCommands(checkrun::Run& run, MainWindow& window) {
    return run.WaitUntil(
        [&] { return window.Commands().WaitIdleFor(std::chrono::milliseconds(0)); }, 30000);
}

// PageView has no meta-object of its own, so findChildren<PageView*> would match any widget.
QWidget* ShownPage(MainWindow& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (dynamic_cast<PageView*>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The page's visible controls, row by row as they are drawn: "温度 | 23.7 | ℃ | 查询".
QStringList PageRows(QWidget* page) {
    std::map<int, std::vector<std::pair<int, QString>>> rows;  // by the middle of each control
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString text = checkrun::ShownText(w);
        if (!w->isVisible() || text.isEmpty())
            continue;
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        rows[r.center().y() / 8].emplace_back(r.x(), text);
    }
    QStringList lines;
    for (auto& [y, cells] : rows) {
        std::sort(cells.begin(), cells.end());
        QStringList texts;
        for (const auto& cell : cells)
            texts << cell.second;
        lines << texts.join(" | ");
    }
    return lines;
}

QString LabelText(MainWindow& window, int id) {
    const auto* label = window.findChild<QLabel*>(QString::number(id));
    return label ? label->text() : QString();
}

// The Chinese a bound button was made with: the binder shows it translated and keeps the
// source on the widget, so that the check finds "查询" in any language.
QString SourceText(const QAbstractButton& button) {
    const QVariant source = button.property("sourceText");
    return source.isValid() ? source.toString() : button.text();
}

}  // namespace

int RunWindowCheck(MainWindow& window, const QString& reportPath) {
    checkrun::Run run(reportPath);
    run.Wait(500);  // drawn once
    auto* testBaud = window.findChild<QPushButton*>(QString::number(kButtonTestBaud));
    if (!testBaud) {
        run.Fail("no button 测试波特率");
        return run.Finish();
    }
    run.Note("port: " +
             checkrun::ShownText(window.findChild<QWidget*>(QString::number(kComboPort))));
    testBaud->click();
    if (!WaitForCommands(run, window))
        run.Fail("测试波特率 did not end");
    run.Note("status: " + LabelText(window, kStaticStatus));

    QWidget* page = ShownPage(window);
    if (!page) {
        run.Fail("no page shown");
        return run.Finish();
    }
    int queries = 0;
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (!button->isVisible() || SourceText(*button) != "查询")
            continue;
        ++queries;
        if (!button->isEnabled()) {
            run.Fail("查询 is disabled");
            continue;
        }
        button->click();
        if (!WaitForCommands(run, window))
            run.Fail("查询 did not end");
    }
    if (queries == 0)
        run.Fail("the page has no 查询 button");
    run.Wait(700);  // the status bar is brought up to date every 300 ms
    for (const QString& row : PageRows(page))
        run.Note("page: " + row);
    run.Note("link: " + LabelText(window, kStaticLinkStatus));
    run.Note("alert: " + LabelText(window, kStaticLinkAlert));
    return run.Finish();
}
