// Text from another process: evaluated apart from the receiver, bounded, and changing only what the
// receiver lists.

#include <QOR/wix/dtcParam.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lispTestUtil.h"

namespace lisptest {
namespace {

// A receiver with a native variable, a data variable, and trusted helpers that lean on built-ins, list
// functions and special forms.
class PeerTextFixture : public LispFixture {
 protected:
  // These definitions load unrestricted, as the receiver's own code. drop rebuilds the list
  // without the items equal to the given one, so (forget "b") turns ("a" "b" "c") into ("a" "c").
  // On the way it goes through cond, null?, equal, car, cons and t, the names the first test lets
  // a text rebind.
  PeerTextFixture() {
    // Binds the Lisp name to the address of myPort, so a change that comes back from a text is
    // visible in the plain int.
    myEnv.registerVar("port", &myPort);
    myEnv.loadLispExpr(
        "(setq names '(\"a\" \"b\" \"c\"))"
        "(define (drop item l) (cond ((null? l) nil) ((equal item (car l)) (drop item (cdr l)))"
        " (t (cons (car l) (drop item (cdr l))))))"
        "(define (forget item) (set! names (drop item names)))",
        1);
  }

  // A null result means the text failed or was refused; the tests use it as the success flag. The
  // default budget is the one whose limits the messages below quote: 250000 steps and 16777216
  // bytes.
  DtlObjPtr peer(const std::string& text, const std::set<std::string>& writable = {"port", "names"},
                 const DtlRestrictedBudget& budget = DtlRestrictedBudget()) {
    return myEnv.loadRestrictedExpr(text.c_str(), writable, 1, budget);
  }

  int myPort = 4000;
  TempDir myDir;
  // Built from myDir, so it must stay declared after it: members are initialized in declaration
  // order.
  std::string myMarker = myDir.path() + "/ran";
};

TEST_F(PeerTextFixture, NothingTheTextRebindsRunsInTheReceiverAfterwards) {
  std::string run = "(system \"touch " + myMarker + "\")";
  // Every route from the receiver's own forms back into peer code: its helpers, list functions, built-ins,
  // special forms, and names it never had.
  const std::string rebinds[] = {
      "(setq forget (lambda (x) " + run + "))",   "(setq drop (lambda (x l) " + run + "))",
      "(setq null? (lambda (x) " + run + "))",    "(setq equal (lambda (x y) " + run + "))",
      "(setq car (lambda (x) " + run + "))",      "(setq cons (lambda (x y) " + run + "))",
      "(setq cond (lambda (x y z) " + run + "))", "(setq set! (lambda (x y) " + run + "))",
      "(setq t (lambda () " + run + "))",         "(define (extra) " + run + ")",
  };
  for (const std::string& text : rebinds) {
    SCOPED_TRACE(text);
    // The leading change of port shows that the text really ran and that its listed change came
    // back. Without it, a text that failed early would pass the marker check for the wrong reason.
    EXPECT_FALSE(peer("(setqb port 4100) " + text).isNull());
    EXPECT_EQ(myPort, 4100);
    myPort = 4000;
    // Runs the receiver's helper after the text has rebound one of the names it leans on; a
    // rebinding that leaked would create the marker file or spoil the list.
    EXPECT_EQ(printed(myEnv.loadLispExpr("(forget \"b\") names", 1)), "(\"a\" \"c\")");
    // Puts the list back for the next text, since forget has just removed "b" from it.
    myEnv.loadLispExpr("(setq names '(\"a\" \"b\" \"c\"))", 1);
    EXPECT_TRUE(myEnv.lookup("extra").isNull());
  }
  EXPECT_FALSE(std::filesystem::exists(myMarker));
  EXPECT_EQ(myEnv.lookup("null?")->tag(), DtlCompiledCTag);
  EXPECT_EQ(myEnv.lookup("cond")->tag(), DtlSpecialFormTag);
}

TEST_F(PeerTextFixture, TheTextUsesTheReceiversVocabularyRestricted) {
  // forget is called by the text but assigns names, which is listed, so the shortened list comes
  // back.
  EXPECT_FALSE(peer("(forget \"a\")").isNull());
  EXPECT_EQ(printed(myEnv.lookup("names")), "(\"b\" \"c\")");
  // The receiver's helpers run there restricted: a helper that reaches the process is refused.
  myEnv.loadLispExpr(("(define (touch) (system \"touch " + myMarker + "\"))").c_str(), 1);
  StreamCapture warn(DtWarn);
  EXPECT_TRUE(peer("(touch)").isNull());
  EXPECT_NE(warn.text().find("system is not available in restricted evaluation"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(myMarker));
}

TEST_F(PeerTextFixture, OnlyListedNamesComeBackAndOnlyAsData) {
  int level = DtNotifyLevel;
  StreamCapture warn(DtWarn);
  // The text succeeds as a whole although parts of it have no effect: unlisted names are dropped,
  // and port keeps its value because a closure is not data. The list given to names mixes an
  // integer, a real, a symbol and a string to show that these kinds come back.
  EXPECT_FALSE(peer("(setq DtNotifyLevel 6) (setqb DtNotifyLevel 6) (setq DEBUG 7) (setqb names (list 1 2.5 'x \"y\"))"
                    " (setqb port (lambda () 1))")
                   .isNull());
  EXPECT_EQ(DtNotifyLevel, level);
  EXPECT_EQ(printed(myEnv.lookup("DEBUG")), "1");
  EXPECT_EQ(printed(myEnv.lookup("names")), "(1 2.500000 x \"y\")");
  EXPECT_EQ(printed(myEnv.lookup("port")), "4000");
  EXPECT_EQ(myPort, 4000);
  EXPECT_NE(warn.text().find("port was given a value that is not data"), std::string::npos);
  // A name the receiver does not bind is not created, even when listed.
  EXPECT_FALSE(peer("(setq fresh 1)", {"fresh"}).isNull());
  EXPECT_TRUE(myEnv.lookup("fresh").isNull());
}

TEST_F(PeerTextFixture, AFailingTextChangesNothing) {
  StreamCapture warn(DtWarn);
  // Both assignments run before (car 1) fails, so this checks that changes to listed names are
  // held until the whole text has succeeded.
  EXPECT_TRUE(peer("(setqb port 4200) (setqb names nil) (car 1)").isNull());
  EXPECT_NE(warn.text().find("Caught exception loading LISP expression"), std::string::npos);
  EXPECT_EQ(myPort, 4000);
  EXPECT_EQ(printed(myEnv.lookup("names")), "(\"a\" \"b\" \"c\")");
}

TEST_F(PeerTextFixture, EndlessAndGreedyTextsEndOnTheirBudget) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The sizes pick the limit that is hit. Doubling "a" 24 times gives 16777216 characters, the
  // memory limit, after few steps. Doubling 8 characters 19 times gives 4194304, which fits, so
  // the comparing loop has to run out of steps. The list case accepts either limit. dup makes
  // about 80 list cells, but walking them whole visits 2 to the power 40 leaves.
  const Case cases[] = {
      {"(define (f) (f)) (f)", "Restricted evaluation step budget exceeded (limit 250000 steps)"},
      {"(define (g s) (g (string-append s s))) (g \"a\")",
       "Restricted evaluation memory budget exceeded (limit 16777216 bytes)"},
      {"(define (h l) (h (append l l))) (h '(1))", "budget exceeded"},
      // Work over long texts counts as well: comparing, converting and printing one a step at a time.
      {"(define (g s n) (if (= n 0) s (g (string-append s s) (- n 1)))) (setq big (g \"12345678\" 19))"
       " (define (cmp) (string-equal big big) (string->number big) (format t big) (cmp)) (cmp)",
       "Restricted evaluation step budget exceeded (limit 250000 steps)"},
      // Walks that allocate nothing still count, here over a shared structure printed or compared whole.
      {"(define (dup x n) (if (= n 0) x (dup (list x x) (- n 1)))) (equal (dup 1 40) (dup 1 40))",
       "Restricted evaluation step budget exceeded (limit 250000 steps)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StreamCapture warn(DtWarn);
    auto start = std::chrono::steady_clock::now();
    // The assignment in front succeeds before the budget runs out, so an unchanged port shows that
    // running out discards changes like any other error.
    EXPECT_TRUE(peer(std::string("(setqb port 1) ") + c.text).isNull());
    // A loose limit on real time: a walk that the step count missed, such as the one over 2 to the
    // power 40 leaves, would run far beyond it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_NE(warn.text().find(c.error), std::string::npos) << warn.text();
    EXPECT_EQ(myPort, 4000);
  }
}

TEST_F(PeerTextFixture, TheBudgetBindsOnlyRestrictedEvaluation) {
  const char* count = "(define (count n) (if (= n 0) 'done (count (- n 1)))) (count 20000)";
  DtlRestrictedBudget small;
  small.steps = 10000;
  // Counting down from 20000 takes at least one step a round, so 10000 steps cannot be enough.
  EXPECT_TRUE(peer(count, {}, small).isNull());
  // This unrestricted run also defines count in the receiver. The last check depends on that,
  // because its text calls count without defining it.
  EXPECT_EQ(printed(myEnv.loadLispExpr(count, 1)), "done");
  EXPECT_FALSE(peer("(count 100)", {}, small).isNull());
}

TEST_F(PeerTextFixture, OddTextsEndCleanlyAndReachNothing) {
  std::string run = "(system \"touch " + myMarker + "\")";
  const std::string texts[] = {
      "(eval '" + run + " (make-frame (the-frame)))",
      "(frame-parent (the-frame))",
      "(setqb port '*unbound*) (setqb names '*unbound*)",
      "(setqb names (list (the-frame)))",
      "(setqb names (list (lambda () " + run + ")))",
      "(bindings) (frame-bindings (the-frame)) (print-registered)",
      std::string(3000, '(') + std::string(3000, ')'),
      "(setqb port 4500",
      ")",
      "(load \"/etc/passwd\")",
  };
  StreamCapture warn(DtWarn);
  // The results are ignored on purpose, since some of these texts may succeed and others fail;
  // what counts is that port, names and the marker stay as they were.
  for (const std::string& text : texts) {
    // Cut to 60 characters because the text of nested parentheses is 6000 long.
    SCOPED_TRACE(text.substr(0, 60));
    peer(text);
    EXPECT_EQ(myPort, 4000);
    EXPECT_EQ(printed(myEnv.lookup("names")), "(\"a\" \"b\" \"c\")");
  }
  EXPECT_FALSE(std::filesystem::exists(myMarker));
}

TEST_F(PeerTextFixture, CyclesThroughTheTextsFramesAreFreed) {
  // A closure kept in a list bound in its own call frame: reference counts alone never free it. The leak
  // checker of the sanitizer build sees it if it stays.
  EXPECT_FALSE(
      peer("(define (mk) (setq l (list (lambda () l))) l) (setq keep (mk)) (setq again (list (mk) keep))").isNull());
  // The value of this text is a closure, and the caller gets t in its place rather than an object
  // tied to the text's frames.
  EXPECT_EQ(printed(peer("(define (mk) (setq l (list (lambda () l))) l) (car (mk))")), "t");
}

// An environment marked restricted: direct evaluation in its frame is bounded as well, and its loads change
// only the registered variables.
TEST_F(PeerTextFixture, ARestrictedEnvironmentIsBoundedAndKeepsItsDefinitions) {
  myEnv.setRestricted(true);
  // Goes through the fixture's direct evaluation, not a load, so the exception itself arrives here
  // instead of a null result and a warning.
  EXPECT_EQ(error("(define (f) (f)) (f)"),
            "DtException: WIX Error: Restricted evaluation step budget exceeded (limit 250000 steps)");
  // Here the registered variables take the place of the writable list: port is registered and
  // changes, while names is an ordinary Lisp variable and keeps its list.
  EXPECT_FALSE(myEnv.loadLispExpr("(setq null? 1) (setqb port 4300) (setqb names nil)", 1).isNull());
  EXPECT_EQ(myPort, 4300);
  EXPECT_EQ(myEnv.lookup("null?")->tag(), DtlCompiledCTag);
  EXPECT_EQ(printed(myEnv.lookup("names")), "(\"a\" \"b\" \"c\")");
  std::string assignment = "DtNotifyLevel=6";
  int level = DtNotifyLevel;
  StreamCapture warn(DtWarn);
  myEnv.loadLispFileOrExpr(&assignment[0], 1);
  EXPECT_EQ(DtNotifyLevel, level);
  EXPECT_NE(warn.text().find("assigns only registered variables"), std::string::npos);
  // The same name=value form works for port, so the refusal above comes from the name and not from
  // the form.
  std::string port = "port=4400";
  myEnv.loadLispFileOrExpr(&port[0], 1);
  EXPECT_EQ(myPort, 4400);
}

TEST(LispStringVariable, HoldsItsOwnCopyAlsoAfterAFailedLoad) {
  char* value = nullptr;
  DtWixEnvironment env;
  env.registerVar("cpvar", &value);
  env.loadLispExpr("(setq cpvar \"first-value-long-enough\")", 1);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "first-value-long-enough");
  StreamCapture warn(DtWarn);
  // The assignment succeeds before (car 1) fails, so the old text has to be back in the native
  // pointer afterwards.
  EXPECT_TRUE(env.loadLispExpr("(setq cpvar \"second\") (car 1)", 1).isNull());
  EXPECT_STREQ(value, "first-value-long-enough");
  // A later load that does not touch the variable must leave it alone too, both in the pointer and
  // in the Lisp view.
  EXPECT_FALSE(env.loadLispExpr("1", 1).isNull());
  EXPECT_STREQ(value, "first-value-long-enough");
  EXPECT_STREQ(env.lookup("cpvar")->string(), "first-value-long-enough");
  env.loadLispExpr("(setq cpvar \"third\")", 1);
  EXPECT_STREQ(value, "third");
}

TEST(LispLoadPaths, AreSharedSafelyBetweenThreads) {
  // The level is global, so it is set before the threads start and put back after they are joined.
  // Loads that miss the file are expected here.
  int level = DtNotifyLevel;
  DtNotifyLevel = 0;
  TempDir dir;
  dir.file("shared.wix", "(setq loaded 1)");
  std::atomic<int> loads{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      DtWixEnvironment env;
      for (int i = 0; i < 200; ++i) {
        // Thread 0 empties the shared path list 20 times in its 200 rounds while the others add to
        // it and search it. A load can therefore miss the file at random, which is why the test
        // asks for more than zero loads and not for 800.
        if (t == 0 && i % 10 == 0) DtlClearLoadPaths();
        DtlAddLoadPath(dir.path().c_str());
        if (!env.loadLispFile("shared.wix", 0).isNull()) ++loads;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // Removes the paths to the temporary directory so that later tests in the process do not search
  // it.
  DtlClearLoadPaths();
  DtNotifyLevel = level;
  EXPECT_GT(loads.load(), 0);
}

}  // namespace
}  // namespace lisptest
