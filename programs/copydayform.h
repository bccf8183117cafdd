#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "common/weekminute.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// "Copia giorno": the day whose points are copied and the days that receive them. The source
// day cannot be a target; OK needs at least one target.
class CopyDayForm : public QDialog {
    Q_OBJECT

public:
    explicit CopyDayForm(QWidget *parent = nullptr);

    void SetSource(int day);
    int Source() const;
    std::vector<int> Targets() const;
    void CheckTargets(const std::vector<int> &days); // adds the days to the checked ones

    QComboBox *cb_copyFrom = nullptr;
    std::array<QCheckBox *, DaysPerWeek> chk_copyTo{};
    QPushButton *btn_copyWorkdays = nullptr;
    QPushButton *btn_copyWeekend = nullptr;
    QPushButton *btn_copyOk = nullptr;

private:
    void sourceChanged();
    void targetsChanged();
};
