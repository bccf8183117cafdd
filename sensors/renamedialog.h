#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Modifica nome": the rename dialog, centred on the screen; the name edit has the focus.
// OK (Enter) accepts, "Annulla" (Esc) cancels. It shows the name given, and hands back the
// name typed.
class RenameDialog : public QDialog {
    Q_OBJECT
public:
    explicit RenameDialog(QWidget *parent = nullptr);

    void SetName(const QString &name);
    QString Name() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *caption = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};
