#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application: hands every exception that an event handler lets escape to the installed
// handler (the main window's AppException) instead of ending the program, and speaks the user's
// language (--language, else the system's), in Qt's own texts too (standard buttons, file
// dialogs, error texts).
class Application : public QApplication {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // An empty handler lets exceptions escape again.
    void SetExceptionHandler(ExceptionHandler handler);

private:
    void handleException(QObject *receiver, const std::exception &error);

    ExceptionHandler exceptionHandler;
};

// Applies the visual style "Iceberg Classico" from its style sheet. When the sheet cannot be
// read, says so in a message and leaves the default look; returns whether the style applies.
bool ApplyVisualStyle(QApplication &application,
                      const QString &styleSheetPath = QStringLiteral(":/style/iceberg-classico.qss"));
