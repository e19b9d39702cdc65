// The settings tree: node kinds, lookups, value expansion, change notification, copies and printing.

#include <QOR/wix/environment.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace QORRti;

namespace {

std::string str(DtString const& s) { return s.c_str(); }

TEST(EnvTree, NewRootAndAttributes) {
  DtEnvironment env;
  DtEnvObject* root = DtEnvObject::castToObject(env.root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(str(root->name()), "root");
  EXPECT_EQ(str(root->type()), "root");
  EXPECT_TRUE(root->value().isEmpty());
  // first() finds nothing although last() gives the type child, so an empty result from first()
  // does not mean that the node has no children.
  EXPECT_EQ(root->first(), nullptr);
  EXPECT_EQ(str(root->last()->value()), "root");  // the type child

  DtEnvValueSP port = env.addAttribute("port", "6003");
  EXPECT_EQ(env.getAttribute("port"), port);
  EXPECT_EQ(str(port->value()), "6003");
  // An attribute is not an object, so the object lookup passes over it even when the name fits.
  EXPECT_EQ(env.getObject("port", "port"), nullptr);
  EXPECT_EQ(port->parent(), env.root());
  EXPECT_EQ(str(root->attributeValue("port")), "6003");

  DtEnvironment other;
  DtEnvValueSP object = other.addObject("port");
  other.addAttribute("port", "1");
  // Attributes and objects are both named lists. The single lookup gives the object here, while
  // the lookup by name below collects both. Names are compared with their case.
  EXPECT_EQ(other.getNamedList("port"), object);
  EXPECT_EQ(other.getNamedList("Port"), nullptr);
  DtEnvironment::List all;
  other.getNamedListsByName("port", all);
  EXPECT_EQ(all.size(), 2u);
  // Emptied so that the next count stands on its own; by type only the object is found.
  all.clear();
  other.getObjectsByType("port", all);
  EXPECT_EQ(all.size(), 1u);

  // Only lists take children.
  EXPECT_EQ(env.addAttribute("x", "y", std::make_shared<DtEnvValue>("plain")), nullptr);
  EXPECT_EQ(env.addComment("c", nullptr), nullptr);
}

TEST(EnvTree, ValueExpansionAndNotification) {
  setenv("QOR_ENV_TEST_HOME", "/home/u", 1);
  struct Case {
    char const* raw;
    // Only the form $(NAME) is expanded. A missing bracket, an empty name or a bare dollar earlier
    // in the text leaves all of it as it was, and an unset variable expands to nothing, so
    // "$(QOR_ENV_TEST_UNSET)/x" gives "/x".
    char const* value;
  } const cases[] = {{"$(QOR_ENV_TEST_HOME)/x", "/home/u/x"},
                     {"$QOR_ENV_TEST_HOME", "$QOR_ENV_TEST_HOME"},
                     {"$(QOR_ENV_TEST_HOME", "$(QOR_ENV_TEST_HOME"},
                     {"$()", "$()"},
                     {"a$b$(QOR_ENV_TEST_HOME)", "a$b$(QOR_ENV_TEST_HOME)"},
                     {"$(QOR_ENV_TEST_UNSET)/x", "/x"}};
  for (auto const& c : cases) {
    DtEnvValue v(c.raw);
    EXPECT_EQ(str(v.value()), c.value) << c.raw;
    // Expansion does not alter the stored text, so the raw form can still be read.
    EXPECT_EQ(str(v.unmodifiedValue()), c.raw);
  }
  unsetenv("QOR_ENV_TEST_HOME");

  // Counts the calls coming from the tree and writes a fixed text in the other direction. It is
  // declared before the tree and so outlives it.
  struct Counting : DtEnvObjectSync {
    int fromObject = 0, children = 0;
    void updateFromObject(DtEnvObject*) override { ++fromObject; }
    void updateObject(DtEnvObject* o) override { o->setValue("synced"); }
    DtString objectType() override { return "counted"; }
    void unboundAttributeSyncInCB(DtEnvValue*) override { ++children; }
  } sync;
  DtEnvironment env;
  DtEnvValueSP object = env.addObject("o", "t");
  // Binding calls updateFromObject once at once, before anything in the object has changed.
  sync.bind(object, false);
  EXPECT_EQ(sync.fromObject, 1);
  DtEnvValueSP a = env.addAttribute("a", "1", object);
  a->setValue("2");
  a->setValue("2");
  EXPECT_EQ(sync.children, 2);  // once when added with a value, once for 2; the same text again is silent
  // Works the other way round from the notifications: updateObject runs and writes into the bound
  // object.
  env.sync();
  EXPECT_EQ(str(object->value()), "synced");
  EXPECT_EQ(env.getObjectSync("o", "t"), &sync);
  sync.unbind();
  EXPECT_EQ(env.getObjectSync("o", "t"), nullptr);
}

TEST(EnvTree, IndexCopyRemoveLevels) {
  DtEnvironment env;
  DtEnvObject* root = DtEnvObject::castToObject(env.root());
  DtEnvValueSP first = env.addAttribute("a", "1");
  DtEnvValueSP second = env.addAttribute("a", "2");
  // With two attributes of one name, the object's own lookup gives the one added last.
  EXPECT_EQ(root->attribute("a"), second);
  env.remove(first);
  // Removing the first also clears the name from the object's lookup, so attribute() gives null
  // although the second is still a child. The search through the tree still finds it.
  EXPECT_EQ(root->attribute("a"), nullptr);
  EXPECT_EQ(env.getAttribute("a"), second);

  DtEnvValueSP object = env.addObject("o", "t");
  int marker = 7;
  env.addNativeValue(DtNativeValue::create("int*", &marker), object);
  EXPECT_EQ(DtNativeValue::castToNativeValue(env.getNativeValue(object))->nativeValue(), &marker);
  DtEnvValueSP copy = env.copy(object);
  EXPECT_EQ(copy->parent(), nullptr);
  DtEnvList* copied = DtEnvList::castToList(copy);
  ASSERT_NE(copied, nullptr);
  // The copy is detached and does not carry the pointer: the native value becomes a plain one that
  // holds only the type's text.
  EXPECT_FALSE(DtNativeValue::isNativeValue(copied->first()));
  EXPECT_EQ(str(copied->first()->value()), "int*");

  // While the root's value is empty, contains() denies even a direct child and the root's level is
  // -1. Once the root has a value, the child is found at level 1.
  EXPECT_FALSE(env.contains(second));
  EXPECT_EQ(env.level(env.root()), -1);
  env.root()->setValue("x");
  EXPECT_TRUE(env.contains(second));
  EXPECT_EQ(env.level(second), 1);
  EXPECT_EQ(env.getTopParent(), env.root());

  DtEnvironment moved;
  // Moves the node itself, so it leaves the first tree and is not copied.
  moved.reparent(second, moved.root());
  EXPECT_EQ(second->parent(), moved.root());
  EXPECT_EQ(env.getAttribute("a"), nullptr);
}

TEST(EnvTree, Printing) {
  DtEnvironment env;
  env.addAttribute("host", "abc");
  env.addComment("note");
  DtEnvValueSP list = env.addNamedList("l");
  std::ostringstream all;
  all << env;
  EXPECT_EQ(all.str(), "  class root root Value= \n     host Value= abc\n// comment Value= note\n     l Value= \n");
  std::ostringstream quiet;
  // The last argument turns comments off; the operator prints them.
  env.print(quiet, "", false);
  EXPECT_EQ(quiet.str().find("comment"), std::string::npos);
  // Each line is ended and flushed: a log that follows the printout sees every line as it is written.
  struct CountingBuffer : std::stringbuf {
    int flushes = 0;
    // Flushing a stream ends in its buffer's sync(), so counting here counts the flushes.
    int sync() override {
      ++flushes;
      return std::stringbuf::sync();
    }
  } buffer;
  std::ostream counted(&buffer);
  counted << env;
  EXPECT_EQ(buffer.str(), all.str());
  // One flush for each of the four lines: the root, host, the comment and the empty list.
  EXPECT_EQ(buffer.flushes, 4);
}

}  // namespace
