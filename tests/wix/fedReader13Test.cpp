/*
 * Feeds federation files in Lisp form to DtFedReader13 and checks its return code, its last error
 * and the calls it makes on its target. Most tests write a text to a temporary folder through the
 * fixture's readText, hand the open file to the reader and compare the lines that a
 * RecordingTarget logged in call order. The results seen are 0 for a read that passes, 1 when
 * there is no file to read and 2 for refused contents. Some tests use one reader for several
 * reads, so neither an error nor a replaced root may carry over to the next.
 */
#include <QOR/wix/fedReader13.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

class FedReader13Test : public ::testing::Test {
 protected:
  // The file name goes along with the open file because the reader quotes it in its errors. Within
  // the tests this member hides fomtest::readText, which returns a file's contents; that one has
  // to be called with its namespace.
  unsigned int readText(std::string const& text, DtFedTarget* target) {
    TextFile file(myDir, "t.fed", text);
    return myReader.readFedFilePtr(file.get(), target, DtFilename(file.name().c_str()), 0, false, false);
  }
  std::string error() const { return std::string(myReader.lastError().c_str()); }

  TempDir myDir;
  DtFedReader13 myReader;
  RecordingTarget myTarget;
};

std::string minimal(std::string const& objects, std::string const& interactions, std::string const& spaces = "") {
  return "(FED (Federation F) (FEDversion 1.3) (spaces " + spaces + ") (objects " + objects + ") (interactions " +
         interactions + "))";
}

// Index 0 goes into the objects section and index 1 into interactions. An interaction class needs
// a transport and an order after its name; an object class has neither.
char const* const theRoots[] = {"(class ObjectRoot)", "(class InteractionRoot reliable timestamp)"};

}  // namespace

TEST_F(FedReader13Test, FixtureGivesExpectedCalls) {
  unsigned int result = myReader.readFed(dataFile("sample13.fed").c_str(), &myTarget, 0, false, false);
  EXPECT_EQ(result, 0u) << error();
  // The whole log is compared, so a call that is missing, added or out of order fails the test.
  EXPECT_EQ(myTarget.joined(), fomtest::readText(dataFile("sample13.log")));
  EXPECT_EQ(error(), "");
  EXPECT_EQ(myTarget.fomType(), DtFomType13);
  // takeCurrFddData hands over an array that the caller must free with delete[], which
  // unique_ptr<char[]> does. Taking it also empties the reader, so a second call gives null.
  std::unique_ptr<char[]> data(myReader.takeCurrFddData());
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data.get()), fomtest::readText(dataFile("sample13.fed")));
  EXPECT_EQ(myReader.takeCurrFddData(), nullptr);
}

TEST_F(FedReader13Test, MinimalFile) {
  EXPECT_EQ(readText(minimal(theRoots[0], theRoots[1]), &myTarget), 0u);
  // The pair 1,1 stands for reliable and timestamp; receive is logged as 0. The null after the
  // class name means no parent, and the last null means no space.
  EXPECT_EQ(myTarget.joined(),
            "setFomType(1)\naddObjClass(ObjectRoot,null)\naddInterClass(InteractionRoot,null,1,1,null)\n");
}

TEST_F(FedReader13Test, RootNamesInAnyCaseAreHandedAsWritten) {
  EXPECT_EQ(readText(minimal("(class objectROOT)", "(class interactionroot RELIABLE TIMESTAMP)"), &myTarget), 0u);
  // Entry 0 of the log is setFomType, so the classes start at 1. The roots are matched without
  // regard to case but not rewritten.
  EXPECT_EQ(myTarget.log[1], "addObjClass(objectROOT,null)");
  EXPECT_EQ(myTarget.log[2], "addInterClass(interactionroot,null,1,1,null)");
}

// A federation of a model with an unknown transport could be created but never joined: the read fails, as for an
// unknown order, and the item is not added.
TEST_F(FedReader13Test, UnknownTransportIsRefused) {
  // The word fast stands where the transport belongs; the order receive is valid, so the transport
  // alone is to blame.
  EXPECT_EQ(readText(minimal("(class ObjectRoot (attribute a fast receive))", theRoots[1]), &myTarget), 2u);
  EXPECT_NE(std::string(myReader.lastError().c_str()).find("Invalid TransportType for Attribute: a"), std::string::npos)
      << myReader.lastError().c_str();
  // Calls made before the mistake stay in the log, so the check looks for the attribute instead of
  // expecting an empty log.
  for (std::string const& call : myTarget.log) EXPECT_EQ(call.find("addAttribute(ObjectRoot,a"), std::string::npos);
  EXPECT_EQ(readText(minimal("(class ObjectRoot)", "(class InteractionRoot fast receive)"), &myTarget), 2u);
  EXPECT_NE(std::string(myReader.lastError().c_str()).find("Invalid TransportType for Interaction: InteractionRoot"),
            std::string::npos)
      << myReader.lastError().c_str();
}

// The error holds the reason alone; the loop that uses it adds the file name, which differs from
// run to run.
struct BadFed {
  char const* text;
  char const* error;
};

TEST_F(FedReader13Test, RefusedFilesGiveTheirText) {
  BadFed const cases[] = {
      {"", "Unable to find FED in fedfile"},
      {"  ; only a comment\n", "Unable to find FED in fedfile"},
      {"(FED (Federation F)", "Unexpected problem reading fed file"},
      // A FED form without all five sections names the first that is missing.
      {"(FED (Federation F)))", "Symbol \"FEDversion\" not found"},
      // The count of elements is checked before the first one.
      {"(fed (Federation F)))", "Symbol \"FEDversion\" not found"},
      {"(FED (Federation F) (FEDversion 1.3) (objects (class ObjectRoot)) (interactions (class InteractionRoot "
       "reliable timestamp)))",
       "Symbol \"spaces\" not found"},
      {"(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot)))",
       "Symbol \"interactions\" not found"},
      {"(fed (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot)) (interactions (class "
       "InteractionRoot reliable timestamp)))",
       "Symbol \"FED\" not found"},
      {"(FED (Fed F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot)) (interactions (class InteractionRoot "
       "reliable timestamp)))",
       "Symbol \"Federation\" not found"},
      {"(FED (Federation F) (FEDversion 1.3) (spaces (space)) (objects (class ObjectRoot)) (interactions (class "
       "InteractionRoot reliable timestamp)))",
       "Unexpected problem reading fed file"},
      {"(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class Root)) (interactions (class InteractionRoot "
       "reliable timestamp)))",
       "\"ObjectRoot\" not found"},
      {"(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot (attribute a reliable fast))) "
       "(interactions (class InteractionRoot reliable timestamp)))",
       "Invalid OrderType for Attribute: a (order \"fast\"; the orders are receive and timestamp)"},
      {"(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot (other a))) (interactions (class "
       "InteractionRoot reliable timestamp)))",
       "Unexpected symbol found: \"other\""},
      {"(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot)) (interactions (class "
       "InteractionRoot reliable timestamp (parameter a b))))",
       "parameter must be followed by a single string"},
      {"(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot (class 42))) (interactions (class "
       "InteractionRoot reliable timestamp)))",
       "Name expected in fed file"},
  };
  for (auto const& c : cases) {
    // The target is new for each text, while the reader is shared, so an error left from the
    // previous text would show up here.
    RecordingTarget target;
    unsigned int result = readText(c.text, &target);
    EXPECT_EQ(result, 2u) << c.text;
    // The reason stands first and whole; the file's name (and the line, where one is known) follows it.
    std::string const e = error();
    // rfind with position 0 matches at the very start or not at all, which makes it a test for a
    // prefix. The text may go on after the file name with a line and a parser's reason.
    EXPECT_EQ(0u, e.rfind(std::string(c.error) + " (" + myDir.path() + "/t.fed", 0)) << c.text << "\n" << e;
    EXPECT_EQ(')', e.back()) << e;
  }
  // The reader stays usable after every refusal.
  RecordingTarget target;
  EXPECT_EQ(readText(minimal(theRoots[0], theRoots[1]), &target), 0u);
  EXPECT_EQ(error(), "");
}

// A syntax error is told at the line of the mistake: the list left open, not the end of the file.
TEST_F(FedReader13Test, SyntaxErrorsNameTheLineOfTheMistake) {
  struct Case {
    char const* text;
    char const* error;
  } const cases[] = {
      // An attribute left open: the lines after it close themselves and the last ")" goes missing.
      {"(FED (Federation F)\n (FEDversion v1.3)\n (spaces)\n (objects\n  (class ObjectRoot\n"
       "   (attribute a reliable receive\n   (attribute b reliable receive)\n   (class Car (attribute c reliable receive))))\n"
       " (interactions (class InteractionRoot reliable timestamp)))\n;; end\n",
       "line 6"},
      // Without a line at its indentation after it, the innermost list left open is named.
      {"(FED (Federation F)\n (FEDversion v1.3)\n (spaces)\n (objects\n  (class ObjectRoot))\n"
       " (interactions (class InteractionRoot reliable timestamp)\n",
       "line 6"},
  };
  for (Case const& c : cases) {
    RecordingTarget target;
    EXPECT_EQ(readText(c.text, &target), 2u) << c.text;
    // The line appears twice in the message: once as the place of the error and once for the
    // parenthesis that has no partner.
    EXPECT_EQ(error(), std::string("Unexpected problem reading fed file (") + myDir.path() + "/t.fed, " + c.error +
                           ": Missing \")\" to close the \"(\" of " + c.error + ")");
  }
}

TEST_F(FedReader13Test, SecondTopLevelObjectClassFailsSayingWhere) {
  EXPECT_EQ(readText(minimal("(class ObjectRoot) (class Other)", theRoots[1]), &myTarget), 2u);
  EXPECT_EQ(error(), "the objects section holds exactly one class, ObjectRoot (" + myDir.path() + "/t.fed, line 1)");
}

TEST_F(FedReader13Test, InteractionSpaceOnlyWhenNotAList) {
  // After transport and order a plain word is taken as the routing space, while a list is already
  // the first member. So X gets Geo and Y gets null, and neither loses its parameter.
  EXPECT_EQ(readText(minimal(theRoots[0],
                             "(class InteractionRoot reliable timestamp (class X reliable receive Geo (parameter p)) "
                             "(class Y reliable receive (parameter q)))"),
                     &myTarget),
            0u);
  // Entries 0 to 2 are setFomType and the two roots, so the first nested class is entry 3.
  EXPECT_EQ(myTarget.log[3], "addInterClass(InteractionRoot.X,InteractionRoot,1,0,Geo)");
  EXPECT_EQ(myTarget.log[4], "addParameter(InteractionRoot.X,p)");
  EXPECT_EQ(myTarget.log[5], "addInterClass(InteractionRoot.Y,InteractionRoot,1,0,null)");
}

TEST_F(FedReader13Test, RefusedRootIsReplacedAndManagementClassesSkipped) {
  // The target turns down these names. For a root the reader then tries the HLA name, and the
  // classes below it are logged under the new root.
  myTarget.refusedClasses = {"ObjectRoot", "InteractionRoot"};
  // Once the root is replaced, Manager and RTIprivate are left out with their contents.
  // FleetManager merely ends in the same word and is kept, so the whole name has to match.
  std::string text = minimal(
      "(class ObjectRoot (class Manager (class Federate (attribute x reliable receive))) (class RTIprivate) "
      "(class FleetManager (attribute y reliable receive)))",
      "(class InteractionRoot reliable receive (class Manager reliable receive (parameter p)))");
  EXPECT_EQ(readText(text, &myTarget), 0u);
  EXPECT_TRUE(myReader.replacedObjectRoot());
  EXPECT_TRUE(myReader.replacedInteractionRoot());
  EXPECT_EQ(myTarget.joined(),
            "setFomType(1)\n"
            "addObjClass(ObjectRoot,null) refused\n"
            "addObjClass(HLAobjectRoot,null)\n"
            "addObjClass(HLAobjectRoot.FleetManager,HLAobjectRoot)\n"
            "addAttribute(HLAobjectRoot.FleetManager,y,1,0,null)\n"
            "addInterClass(InteractionRoot,null,1,0,null) refused\n"
            "addInterClass(HLAinteractionRoot,null,1,0,null)\n");
}

TEST_F(FedReader13Test, ReplacementDoesNotCarryIntoTheNextRead) {
  myTarget.refusedClasses = {"ObjectRoot"};
  ASSERT_EQ(readText(minimal(theRoots[0], theRoots[1]), &myTarget), 0u);
  EXPECT_TRUE(myReader.replacedObjectRoot());
  // With a target that accepts ObjectRoot, the flag has to be cleared. Manager is then handed on,
  // since management classes are left out here just below a replaced root.
  RecordingTarget fresh;
  ASSERT_EQ(readText(minimal("(class ObjectRoot (class Manager))", theRoots[1]), &fresh), 0u);
  EXPECT_FALSE(myReader.replacedObjectRoot());
  EXPECT_EQ(fresh.log[2], "addObjClass(ObjectRoot.Manager,ObjectRoot)");
}

TEST_F(FedReader13Test, RefusedManagementClassIsSkippedOtherClassFails) {
  // This time the root is accepted and a class inside Manager is turned down. That is no error:
  // Federate's subclass Deep is passed over and reading goes on with After.
  myTarget.refusedClasses = {"ObjectRoot.Manager.Federate"};
  EXPECT_EQ(
      readText(minimal("(class ObjectRoot (class Manager (class Federate (class Deep))) (class After))", theRoots[1]),
               &myTarget),
      0u);
  EXPECT_EQ(myTarget.log.back(), "addInterClass(InteractionRoot,null,1,1,null)");
  // The refused call is logged too: entries 1 to 3 are ObjectRoot, Manager and the refused
  // Federate, so After is entry 4.
  EXPECT_EQ(myTarget.log[4], "addObjClass(ObjectRoot.After,ObjectRoot)");

  RecordingTarget other;
  // Outside the management classes a refusal fails the whole read.
  other.refusedClasses = {"ObjectRoot.Vehicle"};
  EXPECT_EQ(readText(minimal("(class ObjectRoot (class Vehicle))", theRoots[1]), &other), 2u);
}

TEST_F(FedReader13Test, WithoutTargetTheFileIsWalked) {
  // A null target is allowed: the file is still read through and its result reported.
  EXPECT_EQ(myReader.readFed(dataFile("sample13.fed").c_str(), nullptr, 0, false, false), 0u);
}

TEST_F(FedReader13Test, NoFile) {
  // Both a null file pointer and a path that cannot be opened give 1, which tells them apart from
  // bad contents with 2.
  EXPECT_EQ(myReader.readFedFilePtr(nullptr, &myTarget, DtFilename("x.fed"), 0, false, false), 1u);
  EXPECT_EQ(error(), "No Fed File Given");
  EXPECT_EQ(myReader.readFed("/nonexistent/dir/x.fed", &myTarget, 0, false, false), 1u);
}
