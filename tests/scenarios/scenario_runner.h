#pragma once

// Runs the scenario table on a platform's window: the handlers a driver gives its toolkit, the
// program's writes, and each step's state compared with the model's.

#include "billboard_model.h"
#include "lumora.h"
#include "screen_layout.h"
#include "toolkit.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora::scenarios {

// The handlers a driver gives its toolkit: the window's own, recording every Click, and failing
// on request.
class RecordingHandlers final : public EventHandlers {
public:
    explicit RecordingHandlers(Toolkit& ui) : form_(ui) {}
    void load() override;
    void timer(std::string_view timerName) override;
    void click(std::string_view arrayName, std::int16_t index) override;

    void failNextEvent() { failNext_ = true; }
    std::vector<std::string> takeClicks() { return std::exchange(clicks_, {}); }

private:
    void maybeFail();

    Lumora form_;
    std::vector<std::string> clicks_;
    bool failNext_ = false;
};

// Performs a program write on any toolkit; false for a step that is no program write.
bool performWrite(Toolkit& ui, const Step& step);

// A platform's window, acted on as its user, its clock and its program act on it.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    // Performs the step: a program write through the toolkit, and the rest as the platform's
    // clock and user. A program write that fails throws its RuntimeError.
    void perform(const Step& step) {
        if (!performWrite(toolkit(), step)) {
            act(step);
        }
    }
    virtual WindowState observe() = 0;

private:
    virtual Toolkit& toolkit() = 0;
    // A step that is no program write.
    virtual void act(const Step& step) = 0;
};

// Runs a scenario on a new window; returns what differed from the model, step by step.
std::vector<std::string> run(WindowDriver& driver, const Scenario& scenario);

// What a screen shows of one control of the design, in the design's terms. A driver leaves unset
// what its screen cannot show.
struct ControlView {
    // In the window's inner area, in the screen's pixels.
    std::optional<PixelRect> rect;
    // A caption, or a text box's text (lines may end in CR LF or LF alone).
    std::optional<Text> text;
    std::optional<std::vector<Text>> rows;
    std::optional<bool> visible;
    std::optional<Colour> background;
    std::optional<bool> bold;
    std::optional<bool> italic;
    // Labels' and text boxes' own.
    std::optional<bool> centred;
    std::optional<bool> readOnly;
    // What a screen reader calls it, and what it says the control is.
    std::optional<Text> accessibleName;
    std::optional<ControlKind> role;
    // Its place among the controls that take the focus, as the keyboard visits them; -1 for one
    // that never takes it.
    std::optional<int> focusPlace;
};

struct WindowView {
    std::optional<Text> caption;
    // The inner area, in the screen's pixels.
    std::optional<std::pair<int, int>> innerSize;
    std::optional<Colour> background;
    // The families the screen asks for, in its own words; the design's must be among them.
    std::optional<std::string> fontFamilies;
    std::optional<int> fontPoints;
    // By name, as "Picture1(3)"; a control of the design missing here is a difference.
    std::map<std::string, ControlView> controls;
};

// What a loaded window shown at `dpi` (96 for device-independent and CSS pixels) shows
// differently from what the design says, by control and property; empty when it follows it.
std::vector<std::string> designDifferences(const WindowView& shown, int dpi);

} // namespace lumora::scenarios
