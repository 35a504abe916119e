#include <gtest/gtest.h>

#include "engine/core/scene.h"

TEST(Smoke, Builds) {
  engine::Scene scene;
  auto o = scene.createObject("a");
  EXPECT_TRUE(o.alive());
}
