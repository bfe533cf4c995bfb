#include "main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

#include "app/port_choice.h"
#include "app_icon.h"
#include "bus_scan_dialog.h"
#include "category_view.h"
#include "connection_settings.h"
#include "dialog_units.h"
#include "form_binder.h"
#include "pages/page_catalog.h"
#include "port_combo_box.h"
#include "qt/ui_language.h"
#include "setup_buttons.h"
#include "system_menu.h"
#include "traffic_log_view.h"
#include "trend_controls.h"
#include "trend_pane.h"

namespace {

constexpr const char* kCaption = "RaveltoV6.00";
constexpr const char* kAboutItem = QT_TRANSLATE_NOOP("MainWindow", "关于 Ravelto(&A)...");
// Height the traffic log pane takes when it opens.
constexpr int kLogPaneHeight = 220;
// Height the trend pane takes when it opens.
constexpr int kTrendPaneHeight = 260;

std::vector<serial::PortInfo> PortsToOffer(const std::vector<std::string>& extraPorts) {
    std::vector<serial::PortInfo> ports;
    for (const std::string& path : extraPorts)
        ports.push_back({path, ""});
    for (serial::PortInfo& port : ::PortsToOffer())
        ports.push_back(std::move(port));
    return ports;
}

// About box 100.
class AboutBox : public QDialog {
  public:
    explicit AboutBox(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QCoreApplication::translate("MainWindow", "关于Ravelto"));
        setFont(DialogFont());
        const DialogUnits du(font());
        setFixedSize(du.X(235), du.Y(55));
        auto* icon = new QLabel(this);
        icon->setPixmap(AppIcon().pixmap(32, 32));
        icon->move(du.X(11), du.Y(17));
        auto* text = new QLabel(kCaption, this);
        text->move(du.X(40), du.Y(10));
        auto* ok = new QPushButton(QCoreApplication::translate("MainWindow", "确定"), this);
        ok->setGeometry(du.Rect(178, 7, 50, 14));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
};

// The status bar's alert. Its bold face is a font file of its own, loaded only once an alert
// first shows: the window opens faster without it, and most sessions never see an alert.
class AlertLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void showEvent(QShowEvent* event) override {
        if (styleSheet().isEmpty())
            setStyleSheet("color: #c62828; font-weight: bold;");
        QLabel::showEvent(event);
    }
};

// "语言 / Language" in both languages, so that whoever reads neither the window's language
// nor the other finds it: a small button beside the setup buttons opens the menu.
QToolButton* MakeLanguageButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText("中/En");
    button->setToolTip("语言 / Language");
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(MakeLanguageMenu(button));
    return button;
}

}  // namespace

MainWindow::MainWindow(const std::vector<std::string>& extraPorts, QWidget* parent)
    : QDialog(parent),
      // Called when a page is first needed, long after messages_ exists.
      dialog_([this](int resource) {
          std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
          if (page)
              messages_.Attach(page->Model());
          return page;
      }),
      messages_(this),
      extraPorts_(extraPorts) {
    setWindowTitle(kCaption);
    setWindowIcon(AppIcon());
    setFont(DialogFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);  // the status bar has its own

    dialog_.SetRecentPorts(LoadRecentPorts(QSettings()));
    dialog_.OnInitDialog(PortsToOffer(extraPorts));
    {
        QSettings store;
        ConnectionChoice remembered = LoadConnection(store);
        // A port given on the command line is the one meant now.
        if (!extraPorts.empty() || remembered.port.empty())
            remembered.port = dialog_.SelectedPortName();
        dialog_.ShowConnection(remembered);
    }
    messages_.Attach(dialog_.Model());
    commands_.SetBeforeEach([this] { dialog_.ApplyConnectionEdits(); });
    trends_ = new TrendControls(dialog_, this);
    trends_->SetShowPane([this](bool show) { ShowTrendPane(show); });
    BuildTopRow();
    BuildConnectionRow();
    BuildCategories();
    BuildStatusBar();

    // The top row keeps its dialog-unit places; the pages and the status bar take the rest of
    // the window. The window opens with the pages at the dialog's size.
    const DialogUnits du(font());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.X(7), du.Y(82), du.X(7), 0);
    layout->setSpacing(du.Y(2));
    layout->addWidget(connectionRow_);
    layout->addWidget(splitter_, 1);
    auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    layout->addWidget(bar);
    setMinimumSize(du.X(473), du.Y(200));
    // The dialog's width, or the connection row's where a wider font needs more.
    const int width = std::max(du.X(473), connectionRow_->sizeHint().width() + 2 * du.X(7));
    resize(width, du.Y(398) + 2 * layout->spacing() + connectionRow_->sizeHint().height() +
                      bar->sizeHint().height());

    auto* timer1 = new QTimer(this);
    connect(timer1, &QTimer::timeout, this,
            [this] { commands_.PostTick(1, [this] { dialog_.OnTimer1(); }); });
    timer1->start(300);
    auto* timer5 = new QTimer(this);
    connect(timer5, &QTimer::timeout, this,
            [this] { commands_.PostTick(5, [this] { trends_->Tick(); }); });
    timer5->start(1000);
}

MainWindow::~MainWindow() {
    Shutdown();
}

void MainWindow::BuildTopRow() {
    const DialogUnits du(font());
    binder_ = new FormBinder(
        dialog_.Model(), [this](int id) { OnCommand(id); }, nullptr, this);
    // The dialog's own words and what its logic writes (status, messages); the port's texts
    // in the status bar and the status line are the link's, shared with the traffic log.
    binder_->SetTextContexts({"MainDialog", "Link"});

    auto* frame = new QGroupBox(this);
    frame->setGeometry(du.Rect(7, 7, 459, 64));
    const struct {
        const char* title;
        QRect rect;
    } groups[] = {{QT_TRANSLATE_NOOP("MainDialog", "串口号"), du.Rect(15, 22, 135, 40)},
                  {QT_TRANSLATE_NOOP("MainDialog", "设备地址"), du.Rect(159, 22, 150, 40)},
                  {QT_TRANSLATE_NOOP("MainDialog", "设备波特率"), du.Rect(314, 22, 148, 40)}};
    for (const auto& g : groups) {
        auto* box = new QGroupBox(QCoreApplication::translate("MainDialog", g.title), this);
        box->setGeometry(g.rect);
    }

    auto* port = new PortComboBox([this] { RefreshPortList(); }, this);
    port->setGeometry(du.X(23), du.Y(36), du.X(44), port->sizeHint().height());
    binder_->BindCombo(kComboPort, port);

    auto button = [&](int id, const char* text, QRect rect) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(rect);
        binder_->BindButton(id, b);
    };
    // The binder shows the buttons' texts in the installed language.
    button(kButtonTestBaud, QT_TRANSLATE_NOOP("MainDialog", "测试波特率"), du.Rect(76, 31, 65, 22));
    button(kButtonQueryAddress, QT_TRANSLATE_NOOP("MainDialog", "查询"), du.Rect(213, 35, 42, 14));
    button(kButtonSetAddress, QT_TRANSLATE_NOOP("MainDialog", "设置"), du.Rect(261, 35, 42, 14));
    button(kButtonQueryBaud, QT_TRANSLATE_NOOP("MainDialog", "查询"), du.Rect(367, 35, 42, 14));
    button(kButtonSetBaud, QT_TRANSLATE_NOOP("MainDialog", "设置"), du.Rect(414, 35, 42, 14));

    auto edit = [&](int id, QRect rect) {
        auto* e = new QLineEdit(this);
        e->setGeometry(rect);
        binder_->BindEdit(id, e);
    };
    edit(kEditAddress, du.Rect(165, 36, 44, 12));
    edit(kEditBaud, du.Rect(320, 36, 44, 12));

    auto* status = new QLabel(this);
    status->setGeometry(du.Rect(9, 71, 455, 10));
    status->setStyleSheet("color: #555;");
    binder_->BindLabel(kStaticStatus, status);
    // Connection settings typed but not yet in use, at the right of the same line.
    auto* hint = new QLabel(this);
    hint->setGeometry(du.Rect(9, 71, 455, 10));
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hint->setStyleSheet("color: #b26a00;");
    binder_->BindLabel(kStaticConnectionHint, hint);
}

void MainWindow::BuildConnectionRow() {
    // Two lines, so that the window still fits a 1024-pixel screen in either language: the
    // line itself (taken at "连接"), then where and how requests go (taken at once) and the
    // buttons.
    connectionRow_ = new QWidget(this);
    auto* lines = new QVBoxLayout(connectionRow_);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* lineSettings = new QHBoxLayout;
    auto* requests = new QHBoxLayout;
    lines->addLayout(lineSettings);
    lines->addLayout(requests);
    QHBoxLayout* row = lineSettings;
    const QFontMetrics metrics(font());
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("MainDialog", text);
    };
    const auto label = [&](const char* text) {
        row->addWidget(new QLabel(tr(text), connectionRow_));
    };
    const auto combo = [&](int id, bool editable, const char* sample) {
        auto* box = new QComboBox(connectionRow_);
        box->setEditable(editable);
        box->setMinimumContentsLength(static_cast<int>(std::string_view(sample).size()));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        row->addWidget(box);
        binder_->BindCombo(id, box);
    };
    const auto edit = [&](int id, const char* sample, const char* tip) {
        auto* e = new QLineEdit(connectionRow_);
        e->setFixedWidth(metrics.horizontalAdvance(sample) + 12);
        e->setToolTip(tr(tip));
        row->addWidget(e);
        binder_->BindEdit(id, e);
    };
    const auto button = [&](int id, const char* text, const char* tip) {
        auto* b = new QPushButton(text, connectionRow_);
        b->setToolTip(tr(tip));
        row->addWidget(b);
        binder_->BindButton(id, b);
    };
    const auto check = [&](int id, const char* text, const char* tip) {
        auto* box = new QCheckBox(text, connectionRow_);
        box->setToolTip(tr(tip));
        row->addWidget(box);
        binder_->BindCheckBox(id, box);
    };
    label(QT_TRANSLATE_NOOP("MainDialog", "波特率"));
    combo(kComboLinkBaud, true, "115200");
    label(QT_TRANSLATE_NOOP("MainDialog", "校验"));
    combo(kComboParity, false, "无校验");
    label(QT_TRANSLATE_NOOP("MainDialog", "停止位"));
    combo(kComboStopBits, false, "2");
    check(kCheckRtsDirection, QT_TRANSLATE_NOOP("MainDialog", "RTS 控制收发方向"),
          QT_TRANSLATE_NOOP("MainDialog",
                            "转换器靠 RTS 切换收发时勾选：发送时由驱动拉高 RTS，发完放下"));
    row->addStretch(1);

    row = requests;
    label(QT_TRANSLATE_NOOP("MainDialog", "地址"));
    edit(kEditLinkAddress, "2555", QT_TRANSLATE_NOOP("MainDialog", "请求发往的设备地址 1-255"));
    label(QT_TRANSLATE_NOOP("MainDialog", "超时"));
    edit(kEditTimeout, "50000", QT_TRANSLATE_NOOP("MainDialog", "等待回复的毫秒数 100-5000"));
    label(QT_TRANSLATE_NOOP("MainDialog", "重试"));
    combo(kComboRetries, false, "5");
    label(QT_TRANSLATE_NOOP("MainDialog", "帧间隔"));
    edit(kEditFrameGap, "10000",
         QT_TRANSLATE_NOOP("MainDialog",
                           "每次请求前线路另外保持安静的毫秒数 0-1000，给收发切换慢的设备"));
    button(kButtonConnect, QT_TRANSLATE_NOOP("MainDialog", "连接"),
           QT_TRANSLATE_NOOP("MainDialog", "按这一行的设置打开串口，不做波特率测试"));
    button(kButtonDisconnect, QT_TRANSLATE_NOOP("MainDialog", "断开"),
           QT_TRANSLATE_NOOP("MainDialog", "关闭串口"));
    button(kButtonScanBus, QT_TRANSLATE_NOOP("MainDialog", "扫描总线…"),
           QT_TRANSLATE_NOOP("MainDialog", "查找总线上每一台应答的设备"));
    row->addStretch(1);
}

void MainWindow::ShowBusScan() {
    BusScanDialog scan(dialog_, commands_, this);
    scan.exec();
}

void MainWindow::RefreshPortList() {
    dialog_.UpdatePortList(PortsToOffer(extraPorts_));
    binder_->SyncAll();  // now, before the drop-down shows the list
}

void MainWindow::BuildCategories() {
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setChildrenCollapsible(false);
    auto* tabs = new QTabWidget;
    categories_ = tabs;
    tabs->setUsesScrollButtons(true);
    log_ = new TrafficLogView(dialog_.Link().Traffic(), splitter_);
    log_->SetSaveHeader([this] {
        CLink& link = dialog_.Link();
        const CSerialPort& port = link.Port();
        const std::string saved =
            QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
        // In the language of the window, as the lines under it.
        const QString name =
            port.PortName().empty() ? tr("（无）") : QString::fromStdString(port.PortName());
        return tr("Ravelto 通信记录，%1\n串口 %2  %3 bps  地址 %4\n保存于 %5\n")
            .arg(kCaption, name, QString::number(port.BaudRate()), QString::number(link.Address()),
                 QString::fromStdString(saved))
            .toStdString();
    });
    pages_ = new QSplitter(Qt::Vertical, splitter_);
    pages_->setChildrenCollapsible(false);
    pages_->addWidget(tabs);
    pages_->addWidget(trends_->Pane());
    pages_->setStretchFactor(0, 1);
    splitter_->addWidget(pages_);
    splitter_->addWidget(log_);
    splitter_->setStretchFactor(0, 1);
    log_->hide();
    for (PageNode& node : dialog_.Tabs()) {
        tabs->addTab(MakeNodeView(node, commands_, tabs), CategoryTitle(node.title));
    }
    binder_->BindTabs(kTabCategories, tabs);

    // The setup of the page shown is saved and loaded from the corner of the category tabs.
    auto* corner = new SetupButtons(dialog_, commands_, tabs);
    tabs->setCornerWidget(corner, Qt::TopRightCorner);

    // The About item goes in the system menu; where the window has none, it sits in the corner
    // of the category tabs (and in the window's context menu).
    corner->layout()->addWidget(MakeLanguageButton(corner));
    if (AddAboutToSystemMenu(this, tr(kAboutItem))) {
        // The language button's arrow is then the corner's last column: clear of the frame.
        static_cast<QBoxLayout*>(corner->layout())->addSpacing(4);
        return;
    }
    auto* about = new QToolButton(tabs);
    about->setText(tr("关于"));
    about->setToolTip(tr(kAboutItem).remove('&'));
    about->setAutoRaise(true);
    connect(about, &QToolButton::clicked, this, &MainWindow::ShowAbout);
    corner->layout()->addWidget(about);
}

void MainWindow::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    auto* summary = new QLabel(bar);
    summary->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);  // never cut
    bar->addWidget(summary);
    binder_->BindLabel(kStaticLinkStatus, summary);
    auto* alert = new AlertLabel(bar);
    // The alert takes the room the counters leave and wraps within it: it never cuts them.
    alert->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    alert->setWordWrap(true);
    bar->addWidget(alert, 1);
    binder_->BindLabel(kStaticLinkAlert, alert);

    trends_->AddTo(bar);
    logToggle_ = new QToolButton(bar);
    logToggle_->setText(tr("通信记录"));
    logToggle_->setToolTip(tr("显示或隐藏收发的每一帧"));
    logToggle_->setCheckable(true);
    logToggle_->setAutoRaise(true);
    connect(logToggle_, &QToolButton::toggled, this, [this](bool on) { ShowTrafficLog(on); });
    bar->addPermanentWidget(logToggle_);
}

void MainWindow::ShowTrafficLog(bool show) {
    if (logToggle_->isChecked() != show)
        logToggle_->setChecked(show);  // comes back here through toggled
    if (log_->isHidden() != show)
        return;
    const int pages = pages_->height();
    if (show) {
        // The pages keep their room: the window grows by the pane where the screen allows.
        grownBy_ = GrowBy(kLogPaneHeight);
        log_->show();
        splitter_->setSizes({std::max(pages + grownBy_ - kLogPaneHeight, 100), kLogPaneHeight});
        KeepOnScreen();
    } else {
        log_->hide();
        if (grownBy_ > 0 && !isMaximized() && !isFullScreen())
            resize(width(), height() - grownBy_);
        grownBy_ = 0;
    }
}

void MainWindow::ShowTrendPane(bool show) {
    QWidget* pane = trends_->Pane();
    if (pane->isHidden() != show)
        return;
    const int pages = categories_->height();
    if (show) {
        trendGrownBy_ = GrowBy(kTrendPaneHeight);
        pane->show();
        pages_->setSizes(
            {std::max(pages + trendGrownBy_ - kTrendPaneHeight, 100), kTrendPaneHeight});
        KeepOnScreen();
    } else {
        pane->hide();
        if (trendGrownBy_ > 0 && !isMaximized() && !isFullScreen())
            resize(width(), height() - trendGrownBy_);
        trendGrownBy_ = 0;
    }
}

int MainWindow::GrowBy(int height) {
    if (isMaximized() || isFullScreen())
        return 0;
    const QScreen* s = screen();
    const int room = s ? s->availableGeometry().bottom() - frameGeometry().bottom() : 0;
    const int grown = std::clamp(room, 0, height);
    resize(width(), this->height() + grown);
    return grown;
}

void MainWindow::KeepOnScreen() {
    const QScreen* s = screen();
    if (!s || isMaximized() || isFullScreen())
        return;
    // The pane may have asked for more than the window had: never taller than the screen
    // allows, and never below its bottom edge.
    layout()->activate();
    const QRect room = s->availableGeometry();
    const int frameExtra = frameGeometry().height() - height();
    if (frameGeometry().height() > room.height())
        resize(width(), std::max(room.height() - frameExtra, minimumHeight()));
    if (frameGeometry().bottom() > room.bottom())
        move(x(), std::max(room.top(), y() - (frameGeometry().bottom() - room.bottom())));
}

void MainWindow::OnCommand(int id) {
    CMainDlg* d = &dialog_;
    switch (id) {
        case kButtonTestBaud:
            commands_.Post([d] { d->OnTestBaud(); });
            break;
        case kButtonQueryAddress:
        case kButtonQueryBaud:
            commands_.Post([d] { d->OnQueryDevice(); });
            break;
        case kButtonSetAddress:
            commands_.Post([d] { d->OnSetAddress(); });
            break;
        case kButtonSetBaud:
            commands_.Post([d] { d->OnSetBaud(); });
            break;
        case kButtonConnect:
            commands_.Post([d] { d->OnConnect(); });
            break;
        case kButtonDisconnect:
            commands_.Post([d] { d->OnDisconnect(); });
            break;
        case kButtonScanBus:
            ShowBusScan();
            break;
        case kCheckRtsDirection:
            // Taken at the next "连接"; the row says so at once.
            commands_.Post([d] { d->ApplyConnectionEdits(); });
            break;
        default:
            break;
    }
}

void MainWindow::ShowAbout() {
    AboutBox box(this);
    box.exec();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addMenu(MakeLanguageMenu(&menu));
    menu.addAction(tr(kAboutItem), this, &MainWindow::ShowAbout);
    menu.exec(event->globalPos());
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (IsAboutSystemCommand(eventType, message)) {
        ShowAbout();
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    Shutdown();
    event->accept();
}

void MainWindow::Shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    // A command still running may be waiting for a message box: stop showing them, let it
    // finish while the window keeps handling events, then end the threads.
    messages_.SetClosing();
    hide();
    commands_.Cancel();
    while (!commands_.WaitIdleFor(std::chrono::milliseconds(20))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    commands_.Stop();
    trends_->StopRecording();
    QSettings store;
    SaveConnection(store, dialog_.CurrentChoice());
    SaveRecentPorts(store, dialog_.RecentPorts());
    dialog_.Link().Close();
    dialog_.Link().StopReceiving();
}
