#pragma once
#include <random>
#include <string>

namespace server {

// A name for a device new on a board: a kind word, an animal and a number ("Sunny Otter 42"),
// at most 20 characters. `wide` draws the number from a larger range, for a board whose short
// names are running out.
std::string generatedBoardName(std::mt19937& random, bool wide);

// A key that lets a player rename their entry: 32 hexadecimal digits from the system's
// random source.
std::string newBoardKey();

}  // namespace server
