/*
 * Makes a friendly name and a secret key for a board entry. The name draws on the caller's
 * generator and the key on the system's random source. Neither is compared with existing entries,
 * so avoiding a name already taken is up to the caller.
 */
#include "server/board_names.h"

#include <array>

namespace server {
namespace {

// Words of our own, kind and plain enough for any child; at most 6 and 7 letters, so that a
// name with a five-digit number still fits in 20 characters.
constexpr std::array<const char*, 64> kKindWords = {
    "Sunny",  "Happy",  "Brave",  "Calm",   "Clever", "Bright", "Lucky",  "Jolly",  "Merry",  "Swift",  "Gentle",
    "Kind",   "Proud",  "Quick",  "Quiet",  "Witty",  "Bold",   "Eager",  "Fair",   "Fancy",  "Fresh",  "Frosty",
    "Golden", "Grand",  "Keen",   "Lively", "Mellow", "Misty",  "Noble",  "Plucky", "Polite", "Rapid",  "Rosy",
    "Royal",  "Shiny",  "Silver", "Smart",  "Snowy",  "Spry",   "Steady", "Super",  "Sweet",  "Tidy",   "Vivid",
    "Warm",   "Wise",   "Zesty",  "Amber",  "Azure",  "Coral",  "Cheery", "Daring", "Dreamy", "Fluffy", "Giddy",
    "Humble", "Jazzy",  "Magic",  "Nimble", "Peppy",  "Breezy", "Starry", "Cosmic", "Cosy"};
constexpr std::array<const char*, 64> kAnimals = {
    "Otter",   "Panda",   "Koala",  "Tiger",  "Lion",   "Zebra",   "Giraffe", "Dolphin", "Penguin", "Rabbit", "Turtle",
    "Falcon",  "Eagle",   "Owl",    "Fox",    "Badger", "Beaver",  "Bison",   "Camel",   "Cheetah", "Crane",  "Deer",
    "Duck",    "Finch",   "Gecko",  "Goose",  "Hare",   "Heron",   "Ibis",    "Jaguar",  "Kitten",  "Lemur",  "Llama",
    "Lynx",    "Magpie",  "Marmot", "Moose",  "Newt",   "Ocelot",  "Oriole",  "Parrot",  "Pelican", "Puffin", "Quail",
    "Raven",   "Robin",   "Salmon", "Seal",   "Sparrow", "Squid",  "Swan",    "Tapir",   "Toucan",  "Walrus", "Whale",
    "Wombat",  "Yak",     "Alpaca", "Bunny",  "Pony",   "Puppy",   "Lamb",    "Hamster", "Koi"};

// Both ends of the distribution are included, hence N - 1. N comes from the array itself, so a
// list can change its length without a change here.
template <size_t N>
const char* pick(const std::array<const char*, N>& words, std::mt19937& random) {
  return words[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

}  // namespace

std::string generatedBoardName(std::mt19937& random, bool wide) {
  // The two ranges do not overlap, so a wide name cannot repeat a short one. The longest case,
  // such as Golden Dolphin 99999, comes to 6 + 1 + 7 + 1 + 5 = 20 characters.
  const int number = wide ? std::uniform_int_distribution<int>(1000, 99999)(random)
                          : std::uniform_int_distribution<int>(1, 999)(random);
  return std::string(pick(kKindWords, random)) + " " + pick(kAnimals, random) + " " + std::to_string(number);
}

std::string newBoardKey() {
  static const char* hex = "0123456789abcdef";
  std::random_device source;
  std::string key;
  for (int i = 0; i < 4; ++i) {
    const unsigned word = source();
    // Eight digits from each word, lowest four bits first: 0x1234abcd is written as dcba4321. Four
    // words make the 32 digits.
    for (int shift = 0; shift < 32; shift += 4) key += hex[(word >> shift) & 15];
  }
  return key;
}

}  // namespace server
