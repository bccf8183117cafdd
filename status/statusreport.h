#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "common/thermostatvalues.h"
#include "link/packets.h"

// What a status reply (code 0x16) asks the window to show: the Info tab's texts and panel
// visibilities, and the Settings tab's fields. Decoded without any window so that it can be
// tested and fuzzed on its own.
struct StatusReport {
    QString temperature; // Tab1Label1
    QString setPoint;    // Tab1Label2
    QString mode;        // Tab1Label3
    QString clock;       // Tab1Label4
    QString season;      // Tab1Label5

    // Tab1Panel6 with Tab1Label6: shown only in Auto or Jolly mode with a next change
    // reported. When empty the panel is hidden and its text left as it was.
    std::optional<QString> nextChange;

    // Tab1Panel7 with Tab1Label7: shown only in holiday mode with days left; when empty the
    // panel is hidden and its text left as it was.
    std::optional<QString> holidayLeft;

    // Settings tab.
    QString manualTemperature;     // EditmanTemp_tab3
    std::optional<int> modeButton; // 0..3: RadioButton1..4; empty: none checked
    bool winter = true;            // RadioButton6, else RadioButton5
    QString holidayDays;           // Editdayholiday
    bool webConnection = false;    // CheckBox_webconnection
    QString delta;                 // Editdelta
};

// The next program change as the Info tab shows it: in Auto mode with its day (0 Monday ...
// 6 Sunday, a later one kept as sent), in Jolly mode without; none in the other modes or when
// the thermostat reports none.
struct NextChangeTime {
    std::optional<int> day;
    int hour = 0;
    int minute = 0;
};
std::optional<NextChangeTime> NextChangeOf(const StatusValues &values);

// The number of data bytes a complete status reply carries.
constexpr int StatusReplyBytes = 17;

// Decodes a status reply's numbers; nothing for an incomplete reply, as DecodeStatusReply.
std::optional<StatusValues> DecodeStatusValues(const Packet &pkt);
// The texts and choices the window shows for these numbers.
StatusReport StatusReportOf(const StatusValues &values, const QLocale &locale = QLocale());

// Decodes a status reply. A reply shorter than StatusReplyBytes is incomplete and gives
// nothing: the window then keeps what it shows rather than filling the missing fields
// (among them the Settings tab's values, which the user may send back) with zeros.
// Bytes past the seventeenth are ignored.
std::optional<StatusReport> DecodeStatusReply(const Packet &pkt, const QLocale &locale = QLocale());
