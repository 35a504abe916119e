/*
 * Checks that Json::parse accepts nesting of exactly Json::kMaxDepth levels and refuses one level
 * more, for arrays, objects and a mix of both. The texts are generated from a depth, so most cases
 * follow the constant if it changes.
 */
#include "engine/data/json.h"

#include <gtest/gtest.h>

#include <string>

using engine::Json;

namespace {

std::string nestedArrays(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Depth 2 gives {"a":{"a":1}}; the innermost 1 is a plain value and adds no level.
std::string nestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  text += "1";
  return text + std::string(static_cast<size_t>(depth), '}');
}

}  // namespace

// Every reply from a server passes here: nesting is bounded so a hostile one cannot exhaust the stack.
TEST(Json, NestingDeeperThanTheLimitIsNotJson) {
  // In the mixed case one object around kMaxDepth arrays makes kMaxDepth + 1 levels, so both kinds
  // must count towards one total.
  const struct {
    const char* what;
    std::string text;
    bool parses;
  } cases[] = {
      {"arrays at the limit", nestedArrays(Json::kMaxDepth), true},
      {"arrays past the limit", nestedArrays(Json::kMaxDepth + 1), false},
      {"objects at the limit", nestedObjects(Json::kMaxDepth), true},
      {"objects past the limit", nestedObjects(Json::kMaxDepth + 1), false},
      {"mixed past the limit", "{\"a\":" + nestedArrays(Json::kMaxDepth) + "}", false},
      {"a hundred thousand deep", nestedArrays(100000), false},
      {"brackets inside texts do not nest", R"(["[[[[\"[[[", "{{{{"])" + std::string(), true},
      {"unclosed and deep", std::string(100000, '['), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Json::parse(c.text).has_value(), c.parses) << c.what;

  auto deepest = Json::parse(nestedObjects(Json::kMaxDepth));
  ASSERT_TRUE(deepest);
  // This pointer reaches into deepest, which has to stay alive during the walk; kMaxDepth lookups
  // of "a" end at the number.
  const Json* at = &*deepest;
  for (int i = 0; i < Json::kMaxDepth; ++i) at = at->get("a");
  EXPECT_EQ(*at->asInt(), 1);
}
