#pragma once

#include "ui/lazytab.h"
#include <QString>
#include <optional>

#include "common/thermostatvalues.h"
#include "status/settingsmessages.h"
#include "web/webrequests.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ThermostatLink;
struct SettingsSent;
class ThermostatModel;

// The tab "&3 Impostazioni": the thermostat's mode, temperatures, season, web connection and
// advanced settings, read from it and sent to it with the PC's clock; the advanced settings may
// also go to the web service.
class SettingsTab : public LazyTab {
    Q_OBJECT
public:
    // Adds itself to pages, as its last tab.
    SettingsTab(QTabWidget &pages, ThermostatLink &link, const ThermostatModel &thermostat,
                const Web::ServiceSetting &webService);

    void Selected() override;

private:
    void Build() override;
    // The mode half of the field visibility rule.
    void ShowModeFields();
    void Refresh();
    void Send();
    // The send's messages, built from the fields and checked again as they go out.
    std::optional<QString> SettingsMessage();
    std::optional<QString> AdvancedMessage();
    void ShowStatus(const StatusValues &values);
    void ShowAdvanced(const AdvancedValues &values);
    std::optional<QUrl> UploadAddress();
    void TellUploadEnd(const SettingsSent &sent);
    SettingsInput Input() const;
    QWidget *FieldControl(SettingsField field) const;
    void ReportInvalidField(SettingsField field);
    std::optional<QString> CheckedMessage(const Checked<QString> &message);

    ThermostatLink &link;
    const ThermostatModel &thermostat;
    const Web::ServiceSetting &webService;

    QPushButton *reloadbutTab3 = nullptr;
    QGroupBox *GroupBoxMode_tab3 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    QLabel *lblmantemp = nullptr;
    QLineEdit *EditmanTemp_tab3 = nullptr;
    QLabel *lbldayholiday = nullptr;
    QLineEdit *Editdayholiday = nullptr;
    QGroupBox *GroupBoxFunction_tab3 = nullptr;
    QRadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr;
    QCheckBox *CheckBox_webconnection = nullptr;
    QGroupBox *GroupBoxAdvanced_tab3 = nullptr;
    QLabel *lbladv_delta = nullptr;
    QLineEdit *Editdelta = nullptr;
    QRadioButton *RadioButton7 = nullptr, *RadioButton8 = nullptr, *RadioButton9 = nullptr;
    QLabel *lblcorrection = nullptr;
    QLineEdit *Editcorrection_tab3 = nullptr;
    QPushButton *sendBtn_tab3 = nullptr;
};
