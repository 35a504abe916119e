// Instrument voices shared by the effects and the music. Each adds one note into a track.
#pragma once

#include "synth.h"

namespace snd {

// Inharmonic struck-metal partials; `bright` (0..1+) lifts the upper ones.
void bell(Track& t, double start, double hz, double amp, double decay, double pan, double bright, bool wrap = false);
// Wooden bar: fundamental, the bar's 3.9x and 9.2x modes, and a soft mallet knock.
void marimba(Track& t, double start, double hz, double amp, double decay, double pan, bool wrap = false);
// Two-operator FM pluck (modulator at 2x); `index` sets the brightness.
void fmPluck(Track& t, double start, double hz, double amp, double decay, double index, double pan);
// Sustained brass-like voice: harmonics that open on the attack, gentle vibrato, and an
// optional pitch bend (semitones reached at the end of the note).
void brass(Track& t, double start, double length, double midi, double amp, double pan, double bright,
           double bendSemis = 0);
// Short noise grain through a band-pass.
void grain(Track& t, Rng& rng, double start, double length, double centre, double q, double amp, double pan,
           bool wrap = false);

}  // namespace snd
