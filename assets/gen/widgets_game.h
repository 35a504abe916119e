// Gameplay pieces shared by the ball, piece and effect pictures.
#pragma once

#include "canvas.h"

#include <array>
#include <functional>
#include <string_view>

namespace gen {

// Extra mark that the shared canvas helper does not have.
enum class GameMark { Dot, Triangle, Square, Diamond, Star, Ring, Cross, Heart };

struct GameBallStyle {
    Color color;
    GameMark mark;
};

// The eight ball colours in colour-number order; the first six match the menu pages.
const std::array<GameBallStyle, 8>& game_balls();

// A glossy marble of colour `index` with its stamped mark, centred on (cx, cy).
void game_ball(cairo_t* cr, double cx, double cy, double r, int index);

// Path of a mark of size s (about the radius it fills) centred on (cx, cy).
void game_mark_path(cairo_t* cr, GameMark mark, double cx, double cy, double s);

// A 4x4 frame sheet: calls `frame` with the context moved to the frame's top-left corner and
// clipped to it. Frame 0 is the bottom-left cell, then left to right, then one row up, because
// the player reads the sheet with texture coordinates that start at the bottom left.
void frame_sheet(Canvas& canvas, int frame_size, const std::function<void(cairo_t*, int frame)>& frame);

// Bold word with a candy fill (top to bottom gradient), thick dark outline, white rim and gloss.
struct CandyStyle {
    Color top, bottom, outline;
};
void candy_text(Canvas& canvas, std::string_view text, double cx, double cy, double max_width, double max_size,
                const CandyStyle& style);

// Four-pointed sparkle, filled with the current source.
void sparkle_path(cairo_t* cr, double cx, double cy, double r, double waist);

}  // namespace gen
