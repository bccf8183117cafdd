/*
 * Builds the "Copia giorno" dialog: a combo box picks the source day, one check box per day marks
 * the targets, and two shortcut buttons check a set of days given by Programs::DaysOfChoice. Each
 * change of source unchecks and disables that day's box. Each toggle of a target box enables OK
 * only while some target is checked. Callers set the source with SetSource, run the dialog, and
 * then read Source and Targets as day indices from 0 up to DaysPerWeek - 1.
 */
#include "programs/copydayform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/nametables.h"
#include "programs/programmodel.h"

namespace {
// These are the values passed to Programs::DaysOfChoice, whose day list the two shortcut buttons
// check.
constexpr int MondayToFriday = 7, WeekEnd = 8; // items of the editor's day box
// The days in reading order, four to a row, and the two shortcuts in a row below them, so that
// the Tab key goes through the week in order.
constexpr int DaysPerRow = 4;
// Seven days at four to a row fill rows 0 (days 0-3) and 1 (days 4-6), so row 2 is the first free
// row.
constexpr int ShortcutRow = 2;
} // namespace

CopyDayForm::CopyDayForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("CopyDayForm");
    setWindowTitle(tr("Copia giorno"));

    cb_copyFrom = new QComboBox(this);
    cb_copyFrom->setObjectName("cb_copyFrom");
    // Item i is day i, so the combo box index returned by Source is the day index itself.
    for (int day = 0; day < DaysPerWeek; ++day)
        cb_copyFrom->addItem(DayName(day + 1));
    auto *source = new QFormLayout;
    source->addRow(tr("Copia i punti di"), cb_copyFrom);

    auto *targets = new QGroupBox(tr("Sui giorni"), this);
    targets->setObjectName("GroupBox_copyTo");
    auto *grid = new QGridLayout(targets);
    for (int day = 0; day < DaysPerWeek; ++day) {
        chk_copyTo[std::size_t(day)] = new QCheckBox(DayName(day + 1), targets);
        chk_copyTo[std::size_t(day)]->setObjectName(QStringLiteral("chk_copyTo%1").arg(day));
        // Day 5, for example, lands at row 1, column 1.
        grid->addWidget(chk_copyTo[std::size_t(day)], day / DaysPerRow, day % DaysPerRow);
        // Every toggle, including one made by CheckTargets or sourceChanged, re-evaluates whether
        // OK may be enabled.
        connect(chk_copyTo[std::size_t(day)], &QCheckBox::toggled, this, &CopyDayForm::targetsChanged);
    }
    btn_copyWorkdays = new QPushButton(tr("Lun.-Ven."), targets);
    btn_copyWorkdays->setObjectName("btn_copyWorkdays");
    btn_copyWeekend = new QPushButton(tr("Sab.-Dom."), targets);
    btn_copyWeekend->setObjectName("btn_copyWeekend");
    grid->addWidget(btn_copyWorkdays, ShortcutRow, 0);
    grid->addWidget(btn_copyWeekend, ShortcutRow, 1);
    for (QPushButton *button : {btn_copyWorkdays, btn_copyWeekend})
        button->setAutoDefault(false); // Enter stays with OK
    connect(btn_copyWorkdays, &QPushButton::clicked, this,
            [this] { CheckTargets(Programs::DaysOfChoice(MondayToFriday)); });
    connect(btn_copyWeekend, &QPushButton::clicked, this, [this] { CheckTargets(Programs::DaysOfChoice(WeekEnd)); });

    auto *buttons = new QDialogButtonBox(this);
    btn_copyOk = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btn_copyOk->setObjectName("btn_copyOk");
    btn_copyOk->setDefault(true);
    buttons->addButton(tr("Annulla"), QDialogButtonBox::RejectRole)->setObjectName("btn_copyCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(targets);
    layout->addWidget(buttons);

    // This is connected only after the items are added, because adding the first item moves the
    // current index to 0 and would otherwise run sourceChanged. The call below then sets the start
    // state: day 0's box is disabled and OK is off.
    connect(cb_copyFrom, &QComboBox::currentIndexChanged, this, &CopyDayForm::sourceChanged);
    sourceChanged();
}

void CopyDayForm::SetSource(int day)
{
    // An out-of-range day is ignored and the current source stays; a valid change runs
    // sourceChanged through the signal.
    if (day >= 0 && day < DaysPerWeek)
        cb_copyFrom->setCurrentIndex(day);
}

int CopyDayForm::Source() const { return cb_copyFrom->currentIndex(); }

std::vector<int> CopyDayForm::Targets() const
{
    // Boxes are read in day order, so the list is ascending and free of duplicates.
    std::vector<int> days;
    for (int day = 0; day < DaysPerWeek; ++day)
        if (chk_copyTo[std::size_t(day)]->isChecked())
            days.push_back(day);
    return days;
}

void CopyDayForm::CheckTargets(const std::vector<int> &days)
{
    // The source day and out-of-range days are skipped, and boxes already checked stay checked.
    // For example, with source 2 and days {0, 1, 2, 3, 4}, boxes 0, 1, 3 and 4 get checked.
    for (const int day : days)
        if (day >= 0 && day < DaysPerWeek && day != Source())
            chk_copyTo[std::size_t(day)]->setChecked(true);
}

void CopyDayForm::sourceChanged()
{
    for (int day = 0; day < DaysPerWeek; ++day) {
        QCheckBox *box = chk_copyTo[std::size_t(day)];
        // Only the new source loses its check, so the other targets survive a change of source.
        if (day == Source())
            box->setChecked(false);
        box->setEnabled(day != Source());
    }
    // This call is explicit because no box may have toggled, as at construction.
    targetsChanged();
}

void CopyDayForm::targetsChanged() { btn_copyOk->setEnabled(!Targets().empty()); }
