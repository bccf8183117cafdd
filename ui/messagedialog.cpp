/*
 * A fixed-size modal message box with a wrapping label and a default OK button that accepts it,
 * placed at design coordinates scaled for the window font. ShowMessage sets the caption and text,
 * then runs the dialog through Messages::Exec so that a dialog handler can answer it.
 */
#include "ui/messagedialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/formcontrols.h"
#include "ui/messages.h"
#include "ui/windowlook.h"

MessageDialog::MessageDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("myDialogForm");
    setWindowTitle("myDialogForm");
    setFont(WindowFont());
    setFixedSize(Scaled(QSize(320, 140), DesignScale(this)));

    StaticText1 = AddControl<QLabel>(this, "StaticText1", {12, 12, 296, 82});
    StaticText1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Plain text, so a message with angle brackets or entities shows literally instead of as
    // markup.
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setWordWrap(true);

    Button1 = AddControl<QPushButton>(this, "Button1", tr("OK"), {122, 103, 75, 25});
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void MessageDialog::ShowMessage(const QString &tit, const QString &msg)
{
    setWindowTitle(tit);
    StaticText1->setText(msg);
    Messages::Exec(*this);
}
