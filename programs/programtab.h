#pragma once

#include "common/programpoint.h"
#include "ui/lazytab.h"

class ProgramUndo;
class QAction;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ThermostatLink;
class WeekView;
class ThermostatModel;

// The tab "&2 Settimana": the weekly and the Jolly program, their editor and listing, their
// files, their transfer to and from the thermostat, the week view, the copy of a day, undo.
class ProgramTab : public LazyTab {
    Q_OBJECT
public:
    // Adds itself to pages, as its last tab.
    ProgramTab(QTabWidget &pages, ThermostatLink &link, ThermostatModel &thermostat);

private:
    // ---- the editor and the files (programs/programtab.cpp) --------------------------------
    void SetProgramPoint(int time, int temperature, bool week);
    void AddPoint();
    void ShowProgram();
    void ListKeyDown(int key);
    void ShowChosenProgram();
    void SaveToFile();
    void LoadFromFile();

    // ---- the transfer (programs/programtabtransfer.cpp) ------------------------------------
    void Refresh();
    void ShowProgramsRead();
    void Send();

    // ---- the week view, copy a day, undo (programs/programtools.cpp) ----------------------
    void OpenWeekView();
    // The undo hook: each program that differs from its last recorded state becomes one undo
    // step of that program, and the week view is redrawn. ShowProgram ends with it, so a change
    // followed by ShowProgram (editor, file, a read from the thermostat) needs nothing more; a
    // change listed without ShowProgram (the Delete key) calls it itself.
    void ProgramsChanged();
    void CopyDay();

    void Build() override;
    void BuildProgramTools();
    ProgramPointList &ShownProgram();
    QFileDialog &FileDialog(QFileDialog *&dialog, const char *name, int acceptMode);
    int SelectedDay() const;

    ThermostatLink &link;
    ThermostatModel &thermostat;
    ProgramPointList weekProgram;
    ProgramPointList jollyProgram;
    ProgramUndo *programUndo = nullptr;
    WeekView *weekView = nullptr;          // created when first opened
    QFileDialog *weekSaveDialog = nullptr; // created when first needed
    QFileDialog *weekOpenDialog = nullptr;

    QGroupBox *GroupBox_week_tab2 = nullptr;
    QRadioButton *rb_week = nullptr;
    QRadioButton *rb_jolly = nullptr;
    QPushButton *updBtn_tab2 = nullptr;
    QListWidget *proglistbox = nullptr;
    QComboBox *cb_day_tab2 = nullptr;
    QLabel *lbl_day = nullptr;
    QComboBox *cb_hour = nullptr;
    QLabel *lbl_hour = nullptr;
    QComboBox *cb_min = nullptr;
    QLabel *lbl_min = nullptr;
    QComboBox *cb_temp_degree = nullptr;
    QLabel *lbl_degree = nullptr;
    QComboBox *cb_temp_dec_degree = nullptr;
    QLabel *lbl_dec_degree = nullptr;
    QPushButton *btn_addTemp = nullptr;
    QPushButton *btn_sendTemp = nullptr;
    QPushButton *btn_saveTemp = nullptr;
    QPushButton *btn_loadTemp = nullptr;
    QPushButton *btn_weekView = nullptr;
    QAction *act_copyDay = nullptr;
};
