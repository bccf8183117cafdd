/*
 * Routes message boxes and modal dialogs through two replaceable handlers, each held in a
 * function-local static. While a handler is set, Show and Exec hand it the call and return its
 * answer without opening anything. While it is empty, they fall back to QMessageBox and
 * QDialog::exec. Error and Information only fix the kind and a translated title before calling
 * Show.
 */
#include "ui/messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>

namespace Messages {
namespace {
Handler &currentHandler()
{
    static Handler handler;
    return handler;
}

DialogHandler &currentDialogHandler()
{
    static DialogHandler handler;
    return handler;
}
} // namespace

bool Show(Kind kind, const QString &title, const QString &text, QWidget *parent)
{
    // An installed handler answers alone: no box opens and parent is not used.
    if (currentHandler())
        return currentHandler()(kind, title, text);
    // Over the top-level window, never a tab: a box parented to a locked tab would be greyed.
    parent = parent ? parent->window() : nullptr;
    switch (kind) {
    case Kind::Error:
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        return true;
    case Kind::Information:
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
        return true;
    case Kind::Question:
        return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               == QMessageBox::Ok;
    }
    // Reached only for a Kind value outside the three enumerators, which counts as not OK.
    return false;
}

void Error(const QString &text, QWidget *parent)
{
    Show(Kind::Error, QCoreApplication::translate("Messages", "Errore"), text, parent);
}

void Information(const QString &text, QWidget *parent)
{
    Show(Kind::Information, QCoreApplication::translate("Messages", "Informazione"), text, parent);
}

void SetHandler(Handler handler) { currentHandler() = std::move(handler); }

int Exec(QDialog &dialog)
{
    if (currentDialogHandler())
        return currentDialogHandler()(dialog);
    return dialog.exec();
}

void SetDialogHandler(DialogHandler handler) { currentDialogHandler() = std::move(handler); }

} // namespace Messages
