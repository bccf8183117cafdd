/*
 * Wraps Qt's event dispatch so that an exception escaping any event handler reaches the installed
 * handler instead of leaving the event loop, and installs the chosen translations when the
 * application starts. ApplyVisualStyle loads the bundled style resources and reads the sheet. Only
 * if the sheet opens does it switch to the Fusion style, the window font and the sheet's text.
 */
#include "app/application.h"

#include <QFile>
#include <QFont>
#include <QStyleFactory>
#include <stdexcept>

#include "ui/messages.h"
#include "ui/translations.h"
#include "ui/windowlook.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    Translations::InstallChosen(arguments());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleException(receiver, error);
    } catch (...) {
        // A non-standard exception becomes a runtime_error carrying the translated "Errore
        // sconosciuto" text, so the handler always receives a std::exception.
        handleException(receiver, std::runtime_error(
                                      QCoreApplication::translate("Application", "Errore sconosciuto").toStdString()));
    }
    // After a handled exception, the event counts as not delivered.
    return false;
}

void Application::SetExceptionHandler(ExceptionHandler handler) { exceptionHandler = std::move(handler); }

void Application::handleException(QObject *receiver, const std::exception &error)
{
    if (!exceptionHandler)
        throw; // the exception being handled goes on as if nobody had caught it
    exceptionHandler(receiver, error);
}

static void loadStyleResources() { Q_INIT_RESOURCE(style); }

bool ApplyVisualStyle(QApplication &application, const QString &styleSheetPath)
{
    loadStyleResources();
    QFile sheet(styleSheetPath);
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Messages::Error(
            QCoreApplication::translate("Application", "Impossibile applicare lo stile \"Iceberg Classico\": %1")
                .arg(sheet.errorString()));
        return false;
    }
    application.setStyle(QStyleFactory::create("Fusion"));
    // Under a style sheet, controls take the application's font rather than their window's.
    application.setFont(WindowFont());
    application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
