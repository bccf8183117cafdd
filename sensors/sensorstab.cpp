#include "app/main.h"

#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "app/formcontrols.h"

namespace {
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
} // namespace

void TForm1::BuildSensoriTab()
{
    ListView1 = AddControl<QTreeWidget>(Sensori, "ListView1", {16, 16, 491, 321});
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setItemDelegate(new GridLineDelegate(ListView1));
    ListView1->setHeaderLabels({"Nome", "Indirizzo IP"});
    // "Indirizzo IP" takes the rest of the width (170 pixels less the frame), so that no
    // scroll bar shows.
    ListView1->setColumnWidth(0, 320);

    regSenseBtn_tab5 =
        AddControl<QPushButton>(Sensori, "regSenseBtn_tab5", "Registra sensore (F1)", {16, 360, 129, 25});
    updateListBtn_tab5 = AddControl<QPushButton>(Sensori, "updateListBtn_tab5", "Aggiorna Lista", {160, 360, 97, 25});
    QWidget::setTabOrder(ListView1, regSenseBtn_tab5);
    QWidget::setTabOrder(regSenseBtn_tab5, updateListBtn_tab5);
}
