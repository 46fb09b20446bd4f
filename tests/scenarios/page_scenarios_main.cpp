// The Lumora page for the scenario table: the window's own handlers, recording every Click, on a
// clock that the test steps. Its steps and readings are bound to JavaScript on the page's Module.

#include "allocation_count.h"
#include "random_input.h"
#include "scenario_json.h"
#include "web_toolkit.h"

#include <emscripten/bind.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <map>

namespace {

using namespace lumora;
using namespace lumora::scenarios;
using emscripten::val;

TimerGroup::Duration now{};
web::WebToolkit& toolkit() {
    static web::WebToolkit ui([] { return now; });
    return ui;
}
RecordingHandlers& handlers() {
    static RecordingHandlers recording(toolkit());
    return recording;
}

// One interval passes, and the timers' timeout goes off.
void stepClock() {
    now += tickInterval();
    toolkit().wakeTimers();
}

// A program write: the number of the run-time error it raised, or 0.
int write(int action, const std::string& name, int index, int value, int colour) {
    static std::vector<std::string> names; // a ControlId holds a view of its name
    names.push_back(name);
    const Step step{.action = static_cast<Action>(action),
                    .control = {names.back(), static_cast<std::int16_t>(index)},
                    .value = static_cast<std::int16_t>(value),
                    .colour = static_cast<Colour>(colour)};
    try {
        performWrite(toolkit(), step);
        return 0;
    } catch (const RuntimeError& error) {
        return static_cast<int>(error.number());
    }
}

val takeClicks() {
    val clicks = val::array();
    for (const std::string& click : handlers().takeClicks()) {
        clicks.call<void>("push", click);
    }
    return clicks;
}

bool timerRuns(const std::string& name) {
    return toolkit().enabled({name});
}

int close() {
    return toolkit().showAndDeliverEvents();
}

// What must hold after any step, of the ticker's text and the lamps lit; empty when it holds.
std::string brokenInvariant(const std::wstring& ticker, val lit) {
    WindowState state;
    state.ticker = Text(ticker.begin(), ticker.end());
    for (std::size_t n = 0; n < lampCount; ++n) {
        if (lit[n].as<bool>()) {
            state.lamps[n] = 0;
        }
    }
    return invariantBroken(state);
}

// What the program holds in its WebAssembly: its allocations, the heap in use, and the memory it
// has.
val held() {
    val holdings = val::object();
    holdings.set("heap blocks", static_cast<double>(liveAllocations()));
    holdings.set("heap bytes", static_cast<double>(mallinfo().uordblks));
    holdings.set("memory bytes", static_cast<double>(emscripten_get_heap_size()));
    return holdings;
}

// The page's values, as its driver reports them.
Text textOf(const val& text) {
    const std::wstring wide = text.as<std::wstring>();
    return Text(wide.begin(), wide.end());
}
int numberOf(const val& number) {
    return number.as<int>();
}
Colour colourOf(const val& colour) {
    return colour.as<Colour>();
}
bool flagOf(const val& flag) {
    return flag.as<bool>();
}
std::string wordsOf(const val& words) {
    return words.as<std::string>();
}
std::pair<int, int> sizeOf(const val& size) {
    return {size[0].as<int>(), size[1].as<int>()};
}
PixelRect rectOf(const val& r) {
    return {r[0].as<int>(), r[1].as<int>(), r[2].as<int>(), r[3].as<int>()};
}
std::vector<Text> rowsOf(const val& rows) {
    std::vector<Text> texts;
    for (int row = 0; row < rows["length"].as<int>(); ++row) {
        texts.push_back(textOf(rows[row]));
    }
    return texts;
}

// A property the page reported, or unset where it reported none.
template <typename T> std::optional<T> reported(const val& value, T (*from)(const val&)) {
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return from(value);
}

// The role ARIA gives a control of each kind.
std::optional<ControlKind> kindOf(const std::string& role) {
    static const std::map<std::string, ControlKind> kinds{
        {"generic", ControlKind::Label},      {"textbox", ControlKind::TextBox},
        {"listbox", ControlKind::ListBox},    {"group", ControlKind::Frame},
        {"radio", ControlKind::OptionButton}, {"img", ControlKind::PictureBox}};
    const auto kind = kinds.find(role);
    return kind == kinds.end() ? std::nullopt : std::optional(kind->second);
}

// The page's window as its driver read it ({caption, innerSize: [w, h], background,
// fontFamilies, fontPoints, controls: {name: {rect: [left, top, width, height], text, rows,
// visible, background, bold, italic, centred, readOnly, accessibleName, role, focusPlace}}},
// roles as ARIA names them) against the design: what differs, a line each.
std::string designDifferencesInPage(const val& shown) {
    WindowView view{.caption = reported(shown["caption"], &textOf),
                    .innerSize = reported(shown["innerSize"], &sizeOf),
                    .background = reported(shown["background"], &colourOf),
                    .fontFamilies = reported(shown["fontFamilies"], &wordsOf),
                    .fontPoints = reported(shown["fontPoints"], &numberOf),
                    .controls = {}};
    std::string lines;
    const val names = val::global("Object").call<val>("keys", shown["controls"]);
    for (const std::string& name : emscripten::vecFromJSArray<std::string>(names)) {
        const val control = shown["controls"][name];
        const std::optional<std::string> role = reported(control["role"], &wordsOf);
        if (role && !kindOf(*role)) {
            lines += name + " has the role " + *role + "\n";
        }
        view.controls[name] = {.rect = reported(control["rect"], &rectOf),
                               .text = reported(control["text"], &textOf),
                               .rows = reported(control["rows"], &rowsOf),
                               .visible = reported(control["visible"], &flagOf),
                               .background = reported(control["background"], &colourOf),
                               .bold = reported(control["bold"], &flagOf),
                               .italic = reported(control["italic"], &flagOf),
                               .centred = reported(control["centred"], &flagOf),
                               .readOnly = reported(control["readOnly"], &flagOf),
                               .accessibleName = reported(control["accessibleName"], &textOf),
                               .role = role ? kindOf(*role) : std::nullopt,
                               .focusPlace = reported(control["focusPlace"], &numberOf)};
    }
    for (const std::string& difference : designDifferences(view, designDpi)) {
        lines += difference + "\n";
    }
    return lines;
}

std::string grewForGoodInPage(const val& names, const val& readings, double ticks) {
    const auto values = emscripten::vecFromJSArray<double>(readings);
    return grewForGood(emscripten::vecFromJSArray<std::string>(names),
                       std::vector<long long>(values.begin(), values.end()),
                       static_cast<long>(ticks));
}

} // namespace

EMSCRIPTEN_BINDINGS(lumora_scenarios) {
    emscripten::function("tick", &stepClock);
    emscripten::function("write", &write);
    emscripten::function(
        "failNextEvent", +[] { handlers().failNextEvent(); });
    emscripten::function("takeClicks", &takeClicks);
    emscripten::function("timerRuns", &timerRuns);
    emscripten::function("close", &close);
    emscripten::function(
        "randomSteps", +[](unsigned seed, unsigned count) { return randomStepsJson(seed, count); });
    emscripten::function("brokenInvariant", &brokenInvariant);
    emscripten::function("held", &held);
    emscripten::function("grewForGood", &grewForGoodInPage);
    emscripten::function("designDifferences", &designDifferencesInPage);
}

int main() {
    toolkit().load(handlers());
    return toolkit().showAndDeliverEvents();
}
