// Call by name and shared parameter tables.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine_test_support.h"

namespace engine::test {
namespace {

// Tries its own table first and then Component::Answer, so a message counts as answered when
// either level knows the name.
class Counter : public Component {
 public:
  std::string_view className() const override { return "Counter"; }
  // A null table adds 1, and so does a table without By, through getInt's fallback value.
  void Add(const Params& p) { total += p ? p->getInt("By", 1) : 1; }
  void Reset() { total = 0; }
  bool Answer(std::string_view name, const Params& p) override {
    // Built once and shared by every Counter. The handlers capture nothing and get the component
    // as an argument, so no instance is tied to the table.
    static const MessageTable<Counter> table{
        {"Add", [](Counter& c, const Params& q) { c.Add(q); }},
        {"Reset", [](Counter& c, const Params&) { c.Reset(); }},
    };
    return table.call(*this, name, p) || Component::Answer(name, p);
  }
  int64_t total = 0;
};

// Answers its own names and, through its base, the base's.
class LoudCounter : public Counter {
 public:
  std::string_view className() const override { return "LoudCounter"; }
  bool Answer(std::string_view name, const Params& p) override {
    static const MessageTable<LoudCounter> table{
        {"Shout", [](LoudCounter& c, const Params&) { ++c.shouts; }},
    };
    // Add is not in this table, so it goes on to Counter's. A name found here stops the search,
    // and the base is then not asked.
    return table.call(*this, name, p) || Counter::Answer(name, p);
  }
  int shouts = 0;
};

// Writes its answer into the caller's table.
class Replier : public Component {
 public:
  std::string_view className() const override { return "Replier"; }
  bool Answer(std::string_view name, const Params& p) override {
    // Ask has to be sent with a table, because the handler writes through q.
    static const MessageTable<Replier> table{
        {"Ask", [](Replier&, const Params& q) { q->set("Percent", 42); }},
    };
    return table.call(*this, name, p);
  }
};

// Does not override Answer, so it adds nothing to the count that SendMessage returns.
class Deaf : public Component {
 public:
  std::string_view className() const override { return "Deaf"; }
};

TEST(SendMessage, ReachesEveryAnsweringComponent) {
  Scene scene;
  GameObject obj = scene.createObject("obj");
  Counter& plain = obj.addComponent<Counter>();
  obj.addComponent<Deaf>();
  LoudCounter& loud = obj.addComponent<LoudCounter>();
  GameObject other = scene.createObject("other");
  Counter& elsewhere = other.addComponent<Counter>();

  // The result is the number of components that answered: two of the three on obj.
  EXPECT_EQ(SendMessage(obj, "Add", makeParams({{"By", int64_t{5}}})), 2);
  EXPECT_EQ(plain.total, 5);
  EXPECT_EQ(loud.total, 5);  // a base-class name, answered by the derived class
  EXPECT_EQ(elsewhere.total, 0);

  EXPECT_EQ(SendMessage(obj, "Shout"), 1);
  EXPECT_EQ(loud.shouts, 1);
  EXPECT_EQ(SendMessage(obj, "Add"), 2);  // no table: the default step
  EXPECT_EQ(plain.total, 6);
}

TEST(SendMessage, UnknownNameOrTargetDoesNothing) {
  Scene scene;
  // Swallows log output during the test; the old sink goes back before the last step.
  log::Sink old = log::setSink([](log::Level, std::string_view) {});
  GameObject obj = scene.createObject("obj");
  Counter& c = obj.addComponent<Counter>();
  c.total = 9;
  EXPECT_EQ(SendMessage(obj, "NoSuchThing", makeParams({{"By", int64_t{1}}})), 0);
  EXPECT_EQ(SendMessage(obj, ""), 0);
  EXPECT_EQ(SendMessage(GameObject(), "Add"), 0);
  // The object goes away during the step, after which the same handle reaches nobody. The
  // reference c must not be used from then on.
  obj.destroy();
  scene.step();
  EXPECT_EQ(SendMessage(obj, "Add"), 0);
  log::setSink(old);
  scene.step();
}

TEST(SendMessage, ParamsAreSharedNotCopied) {
  Scene scene;
  GameObject obj = scene.createObject("obj");
  obj.addComponent<Replier>();
  Params mine = makeParams({{"Name", std::string("progress")}});
  // A second handle to the same table. If the message worked on a copy, Percent would show up in
  // neither.
  Params alias = mine;
  ASSERT_EQ(SendMessage(obj, "Ask", mine), 1);
  EXPECT_EQ(mine->getInt("Percent"), 42);
  EXPECT_EQ(alias->getInt("Percent"), 42);
  EXPECT_EQ(mine->getText("Name"), "progress");
}

TEST(Params, TypedReadsConvertOrFallBack) {
  ParamTable t{{"i", int64_t{3}}, {"r", 2.75}, {"b", true}, {"s", std::string("x")}};
  t.set("f", 1.5f);
  t.set("n", 7);
  // A real read as an integer loses its fraction: 2.75 gives 2, not 3.
  EXPECT_EQ(t.getInt("r"), 2);
  EXPECT_DOUBLE_EQ(t.getReal("i"), 3.0);
  EXPECT_DOUBLE_EQ(t.getReal("f"), 1.5);
  EXPECT_EQ(t.getInt("n"), 7);
  EXPECT_TRUE(t.getBool("b"));
  EXPECT_EQ(t.getText("s"), "x");
  // Text is not turned into a number, so the caller's default comes back.
  EXPECT_EQ(t.getInt("s", -1), -1);
  EXPECT_EQ(t.getText("i", "none"), "none");
  EXPECT_FALSE(t.getObject("i"));
  EXPECT_EQ(t.getInt("missing", 11), 11);
}

TEST(Params, ObjectHandlesInATableGoDeadWithTheirObject) {
  Scene scene;
  GameObject obj = scene.createObject("obj");
  // The table holds a handle, which does not keep the object alive.
  Params p = makeParams({{"Target", obj}});
  EXPECT_EQ(p->getObject("Target"), obj);
  obj.destroy();
  scene.step();
  EXPECT_FALSE(p->getObject("Target"));
}

}  // namespace
}  // namespace engine::test
