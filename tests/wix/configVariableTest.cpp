// Typed configuration variables and groups: names and flags, the settings-tree form of each value type, the
// command line, change-once, and the schema.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/applicationSettings.h>
#include <QOR/wix/configVariable.h>
#include <gtest/gtest.h>
#include <tclap/CmdLine.h>

#include <cmath>
#include <string>
#include <vector>

using namespace QORRti;

namespace {

// Gives std::string, so that the checks compare the text itself and print both sides when they
// differ.
std::string str(DtString const& s) { return s.c_str(); }

// Runs TCLAP over the group's options with the given arguments, then takes them into the variables.
void parse(DtVariableGroup& group, std::vector<std::string> args) {
  // The last argument leaves out TCLAP's own help and version switches, so a group may use those
  // names and letters here.
  TCLAP::CmdLine cmd("test", ' ', "1", false);
  // With its own handling on, TCLAP would print a parse error and end the process. Off, the
  // exception reaches the test, which the required-option and clash tests depend on.
  cmd.setExceptionHandling(false);
  // The options must be registered before parse. Two options that clash already throw here,
  // whatever the arguments are.
  group.getCommandLineArg(cmd);
  // TCLAP takes the first element as the program's name, so without this line the first real
  // argument would be lost.
  args.insert(args.begin(), "prog");
  cmd.parse(args);
  // Not reached when registration or parsing throws, so a refused command line leaves the
  // variables as they were.
  group.updateFromCommandLineArg();
}

// A tree holding <settings> with the given children under a root, as the XML reader would make it.
DtEnvironment settingsTree(DtEnvValueSP& group) {
  DtEnvironment env("app");
  // The handle goes out through the parameter because callers add children to the group after the
  // return; it must still point into the returned tree.
  group = env.addObject("settings");
  return env;
}

// Runs the body and gives the message of the DtException it throws, or an empty string when it
// throws nothing, so a missing exception shows up as a text mismatch. Exceptions of other types
// pass through to the test framework.
std::string messageOf(std::function<void()> const& body) {
  try {
    body();
  } catch (DtException const& e) {
    return e.message();
  }
  return "";
}

// The letter after the ampersand becomes the flag and the ampersand is dropped from the name:
// "max&Speed" gives the name maxSpeed and the flag S. Where a flag is also passed, as z with
// "&count", the ampersand wins and the flag is c. Without an ampersand the passed flag is used.
TEST(ConfigVariable, AmpersandMarksTheFlag) {
  struct Case {
    char const* declared;
    char const* flag;
    char const* name;
    char const* wantFlag;
  } const cases[] = {
      {"&count", "", "count", "c"},
      {"max&Speed", "", "maxSpeed", "S"},
      {"&count", "z", "count", "c"},
      {"plain", "p", "plain", "p"},
  };
  for (Case const& c : cases) {
    // A null group is allowed: the variable then stands alone and its name and flag can still be
    // read.
    DtConfigVariable<int> v(nullptr, c.declared, 1, "", DtBaseConfigVariable::DtScopeBoth, false, c.flag);
    EXPECT_EQ(str(v.name()), c.name) << c.declared;
    EXPECT_EQ(str(v.flag()), c.wantFlag) << c.declared;
  }
}

TEST(ConfigVariable, TypeNamesAndTextForms) {
  EXPECT_EQ(str(DtVarType<double>::convertToString(0.1)), "0.1");
  // The float nearest to 0.1 is about 0.10000000149012; the text keeps 13 significant digits, so
  // the rounding of the float becomes visible where the double above still reads 0.1.
  EXPECT_EQ(str(DtVarType<float>::convertToString(0.1f)), "0.1000000014901");
  EXPECT_EQ(str(DtVarType<double>::convertToString(0.12345678901234)), "0.1234567890123");
  EXPECT_EQ(str(DtVarType<int>::convertToString(-7)), "-7");
  // The value lies above the largest 32-bit signed int, so it would come out negative if it were
  // written through int.
  EXPECT_EQ(str(DtVarType<unsigned int>::convertToString(4000000000u)), "4000000000");
  EXPECT_EQ(str(DtVarType<bool>::convertToString(true)), "true");
  // Text that is not a number gives 0 and no exception; the compound values read from a tree are
  // stricter.
  EXPECT_EQ(DtVarType<int>::convertFromString("abc"), 0);
  EXPECT_EQ(str(vectorToString(DtVector64(1, 2.5, -3))), "1 2.5 -3");
  // A type has several names: one for the settings schema, one for the command line's usage text
  // and one from XML Schema.
  EXPECT_EQ(str(DtVarType<DtVector64>::nativeNameOfType()), "DtVector");
  EXPECT_EQ(str(DtVarType<bool>::argNameOfType()), "boolean");
  EXPECT_EQ(str(DtVarType<unsigned int>::xsNameOfType()), "xs:unsignedInt");

  struct Case {
    char const* text;
    double x, y, z;
  } const vectors[] = {
      {"1 2 3", 1, 2, 3}, {"1,2,3", 1, 2, 3}, {"1, 2, 3", 1, 2, 3}, {"1;2;3", 1, 0, 0}, {"", 0, 0, 0},
  };
  for (Case const& c : vectors) {
    DtVector64 v = vectorFromString(c.text);
    EXPECT_EQ(v.x(), c.x) << c.text;
    EXPECT_EQ(v.y(), c.y) << c.text;
    EXPECT_EQ(v.z(), c.z) << c.text;
  }
  // The text lists the angles in the order psi, theta, phi, which the tree stores as heading,
  // pitch and roll.
  DtTaitBryan tb = taitBryanFromString("0.5,-1, 2");
  EXPECT_EQ(tb.psi(), 0.5);
  EXPECT_EQ(tb.theta(), -1);
  EXPECT_EQ(tb.phi(), 2);
}

TEST(ConfigVariable, WrittenIntoATreeAndReadBack) {
  DtApplicationSettings app("App", "1", "settings");
  DtConfigVariable<double> speed(&app, "speed", 2.5, "top speed");
  DtConfigVariable<DtVector64> pos(&app, "pos", DtVector64(1, 2, 3), "");
  DtConfigVariable<DtTaitBryan> att(&app, "att", DtTaitBryan(0.1, 0.2, 0.3), "");
  DtConfigVariable<DtString> label(&app, "label", "a b", "");
  DtConfigVariable<bool> on(&app, "on", true, "");
  // Its scope keeps this variable out of the tree, which the lookup of cmdOnly below confirms.
  DtConfigVariable<int> cmdOnly(&app, "cmdOnly", 4, "", DtBaseConfigVariable::DtScopeCommandLine);

  DtEnvironment env("App");
  app.getEnvironmentValue(env);
  DtEnvValueSP group = env.getObject("settings", "settings");
  ASSERT_TRUE(group);
  DtEnvList* list = DtEnvList::castToList(group);
  // The description comment stands just before the variable's element.
  DtEnvValueSP first = list->first();
  // A comment is a plain value without a name, which tells it from the elements around it.
  EXPECT_FALSE(DtEnvNamedList::isNamedList(first));
  EXPECT_EQ(str(first->value()), "top speed");
  EXPECT_EQ(list->next(first), env.getObject("speed", "speed"));
  EXPECT_EQ(str(getObjectValue(env.getObject("speed", "speed"))), "2.5");
  // The lookup goes down through the whole tree: y is an axis inside pos, and roll an angle inside
  // att.
  EXPECT_EQ(str(getObjectValue(env.getObject("y", "y"))), "2");
  EXPECT_EQ(str(getObjectValue(env.getObject("roll", "roll"))), "0.3");
  EXPECT_EQ(str(getObjectValue(env.getObject("on", "on"))), "true");
  EXPECT_FALSE(env.getObject("cmdOnly", "cmdOnly"));

  // Each variable is overwritten first, so that the values checked afterwards can only have come
  // from the tree.
  speed.setValue(0);
  pos.setValue(DtVector64());
  att.setValue(DtTaitBryan());
  label.setValue("");
  on.setValue(false);
  app.updateFromEnvironment(env);
  EXPECT_EQ(speed.value(), 2.5);
  EXPECT_EQ(pos.value().z(), 3);
  EXPECT_EQ(att.value().theta(), 0.2);
  EXPECT_EQ(str(label.value()), "a b");
  EXPECT_TRUE(on.value());
  // Only the command line marks a variable as set. A value read from the tree does not, and
  // change-once relies on that difference.
  EXPECT_FALSE(speed.isSet());
}

TEST(ConfigVariable, ReadingFaults) {
  DtApplicationSettings app("App", "1", "settings");
  DtConfigVariable<double> speed(&app, "speed", 1.5, "");

  // No group element: the first variable of the group fails.
  DtEnvironment bare("App");
  EXPECT_EQ(messageOf([&] { app.updateFromEnvironment(bare); }),
            "DtCorruptedState: Unable to find group:settings:settings");

  // Missing element: the value stays.
  DtEnvValueSP group;
  DtEnvironment env = settingsTree(group);
  app.updateFromEnvironment(env);
  EXPECT_EQ(speed.value(), 1.5);

  // Element without a value attribute.
  DtEnvValueSP element = env.addObject("speed", "speed", group);
  EXPECT_EQ(messageOf([&] { app.updateFromEnvironment(env); }), "DtCorruptedState: Unable to find value attribute.");

  // Two objects of the name: reported on the standard output, the value stays.
  env.addAttribute("value", "9", element);
  env.addObject("speed", "speed", group);
  // The capture must start before the update, since the report is written during it and no
  // exception is thrown.
  testing::internal::CaptureStdout();
  app.updateFromEnvironment(env);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to get from Environment, Object not unique\n");
  // Neither twin is chosen, so the 9 held by the first one is not taken.
  EXPECT_EQ(speed.value(), 1.5);
}

// The kind of exception matters to callers: loadConfigFile answers DtInvalidInput, a missing part,
// with false, but lets DtCorruptedState, a part that cannot be read, through.
TEST(ConfigVariable, CompoundValueFaults) {
  struct Case {
    char const* x;
    char const* y;
    char const* z;  // null: no z axis
    char const* message;
  } const cases[] = {
      {"1", "2", nullptr, "DtInvalidInput: Object does not have X,Y,Z"},
      {"one", "2", "3", "DtCorruptedState: Unable to Parse X"},
      {"1", "", "3", "DtCorruptedState: Unable to Parse Y"},
      {"1", "2", "z", "DtCorruptedState: Unable to Parse Z"},
      // The first axis that cannot be read is the one named.
      {"1", "b", "c", "DtCorruptedState: Unable to Parse Y"},
  };
  for (Case const& c : cases) {
    DtEnvironment env("pos");
    setObjectValue(env.addObject("x"), c.x);
    setObjectValue(env.addObject("y"), c.y);
    // A null z adds no element at all, which is a different fault from an element whose text
    // cannot be parsed.
    if (c.z) setObjectValue(env.addObject("z"), c.z);
    EXPECT_EQ(messageOf([&] { vectorFromEnvironment(env); }), c.message) << c.x << "," << c.y;
  }
  DtEnvironment angles("att");
  setObjectValue(angles.addObject("heading"), "1");
  setObjectValue(angles.addObject("pitch"), "2");
  EXPECT_EQ(messageOf([&] { taitBryanFromEnvironment(angles); }),
            "DtInvalidInput: Object does not have heading,pitch,roll");
  // Adding the third angle to the same tree moves the fault on from a missing part to an
  // unreadable one.
  setObjectValue(angles.addObject("roll"), "x");
  EXPECT_EQ(messageOf([&] { taitBryanFromEnvironment(angles); }), "DtCorruptedState: Unable to Parse roll");

  DtEnvironment plain;
  DtEnvValueSP attribute = plain.addAttribute("value", "1");
  // An attribute is not an object and so cannot carry a value attribute of its own; reading and
  // writing are both refused.
  EXPECT_EQ(messageOf([&] { getObjectValue(attribute); }), "DtInvalidInput: Object of wrong type");
  EXPECT_EQ(messageOf([&] { setObjectValue(attribute, "2"); }), "DtInvalidInput: Object of wrong type");
  EXPECT_EQ(messageOf([&] { getObjectValue(plain.addObject("bare")); }),
            "DtInvalidInput: Object does not have value attribute");
  // setObjectValue replaces an existing value rather than adding a second one.
  DtEnvValueSP node = plain.addObject("n");
  setObjectValue(node, "1");
  setObjectValue(node, "2");
  EXPECT_EQ(DtEnvList::castToList(node)->children().size(), 3u);  // name, type, value
  EXPECT_EQ(str(getObjectValue(node)), "2");
}

// Both groups have the type engine and a variable called rpm, so only the group's name tells them
// apart. A search of the whole tree for rpm would find two objects; each group has to look inside
// its own element.
TEST(ConfigVariable, GroupsNestAndFindTheirOwnElement) {
  DtApplicationSettings app("App", "1", "settings");
  DtVariableGroup engine(&app, "left", "engine", "left engine");
  DtConfigVariable<int> rpm(&engine, "rpm", 1000, "");
  DtVariableGroup right(&app, "right", "engine", "");
  DtConfigVariable<int> rpm2(&right, "rpm", 2000, "");

  DtEnvironment env("App");
  app.getEnvironmentValue(env);
  DtString xml;
  DtEnvXMLWriter("").writeString(env, xml);
  // The type becomes the tag. The name is written as an attribute where it differs from the type,
  // as for left, and left out where they agree, as for rpm.
  EXPECT_NE(str(xml).find("<!--left engine--><engine name=\"left\"><rpm value=\"1000\"/></engine>"), std::string::npos)
      << str(xml);

  rpm.setValue(0);
  rpm2.setValue(0);
  app.updateFromEnvironment(env);
  EXPECT_EQ(rpm.value(), 1000);
  EXPECT_EQ(rpm2.value(), 2000);
}

TEST(ConfigVariable, CommandLineScopesSwitchesAndChangeOnce) {
  DtApplicationSettings app("App", "1", "settings");
  DtConfigVariable<double> speed(&app, "&speed", 1.0, "");
  DtConfigVariable<DtVector64> pos(&app, "pos", DtVector64(), "");
  DtConfigVariable<DtString> label(&app, "label", "", "");
  DtConfigVariable<bool> verbose(&app, "loud", false, "");
  DtConfigVariable<bool> quiet(&app, "calm", true, "");
  DtConfigVariable<int> fileOnly(&app, "fileOnly", 5, "", DtBaseConfigVariable::DtScopeConfigFile);

  // Covers the short flag, mixed separators, text with a space, and switches. A switch takes no
  // value but turns its default round: loud goes from false to true, calm from true to false.
  parse(app, {"-s", "3", "--pos", "4, 5,6", "--label", "two words", "--loud", "--calm"});
  EXPECT_EQ(speed.value(), 3);
  EXPECT_TRUE(speed.isSet());
  EXPECT_EQ(pos.value().y(), 5);
  EXPECT_EQ(pos.value().z(), 6);
  EXPECT_EQ(str(label.value()), "two words");
  EXPECT_TRUE(verbose.value());
  EXPECT_FALSE(quiet.value());
  EXPECT_FALSE(fileOnly.isSet());

  // A settings tree then holds other values: change-once keeps what the command line gave.
  DtEnvValueSP group;
  DtEnvironment env = settingsTree(group);
  // Both elements offer 5, which differs from the 3 given for speed, so the result shows which
  // source won.
  for (char const* name : {"speed", "loud"}) env.addAttribute("value", "5", env.addObject(name, name, group));
  app.setChangeOnce(true);
  app.updateFromEnvironment(env);
  EXPECT_EQ(speed.value(), 3);
  // The same tree is read again without the protection, and now its 5 replaces the 3.
  app.setChangeOnce(false);
  app.updateFromEnvironment(env);
  EXPECT_EQ(speed.value(), 5);
  EXPECT_TRUE(verbose.value());  // "5" reads as true
}

TEST(ConfigVariable, SwitchGivesTheOppositeOfItsDefault) {
  DtApplicationSettings app("App", "1", "settings");
  DtConfigVariable<bool> flag(&app, "flag", true, "");
  // Makes the current value differ from the default, so the two can be told apart. With no switch
  // given, parsing must leave this false alone and not restore the default true.
  flag.setValue(false);  // as a settings file would
  parse(app, {});
  EXPECT_FALSE(flag.value());
  DtApplicationSettings app2("App", "1", "settings");
  DtConfigVariable<bool> flag2(&app2, "flag", true, "");
  flag2.setValue(false);
  parse(app2, {"--flag"});
  // The result is the opposite of the default true. Turning round the current false would have
  // given true.
  EXPECT_FALSE(flag2.value());
}

TEST(ConfigVariable, RequiredOptionAndClashes) {
  DtApplicationSettings app("App", "1", "settings");
  DtConfigVariable<double> need(&app, "need", 1.0, "", DtBaseConfigVariable::DtScopeBoth, true);
  // Caught by hand because the text of the error is checked as well as its type.
  try {
    parse(app, {});
    ADD_FAILURE() << "a missing required option was accepted";
  } catch (TCLAP::ArgException const& e) {
    EXPECT_NE(e.error().find("Required argument missing"), std::string::npos) << e.error();
  }

  DtApplicationSettings twice("App", "1", "settings");
  // Both ampersands yield the flag a. The names differ, but the shared letter is enough for the
  // clash, even with no arguments.
  DtConfigVariable<int> a(&twice, "&alpha", 1, "");
  DtConfigVariable<int> b(&twice, "&apex", 1, "");
  EXPECT_THROW(parse(twice, {}), TCLAP::SpecificationException);
}

TEST(ConfigVariable, SchemaDefinesEachTypeOnce) {
  DtApplicationSettings app("App", "1", "settings");
  DtConfigVariable<double> a(&app, "a", 1.0, "");
  DtConfigVariable<double> b(&app, "b", 1.0, "", DtBaseConfigVariable::DtScopeBoth, true);
  DtConfigVariable<DtVector64> v(&app, "v", DtVector64(), "");
  DtConfigVariable<int> hidden(&app, "hidden", 1, "", DtBaseConfigVariable::DtScopeCommandLine);

  DtEnvironment env("xs:schema");
  // Holds the types already defined. It starts empty and is handed along, so that a, b and the
  // axes of v share one definition of double.
  std::set<DtString> done;
  app.getEnvironmentSchemaType(env, done);
  DtEnvironment::List types;
  env.getObjectsByType("xs:complexType", types);
  std::vector<std::string> names;
  for (DtEnvValueSP const& t : types) names.push_back(str(DtEnvObject::castToObject(t)->name()));
  // Types appear in the order they are first needed. The command-line variable adds neither an
  // element nor its int type.
  EXPECT_EQ(names, (std::vector<std::string>{"settings", "double", "DtVector"}));

  DtEnvObject* elementA = DtEnvObject::castToObject(env.getObject("a", "xs:element"));
  DtEnvObject* elementB = DtEnvObject::castToObject(env.getObject("b", "xs:element"));
  ASSERT_TRUE(elementA && elementB);
  EXPECT_EQ(str(elementA->attributeValue("minOccurs")), "0");
  EXPECT_EQ(str(elementB->attributeValue("type")), "double");
  // In XML Schema an element without minOccurs must occur once, so a required variable is
  // expressed by leaving the attribute out.
  EXPECT_FALSE(elementB->attribute("minOccurs"));
  EXPECT_FALSE(env.getObject("hidden", "xs:element"));
  // The vector's axes are required elements of an ordered sequence.
  EXPECT_TRUE(env.getObject("xs:sequence", "xs:sequence"));
  DtEnvObject* axis = DtEnvObject::castToObject(env.getObject("x", "xs:element"));
  ASSERT_TRUE(axis);
  EXPECT_FALSE(axis->attribute("minOccurs"));
}

}  // namespace
