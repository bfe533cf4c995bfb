#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <map>

#include "app/setup_file.h"

class CDevicePage;
class CMainDlg;
class CommandThread;
class QToolButton;

// "保存参数…", "载入参数…" and "克隆到多台…" beside the category tabs: they act on the device
// page the user sees, and are enabled only while that page has parameter rows. "寄存器表…"
// saves the page's register map, whatever the page.
class SetupButtons : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(SetupButtons)

  public:
    SetupButtons(CMainDlg& logic, CommandThread& commands, QWidget* parent);

    void SaveSetup();
    void LoadSetup();
    void CloneSetup();
    // "寄存器表…": the page's register map as CSV, for the integrator's PLC or SCADA.
    void SaveRegisterMap();

  private:
    // The device page shown, nullptr when none is; its resource, 0 when none.
    CDevicePage* VisiblePage() const;
    int VisibleResource() const;
    bool HasRows(int resource);
    void FollowVisiblePage();
    // The file chosen for the page shown, checked against it; false with the reason shown.
    bool ChooseFile(int resource, SetupFile& file, QString& path);

    CMainDlg& logic_;
    CommandThread& commands_;
    std::map<int, bool> hasRows_;
    QToolButton* save_;
    QToolButton* load_;
    QToolButton* clone_;
    QToolButton* registers_;
};
