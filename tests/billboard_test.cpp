// The ticker and the lamp chase, driven through the handlers with no screen: the logic's own edge
// cases, a message of one character and a kept dot that is not drawn again.

#include "lumora.h"
#include "memory_toolkit.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

constexpr ControlId ticker{Text2(0)};

class Billboard : public testing::Test {
protected:
    void SetUp() override { ui.load(form); }

    memory::MemoryToolkit ui;
    Lumora form{ui};
};

// A message of one character: every tick stays on position 1.
TEST(OneCharacterMessage, EveryTickShowsPositionOne) {
    // A toolkit whose message list answers "Ъ" for every row.
    struct OneCharacterToolkit final : Toolkit {
        memory::MemoryToolkit inner;
        void load(EventHandlers& h) override { inner.load(h); }
        int showAndDeliverEvents() override { return 0; }
        void setAutoRedraw(ControlId p, bool on) override { inner.setAutoRedraw(p, on); }
        void setVisible(ControlId p, bool v) override { inner.setVisible(p, v); }
        void setDrawWidth(ControlId p, std::int16_t w) override { inner.setDrawWidth(p, w); }
        float width(ControlId p) const override { return inner.width(p); }
        float height(ControlId p) const override { return inner.height(p); }
        Colour backColor(ControlId p) const override { return inner.backColor(p); }
        void pset(ControlId p, float x, float y, Colour c) override { inner.pset(p, x, y, c); }
        std::int16_t listIndex(ControlId l) const override { return inner.listIndex(l); }
        void setListIndex(ControlId l, std::int16_t r) override { inner.setListIndex(l, r); }
        Text listRow(ControlId l, std::int16_t r) const override {
            return l.index == 1 && r >= 0 ? Text(U"Ъ") : inner.listRow(l, r);
        }
        void selectOption(ControlId o) override { inner.selectOption(o); }
        void setText(ControlId t, TextView text) override { inner.setText(t, text); }
        void setEnabled(ControlId t, bool e) override { inner.setEnabled(t, e); }
    } ui;
    Lumora form(ui);
    ui.load(form);
    ASSERT_EQ(form.fields().MessageLen, 1);
    for (int i = 0; i < 3; ++i) {
        ui.inner.tick(Timer1);
        EXPECT_EQ(form.fields().TickerPos, 1);
        EXPECT_EQ(ui.inner.text(ticker), Text(U"Ъ Ъ"));
    }
}

// The kept dot returns with its lamp, and is not drawn over again.
TEST_F(Billboard, DotsPersistWhileHiddenAndReturnWithLamp) {
    for (int tick = 0; tick < 9; ++tick) {
        ui.tick(Timer2);
    }
    EXPECT_FALSE(ui.isVisible(Picture1(2)));
    EXPECT_EQ(ui.dots(Picture1(2)).size(), 1u);
    ui.clearWrites();
    ui.tick(Timer2);
    EXPECT_TRUE(ui.isVisible(Picture1(2)));
    EXPECT_EQ(ui.dots(Picture1(2)).size(), 1u);
    EXPECT_EQ(ui.writes().size(), 4u); // the pairs hidden and shown, and no PSet
}

} // namespace
} // namespace lumora
