/*
 * Checks the web service's configured base address and builds the request addresses from it. A
 * base that passes the check is joined with a script name and an ordered list of key/value pairs
 * whose values are percent-encoded. Address problems become translated messages, which are either
 * returned or handed to a caller's callback. The correction the user typed is parsed into tenths
 * before an upload address is built, and a registration reply is matched whole against three known
 * bodies.
 */
#include "web/webrequests.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>

#include "common/decimal.h"

namespace Web {
namespace {
constexpr char RegistrationScript[] = "regdevice.php";
constexpr char UploadScript[] = "tepidora.php";
constexpr char ClientCode[] = "Tepidora";

// A query's keys and values, in order; the values as typed (not yet encoded).
using Query = QList<QPair<QString, QString>>;

// The script's address below base ("http://host/web" and "http://host/web/" both give
// ".../web/<script>"), then "?" and key=value joined by "&", every value percent-encoded from
// its UTF-8 bytes with only the unreserved characters (A-Z a-z 0-9 - . _ ~) kept.
QUrl requestUrl(const QUrl &base, const QString &script, const Query &query)
{
    QUrl url = base;
    // The path is taken fully encoded so that setting it back in StrictMode keeps any escapes
    // unchanged.
    QString path = url.path(QUrl::FullyEncoded);
    // For example, base path "/web" becomes "/web/", and with "regdevice.php" it becomes
    // "/web/regdevice.php"; an empty path gives "/regdevice.php".
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + script, QUrl::StrictMode);
    QByteArray encoded;
    for (const auto &[key, value] : query) {
        if (!encoded.isEmpty())
            encoded += '&';
        // Keys go in unencoded, so they must already be URL-safe. A value such as "a b&c" becomes
        // "a%20b%26c", so it cannot split the query.
        encoded += key.toUtf8() + '=' + QUrl::toPercentEncoding(value);
    }
    // After percent-encoding only ASCII remains, so reading the bytes as Latin-1 loses nothing.
    url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}
} // namespace

std::variant<QUrl, AddressProblem> ServiceAddress(const QString &setting)
{
    // Blanks around the setting are ignored, and a setting that is only blanks counts as Missing.
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return AddressProblem::Missing;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return AddressProblem::Invalid;
    return url;
}

QString AddressProblemMessage(AddressProblem problem, const QString &settingsPath)
{
    if (problem == AddressProblem::Missing)
        return QCoreApplication::translate("Web", "Indirizzo del servizio web non impostato.\nScriverlo nel file delle "
                                                  "impostazioni %1, sezione [WEB], chiave URL (per esempio "
                                                  "URL=https://example.com/servizio).")
            .arg(settingsPath);
    return QCoreApplication::translate("Web", "Indirizzo del servizio web non valido: serve un indirizzo http o https "
                                              "nel file delle impostazioni %1, sezione [WEB], chiave URL (per esempio "
                                              "URL=https://example.com/servizio).")
        .arg(settingsPath);
}

std::variant<QUrl, QString> CheckedServiceAddress(const ServiceSetting &setting)
{
    const std::variant<QUrl, AddressProblem> address = ServiceAddress(setting.address);
    if (const QUrl *url = std::get_if<QUrl>(&address))
        return *url;
    return AddressProblemMessage(std::get<AddressProblem>(address), setting.settingsPath);
}

std::optional<QUrl> UsableServiceAddress(const ServiceSetting &setting,
                                         const std::function<void(const QString &message)> &tell)
{
    const std::variant<QUrl, QString> address = CheckedServiceAddress(setting);
    if (const QUrl *url = std::get_if<QUrl>(&address))
        return *url;
    // tell is called only when the address cannot be used, once, before nothing is returned.
    tell(std::get<QString>(address));
    return std::nullopt;
}

QUrl RegistrationUrl(const QUrl &base, const Registration &registration)
{
    return requestUrl(base, QLatin1String(RegistrationScript),
                      {{QStringLiteral("cc"), QLatin1String(ClientCode)},
                       {QStringLiteral("us"), registration.user},
                       {QStringLiteral("pw"), registration.password},
                       {QStringLiteral("mc"), registration.mac}});
}

QUrl UploadUrl(const QUrl &base, const Upload &upload)
{
    return requestUrl(base, QLatin1String(UploadScript),
                      {{QStringLiteral("cc"), QLatin1String(ClientCode)},
                       {QStringLiteral("ac"), QStringLiteral("2")},
                       {QStringLiteral("dt"), upload.mac},
                       {QStringLiteral("sb"), QString::number(upload.sensitivity)},
                       {QStringLiteral("cr"), QString::number(upload.correction)}});
}

std::optional<Upload> ReadUpload(const UploadInput &input, const QLocale &locale)
{
    // A correction that does not parse fails the whole upload; the MAC stays empty for the caller
    // to fill in.
    const std::optional<int> correction = ParseTenths(input.correction, locale);
    if (!correction)
        return std::nullopt;
    Upload upload;
    // Sensitivity is passed on unchecked, so a reported value outside 0 to 2 reaches the URL as it
    // is.
    upload.sensitivity = input.sensitivity;
    upload.correction = *correction;
    return upload;
}

RegistrationAnswer AnswerOf(const QByteArray &body)
{
    // The body must match exactly: "0\n" or " 0" falls through to "Risposta non valida".
    if (body == "0")
        return {QCoreApplication::translate("Web", "Registrazione avvenuta con successo"), true};
    if (body == "4")
        return {QCoreApplication::translate("Web", "Nome utente o password non validi"), false};
    // Body "3" closes the dialog like a success, although its message differs.
    if (body == "3")
        return {QCoreApplication::translate("Web", "Sensore mai connesso al web"), true};
    return {QCoreApplication::translate("Web", "Risposta non valida"), false};
}

} // namespace Web
