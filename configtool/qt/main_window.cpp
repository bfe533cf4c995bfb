#include "main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/port_choice.h"
#include "app_icon.h"
#include "category_view.h"
#include "dialog_units.h"
#include "form_binder.h"
#include "link/link_state.h"
#include "link/receive_thread.h"
#include "pages/page_catalog.h"
#include "system_menu.h"

namespace {

constexpr const char* kCaption = "RaveltoV6.00";
constexpr const char* kAboutItem = "关于 Ravelto(&A)...";

std::vector<serial::PortInfo> PortsToOffer(const std::vector<std::string>& extraPorts) {
    std::vector<serial::PortInfo> ports;
    for (const std::string& path : extraPorts)
        ports.push_back({path, ""});
    for (serial::PortInfo& port : serial::ListPorts())
        ports.push_back(std::move(port));
    return ports;
}

// About box 100.
class AboutBox : public QDialog {
  public:
    explicit AboutBox(QWidget* parent) : QDialog(parent) {
        setWindowTitle("关于Ravelto");
        setFont(DialogFont());
        const DialogUnits du(font());
        setFixedSize(du.X(235), du.Y(55));
        auto* icon = new QLabel(this);
        icon->setPixmap(AppIcon().pixmap(32, 32));
        icon->move(du.X(11), du.Y(17));
        auto* text = new QLabel(kCaption, this);
        text->move(du.X(40), du.Y(10));
        auto* ok = new QPushButton("确定", this);
        ok->setGeometry(du.Rect(178, 7, 50, 14));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
};

}  // namespace

MainWindow::MainWindow(const std::vector<std::string>& extraPorts, QWidget* parent)
    : QDialog(parent),
      dialog_([](int resource) { return PageCatalog::Instance().Create(resource); }),
      messages_(this) {
    setWindowTitle(kCaption);
    setWindowIcon(AppIcon());
    setFont(DialogFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    const DialogUnits du(font());
    setFixedSize(du.X(473), du.Y(405));

    dialog_.OnInitDialog(PortsToOffer(extraPorts));
    messages_.Attach(dialog_.Model());
    AttachMessages(dialog_.Tabs());
    BuildTopRow();
    BuildCategories();

    auto* timer1 = new QTimer(this);
    connect(timer1, &QTimer::timeout, this,
            [this] { commands_.PostTick(1, [this] { dialog_.OnTimer1(); }); });
    timer1->start(300);
    auto* timer5 = new QTimer(this);
    connect(timer5, &QTimer::timeout, this,
            [this] { commands_.PostTick(5, [this] { dialog_.RefreshVisiblePage(); }); });
    timer5->start(1000);
}

MainWindow::~MainWindow() {
    Shutdown();
}

void MainWindow::AttachMessages(std::vector<PageNode>& tabs) {
    for (PageNode& node : tabs) {
        if (node.page)
            messages_.Attach(node.page->Model());
        if (node.category)
            AttachMessages(node.category->Tabs());
    }
}

void MainWindow::BuildTopRow() {
    const DialogUnits du(font());
    binder_ = new FormBinder(
        dialog_.Model(), [this](int id) { OnCommand(id); }, nullptr, this);

    auto* frame = new QGroupBox(this);
    frame->setGeometry(du.Rect(7, 7, 459, 64));
    const struct {
        const char* title;
        QRect rect;
    } groups[] = {{"串口号", du.Rect(15, 22, 135, 40)},
                  {"设备地址", du.Rect(159, 22, 150, 40)},
                  {"设备波特率", du.Rect(314, 22, 148, 40)}};
    for (const auto& g : groups) {
        auto* box = new QGroupBox(g.title, this);
        box->setGeometry(g.rect);
    }

    auto* port = new QComboBox(this);
    port->setEditable(true);  // a device path (a simulator's pseudo-terminal) can be typed
    port->setGeometry(du.X(23), du.Y(36), du.X(44), port->sizeHint().height());
    port->view()->setMinimumWidth(du.X(160));
    port->setToolTip("串口: 选择或输入设备路径");
    binder_->BindCombo(kComboPort, port);

    auto button = [&](int id, const char* text, QRect rect) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(rect);
        binder_->BindButton(id, b);
    };
    button(kButtonTestBaud, "测试波特率", du.Rect(76, 31, 65, 22));
    button(kButtonQueryAddress, "查询", du.Rect(213, 35, 42, 14));
    button(kButtonSetAddress, "设置", du.Rect(261, 35, 42, 14));
    button(kButtonQueryBaud, "查询", du.Rect(367, 35, 42, 14));
    button(kButtonSetBaud, "设置", du.Rect(414, 35, 42, 14));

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
}

void MainWindow::BuildCategories() {
    const DialogUnits du(font());
    auto* tabs = new QTabWidget(this);
    tabs->setGeometry(du.Rect(7, 82, 459, 316));
    tabs->setUsesScrollButtons(true);
    for (PageNode& node : dialog_.Tabs()) {
        tabs->addTab(MakeNodeView(node, commands_, tabs), QString::fromStdString(node.title));
    }
    binder_->BindTabs(kTabCategories, tabs);

    // The About item goes in the system menu; where the window has none, it sits in the corner
    // of the category tabs (and in the window's context menu).
    if (AddAboutToSystemMenu(this, kAboutItem))
        return;
    auto* about = new QToolButton(tabs);
    about->setText("关于");
    about->setToolTip(QString(kAboutItem).remove('&'));
    about->setAutoRaise(true);
    connect(about, &QToolButton::clicked, this, &MainWindow::ShowAbout);
    tabs->setCornerWidget(about, Qt::TopRightCorner);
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
    menu.addAction(kAboutItem, this, &MainWindow::ShowAbout);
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
    g_port.Close();
    StopReceiveThread();
}
