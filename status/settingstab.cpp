#include "app/main.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <variant>

#include "ui/formcontrols.h"
#include "ui/messages.h"
#include "link/frames.h"
#include "link/tcpclient.h"
#include "status/radiochoice.h"
#include "status/settingsmessages.h"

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

constexpr int ManualMode = 0;
constexpr int HolidayMode = 3;

SettingsInput settingsInput(const TForm1 &form)
{
    SettingsInput input;
    input.manualTemperature = form.EditmanTemp_tab3->text();
    input.holidayDays = form.Editdayholiday->text();
    input.delta = form.Editdelta->text();
    input.correction = form.Editcorrection_tab3->text();
    // With no button checked the thermostat is sent 0: Manuale, and the high sensitivity.
    input.mode =
        CheckedChoice({form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4}).value_or(0);
    input.winter = form.RadioButton6->isChecked();
    input.webConnection = form.CheckBox_webconnection->isChecked();
    input.sensitivity = CheckedChoice({form.RadioButton7, form.RadioButton8, form.RadioButton9}).value_or(0);
    return input;
}

QLineEdit *fieldEdit(const TForm1 &form, SettingsField field)
{
    switch (field) {
    case SettingsField::ManualTemperature:
        return form.EditmanTemp_tab3;
    case SettingsField::HolidayDays:
        return form.Editdayholiday;
    case SettingsField::Delta:
        return form.Editdelta;
    case SettingsField::Correction:
        break;
    }
    return form.Editcorrection_tab3;
}

// The message, then the bad field with the keyboard focus and its text selected, so the user
// can type the fix at once.
void reportInvalidField(TForm1 &form, SettingsField field)
{
    Messages::Error(InvalidFieldMessage(field), &form);
    QLineEdit *edit = fieldEdit(form, field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

// A message whose field fails its second check (edited while a retry waited) is not sent, and
// the batch ends there: the later tasks would send the rest of a half-checked form, and the
// read-back would overwrite the text the user has to correct. What went out before stays sent.
template <typename Values>
std::optional<QString> checkedMessage(TForm1 &form, MessageCode code, const Checked<Values> &checked,
                                      std::vector<std::uint8_t> (*data)(const Values &))
{
    if (const auto *values = std::get_if<Values>(&checked))
        return Frames::Build(code, data(*values));
    form.link->AbandonCurrentOperation(); // its MAC request, and with it the web upload, goes too
    reportInvalidField(form, std::get<SettingsField>(checked));
    return std::nullopt;
}

QString settingsSendIncompleteText(bool upload)
{
    const QString text = QStringLiteral("L'invio delle impostazioni non è stato completato.");
    return upload ? text + QStringLiteral(" Le impostazioni avanzate non sono state inviate al sito web.") : text;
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

    connect(reloadbutTab3, &QPushButton::clicked, this, &TForm1::reloadbutTab3Click);
    // A click, from the mouse or the keyboard; a button checked from code runs the rule itself.
    for (QRadioButton *button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(button, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
    connect(sendBtn_tab3, &QPushButton::clicked, this, &TForm1::sendBtn_tab3Click);
}

void TForm1::ImpostazioniShow() { reloadbutTab3Click(); }

void TForm1::reloadbutTab3Click() { RequestSettings(); }

void TForm1::RequestSettings()
{
    link->Queue({{Task::StatusRequest}, {Task::AdvancedRequest}},
                QStringLiteral("Le impostazioni del termostato non sono state lette."));
    OpenActiveConnection();
}

// The question comes before the tasks are queued: while it is open the timers run, and a
// pending retry must not carry off part of this batch.
void TForm1::sendBtn_tab3Click()
{
    if (const std::optional<SettingsField> invalid = FirstInvalidField(settingsInput(*this))) {
        reportInvalidField(*this, *invalid);
        return;
    }
    const bool upload = Messages::Show(Messages::Kind::Question, QStringLiteral("Attenzione"),
                                       QStringLiteral("Vuoi inviare le impostazioni avanzate su sul sito web?"), this);
    // Each message is built, and checked again, as it goes out.
    QList<LinkTask> tasks{{Task::SendSettings, [this] { return SendSettings(Task::SendSettings); }},
                          {Task::SendAdvanced, [this] { return SendAdvanced(Task::SendAdvanced); }},
                          {Task::SendClock, [this] { return SendClock(Task::SendClock); }},
                          {Task::StatusRequest},
                          {Task::AdvancedRequest}};
    if (upload)
        tasks.append({Task::MacRequest});
    LinkOperation *send = link->Queue(tasks, settingsSendIncompleteText(upload));
    if (upload)
        UploadAdvancedOnMacReply(send);
    OpenActiveConnection();
}

std::optional<QString> TForm1::SendSettings(Task)
{
    return checkedMessage(*this, MessageCode::Settings, CheckSettings(settingsInput(*this)), SettingsData);
}

std::optional<QString> TForm1::SendAdvanced(Task)
{
    return checkedMessage(*this, MessageCode::Advanced, CheckAdvanced(settingsInput(*this)), AdvancedData);
}

// The clock is read as the message goes out, not when the task was queued.
std::optional<QString> TForm1::SendClock(Task)
{
    return Frames::Build(MessageCode::Clock, ClockData(QDateTime::currentDateTime()));
}

// An incomplete reply changes nothing on screen (it still ends the wait, so the batch goes on).
void TForm1::AdvancedReply(const TpktRecord &pkt)
{
    if (const std::optional<AdvancedReport> report = DecodeAdvancedReply(pkt)) {
        Editcorrection_tab3->setText(report->correction);
        CheckChoice({RadioButton7, RadioButton8, RadioButton9}, report->sensitivity);
    }
}

void TForm1::RadioButton1Click() { UpdateFieldVisibility(); }

void TForm1::UpdateFieldVisibility()
{
    ShowModeFields();
    ShowDhcpFields();
}

// Manuale shows the manual temperature, Vacanza the temperature and the holiday days, Auto and
// Jolly neither. Hidden fields keep their text and are still checked and sent.
void TForm1::ShowModeFields()
{
    const std::optional<int> mode = CheckedChoice({RadioButton1, RadioButton2, RadioButton3, RadioButton4});
    if (!mode)
        return;
    const bool temperature = *mode == ManualMode || *mode == HolidayMode;
    const bool holidayDays = *mode == HolidayMode;
    lblmantemp->setVisible(temperature);
    EditmanTemp_tab3->setVisible(temperature);
    lbldayholiday->setVisible(holidayDays);
    Editdayholiday->setVisible(holidayDays);
}
