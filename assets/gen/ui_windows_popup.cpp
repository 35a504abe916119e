// windows/popup_*.png: the prompt window's frame in three slices (the middle one is stretched to
// the height of the stack), its titles, messages, button faces and button labels.
#include "registry.h"
#include "widgets.h"
#include "widgets_game.h"
#include "widgets_windows.h"

#include <string>

namespace gen {
namespace {

// Paints the parts of the prompt window as separate pictures, so that a window of varying height
// can be put together from them. One routine draws the complete frame, and the three slices call
// it with different vertical offsets, which makes their edges line up. Titles, messages, button
// faces and button labels are drawn on their own, using the wood colours, bolts and ink text
// shared with the other windows. The Register constants at the end give each picture its path and
// size.
constexpr int kFrameW = 300;
// Used both as the height of the end slices and as the offset of the bottom one. It must stay
// above 28, where the rounded corners end, or the stretched part would start inside a curve.
constexpr int kCap = 48;
constexpr double kTallFrame = 400;  // the frame drawn whole; each slice shows part of it

// The whole frame, `kTallFrame` high, shifted up by `from`. Below the caps nothing changes down
// the frame, so any slice of the middle can be stretched.
void frame(Canvas& c, double from) {
    cairo_t* cr = c.cr();
    // Moves the drawing up, so canvas row 0 shows frame row `from`; what falls outside the slice
    // is cut off by the picture's edge.
    cairo_translate(cr, 0, -from);
    const double x = 6, y = 4, w = kFrameW - 12, h = kTallFrame - 8, r = 24, border = 14;
    rounded_rect(cr, x, y, w, h, r);
    set_color(cr, kWoodDark);
    cairo_fill(cr);
    rounded_rect(cr, x + 2, y + 2, w - 4, h - 4, r - 2);
    Pattern wood = linear(x, 0, x + w, 0);
    // The colours change only from left to right. Any change down the frame would turn into a
    // visible band once the middle slice is stretched.
    wood.stop(0, kWood.darker(0.25)).stop(0.03, kWood.lighter(0.2)).stop(0.06, kWood).stop(0.94, kWood)
        .stop(0.97, kWood.lighter(0.2)).stop(1, kWood.darker(0.25));
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    // Grain running down the side boards.
    Rng rng(5);
    // The generator restarts from the same seed on every call, so all three slices get identical
    // grain positions and the lines continue across the joins. The lines are straight for the same
    // reason: stretching leaves them unchanged.
    for (int i = 0; i < 8; ++i) {
        for (double side : {x + 3.0, x + w - border - 1}) {
            const double gx = side + rng.uniform(1, border - 2);
            cairo_move_to(cr, gx, y + r);
            cairo_line_to(cr, gx, y + h - r);
            cairo_set_source_rgba(cr, 0.2, 0.1, 0.03, rng.uniform(0.1, 0.22));
            cairo_set_line_width(cr, rng.uniform(0.6, 1.2));
            cairo_stroke(cr);
        }
    }
    // Top and bottom boards lit along their edges.
    for (double by : {y + 2, y + h - border - 2}) {
        cairo_save(cr);
        rounded_rect(cr, x + 2, y + 2, w - 4, h - 4, r - 2);
        cairo_clip(cr);
        Pattern lit = linear(0, by, 0, by + border);
        lit.stop(0, {1, 0.95, 0.8, 0.35}).stop(0.5, {1, 1, 1, 0}).stop(1, {0, 0, 0, 0.2});
        // Stops 14.4 pixels short of each end, so the light stays off most of the corner curve.
        cairo_rectangle(cr, x + r * 0.6, by, w - r * 1.2, border);
        cairo_set_source(cr, lit);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const double px = x + border, py = y + border, pw = w - 2 * border, ph = h - 2 * border;
    // Also covers any grain line that strayed past the inner edge of the side boards.
    rounded_rect(cr, px - 2, py - 2, pw + 4, ph + 4, 12);
    set_color(cr, kWoodDark);
    cairo_fill(cr);
    rounded_rect(cr, px, py, pw, ph, 10);
    Pattern sand = linear(px, 0, px + pw, 0);
    sand.stop(0, kSand.darker(0.12)).stop(0.08, kSand).stop(0.5, kSand.lighter(0.3)).stop(0.92, kSand)
        .stop(1, kSand.darker(0.12));
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    // All four bolts are drawn for every slice, but they lie within 19 pixels of the frame's ends,
    // so the middle slice shows none.
    for (double bx : {x + 13, x + w - 13}) {
        brass_bolt(cr, bx, y + 11, 4);
        brass_bolt(cr, bx, y + h - 11, 4);
    }
}

void frame_top(Canvas& c) { frame(c, 0); }
// Starts at row 200; with the registered height of 8 it shows rows 200 to 207, far from both caps.
void frame_middle(Canvas& c) { frame(c, kTallFrame / 2); }
// Starts at 400 - 48 = 352, so the slice ends exactly with the frame's last row.
void frame_bottom(Canvas& c) { frame(c, kTallFrame - kCap); }

void title(Canvas& c, std::string_view text) {
    candy_text(c, text, c.width() / 2.0, c.height() / 2.0, c.width() - 8, 30,
               {hex(0xfff3a0), hex(0xf6a01a), hex(0x5a2a06)});
}
void title_0(Canvas& c) { title(c, "Pelorinta"); }
void title_1(Canvas& c) { title(c, "Thank You!"); }
void title_2(Canvas& c) { title(c, "Try This Game"); }

void message_0(Canvas& c) { ink_text(c, "Do you like Pelorinta?", 19, 3); }
void message_1(Canvas& c) { ink_text(c, "Thanks for telling us!", 19, 3); }

// The returned face is not needed, since the labels are pictures of their own.
void face_centre(Canvas& c) { pill_face(c, hex(0x2a86e0)); }
void face_bottom(Canvas& c) { pill_face(c, hex(0xf08a1c)); }

void button_label(Canvas& c, std::string_view text) {
    TextStyle st;
    st.size = fit_font_size(c.cr(), text, c.width() - 10, 19);
    st.fill = {1, 1, 1, 1};
    st.outline = {0.1, 0.1, 0.2, 0.85};
    st.outline_width = 4;
    // Raised 2 pixels above the middle of its picture.
    outlined_text(c.cr(), c.width(), c.height(), text, c.width() / 2.0, c.height() / 2.0 - 2, st);
}
void label_0(Canvas& c) { button_label(c, "Yes, I love it!"); }
void label_1(Canvas& c) { button_label(c, "Not really"); }
void label_2(Canvas& c) { button_label(c, "Close"); }
void label_3(Canvas& c) { button_label(c, "Have a look"); }

const Register r_top("windows/popup_top.png", kFrameW, kCap, frame_top);
const Register r_middle("windows/popup_middle.png", kFrameW, 8, frame_middle);
const Register r_bottom("windows/popup_bottom.png", kFrameW, kCap, frame_bottom);
const Register r_title_0("windows/popup_title_0.png", 240, 42, title_0);
const Register r_title_1("windows/popup_title_1.png", 240, 42, title_1);
const Register r_title_2("windows/popup_title_2.png", 240, 42, title_2);
const Register r_message_0("windows/popup_message_0.png", 250, 34, message_0);
const Register r_message_1("windows/popup_message_1.png", 250, 34, message_1);
const Register r_face_centre("windows/popup_button.png", 220, 52, face_centre);
const Register r_face_bottom("windows/popup_button_bottom.png", 160, 54, face_bottom);
const Register r_label_0("windows/popup_label_0.png", 170, 30, label_0);
const Register r_label_1("windows/popup_label_1.png", 170, 30, label_1);
const Register r_label_2("windows/popup_label_2.png", 130, 30, label_2);
const Register r_label_3("windows/popup_label_3.png", 170, 30, label_3);

}  // namespace
}  // namespace gen
