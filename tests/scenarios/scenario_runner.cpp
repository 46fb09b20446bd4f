/*
 * Checks a platform's window against the billboard model and against the design. RecordingHandlers
 * passes the toolkit's events on to the program's form, records every Click by control name, and
 * can be armed to make the next timer or click event throw. run takes a fresh BillboardModel
 * through each scenario step alongside the driver and compares the model's state with the observed
 * window after loading and after every step. It collects each mismatch as text and does not stop
 * at the first. designDifferences builds, for each non-timer control, the view the design implies
 * at a given dpi and compares it property by property with what the screen reports, skipping any
 * property that either side leaves unset.
 */
#include "scenario_runner.h"

#include <algorithm>

namespace lumora::scenarios {

// std::exchange reads the flag and clears it in one step, so one failNextEvent call makes exactly
// one later event throw; the events after it run normally.
void RecordingHandlers::maybeFail() {
    if (std::exchange(failNext_, false)) {
        throw RuntimeError::divisionByZero();
    }
}

// Load never checks the fail flag, so failNextEvent can only affect a timer or click event.
void RecordingHandlers::load() {
    form_.load();
}

// The check runs before the form sees the tick, so a failing timer event leaves the form
// untouched.
void RecordingHandlers::timer(std::string_view timerName) {
    maybeFail();
    form_.timer(timerName);
}

// A click that is made to fail is neither recorded nor passed to the form; otherwise its name is
// recorded before the form's handler runs.
void RecordingHandlers::click(std::string_view arrayName, std::int16_t index) {
    maybeFail();
    clicks_.push_back(controlName({arrayName, index}));
    form_.click(arrayName, index);
}

// Maps each program-write action to the matching toolkit setter, taking the step's int16 value as
// the argument; for Visible and AutoRedraw any nonzero value means true. Every other action
// returns false, so WindowDriver::perform hands it to the driver's act as clock or user input.
bool performWrite(Toolkit& ui, const Step& step) {
    const ControlId id = step.control;
    switch (step.action) {
    case Action::WriteListIndex:
        ui.setListIndex(id, step.value);
        return true;
    case Action::WriteDrawWidth:
        ui.setDrawWidth(id, step.value);
        return true;
    case Action::WriteVisible:
        ui.setVisible(id, step.value != 0);
        return true;
    case Action::WriteAutoRedraw:
        ui.setAutoRedraw(id, step.value != 0);
        return true;
    case Action::WritePSet:
        // The dot is always drawn at the position lampDot derives from lamp 0's design, whichever
        // picture box the step names.
        ui.pset(id, lampDot().x, lampDot().y, step.colour);
        return true;
    default:
        return false;
    }
}
namespace {

// An unset colour reads as "hidden", so a lamp the model shows and one the screen hides produce
// different text.
std::string colourText(std::optional<Colour> colour) {
    if (!colour) {
        return "hidden";
    }
    return hexColour(*colour);
}

// Joins the items with single spaces inside brackets: {"a", "b"} gives "[a b]", and no items give
// "[]".
template <typename T> std::string joined(const T& items) {
    std::string text;
    for (const auto& item : items) {
        text += (text.empty() ? "" : " ") + item;
    }
    return "[" + text + "]";
}

// Each property is turned into text and compared, and only mismatches are added, prefixed with
// where. Together, the differ lambda and the texts make each failure read "where: what should be
// X, is Y".
void compare(std::vector<std::string>& failures, const std::string& where,
             const WindowState& expected, const WindowState& shown) {
    const auto differ = [&](const std::string& what, const std::string& want,
                            const std::string& got) {
        if (want != got) {
            failures.push_back(where + ": " + what + " should be " + want + ", is " + got);
        }
    };
    differ("the ticker", "'" + toUtf8(expected.ticker) + "'", "'" + toUtf8(shown.ticker) + "'");
    differ(controlName(lengths) + "'s row", std::to_string(expected.lengthRow),
           std::to_string(shown.lengthRow));
    differ(controlName(messages) + "'s row", std::to_string(expected.messageRow),
           std::to_string(shown.messageRow));
    differ("the chosen option", std::to_string(expected.chosenOption),
           std::to_string(shown.chosenOption));
    for (std::size_t n = 0; n < lampCount; ++n) {
        differ(controlName(lamp(n)), colourText(expected.lamps[n]), colourText(shown.lamps[n]));
    }
    differ(controlName(Timer1) + " runs", std::to_string(expected.tickerTimerRuns),
           std::to_string(shown.tickerTimerRuns));
    differ(controlName(Timer2) + " runs", std::to_string(expected.lampTimerRuns),
           std::to_string(shown.lampTimerRuns));
    differ("the Clicks", joined(expected.clicks), joined(shown.clicks));
    // Focus is checked only when the driver can report it.
    if (shown.focus) {
        differ("the focus", *expected.focus, *shown.focus);
    }
    // Whatever the model says, a screen that reports rows in view must show exactly one chosen
    // row.
    if (shown.chosenRowsInView) {
        differ("the chosen rows in view", "1", std::to_string(*shown.chosenRowsInView));
    }
    const auto status = [](std::optional<int> s) { return s ? std::to_string(*s) : "none"; };
    differ("the exit status", status(expected.exitStatus), status(shown.exitStatus));
}

} // namespace

// The model starts in its loaded state, so the driver's window must be new. Each step is
// performed, checked against the error it is expected to raise, applied to the model and then
// compared. Any exception other than RuntimeError is not caught here.
std::vector<std::string> run(WindowDriver& driver, const Scenario& scenario) {
    BillboardModel model;
    std::vector<std::string> failures;
    compare(failures, "when loaded", model.state(), driver.observe());
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        const std::string where = "after step " + std::to_string(i + 1);
        try {
            driver.perform(step);
            if (step.fails) {
                failures.push_back(where + ": the write raised no run-time error");
            }
        } catch (const RuntimeError& error) {
            // step.fails is an optional: when it is empty any thrown error counts as unexpected,
            // and when it is set the thrown number must equal it.
            if (step.fails != error.number()) {
                failures.push_back(where + ": unexpected " + error.report());
            }
        }
        // The model is applied whether or not the step threw, so the model itself must handle
        // failing writes as changing nothing.
        model.apply(step);
        compare(failures, where, model.state(), driver.observe());
    }
    return failures;
}

namespace {

// shownText(ControlKind) indexes this array by the kind's integer value, so its order must follow
// the enum's.
constexpr const char* kindNames[] = {"label",         "text box",    "list box", "frame",
                                     "option button", "picture box", "timer"};

// What a screen reader calls a control, as the design gives it: by the label that names it, its
// accessible name, or its own caption.
TextView designedName(const ControlDesign& design) {
    // The first label whose labelFor names this control by name and index wins over both the
    // accessible name and the control's own caption.
    for (const ControlDesign& label : controlDesigns()) {
        if (label.labelFor.name == design.name && label.labelFor.index == design.index) {
            return label.text;
        }
    }
    if (!design.accessibleName.empty()) {
        return design.accessibleName;
    }
    return design.text;
}

// Builds the view the design implies for one control. Fields left unset (font flags on picture
// boxes, centring outside labels and text boxes, read-only outside text boxes, rows outside list
// boxes) are ones Differences::compare then skips. focusPlace is the control's index in
// focusOrder, or -1 when the control is not in that order.
ControlView designedView(const ControlDesign& design, std::size_t position, int dpi) {
    TwipRect bounds = design.bounds;
    if (!design.container.empty()) {
        // A contained control's bounds are relative to its container, so the container's left and
        // top are added; only one level of nesting is applied.
        const TwipRect& frame = controlDesigns()[designPosition({design.container})].bounds;
        bounds.left += frame.left;
        bounds.top += frame.top;
    }
    std::vector<Text> rows(design.rows.begin(), design.rows.end());
    const std::vector<std::size_t> focus = focusOrder();
    const auto place = std::find(focus.begin(), focus.end(), position);
    std::optional<Colour> background = design.background;
    if (!background && design.kind == ControlKind::TextBox) {
        background = 0xFFFFFF; // a text box's own colour on every screen
    }
    const bool hasFont = design.kind != ControlKind::PictureBox;
    const bool hasText = design.kind == ControlKind::Label || design.kind == ControlKind::TextBox;
    const bool textBox = design.kind == ControlKind::TextBox;
    return {.rect = pixelRect(bounds, dpi),
            // A text box's text, when the design gives none, is the program's to write.
            .text = design.text.empty() ? std::nullopt : std::optional(withLineFeeds(design.text)),
            .rows = design.kind == ControlKind::ListBox ? std::optional(rows) : std::nullopt,
            .visible = design.visible,
            .background = background,
            .bold = hasFont ? std::optional(design.bold) : std::nullopt,
            .italic = hasFont ? std::optional(design.italic) : std::nullopt,
            .centred = hasText ? std::optional(design.centred) : std::nullopt,
            .readOnly = textBox ? std::optional(design.readOnly) : std::nullopt,
            .accessibleName = Text(designedName(design)),
            .role = design.kind,
            .focusPlace = place == focus.end() ? -1 : static_cast<int>(place - focus.begin())};
}

// These overloads give each property type one text form. Comparison goes through that text, and
// each failure message uses it too; text is first passed through withLineFeeds on both sides.
std::string shownText(const Text& text) {
    return "'" + toUtf8(withLineFeeds(text)) + "'";
}
std::string shownText(const std::vector<Text>& rows) {
    std::string shown;
    for (const Text& row : rows) {
        shown += (shown.empty() ? "" : ", ") + shownText(row);
    }
    return "[" + shown + "]";
}
// A rect 100 wide and 20 high at left 5, top 7 reads "100 x 20 at (5, 7)".
std::string shownText(const PixelRect& r) {
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " at (" +
           std::to_string(r.left) + ", " + std::to_string(r.top) + ")";
}
std::string shownText(bool value) {
    return value ? "yes" : "no";
}
std::string shownText(int value) {
    return std::to_string(value);
}
std::string shownText(std::pair<int, int> size) {
    return std::to_string(size.first) + " x " + std::to_string(size.second);
}
std::string shownText(ControlKind kind) {
    return kindNames[static_cast<int>(kind)];
}
std::string shownText(Colour colour) {
    return hexColour(colour);
}

// Compares what a screen shows of a property with what the design says, where both say.
class Differences {
public:
    // A difference is reported only when both the design and the screen give the property and
    // their texts differ; two values with the same text count as equal.
    template <typename T>
    void compare(const std::string& what, const std::optional<T>& expected,
                 const std::optional<T>& shown) {
        if (expected && shown && shownText(*expected) != shownText(*shown)) {
            list_.push_back(what + " should be " + shownText(*expected) + ", is " +
                            shownText(*shown));
        }
    }
    void add(std::string difference) { list_.push_back(std::move(difference)); }
    // Hands the collected list to the caller by move.
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::vector<std::string> list_;
};

} // namespace

// Checks the window's own properties first, then each control of the design in design order. The
// inner size is converted from twips to pixels at the given dpi before it is compared.
std::vector<std::string> designDifferences(const WindowView& shown, int dpi) {
    const WindowDesign& window = windowDesign();
    Differences differences;
    differences.compare("the window's caption", std::optional(Text(window.caption)), shown.caption);
    differences.compare(
        "the window's inner size",
        std::optional(std::pair(pixels(window.innerWidth, dpi), pixels(window.innerHeight, dpi))),
        shown.innerSize);
    differences.compare("the window's colour", std::optional(window.background), shown.background);
    // The design's font family only has to appear as a substring of the screen's family list,
    // because screens name several fallbacks.
    if (shown.fontFamilies && shown.fontFamilies->find(window.fontFamily) == std::string::npos) {
        differences.add("the window's font should be " + std::string(window.fontFamily) + ", is " +
                        *shown.fontFamilies);
    }
    differences.compare("the window's font size", std::optional(window.fontPoints),
                        shown.fontPoints);
    const auto designs = controlDesigns();
    for (std::size_t position = 0; position < designs.size(); ++position) {
        const ControlDesign& design = designs[position];
        // Timers have nothing on screen, so they are never looked up.
        if (design.kind == ControlKind::Timer) {
            continue;
        }
        const std::string name = controlName({design.name, design.index});
        const auto found = shown.controls.find(name);
        // A missing control is reported once, and its properties are not compared.
        if (found == shown.controls.end()) {
            differences.add(name + " is missing");
            continue;
        }
        const ControlView expected = designedView(design, position, dpi);
        const ControlView& view = found->second;
        differences.compare(name + "'s place", expected.rect, view.rect);
        differences.compare(name + "'s text", expected.text, view.text);
        differences.compare(name + "'s rows", expected.rows, view.rows);
        differences.compare(name + " shown", expected.visible, view.visible);
        differences.compare(name + "'s colour", expected.background, view.background);
        differences.compare(name + " in bold", expected.bold, view.bold);
        differences.compare(name + " in italics", expected.italic, view.italic);
        differences.compare(name + " centred", expected.centred, view.centred);
        differences.compare(name + " read-only", expected.readOnly, view.readOnly);
        differences.compare(name + "'s accessible name", expected.accessibleName,
                            view.accessibleName);
        differences.compare(name + "'s role", expected.role, view.role);
        differences.compare(name + "'s place in the focus order", expected.focusPlace,
                            view.focusPlace);
    }
    return differences.take();
}

} // namespace lumora::scenarios
