#pragma once

// The web service's two requests: the registration of a thermostat under a user's account
// ("regdevice.php") and the upload of its advanced settings ("tepidora.php"). Plain functions,
// no window and no network, so they are tested on their own.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>

namespace Web {

// The service's base address as the settings file gives it, checked: an http or https address
// with a host, and neither query nor fragment.
enum class AddressProblem { Missing, Invalid };
std::variant<QUrl, AddressProblem> ServiceAddress(const QString &setting);
// What the user reads when the address cannot be used; settingsPath is the settings file.
QString AddressProblemMessage(AddressProblem problem, const QString &settingsPath);

// The service's address as the settings file sets it ("[WEB] URL"), with that file's path for
// the messages that say how to set it.
struct ServiceSetting {
    QString address;
    QString settingsPath;
};
// The address checked, or the message the user reads when it cannot be used.
std::variant<QUrl, QString> CheckedServiceAddress(const ServiceSetting &setting);
// The address checked; nothing once tell has been handed the message for the user.
std::optional<QUrl> UsableServiceAddress(const ServiceSetting &setting,
                                         const std::function<void(const QString &message)> &tell);

struct Registration {
    QString user;
    QString password;
    QString mac;
};
QUrl RegistrationUrl(const QUrl &base, const Registration &registration);

struct Upload {
    QString mac;
    int sensitivity = 0; // 0 high, 1 medium, 2 low; another value the thermostat reported goes as it is
    int correction = 0;  // tenths of a degree
};
QUrl UploadUrl(const QUrl &base, const Upload &upload);

// What the Settings tab holds when the upload is made.
struct UploadInput {
    QString correction;  // degrees, one decimal, with the locale's decimal separator
    int sensitivity = 0; // the button checked, or the value reported where the tab has no button for it
};
// The upload's sensitivity and correction (MAC left empty); nothing when the correction is not
// a number.
std::optional<Upload> ReadUpload(const UploadInput &input, const QLocale &locale = QLocale());

// The registration's answer: the reply body compared as a whole, byte for byte.
struct RegistrationAnswer {
    QString message;
    bool closesDialog = false;
};
RegistrationAnswer AnswerOf(const QByteArray &body);

} // namespace Web
