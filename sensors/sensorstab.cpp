#include "sensors/sensorstab.h"

#include <QDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "common/ipaddress.h"
#include "common/thermostats.h"
#include "link/messagecodes.h"
#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "sensors/discovery.h"
#include "sensors/macread.h"
#include "sensors/namewrite.h"
#include "sensors/registrationdialog.h"
#include "sensors/renamedialog.h"
#include "sensors/sensorlist.h"
#include "ui/formcontrols.h"
#include "ui/keyfilter.h"
#include "ui/messages.h"
#include "ui/waitdialog.h"
#include "ui/windowlook.h"

namespace {
constexpr int NameColumn = 0;
constexpr int AddressColumn = 1;

// Draws the grid lines of a report-style list: a line under each row and right of each cell.
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

Qt::CheckState checkState(bool checked) { return checked ? Qt::Checked : Qt::Unchecked; }
} // namespace

SensorsTab::SensorsTab(QTabWidget &pages, ThermostatLink &link, Thermostats &thermostats, ThermostatModel &thermostat,
                       const Web::ServiceSetting &webService)
    : LazyTab(pages, "Sensori", tr("&5 Sensori")),
      link(link),
      thermostats(thermostats),
      thermostat(thermostat),
      webService(webService),
      discovery(new Discovery(thermostats, thermostat, this))
{
    connect(discovery, &Discovery::BeaconHeard, this, [this](const QString &address) {
        EnsureBuilt();
        heardAddresses->appendPlainText(address);
    });
    connect(discovery, &Discovery::BeaconsCleared, this, [this] {
        EnsureBuilt();
        heardAddresses->clear();
    });
    connect(discovery, &Discovery::NamesRecorded, this, &SensorsTab::FillSensorList);
    connect(discovery, &Discovery::WaitOver, this, &SensorsTab::CloseWaitDialog);
    connect(discovery, &Discovery::NothingHeard, this,
            [this] { Messages::Information(tr("Nessun termostato trovato"), this); });
    connect(discovery, &Discovery::Ended, this, &SensorsTab::DiscoveryEnded);
    connect(&link, &ThermostatLink::PacketReceived, this, &SensorsTab::ReplyReceived);
}

void SensorsTab::Build()
{
    ListView1 = AddControl<QTreeWidget>(this, "ListView1", {16, 16, 491, 321});
    ListView1->setAccessibleName(tr("Sensori")); // named as its tab, having no caption
    SetupSensorList();
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) { RowCheckChanged(item); });
    // Delete, Enter and F1 are the list's commands, not its own keys.
    ListView1->installEventFilter(new KeyDownFilter(
        ListView1, Sensors::VirtualKeyOf, [this](int key) { KeyPressed(key); }, KeyDownFilter::Control::DoesNotSeeKey));

    registerButton = AddControl<QPushButton>(this, "regSenseBtn_tab5", tr("Registra sensore (F1)"), {16, 360, 129, 25});
    updateListBtn_tab5 = AddControl<QPushButton>(this, "updateListBtn_tab5", tr("Aggiorna Lista"), {160, 360, 97, 25});
    connect(registerButton, &QPushButton::clicked, this, &SensorsTab::RegisterSensor);
    connect(updateListBtn_tab5, &QPushButton::clicked, this, &SensorsTab::FindThermostats);
    QWidget::setTabOrder(ListView1, registerButton);
    QWidget::setTabOrder(registerButton, updateListBtn_tab5);

    heardAddresses = new QPlainTextEdit(this);
    heardAddresses->setObjectName("Memo1");
    heardAddresses->setLineWrapMode(QPlainTextEdit::NoWrap);
    heardAddresses->hide();
    FillSensorList();
}

// A name reply outside a discovery rebuilds the list, as every name reply does.
void SensorsTab::ReplyReceived(const Packet &packet)
{
    if (packet.code == Code(MessageCode::Name) && !discovery->IsRunning())
        FillSensorList();
}

// Once, as the list is created: a report with whole-row selection and read-only captions.
void SensorsTab::SetupSensorList()
{
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setItemDelegate(new GridLineDelegate(ListView1));
    ListView1->setHeaderLabels({tr("Nome"), tr("Indirizzo IP")});
    // "Indirizzo IP" takes the rest of the width (the design's 170 pixels less the frame), so
    // that no scroll bar shows.
    ListView1->setColumnWidth(NameColumn, Scaled(320, DesignScale(ListView1)));
}

// Until the tab is made there is no list to fill: making it fills it.
void SensorsTab::FillSensorList()
{
    if (!IsBuilt())
        return;
    ListView1->clear();
    if (thermostats.devList.IsEmpty())
        return;
    const QScopedValueRollback<bool> quiet(preventRecall, true);
    QList<QTreeWidgetItem *> items;
    for (const Sensors::SensorRow &row : Sensors::SensorRows(thermostats.devList, thermostat.Address())) {
        auto *item = new QTreeWidgetItem(QStringList{row.name, row.address});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(NameColumn, checkState(row.checked));
        items.append(item);
    }
    ListView1->addTopLevelItems(items);
}

void SensorsTab::Selected() { FillSensorList(); }

// Whether the user checked or unchecked it, the changed row ends up the only checked one, and
// its thermostat the active one. No connection is opened. A row whose address is not one (the
// settings file may hold any text) is not made active: its check goes back, and the user is told.
void SensorsTab::RowCheckChanged(QTreeWidgetItem *item)
{
    EnsureBuilt();
    if (preventRecall)
        return;
    const QScopedValueRollback<bool> quiet(preventRecall, true);
    const QString address = item->text(AddressColumn);
    if (!IsDottedQuad(address)) {
        item->setCheckState(NameColumn, checkState(address == thermostat.Address()));
        Messages::Error(
            tr("L'indirizzo del termostato %1 non è un indirizzo IP: %2").arg(item->text(NameColumn), address), this);
        return;
    }
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(NameColumn, Qt::Unchecked);
    item->setCheckState(NameColumn, Qt::Checked);
    thermostat.SetAddress(item->text(AddressColumn));
}

void SensorsTab::KeyPressed(int key)
{
    EnsureBuilt();
    QTreeWidgetItem *selected = ListView1->selectedItems().value(0);
    const Sensors::SelectedRow which = !selected ? Sensors::SelectedRow::None
                                       : selected->checkState(NameColumn) == Qt::Checked
                                           ? Sensors::SelectedRow::Checked
                                           : Sensors::SelectedRow::Unchecked;
    const int row = selected ? ListView1->indexOfTopLevelItem(selected) : -1;
    switch (Sensors::ActionForKey(key, which)) {
    case Sensors::KeyAction::RefuseRemoval:
        Messages::Error(tr("Impossibile rimuovere termostato attivo"), this);
        break;
    case Sensors::KeyAction::Remove:
        RemoveSensor(row);
        break;
    case Sensors::KeyAction::Rename:
        RenameSensor(row);
        break;
    case Sensors::KeyAction::Register:
        RegisterSensor();
        break;
    case Sensors::KeyAction::Nothing:
        break;
    }
}

void SensorsTab::RemoveSensor(int row)
{
    if (row < 0 || row >= thermostats.devList.Count())
        return;
    thermostats.devList.Delete(row);
    FillSensorList();
    // The row that took its place is selected, so the keyboard goes on from there.
    if (QTreeWidgetItem *next = ListView1->topLevelItem(std::min(row, ListView1->topLevelItemCount() - 1)))
        ListView1->setCurrentItem(next);
}

// The new name is written to the active thermostat, the one being renamed, wherever the last
// request went; the row and the known thermostat take it at once. The name accepted travels
// with its task: the dialog may be opened again before the task goes out.
void SensorsTab::RenameSensor(int row)
{
    const std::optional<QString> name = AskSensorName(ListView1->topLevelItem(row)->text(NameColumn));
    if (!name)
        return;
    new NameWrite(link, thermostat.Address(), *name, this);
    // The dialog's own event loop may have rebuilt the list meanwhile: look the row up again.
    if (QTreeWidgetItem *item = ListView1->topLevelItem(row)) {
        const QScopedValueRollback<bool> quiet(preventRecall, true);
        item->setText(NameColumn, *name);
    }
    if (row < thermostats.devList.Count())
        thermostats.devList.Get(row).name = *name;
}

// The rename dialog, shown again with what was typed for as long as the name holds a character
// that the thermostat cannot keep; nothing when cancelled.
std::optional<QString> SensorsTab::AskSensorName(const QString &current)
{
    RenameDialog dialog(window());
    dialog.SetName(current);
    while (Messages::Exec(dialog) == QDialog::Accepted) {
        const QString name = dialog.Name();
        const std::optional<QString> unstorable = Sensors::UnstorableCharacter(name);
        if (!unstorable)
            return name;
        Messages::Error(
            tr("Il nome non può contenere il carattere \"%1\", che il termostato non sa memorizzare.").arg(*unstorable),
            this);
    }
    return std::nullopt;
}

// ---- registration --------------------------------------------------------------------------

// Only the active thermostat is registered: the selected row must be the checked one. The MAC
// request goes to the active thermostat, wherever the previous request went.
void SensorsTab::RegisterSensor()
{
    EnsureBuilt();
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    if (selected.size() != 1 || selected.first()->checkState(NameColumn) != Qt::Checked)
        return;
    if (!WebServiceAddress())
        return;
    // The dialog opens once the reply has been handled: nothing modal opens while the link holds
    // back every other line, or its watchdog would end and reopen the connection under the dialog.
    auto *reading = new MacRead(link, thermostat.Address(), this);
    connect(reading, &MacRead::Finished, this,
            [this](const QString &mac) { QTimer::singleShot(0, this, [this, mac] { OpenRegistrationDialog(mac); }); });
}

// The web service's address, checked; nothing after telling the user what to set.
std::optional<QUrl> SensorsTab::WebServiceAddress()
{
    return Web::UsableServiceAddress(webService,
                                     [this](const QString &message) { Messages::Information(message, this); });
}

void SensorsTab::OpenRegistrationDialog(const QString &mac)
{
    const std::optional<QUrl> address = WebServiceAddress();
    if (!address)
        return;
    if (!registrationDialog)
        registrationDialog = new RegistrationDialog(window());
    registrationDialog->SetTarget(mac, *address);
    Messages::Exec(*registrationDialog);
}

// ---- discovery -----------------------------------------------------------------------------

// The wait dialog shows while the discovery runs; closing it by "Annulla" or Esc cancels it.
void SensorsTab::FindThermostats()
{
    QString problem;
    if (!discovery->Start(&problem)) {
        Messages::Error(problem, this);
        return;
    }
    if (!waitDialog)
        waitDialog = new WaitDialog(window());
    waitDialog->Hold(true);
    if (Messages::Exec(*waitDialog) == QDialog::Rejected)
        discovery->Cancel();
}

void SensorsTab::CloseWaitDialog()
{
    if (waitDialog && waitDialog->isVisible())
        waitDialog->accept();
}

void SensorsTab::DiscoveryEnded(const QString &problems)
{
    if (!problems.isEmpty())
        QTimer::singleShot(0, this, [this, problems] { Messages::Error(problems, this); });
}
