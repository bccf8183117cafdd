#include "status/settingstab.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <variant>

#include "common/nametables.h"
#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "status/radiochoice.h"
#include "status/settingscaptions.h"
#include "status/statusoperations.h"
#include "status/statusreport.h"
#include "ui/formcontrols.h"
#include "ui/linkmessages.h"
#include "ui/messages.h"

namespace {
// The tab's rows: a caption on the left of its group box, the edit aligned on the right.
constexpr int CaptionLeft = 140;
constexpr int EditLeft = 264;
constexpr QSize EditSize{73, 21};
constexpr QSize ChoiceSize{0, 17}; // as wide as its caption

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

SettingsTab::SettingsTab(QTabWidget &pages, ThermostatLink &link, const ThermostatModel &thermostat,
                         const Web::ServiceSetting &webService)
    : LazyTab(pages, "Impostazioni", tr("&3 Impostazioni")), link(link), thermostat(thermostat), webService(webService)
{
    // Until the tab is made, the model keeps the values for its fields.
    connect(&thermostat, &ThermostatModel::StatusRead, this, [this](const StatusValues &values) {
        if (IsBuilt())
            ShowStatus(values);
    });
    connect(&thermostat, &ThermostatModel::AdvancedRead, this, [this](const AdvancedValues &values) {
        if (IsBuilt())
            ShowAdvanced(values);
    });
}

void SettingsTab::Build()
{
    reloadbutTab3 = AddControl<QPushButton>(this, "reloadbutTab3", tr("&Aggiorna"), {408, 17, 89, 25});

    namespace Caption = SettingsCaptions;
    GroupBoxMode_tab3 = AddControl<QGroupBox>(this, "GroupBoxMode_tab3", Caption::ModeGroup(), {15, 3, 355, 128});
    const QStringList modes = Caption::Modes();
    RadioButton1 = addChoice(GroupBoxMode_tab3, "RadioButton1", modes[ManualMode], {16, 24});
    RadioButton2 = addChoice(GroupBoxMode_tab3, "RadioButton2", modes[AutoMode], {16, 48});
    RadioButton3 = addChoice(GroupBoxMode_tab3, "RadioButton3", modes[JollyMode], {16, 72});
    RadioButton4 = addChoice(GroupBoxMode_tab3, "RadioButton4", modes[HolidayMode], {16, 96});
    RadioButton1->setChecked(true);
    EditmanTemp_tab3 = addValueField(GroupBoxMode_tab3, "lblmantemp", Caption::ManualTemperature(), CaptionLeft,
                                     "EditmanTemp_tab3", "20", 22, lblmantemp);
    Editdayholiday = addValueField(GroupBoxMode_tab3, "lbldayholiday", Caption::HolidayDays(), CaptionLeft,
                                   "Editdayholiday", "0", 94, lbldayholiday);

    GroupBoxFunction_tab3 =
        AddControl<QGroupBox>(this, "GroupBoxFunction_tab3", Caption::FunctionGroup(), {15, 140, 355, 62});
    RadioButton5 = addChoice(GroupBoxFunction_tab3, "RadioButton5", SeasonName(0), {16, 26});
    RadioButton6 = addChoice(GroupBoxFunction_tab3, "RadioButton6", SeasonName(1), {100, 26});
    RadioButton6->setChecked(true);
    CheckBox_webconnection = AddControl<QCheckBox>(GroupBoxFunction_tab3, "CheckBox_webconnection",
                                                   Caption::WebConnection(), {CaptionLeft + 60, 26, 140, 17});

    GroupBoxAdvanced_tab3 = AddControl<QGroupBox>(this, "GroupBoxAdvanced_tab3", tr("Avanzate"), {15, 211, 355, 155});
    Editdelta =
        addValueField(GroupBoxAdvanced_tab3, "lbladv_delta", Caption::Delta(), 16, "Editdelta", "0", 22, lbladv_delta);
    Editcorrection_tab3 = addValueField(GroupBoxAdvanced_tab3, "lblcorrection", Caption::Correction(), 16,
                                        "Editcorrection_tab3", "0", 50, lblcorrection);
    const QStringList sensitivities = Caption::Sensitivities();
    RadioButton7 = addChoice(GroupBoxAdvanced_tab3, "RadioButton7", Caption::Sensitivity(sensitivities[0]), {16, 84});
    RadioButton8 = addChoice(GroupBoxAdvanced_tab3, "RadioButton8", Caption::Sensitivity(sensitivities[1]), {16, 106});
    RadioButton9 = addChoice(GroupBoxAdvanced_tab3, "RadioButton9", Caption::Sensitivity(sensitivities[2]), {16, 128});
    RadioButton7->setChecked(true);

    sendBtn_tab3 = AddControl<QPushButton>(this, "sendBtn_tab3", tr("&Invia"), {15, 432, 355, 25});
    QWidget::setTabOrder(EditmanTemp_tab3, reloadbutTab3); // on the first row, right of the temperature

    connect(reloadbutTab3, &QPushButton::clicked, this, &SettingsTab::Refresh);
    // A click, from the mouse or the keyboard; a button checked from code runs the rule itself.
    for (QRadioButton *button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(button, &QRadioButton::clicked, this, &SettingsTab::ShowModeFields);
    connect(sendBtn_tab3, &QPushButton::clicked, this, &SettingsTab::Send);

    if (thermostat.Status())
        ShowStatus(*thermostat.Status());
    if (thermostat.Advanced())
        ShowAdvanced(*thermostat.Advanced());
}

SettingsInput SettingsTab::Input() const
{
    SettingsInput input;
    input.manualTemperature = EditmanTemp_tab3->text();
    input.holidayDays = Editdayholiday->text();
    input.delta = Editdelta->text();
    input.correction = Editcorrection_tab3->text();
    // No button checked (the thermostat reported a value the tab has none for): the reported
    // value goes back as it is.
    input.mode = CheckedChoice({RadioButton1, RadioButton2, RadioButton3, RadioButton4});
    input.winter = RadioButton6->isChecked();
    input.webConnection = CheckBox_webconnection->isChecked();
    input.sensitivity = CheckedChoice({RadioButton7, RadioButton8, RadioButton9});
    if (thermostat.Status())
        input.reportedMode = thermostat.Status()->mode;
    if (thermostat.Advanced())
        input.reportedSensitivity = thermostat.Advanced()->sensitivity;
    return input;
}

QWidget *SettingsTab::FieldControl(SettingsField field) const
{
    switch (field) {
    case SettingsField::ManualTemperature:
        return EditmanTemp_tab3;
    case SettingsField::HolidayDays:
        return Editdayholiday;
    case SettingsField::Delta:
        return Editdelta;
    case SettingsField::Correction:
        return Editcorrection_tab3;
    case SettingsField::Mode:
        return RadioButton1;
    case SettingsField::Sensitivity:
        break;
    }
    return RadioButton7;
}

// The message, then the bad field with the keyboard focus and its text selected, so the user
// can type the fix at once; a choice not made gets the focus on its first button.
void SettingsTab::ReportInvalidField(SettingsField field)
{
    Messages::Error(InvalidFieldMessage(field), this);
    QWidget *control = FieldControl(field);
    control->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
}

// A message whose field fails its second check (edited while a retry waited) is not sent, and
// the batch ends there: the later tasks would send the rest of a half-checked form, and the
// read-back would overwrite the text the user has to correct. What went out before stays sent.
std::optional<QString> SettingsTab::CheckedMessage(const Checked<QString> &message)
{
    if (const auto *frame = std::get_if<QString>(&message))
        return *frame;
    link.AbandonCurrentOperation(); // its MAC request, and with it the web upload, goes too
    ReportInvalidField(std::get<SettingsField>(message));
    return std::nullopt;
}

void SettingsTab::Selected() { Refresh(); }

// The replies reach the model, which the tab shows.
void SettingsTab::Refresh() { new SettingsRead(link, thermostat.Address(), this); }

// The question comes before the tasks are queued: while it is open the timers run, and a
// pending retry must not carry off part of this batch.
void SettingsTab::Send()
{
    EnsureBuilt();
    if (const std::optional<SettingsField> invalid = FirstInvalidField(Input())) {
        ReportInvalidField(*invalid);
        return;
    }
    const bool upload = Messages::Show(Messages::Kind::Question, tr("Attenzione"),
                                       tr("Vuoi inviare le impostazioni avanzate su sul sito web?"), this);
    // Each message is built, and checked again, as it goes out.
    const SettingsMessageSource source{[this](const SettingsReading &) { return SettingsMessage(); },
                                       [this](const SettingsReading &) { return AdvancedMessage(); }};
    std::optional<SettingsUploadTarget> target;
    if (upload)
        target = SettingsUploadTarget{[this] { return UploadAddress(); }};
    auto *send = new SettingsSend(link, thermostat.Address(), source, target, this);
    connect(send, &SettingsSend::Finished, this, &SettingsTab::TellUploadEnd);
}

std::optional<QString> SettingsTab::SettingsMessage()
{
    EnsureBuilt();
    return CheckedMessage(SettingsFrame(Input()));
}

std::optional<QString> SettingsTab::AdvancedMessage()
{
    EnsureBuilt();
    return CheckedMessage(AdvancedFrame(Input()));
}

// The tab starts from the thermostat's present values. Checking a mode button from here emits
// no click, so the field visibility rule is run as a click would run it; with no mode button
// checked the fields stay as they are. The model tells only complete replies.
void SettingsTab::ShowStatus(const StatusValues &values)
{
    const StatusReport report = StatusReportOf(values);
    EditmanTemp_tab3->setText(report.manualTemperature);
    CheckChoice({RadioButton1, RadioButton2, RadioButton3, RadioButton4}, report.modeButton);
    if (report.modeButton)
        ShowModeFields();
    (report.winter ? RadioButton6 : RadioButton5)->setChecked(true); // checking one unchecks the other
    Editdayholiday->setText(report.holidayDays);
    CheckBox_webconnection->setChecked(report.webConnection);
    Editdelta->setText(report.delta);
}

void SettingsTab::ShowAdvanced(const AdvancedValues &values)
{
    const AdvancedReport report = AdvancedReportOf(values);
    Editcorrection_tab3->setText(report.correction);
    CheckChoice({RadioButton7, RadioButton8, RadioButton9}, report.sensitivity);
}

// Manuale shows the manual temperature, Vacanza the temperature and the holiday days, Auto and
// Jolly neither. Hidden fields keep their text and are still checked and sent.
void SettingsTab::ShowModeFields()
{
    EnsureBuilt();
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

// Asked once the send is done: an address that cannot be used is told here.
std::optional<QUrl> SettingsTab::UploadAddress()
{
    return Web::UsableServiceAddress(webService,
                                     [this](const QString &message) { Messages::Information(message, this); });
}

// A failed upload is told, not repeated.
void SettingsTab::TellUploadEnd(const SettingsSent &sent)
{
    if (sent.upload == UploadResult::Failed)
        Messages::Information(sent.failureText, this);
    else if (sent.upload == UploadResult::NotRead)
        Messages::Error(UploadNotSentText(), this);
}
