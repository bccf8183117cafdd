#include "app/main.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/formcontrols.h"

namespace {
// The tab's rows: a caption on the left of its group box, the edit aligned on the right.
constexpr int CaptionLeft = 140;
constexpr int EditLeft = 264;
constexpr QSize EditSize{73, 21};
constexpr QSize ChoiceSize{150, 17};

QLineEdit *addValueField(QWidget *group, const char *labelName, const QString &caption, int captionLeft,
                         const char *editName, const QString &text, int top, QLabel *&label)
{
    auto *edit = AddCaptioned<QLineEdit>(group, label, labelName, caption, {captionLeft, top + 3}, editName,
                                         {QPoint(EditLeft, top), EditSize});
    edit->setText(text);
    return edit;
}

QRadioButton *addChoice(QWidget *group, const char *name, const QString &caption, const QPoint &at)
{
    return AddControl<QRadioButton>(group, name, caption, {at, ChoiceSize});
}
} // namespace

void TForm1::BuildImpostazioniTab()
{
    QWidget *tab = Impostazioni;
    reloadbutTab3 = AddControl<QPushButton>(tab, "reloadbutTab3", "&Aggiorna", {408, 17, 89, 25});

    GroupBoxMode_tab3 = AddControl<QGroupBox>(tab, "GroupBoxMode_tab3", "Modo attivo", {15, 3, 355, 128});
    RadioButton1 = addChoice(GroupBoxMode_tab3, "RadioButton1", "Manuale", {16, 24});
    RadioButton2 = addChoice(GroupBoxMode_tab3, "RadioButton2", "Auto", {16, 48});
    RadioButton3 = addChoice(GroupBoxMode_tab3, "RadioButton3", "Jolly", {16, 72});
    RadioButton4 = addChoice(GroupBoxMode_tab3, "RadioButton4", "Vacanza", {16, 96});
    RadioButton1->setChecked(true);
    EditmanTemp_tab3 = addValueField(GroupBoxMode_tab3, "lblmantemp", "Temperatura", CaptionLeft, "EditmanTemp_tab3",
                                     "20", 22, lblmantemp);
    Editdayholiday = addValueField(GroupBoxMode_tab3, "lbldayholiday", "Giorni di vacanza", CaptionLeft,
                                   "Editdayholiday", "0", 94, lbldayholiday);

    GroupBoxFunction_tab3 = AddControl<QGroupBox>(tab, "GroupBoxFunction_tab3", "Funzione attiva", {15, 140, 355, 62});
    RadioButton5 = addChoice(GroupBoxFunction_tab3, "RadioButton5", "Estate", {16, 26});
    RadioButton6 = addChoice(GroupBoxFunction_tab3, "RadioButton6", "Inverno", {100, 26});
    RadioButton6->setChecked(true);
    CheckBox_webconnection = AddControl<QCheckBox>(GroupBoxFunction_tab3, "CheckBox_webconnection", "Connessione web",
                                                   {CaptionLeft + 60, 26, 140, 17});

    GroupBoxAdvanced_tab3 = AddControl<QGroupBox>(tab, "GroupBoxAdvanced_tab3", "Avanzate", {15, 211, 355, 155});
    Editdelta = addValueField(GroupBoxAdvanced_tab3, "lbladv_delta", "Delta ( decimi di grado )", 16, "Editdelta", "0",
                              22, lbladv_delta);
    Editcorrection_tab3 = addValueField(GroupBoxAdvanced_tab3, "lblcorrection", "Correzione", 16, "Editcorrection_tab3",
                                        "0", 50, lblcorrection);
    RadioButton7 = addChoice(GroupBoxAdvanced_tab3, "RadioButton7", "Sensibilita alta", {16, 84});
    RadioButton8 = addChoice(GroupBoxAdvanced_tab3, "RadioButton8", "Sensibilita media", {16, 106});
    RadioButton9 = addChoice(GroupBoxAdvanced_tab3, "RadioButton9", "Sensibilita bassa", {16, 128});
    RadioButton7->setChecked(true);

    sendBtn_tab3 = AddControl<QPushButton>(tab, "sendBtn_tab3", "&Invia", {15, 432, 355, 25});
}

void TForm1::RadioButton1Click() { UpdateFieldVisibility(); }

void TForm1::UpdateFieldVisibility()
{
    ShowModeFields();
    ShowDhcpFields();
}

void TForm1::ShowModeFields() {}
