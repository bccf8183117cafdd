#pragma once

// What a window shows of its captions: each caption measured in its control's font against the
// room its control's style gives it, and the controls' places against each other. Each check
// returns what it found wrong, one line each, naming the control by its object names.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

#include "ui/lazytab.h"
#include "ui/panelpicture.h"

namespace CaptionCheck {

// "Settimana/lbl_min": the named widgets from the window down to this one.
inline QString PathOf(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(w->objectName());
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
        names.append(QString::fromLatin1(widget->metaObject()->className()));
    return names.join(u'/');
}

// The part of a rectangle of the widget (in its own coordinates) that its ancestors leave on the
// screen, in the coordinates of its window.
inline QRect VisiblePart(const QWidget *widget, QRect rect)
{
    rect &= widget->rect();
    for (const QWidget *w = widget; !w->isWindow(); w = w->parentWidget())
        rect = rect.translated(w->pos()) & w->parentWidget()->rect();
    return rect;
}

inline void checkRoom(QStringList &found, const QWidget *control, const QString &caption, const QSize &needed,
                      const QRect &room)
{
    const QRect visible = VisiblePart(control, room);
    if (needed.width() <= visible.width() && needed.height() <= visible.height())
        return;
    found << QStringLiteral("%1: \"%2\" needs %3 x %4 pixels, has %5 x %6")
                 .arg(PathOf(control), caption)
                 .arg(needed.width())
                 .arg(needed.height())
                 .arg(visible.width())
                 .arg(visible.height());
}

inline QSize textSize(const QWidget *control, const QString &text)
{
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

inline void checkLabel(QStringList &found, const QLabel *label)
{
    if (label->text().isEmpty())
        return;
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
        checkRoom(found, label, label->text(), {1, label->heightForWidth(room.width())}, room);
        return;
    }
    checkRoom(found, label, label->text(), label->fontMetrics().size(0, label->text()), room);
}

// A push button's caption keeps at least a space clear of the frame on either side; a check box
// or radio button needs what its style asks for its box, the caption and the focus frame round it.
inline void checkButton(QStringList &found, const QAbstractButton *button)
{
    if (qobject_cast<const QPushButton *>(button)) {
        const QSize text = textSize(button, button->text());
        const QSize frame(2, 2);
        const int space = button->fontMetrics().horizontalAdvance(u' ');
        checkRoom(found, button, button->text(), text + frame + QSize(2 * space, 0), button->rect());
    } else if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        const QSize needed(button->sizeHint().width(), textSize(button, button->text()).height());
        checkRoom(found, button, button->text(), needed, button->rect());
    }
}

// The style places a group box's title by its width: all of that place must be inside the box.
inline void checkGroupBox(QStringList &found, const QGroupBox *box)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    checkRoom(found, box, box->title(), label.size(), label);
}

inline void checkComboBox(QStringList &found, const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i)
        checkRoom(found, combo, combo->itemText(i), combo->fontMetrics().size(0, combo->itemText(i)), field);
}

inline void checkHeader(QStringList &found, const QHeaderView *header)
{
    if (!header->model())
        return;
    for (int section = 0; section < header->count(); ++section) {
        const QString caption = header->model()->headerData(section, header->orientation()).toString();
        const QRect room(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
        checkRoom(found, header, caption, {header->sectionSizeHint(section), header->sizeHint().height()}, room);
    }
}

// Tabs are as wide as their captions; a tab bar too narrow for them scrolls instead.
inline void checkTabBar(QStringList &found, const QTabBar *bar)
{
    for (int tab = 0; tab < bar->count(); ++tab) {
        const QRect place = bar->tabRect(tab);
        checkRoom(found, bar, bar->tabText(tab), place.size(), place);
    }
    for (const QToolButton *scroll : bar->findChildren<QToolButton *>())
        if (scroll->isVisible())
            found << QStringLiteral("%1: the tabs do not fit, the bar scrolls").arg(PathOf(bar));
}

// Every caption shown in the window (labels, buttons, check boxes, radio buttons, group box
// titles, choice box items, list headers, tabs) fits the room its control has for it.
inline QStringList CutCaptions(const QWidget &window)
{
    QStringList found;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            checkLabel(found, label);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            checkButton(found, button);
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
            checkGroupBox(found, box);
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            checkComboBox(found, combo);
        else if (const auto *header = qobject_cast<const QHeaderView *>(widget))
            checkHeader(found, header);
        else if (const auto *bar = qobject_cast<const QTabBar *>(widget))
            checkTabBar(found, bar);
    }
    return found;
}

// The page a control is shown on: its tab, or its window.
inline const QWidget *PageOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<const LazyTab *>(w) || w->isWindow())
            return w;
    return nullptr;
}

// The window's own controls, by their object names; a panel's picture is the background its
// text is drawn over.
inline QList<const QWidget *> ShownControls(const QWidget &window)
{
    QList<const QWidget *> controls;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const PanelPicture *>(widget))
            continue;
        if (widget->isVisibleTo(&window))
            controls.append(widget);
    }
    return controls;
}

inline QRect InWindow(const QWidget &window, const QWidget *widget)
{
    return {widget->mapTo(&window, QPoint(0, 0)), widget->size()};
}

// No control shown on a page lies over another shown there, and no control that takes the
// keyboard's focus is cut by the edge of what holds it.
inline QStringList CoveredControls(const QWidget &window)
{
    QStringList found;
    const QList<const QWidget *> controls = ShownControls(window);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget *one = controls[i];
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget *other = controls[j];
            if (PageOf(one) != PageOf(other) || one->isAncestorOf(other) || other->isAncestorOf(one))
                continue;
            const QRect overlap = InWindow(window, one) & InWindow(window, other);
            if (!overlap.isEmpty())
                found << QStringLiteral("%1 and %2 overlap by %3 x %4 pixels")
                             .arg(PathOf(one), PathOf(other))
                             .arg(overlap.width())
                             .arg(overlap.height());
        }
        if (one->focusPolicy() != Qt::NoFocus && !one->isWindow()
            && VisiblePart(one, one->rect()).size() != one->size())
            found << QStringLiteral("%1 is cut by the edge of %2").arg(PathOf(one), PathOf(one->parentWidget()));
    }
    return found;
}

// Lists each fault found, once, as a warning of the running test; true when there is none.
inline bool NoFaults(QStringList found)
{
    found.removeDuplicates();
    for (const QString &fault : found)
        qWarning("%s", qPrintable(fault));
    return found.isEmpty();
}

} // namespace CaptionCheck
