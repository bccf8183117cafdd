#pragma once

#include <QString>
#include <functional>

class QFileDialog;

// The program tab shows its file dialogs through here, so that tests can choose the files.
namespace ProgramDialogs {

// Given the prepared dialog, returns the chosen file name, or an empty name for cancel.
using Chooser = std::function<QString(QFileDialog &dialog)>;

// Replaces showing the dialog (tests); an empty chooser restores it.
void SetChooser(Chooser chooser);

} // namespace ProgramDialogs
