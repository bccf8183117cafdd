/*
 * Builds and drives the program tab's editor. The week and Jolly radio buttons choose which of the
 * two ProgramPointList members is edited and listed. The choice boxes feed AddPoint, and the
 * Delete key removes the selected line. Every change ends in ShowProgram, which sorts both
 * programs, lists the shown one again and calls ProgramsChanged. The Delete path instead calls
 * ProgramsChanged itself. The listing keeps the shown program's order, so a row index is also a
 * point index. The save and open dialogs are each created once and then reused for both kinds of
 * file.
 */
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <algorithm>
#include <array>

#include "common/weekminute.h"
#include "link/thermostatmodel.h"
#include "programs/programfile.h"
#include "programs/programmodel.h"
#include "programs/programtab.h"
#include "ui/formcontrols.h"
#include "ui/keyfilter.h"
#include "ui/messages.h"

namespace {
// Prepares the dialog for one kind of program file and lets the user pick a name.
QString chooseFile(QFileDialog &dialog, const Programs::ProgramFileKind &kind)
{
    dialog.setNameFilter(kind.filter);
    dialog.setDefaultSuffix(kind.defaultSuffix);
    // A cancelled dialog gives an empty name, which every caller treats as "do nothing".
    if (Messages::Exec(dialog) != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected, the same as a cancel.
    return dialog.selectedFiles().value(0);
}
} // namespace

namespace {
// The code the key filter hands to ListKeyDown for Qt::Key_Delete; ListKeyDown ignores every other
// code.
constexpr int VirtualKeyDelete = 46;
constexpr int ProgramRowHeight = 18;

// Tabbing into a list selects its current line (the first when none is current), so that
// Delete acts on it without a further key.
class SelectOnTabFocus : public QObject {
public:
    explicit SelectOnTabFocus(QListWidget *list) : QObject(list), list(list) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // This acts only when the list gets focus by Tab or Backtab, has no selection and is not
        // empty. A current row of -1 becomes 0.
        if (event->type() == QEvent::FocusIn && byTab(static_cast<QFocusEvent *>(event)->reason())
            && list->selectedItems().isEmpty() && list->count() > 0)
            list->setCurrentRow(std::max(list->currentRow(), 0), QItemSelectionModel::ClearAndSelect);
        // The event is never consumed, so the list still handles the focus change normally.
        return QObject::eventFilter(watched, event);
    }

private:
    static bool byTab(Qt::FocusReason reason)
    {
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    }
    QListWidget *list;
};

// Rows of one fixed height (the design's, in proportion to the list's font), each drawn as its
// plain text.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    explicit FixedRowDelegate(QWidget *list)
        : QStyledItemDelegate(list), rowHeight(Scaled(ProgramRowHeight, DesignScale(list)))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the height is fixed; the width stays what the base delegate measures.
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
    }

private:
    int rowHeight;
};

// A choice box with its caption above it.
QComboBox *addChoiceBox(QWidget *parent, QLabel *&caption, const char *captionName, const QString &captionText,
                        const QSize &captionSize, const char *name, const QStringList &items, int selected,
                        const QRect &geometry)
{
    // The caption is placed 23 pixels above the box's top-left corner and given the size passed
    // in.
    const QRect captionGeometry(geometry.topLeft() - QPoint(0, 23), captionSize);
    auto *box = AddCaptioned<QComboBox>(parent, caption, captionName, captionText, captionGeometry, name, geometry);
    box->addItems(items);
    box->setCurrentIndex(selected);
    return box;
}

// "05", "06", ... with `width` digits.
QStringList numberItems(int first, int last, int width)
{
    QStringList items;
    for (int value = first; value <= last; ++value)
        items << QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    return items;
}

// The day box's items, by the index Programs::DaysOfChoice reads.
QStringList dayChoices()
{
    // The order must match Programs::DaysOfChoice: the seven days at indices 0 to 6, then the
    // three groups at 7, 8 and 9.
    static constexpr std::array items{
        QT_TRANSLATE_NOOP("ProgramTab", "Lunedì"),    QT_TRANSLATE_NOOP("ProgramTab", "Martedi"),
        QT_TRANSLATE_NOOP("ProgramTab", "Mercoledì"), QT_TRANSLATE_NOOP("ProgramTab", "Giovedì"),
        QT_TRANSLATE_NOOP("ProgramTab", "Venerdì"),   QT_TRANSLATE_NOOP("ProgramTab", "Sabato"),
        QT_TRANSLATE_NOOP("ProgramTab", "Domenica"),  QT_TRANSLATE_NOOP("ProgramTab", "Lun.-Ven."),
        QT_TRANSLATE_NOOP("ProgramTab", "Sab.-Dom."), QT_TRANSLATE_NOOP("ProgramTab", "Tutti i giorni")};
    QStringList choices;
    // QT_TRANSLATE_NOOP only marks the strings; they are translated here, each time the items are
    // built.
    for (const char *item : items)
        choices << ProgramTab::tr(item);
    return choices;
}

void report(const Programs::ProgramFileResult &result, const QString &fileName, QWidget *parent)
{
    const QString message = Programs::ProgramFileMessage(result, fileName);
    // An empty message means there is nothing to report, and then no box is shown.
    if (!message.isEmpty())
        Messages::Error(message, parent);
}
} // namespace

ProgramTab::ProgramTab(QTabWidget &pages, ThermostatLink &link, ThermostatModel &thermostat)
    : LazyTab(pages, "Settimana", tr("&2 Settimana")), link(link), thermostat(thermostat)
{
    // A completed read stored in the model reaches the tab through this connection, and the tab
    // then shows it.
    connect(&thermostat, &ThermostatModel::ProgramsRead, this, &ProgramTab::ShowProgramsRead);
}

void ProgramTab::Build()
{
    QWidget *tab = this;
    GroupBox_week_tab2 = AddControl<QGroupBox>(tab, "GroupBox_week_tab2", tr("Programma"), {24, 16, 369, 57});
    rb_week = AddControl<QRadioButton>(GroupBox_week_tab2, "rb_week", tr("Settimana"), {48, 24, 81, 17});
    rb_jolly = AddControl<QRadioButton>(GroupBox_week_tab2, "rb_jolly", tr("Jolly"), {240, 24, 113, 17});
    // The week program is checked before the toggled handlers are connected, so building the tab
    // triggers no listing.
    rb_week->setChecked(true);
    updBtn_tab2 = AddControl<QPushButton>(tab, "updBtn_tab2", tr("Aggiorna"), {424, 23, 75, 25});

    proglistbox = AddControl<QListWidget>(tab, "proglistbox", {24, 88, 475, 277});
    proglistbox->setAccessibleName(tr("Punti del programma")); // it has no caption to lend it one
    // With single selection, ListKeyDown's first selected item is the only one.
    proglistbox->setSelectionMode(QAbstractItemView::SingleSelection);
    proglistbox->setUniformItemSizes(true);
    // Uniform sizes let the list take every row's height from the fixed-height delegate.
    proglistbox->setItemDelegate(new FixedRowDelegate(proglistbox));

    // Defaults: Monday, hour index 12 (12), minute index 30 (30), degree index 15 (20 °C) and
    // tenth 0.
    cb_day_tab2 = addChoiceBox(tab, lbl_day, "lbl_day", tr("Giorno"), {35, 17}, "cb_day_tab2", dayChoices(), 0,
                               {24, 400, 113, 21});
    cb_hour = addChoiceBox(tab, lbl_hour, "lbl_hour", tr("Ora"), {22, 17}, "cb_hour", numberItems(0, 23, 2), 12,
                           {143, 400, 49, 21});
    cb_min = addChoiceBox(tab, lbl_min, "lbl_min", tr("Minuti"), {32, 17}, "cb_min", numberItems(0, 59, 2), 30,
                          {198, 400, 43, 21});
    cb_temp_degree = addChoiceBox(tab, lbl_degree, "lbl_degree", tr("Gradi"), {29, 17}, "cb_temp_degree",
                                  numberItems(5, 40, 2), 15, {303, 400, 42, 21});
    cb_temp_dec_degree = addChoiceBox(tab, lbl_dec_degree, "lbl_dec_degree", tr("Decimi"), {34, 17},
                                      "cb_temp_dec_degree", numberItems(0, 9, 1), 0, {351, 400, 42, 21});

    btn_addTemp = AddControl<QPushButton>(tab, "btn_addTemp", tr("Aggiungi"), {424, 398, 75, 25});
    btn_sendTemp = AddControl<QPushButton>(tab, "btn_sendTemp", tr("Invia"), {24, 440, 75, 25});
    btn_saveTemp = AddControl<QPushButton>(tab, "btn_saveTemp", tr("Salva"), {143, 440, 75, 25});
    btn_loadTemp = AddControl<QPushButton>(tab, "btn_loadTemp", tr("Importa"), {270, 440, 75, 25});

    // Checking either radio button unchecks the other; the handler runs once, for the checked one.
    const auto onProgramChosen = [this](bool checked) {
        if (checked)
            ShowChosenProgram();
    };
    connect(rb_week, &QRadioButton::toggled, this, onProgramChosen);
    connect(rb_jolly, &QRadioButton::toggled, this, onProgramChosen);
    connect(btn_addTemp, &QPushButton::clicked, this, &ProgramTab::AddPoint);
    connect(btn_saveTemp, &QPushButton::clicked, this, &ProgramTab::SaveToFile);
    connect(btn_loadTemp, &QPushButton::clicked, this, &ProgramTab::LoadFromFile);
    // The filter turns Delete into VirtualKeyDelete and every other key into 0; ListKeyDown gets
    // the result.
    proglistbox->installEventFilter(new KeyDownFilter(
        proglistbox, [](int qtKey) { return qtKey == Qt::Key_Delete ? VirtualKeyDelete : 0; },
        [this](int key) { ListKeyDown(key); }, KeyDownFilter::Control::SeesKey));
    connect(updBtn_tab2, &QPushButton::clicked, this, &ProgramTab::Refresh);
    connect(btn_sendTemp, &QPushButton::clicked, this, &ProgramTab::Send);
    proglistbox->installEventFilter(new SelectOnTabFocus(proglistbox));
    BuildProgramTools();
}

void ProgramTab::SetProgramPoint(int time, int temperature, bool week)
{
    Programs::SetProgramPoint(week ? weekProgram : jollyProgram, time, temperature);
}

void ProgramTab::ShowProgram()
{
    EnsureBuilt();
    // Both programs are sorted, not only the shown one, so row-based code such as SelectedDay and
    // the undo record always see ordered lists.
    Programs::SortProgram(weekProgram);
    Programs::SortProgram(jollyProgram);
    const bool week = rb_week->isChecked();
    proglistbox->clear();
    proglistbox->addItems(Programs::ProgramLines(week ? weekProgram : jollyProgram, week));
    // This records the undo steps for whatever changed before the listing.
    ProgramsChanged();
}

void ProgramTab::AddPoint()
{
    EnsureBuilt();
    const bool week = rb_week->isChecked();
    // The hour and minute boxes start at 0, so their indices are the hour and the minute
    // themselves.
    const int minute = Programs::MinuteOfDay(cb_hour->currentIndex(), cb_min->currentIndex());
    if (!week) {
        // Resetting the day to Monday makes DaysOfChoice give only day 0, so the point's time is
        // just the minute of the day.
        cb_day_tab2->setCurrentIndex(0); // the day plays no part in a Jolly point
        if (!Programs::JollyAccepts(jollyProgram, minute)) {
            Messages::Information(Programs::JollyStartMessage(), this);
            return;
        }
    }
    const int temperature = Programs::TempOfChoice(cb_temp_degree->currentIndex(), cb_temp_dec_degree->currentIndex());
    // For example "Lun.-Ven." (index 7) at 07:30 sets the times 450, 1890, 3330, 4770 and 6210,
    // and each one replaces or adds a point.
    for (const int day : Programs::DaysOfChoice(cb_day_tab2->currentIndex()))
        SetProgramPoint(day * MinutesPerDay + minute, temperature, week);
    ShowProgram();
}

void ProgramTab::ListKeyDown(int key)
{
    EnsureBuilt();
    const QList<QListWidgetItem *> selected = proglistbox->selectedItems();
    if (key != VirtualKeyDelete || selected.isEmpty())
        return;
    const int row = proglistbox->row(selected.first());
    // The count passed in is the listing's line count, which LineDeletable uses for the Jolly
    // start rule.
    if (!Programs::LineDeletable(rb_week->isChecked(), row, proglistbox->count()))
        return;
    ProgramPointList &program = ShownProgram();
    // A row beyond the program means the listing is stale. Deleting by that row would remove the
    // wrong point, or none at all.
    if (row >= program.Count()) {
        // The program changed without being listed again: show what it holds now, delete nothing.
        ShowProgram();
        return;
    }
    // The point and its line are removed at the same index, which holds because the listing
    // mirrors the sorted program.
    program.Delete(row);
    delete proglistbox->takeItem(row);
    // No ShowProgram follows, so the undo step is recorded here directly.
    ProgramsChanged();
}

void ProgramTab::ShowChosenProgram()
{
    EnsureBuilt();
    ShowProgram();
}

ProgramPointList &ProgramTab::ShownProgram() { return rb_week->isChecked() ? weekProgram : jollyProgram; }

// The dialog of one kind, created when first needed. Any typed name is taken, whatever its
// extension and whether or not it exists: the filter only narrows the listing, so a .wk file
// can be loaded into the Jolly program by its name. An existing file is replaced without a
// question, as the save has always done; the question would also name the file before its
// enforced extension is added.
QFileDialog &ProgramTab::FileDialog(QFileDialog *&dialog, const char *name, int acceptMode)
{
    // The dialog is parented to the window and kept, so later uses reopen it with its last folder
    // and name.
    if (!dialog) {
        dialog = new QFileDialog(window());
        dialog->setObjectName(name);
        dialog->setAcceptMode(static_cast<QFileDialog::AcceptMode>(acceptMode));
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return *dialog;
}

void ProgramTab::SaveToFile()
{
    EnsureBuilt();
    // The save dialog is shared by both kinds; chooseFile resets its filter and suffix on every
    // use.
    const Programs::ProgramFileKind kind = Programs::FileKindOf(rb_week->isChecked());
    QFileDialog &dialog = FileDialog(weekSaveDialog, "weekSaveDialog", QFileDialog::AcceptSave);
    const QString chosen = chooseFile(dialog, kind);
    if (chosen.isEmpty())
        return;
    // WithExtension may change the typed name. The dialog is then given the name actually written,
    // so it offers that name next time.
    const QString fileName = Programs::WithExtension(chosen, kind.extension);
    if (fileName != chosen)
        dialog.selectFile(fileName);
    report(Programs::SaveProgramFile(ShownProgram(), fileName), fileName, this);
}

void ProgramTab::LoadFromFile()
{
    EnsureBuilt();
    const QString fileName = chooseFile(FileDialog(weekOpenDialog, "weekOpenDialog", QFileDialog::AcceptOpen),
                                        Programs::FileKindOf(rb_week->isChecked()));
    if (fileName.isEmpty())
        return;
    // The load goes into the program being shown, whichever file kind the name has.
    const Programs::ProgramFileResult result = Programs::LoadProgramFile(ShownProgram(), fileName);
    // The listing is refreshed before any error is shown, so it reflects whatever the load left in
    // the program.
    ShowProgram();
    report(result, fileName, this);
}
