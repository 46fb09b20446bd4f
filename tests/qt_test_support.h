#pragma once

// Shared by the widget tests: the design's texts as Qt takes them, and a loaded window on screen
// whose clock is the test.

#include "lumora.h"
#include "qt_toolkit.h"
#include "window_design.h"

#include <QString>
#include <QWidget>
#include <QtTest>

namespace lumora {

inline QString qText(TextView text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// The window loaded and shown, on a clock that moves only when the test ticks.
struct ShownWindow {
    ShownWindow() : form(ui) {
        ui.load(form);
        ui.window()->show();
        exposed = QTest::qWaitForWindowExposed(ui.window());
    }
    // One interval passes: the timers tick.
    void tick() {
        now += std::chrono::milliseconds(200);
        ui.wakeTimers();
    }
    TimerGroup::Duration now{};
    qt::QtToolkit ui{[this] { return now; }};
    Lumora form;
    bool exposed = false;
};

} // namespace lumora
