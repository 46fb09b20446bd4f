/*
 * Draws a picture box's dots onto a page canvas whose backing store is sized in device pixels,
 * while drawing stays in CSS pixels. A box hidden in place keeps a list of its dots: hiding erases
 * the canvas, and showing repaints from the list. Any other box is hidden through the hidden
 * attribute and keeps its pixels. The 2D context is made on the first paint, and each resize of
 * the backing store drops the cached fill colour and applies the scale again.
 */
#include "picture_canvas.h"

#include "toolkit.h"

#include <cmath>
#include <numbers>

namespace lumora::web {

using emscripten::val;

PictureCanvas::PictureCanvas(val canvas, int width, int height, bool hiddenInPlace)
    : canvas_(std::move(canvas)), context_(val::null()), width_(width), height_(height),
      hiddenInPlace_(hiddenInPlace),
      shown_(!canvas_["hidden"].as<bool>() &&
             !canvas_.call<bool>("hasAttribute", std::string("aria-hidden"))) {
    sizeBackingStore(val::global("devicePixelRatio").as<double>());
}

// Which also clears it, and resets its context's drawing state.
void PictureCanvas::sizeBackingStore(double ratio) {
    canvas_.set("width", static_cast<int>(std::lround(width_ * ratio)));
    canvas_.set("height", static_cast<int>(std::lround(height_ * ratio)));
    // Assigning width or height resets the context's fill style, so the cached colour no longer
    // holds.
    fillColour_.reset();
    if (!context_.isNull()) {
        drawInCssPixels();
    }
}

// Drawn in CSS pixels, onto a backing store of `ratio` device pixels to each.
void PictureCanvas::drawInCssPixels() {
    // The ratio comes from the rounded backing width, so the transform matches the pixels actually
    // there: 30 CSS pixels at 1.25 give 38, a scale of about 1.267.
    const double ratio = canvas_["width"].as<double>() / width_;
    context_.call<void>("setTransform", ratio, 0, 0, ratio, 0, 0);
}

val& PictureCanvas::context() {
    if (context_.isNull()) {
        context_ = canvas_.call<val>("getContext", std::string("2d"));
        drawInCssPixels();
    }
    return context_;
}

void PictureCanvas::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    if (!hiddenInPlace_) {
        canvas_.set("hidden", !shown);
        return;
    }
    if (shown) {
        canvas_.call<void>("removeAttribute", std::string("aria-hidden"));
        for (const Dot& dot : dots_) {
            paint(dot);
        }
    } else {
        canvas_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        erase();
    }
}

void PictureCanvas::clear() {
    dots_.clear();
    erase();
}

void PictureCanvas::drawDot(double x, double y, int diameter, Colour colour) {
    const Dot dot{x, y, diameter, colour};
    if (!hiddenInPlace_) {
        paint(dot); // kept by the canvas while it is out of the layout
        return;
    }
    dots_.push_back(dot);
    if (shown_) {
        paint(dot);
    }
}

void PictureCanvas::erase() {
    // Without a context nothing has been drawn yet, so there is nothing to clear; the rectangle is
    // in CSS pixels under the transform.
    if (!context_.isNull()) {
        context_.call<void>("clearRect", 0, 0, width_, height_);
    }
}

void PictureCanvas::paint(const Dot& dot) {
    val& canvas = context();
    if (fillColour_ != dot.colour) {
        canvas.set("fillStyle", hexColour(dot.colour));
        fillColour_ = dot.colour;
    }
    canvas.call<void>("beginPath");
    // The radius is half the diameter, in CSS pixels.
    canvas.call<void>("arc", dot.x, dot.y, dot.diameter / 2.0, 0, 2 * std::numbers::pi);
    canvas.call<void>("fill");
}

} // namespace lumora::web
