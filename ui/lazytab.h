#pragma once

#include <QShowEvent>
#include <QTabWidget>
#include <QWidget>

#include "ui/formcontrols.h"

// A tab whose controls are made when it is first shown or used, so that start-up makes only
// what is on the screen. Whatever reaches the controls calls EnsureBuilt first.
class LazyTab : public QWidget {
    Q_OBJECT
public:
    // Makes the controls now, as the tab's first showing or use would.
    void EnsureBuilt()
    {
        if (built)
            return;
        built = true;
        Build();
        LetEnterClickButtons(this);
        if (isVisible())
            showMadeControls();
    }

    bool IsBuilt() const { return built; }
    // The user brought the tab to the front: what it shows is refreshed, if it refreshes then.
    virtual void Selected() {}

protected:
    // Adds the tab to pages while it is empty: a filled page added later would have every
    // control styled again.
    LazyTab(QTabWidget &pages, const char *name, const QString &caption) : QWidget(&pages)
    {
        setObjectName(name);
        pages.addTab(this, caption);
    }
    virtual void Build() = 0;
    void showEvent(QShowEvent *event) override
    {
        EnsureBuilt();
        QWidget::showEvent(event);
    }

private:
    // Qt shows a widget's children as it shows the widget; those made while the tab is already on
    // the screen (built as it is first shown) are shown here, but for any the tab hid itself.
    void showMadeControls()
    {
        for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && control->isHidden() && !control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                control->show();
    }

    bool built = false;
};
