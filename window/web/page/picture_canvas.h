#pragma once

// A picture box in the page: a canvas filled with its background colour, whose drawing keeps the
// dots put into it. Its backing store has the screen's device pixels (devicePixelRatio), so dots
// stay crisp on high-density screens; the toolkit draws the dots again at a new ratio, when the
// visitor zooms or the window moves to another screen.

#include "picture_surface.h"
#include "screen_layout.h"

#include <emscripten/val.h>

#include <optional>
#include <vector>

namespace lumora::web {

class PictureCanvas final : public PictureSurface {
public:
    // `canvas` is laid out already, `width` x `height` CSS pixels. A box hidden in place (see
    // hiddenInPlace()) stays laid out while hidden, its drawing cleared; any other is taken out of
    // the layout.
    PictureCanvas(emscripten::val canvas, int width, int height, bool hiddenInPlace);

    // In CSS pixels; the browser scales them to the screen.
    Scale scale() const override { return Scale::atDpi(designDpi); }
    void setShown(bool shown) override;
    void clear() override;
    void drawDot(double x, double y, int diameter, Colour colour) override;

    // The screen's device pixels per CSS pixel changed: the backing store, cleared, at `ratio`.
    void setPixelRatio(double ratio) { sizeBackingStore(ratio); }

private:
    struct Dot {
        double x;
        double y;
        int diameter;
        Colour colour;
    };

    void sizeBackingStore(double ratio);
    void drawInCssPixels();
    void paint(const Dot& dot);
    void erase();

    // The 2D context, made on the first dot: a context costs the page's start-up several
    // milliseconds, and boxes that never show a dot never need one.
    emscripten::val& context();

    emscripten::val canvas_;
    emscripten::val context_;
    int width_;
    int height_;
    bool hiddenInPlace_;
    bool shown_;
    // The context's fill colour: a lamp lights in one colour, and giving it again would have the
    // browser parse it at every tick.
    std::optional<Colour> fillColour_;
    // A box hidden in place: its drawing since it was last cleared, to show again when shown.
    std::vector<Dot> dots_;
};

} // namespace lumora::web
