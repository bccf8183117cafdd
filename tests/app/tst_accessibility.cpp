// Every window read by a screen reader and worked from the keyboard: each control has a name
// (its caption, or the caption beside it), the Info panels' texts reach the reader as they
// change, the Tab key visits the controls in the order they are placed, and the focused
// control can always be seen.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/application.h"
#include "tests/app/captioncheck.h"
#include "tests/app/programwindows.h"

namespace {
using CaptionCheck::InWindow;
using CaptionCheck::PathOf;

// A tab control's focus is its tab bar's.
bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy()
           && !qobject_cast<const QTabWidget *>(widget);
}

// The controls of a window that the Tab key may stop at, as shown now; the parts of a control
// that takes the focus itself are not counted apart.
QList<QWidget *> focusableControls(const QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!takesTabFocus(widget) || !widget->isVisibleTo(&window) || !widget->isEnabled())
            continue;
        bool part = false;
        for (const QWidget *above = widget->parentWidget(); above != &window; above = above->parentWidget())
            part = part || takesTabFocus(above);
        if (!part)
            controls.append(widget);
    }
    return controls;
}

// The caption a label beside the control gives it, without its Alt-key mark.
QString captionBeside(const QWidget *control)
{
    for (const QLabel *label : control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == control)
            return QString(label->text()).remove(u'&');
    return {};
}

// What a reader calls the control: its own name, and the names of the labels that label it (on
// Linux a choice box's name is its value, and its caption reaches the reader as its label).
QStringList namesOf(QAccessibleInterface *face)
{
    QStringList names{face->text(QAccessible::Name)};
    for (const auto &[label, relation] : face->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    names.removeAll(QString());
    return names;
}

void checkNames(QStringList &found, QWidget *control)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    const QString caption = captionBeside(control);
    const QStringList names = namesOf(face);
    if (names.isEmpty())
        found << PathOf(control) + QStringLiteral(" has no name");
    else if (!caption.isEmpty() && !names.contains(caption))
        found << QStringLiteral("%1 is called %2, its caption says \"%3\"")
                     .arg(PathOf(control), names.join(QStringLiteral(", ")), caption);
    if (qobject_cast<QTabBar *>(control))
        for (int tab = 0; tab < face->childCount(); ++tab)
            if (face->child(tab)->text(QAccessible::Name).isEmpty())
                found << QStringLiteral("%1: tab %2 has no name").arg(PathOf(control)).arg(tab);
}

// Rows run top to bottom: a control lower than another, not sharing any height with it, comes
// after it; controls sharing a height run left to right.
bool placedBefore(const QRect &one, const QRect &other)
{
    const bool sameRow = one.top() <= other.bottom() && other.top() <= one.bottom();
    return sameRow ? one.left() < other.left() : one.top() < other.top();
}

// The controls of the window the Tab key visits from the first one, once round.
QList<QWidget *> tabRound(const QWidget *window, QWidget *first)
{
    QList<QWidget *> visited;
    first->setFocus(Qt::TabFocusReason);
    for (QWidget *focus = QApplication::focusWidget();
         focus && window->isAncestorOf(focus) && !visited.contains(focus) && visited.size() < 100;
         focus = QApplication::focusWidget()) {
        visited.append(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return visited;
}

// Relative luminance of a colour (WCAG 2), for contrast ratios.
double luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// How many pixels change between the two pictures by a contrast of at least 3:1.
int pixelsChangedClearly(const QImage &one, const QImage &other)
{
    int changed = 0;
    for (int y = 0; y < std::min(one.height(), other.height()); ++y)
        for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
            const double a = luminance(one.pixel(x, y)), b = luminance(other.pixel(x, y));
            if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3.0)
                ++changed;
        }
    return changed;
}

QImage pictureOf(QWidget *control)
{
    QApplication::processEvents();
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
// The control's picture while it has the focus. On a busy machine the platform may hand the
// activation back to a window looked at before, late, and focus shows only in the active window:
// the focus is then given again.
QImage focusedPictureOf(QWidget &window, QWidget *control)
{
    QImage picture;
    for (int attempt = 0; attempt < 5; ++attempt) {
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
            continue;
        control->setFocus(Qt::TabFocusReason);
        picture = pictureOf(control);
        if (control->hasFocus())
            break;
    }
    return picture;
}
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ApplyVisualStyle(*qApp)); } // the program's look, as at start-up
    void everyControlHasAName();
    void infoPanelsTellTheirTexts();
    void tabKeyFollowsThePlaces();
    void focusedControlIsAlwaysSeen();
};

void TestAccessibility::everyControlHasAName()
{
    const ProgramWindows windows;
    QStringList found;
    windows.LookAtEach([&found](QWidget &window) {
        QList<QWidget *> controls = focusableControls(window);
        for (QProgressBar *bar : window.findChildren<QProgressBar *>())
            controls.append(bar);
        for (QWidget *control : controls)
            checkNames(found, control);
    });
    QVERIFY2(CaptionCheck::NoFaults(found), "faults listed above");
}

// A reader finds the panels' texts among the window's objects, as the replies leave them.
void TestAccessibility::infoPanelsTellTheirTexts()
{
    const ProgramWindows windows; // its replies fill the panels
    const WindowView &view = View(windows.Main());
    QStringList read;
    std::function<void(QAccessibleInterface *)> readAll = [&](QAccessibleInterface *face) {
        if (face->role() == QAccessible::StaticText && !face->state().invisible)
            read << face->text(QAccessible::Name);
        for (int i = 0; i < face->childCount(); ++i)
            readAll(face->child(i));
    };
    readAll(QAccessible::queryAccessibleInterface(view.Info));
    for (const QLabel *text : {view.Tab1Label1, view.Tab1Label2, view.Tab1Label3, view.Tab1Label4, view.Tab1Label5,
                               view.Tab1Label7, view.Tab1Label8}) {
        QVERIFY2(!text->text().isEmpty(), qPrintable(text->objectName()));
        QVERIFY2(read.contains(text->text()), qPrintable(text->text()));
    }
}

void TestAccessibility::tabKeyFollowsThePlaces()
{
    const ProgramWindows windows;
    QStringList found;
    windows.LookAtEach([&found](QWidget &shown) {
        QWidget *window = &shown;
        const QList<QWidget *> controls = focusableControls(*window);
        if (controls.isEmpty())
            return;
        const QList<QWidget *> round =
            tabRound(window, *std::min_element(controls.begin(), controls.end(), [&](QWidget *a, QWidget *b) {
                         return placedBefore(InWindow(*window, a), InWindow(*window, b));
                     }));
        for (qsizetype i = 1; i < round.size(); ++i)
            if (placedBefore(InWindow(*window, round[i]), InWindow(*window, round[i - 1])))
                found << QStringLiteral("Tab goes from %1 back to %2").arg(PathOf(round[i - 1]), PathOf(round[i]));
        // A radio button is reached through the checked one of its group, with the arrow keys.
        for (QWidget *control : controls) {
            const auto *radio = qobject_cast<QRadioButton *>(control);
            const bool byArrows =
                radio && std::any_of(round.begin(), round.end(), [radio](QWidget *visited) {
                    return qobject_cast<QRadioButton *>(visited) && visited->parentWidget() == radio->parentWidget();
                });
            if (!round.contains(control) && !byArrows)
                found << PathOf(control) + QStringLiteral(" is never reached with Tab");
        }
    });
    QVERIFY2(CaptionCheck::NoFaults(found), "faults listed above");
}

// Focus marks a control with a ring as wide as a line round it, of 3:1 contrast at least.
void TestAccessibility::focusedControlIsAlwaysSeen()
{
    const ProgramWindows windows;
    QStringList found;
    windows.LookAtEach([&found](QWidget &shown) {
        QWidget *window = &shown;
        for (QWidget *control : focusableControls(*window)) {
            // A tab bar shows its focus on the tab shown.
            const auto *bar = qobject_cast<QTabBar *>(control);
            const QRect marked = bar ? bar->tabRect(bar->currentIndex()) : control->rect();
            const QImage focused = focusedPictureOf(*window, control).copy(marked);
            control->clearFocus();
            const QImage unfocused = pictureOf(control).copy(marked);
            const int ring = 2 * (marked.width() + marked.height()) - 4;
            const int changed = pixelsChangedClearly(focused, unfocused);
            if (changed < ring)
                found << QStringLiteral("%1 shows its focus in %2 pixels, a line round it is %3")
                             .arg(PathOf(control))
                             .arg(changed)
                             .arg(ring);
        }
    });
    QVERIFY2(CaptionCheck::NoFaults(found), "faults listed above");
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
