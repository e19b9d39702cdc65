// XML settings files read into settings trees and written back.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tempDir.h"

using namespace QORRti;

namespace {

std::string str(DtString const& s) { return s.c_str(); }

// The returned flag is dropped here, so a test judges the read by the tree it gets; text that is
// not well formed throws instead.
DtEnvironment readText(std::string const& text) {
  DtEnvironment env;
  DtEnvXMLReader(false).readMemory(env, text.data(), static_cast<int>(text.size()));
  return env;
}

std::string writeText(DtEnvironment& env) {
  DtString text;
  EXPECT_TRUE(DtEnvXMLWriter("").writeString(env, text));
  return str(text);
}

TEST(EnvXml, ElementsAttributesTextAndComments) {
  // A name attribute becomes the object's name and the element's tag its type; without one the tag
  // serves as both. So the first param is found as x, param and the second as param, param.
  DtEnvironment env = readText(
      "<!-- outside --><settings version=\"2\"><param name=\"x\" val=\"1\"/><param>text<!-- kept --></param>"
      "<sibling/></settings>");
  DtEnvObject* root = DtEnvObject::castToObject(env.root());
  EXPECT_EQ(str(root->name()), "settings");
  EXPECT_EQ(str(root->type()), "settings");
  EXPECT_EQ(str(root->attributeValue("version")), "2");
  DtEnvObject* x = DtEnvObject::castToObject(env.getObject("x", "param"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(str(x->attributeValue("val")), "1");
  // The name attribute was used up for the object's name and is not kept as an entry.
  EXPECT_EQ(env.getNamedList("name"), nullptr);
  DtEnvObject* second = DtEnvObject::castToObject(env.getObject("param", "param"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(str(second->value()), "text");
  // The self-closed param did not swallow what follows it.
  EXPECT_EQ(env.getObject("sibling", "sibling")->parent(), env.root());

  std::string written = writeText(env);
  // A name is written as an attribute where it differs from the type, as for x, and left out where
  // both are param.
  EXPECT_NE(written.find("<settings version=\"2\"><param name=\"x\" val=\"1\"/><param>"), std::string::npos) << written;
  // Comments are written before the element's text, although this one followed it when read. The
  // comment outside the root element was dropped on reading.
  EXPECT_NE(written.find("<!-- kept -->text</param>"), std::string::npos) << written;
  EXPECT_EQ(written.find("outside"), std::string::npos);
  // The same writer gives the same text twice.
  DtEnvXMLWriter writer("");
  // Neither text may depend on state the writer kept from the earlier call.
  DtString once, twice;
  writer.writeString(env, once);
  writer.writeString(env, twice);
  EXPECT_EQ(str(once), str(twice));
}

TEST(EnvXml, ReferencesStayUnexpandedInTheFile) {
  setenv("QOR_ENV_XML_HOME", "/home/u", 1);
  DtEnvironment env = readText("<s><dir>$(QOR_ENV_XML_HOME)/x</dir></s>");
  EXPECT_EQ(str(env.getObject("dir", "dir")->value()), "/home/u/x");
  // Unlike a value, a comment is written with its reference expanded, which is why the file shows
  // /home/u here and the raw reference in dir.
  env.addComment("$(QOR_ENV_XML_HOME)");
  std::string written = writeText(env);
  EXPECT_NE(written.find("<dir>$(QOR_ENV_XML_HOME)/x</dir>"), std::string::npos) << written;
  EXPECT_NE(written.find("<!--/home/u-->"), std::string::npos) << written;
  unsetenv("QOR_ENV_XML_HOME");
}

TEST(EnvXml, FilesRoundTripAndFailures) {
  QorTest::TempDir dir;
  DtEnvironment env("app");
  // The third argument of addObject and the last of addAttribute and addComment name the parent.
  // Here speed and the comment go under settings, and value goes under speed.
  DtEnvValueSP group = env.addObject("settings");
  env.addAttribute("value", "2.5", env.addObject("speed", "speed", group));
  env.addComment("a comment", group);
  DtEnvXMLWriter writer("");
  // Indentation puts white space between the elements. The comparison of the printed trees below
  // shows that it does not come back as values.
  writer.setIndentation("   ");
  std::string file = dir.path() + "/app.xml";
  ASSERT_TRUE(writer.writeFile(env, file.c_str()));
  bool ok = false;
  DtEnvironment back = DtEnvXMLReader(false).readFile(file.c_str(), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(str(DtEnvObject::castToObject(back.root())->name()), "app");
  DtEnvObject* speed = DtEnvObject::castToObject(back.getObject("speed", "speed"));
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(str(speed->attributeValue("value")), "2.5");
  std::ostringstream a, b;
  a << env;
  b << back;
  EXPECT_EQ(a.str(), b.str());

  // A missing file throws here, whereas the Lisp reader reports it through ok. The message starts
  // with the exception's type name.
  try {
    DtEnvXMLReader(false).readFile((dir.path() + "/none.xml").c_str(), ok);
    FAIL() << "no exception";
  } catch (DtInvalidInput const& e) {
    EXPECT_EQ(std::string(e.message()), "DtInvalidInput: Unable to open:" + dir.path() + "/none.xml");
  }
  std::string bad = dir.path() + "/bad.xml";
  std::ofstream(bad) << "<a><b></a>";
  try {
    DtEnvXMLReader(false).readFile(bad.c_str(), ok);
    FAIL() << "no exception";
  } catch (DtCorruptedState const& e) {
    // libxml2's last error quoted whole, its line end included.
    xmlError const* error = xmlGetLastError();
    // libxml2 keeps one last error, which the next failing parse replaces, so it has to be fetched
    // before another read.
    ASSERT_NE(error, nullptr);
    ASSERT_NE(error->message, nullptr);
    EXPECT_EQ(std::string(e.message()), std::string("DtCorruptedState: Error reading: ") + error->message);
    EXPECT_EQ(std::string(e.message()).back(), '\n');
  }
  DtEnvironment target;
  // The length 6 covers both open tags; the document ends before either is closed.
  EXPECT_THROW(DtEnvXMLReader(false).readMemory(target, "<a><b>", 6), DtCorruptedState);
}

TEST(EnvXml, MemoryReadsAddToTheCallersTreeAndTheRootIsWrittenUnderItsName) {
  // What the tree held stays; the document's content comes after it, and the root takes the document's names.
  DtEnvironment env;
  env.addAttribute("before", "1");
  std::string const text = "<settings name=\"mine\" after=\"2\"><item/></settings>";
  ASSERT_TRUE(DtEnvXMLReader(false).readMemory(env, text.data(), static_cast<int>(text.size())));
  DtEnvObject* root = DtEnvObject::castToObject(env.root());
  EXPECT_EQ(str(root->name()), "mine");
  EXPECT_EQ(str(root->type()), "settings");
  EXPECT_EQ(str(root->attributeValue("before")), "1");
  EXPECT_EQ(str(root->attributeValue("after")), "2");
  // As for other elements, the name attribute turns into the object's name and leaves no attribute
  // behind.
  EXPECT_EQ(root->attribute("name"), nullptr);
  ASSERT_NE(env.getObject("item", "item"), nullptr);
  // The root's tag is its name; its type is not written, nor a name attribute.
  std::string const written = writeText(env);
  EXPECT_NE(written.find("<mine before=\"1\" after=\"2\"><item/></mine>"), std::string::npos) << written;
  // Since the type is lost in the written text, reading it back would give mine as both name and
  // type.
  EXPECT_EQ(written.find("settings"), std::string::npos) << written;
}

TEST(EnvXml, NoNetworkAndNoLocalEntityLeak) {
  QorTest::TempDir dir;
  std::ofstream(dir.path() + "/secret.txt") << "SECRET";
  // The document names an outside DTD on a loopback port and an entity that points to the file
  // just written. Expanding &leak; would put that file's text into v.
  std::string text =
      "<?xml version='1.0'?><!DOCTYPE s SYSTEM 'http://127.0.0.1:9/s.dtd' [<!ENTITY leak SYSTEM 'file://" + dir.path() +
      "/secret.txt'>]><s><v>&leak;</v></s>";
  DtEnvironment env;
  // An entity that is not loaded must not fail the read; the element simply comes without the
  // file's text.
  EXPECT_NO_THROW(DtEnvXMLReader(false).readMemory(env, text.data(), static_cast<int>(text.size())));
  // v has to be there, or the search for the text below would prove nothing.
  DtEnvValueSP v = env.getObject("v", "v");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(str(v->value()).find("SECRET"), std::string::npos);
}

}  // namespace
