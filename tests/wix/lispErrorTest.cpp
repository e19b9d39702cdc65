// Bad input: every fault of a text is a "DtException: WIX Error: ..." with its cause chain.

#include <string>

#include "lispTestUtil.h"

namespace lisptest {
namespace {

// One row of an error table: the text is evaluated until a form raises, and message is compared
// with the innermost exception, less the prefix that the test adds. Both pointers refer to string
// literals, so a row owns nothing and can be copied freely.
struct ErrorCase {
  const char* text;
  const char* message;  // after "DtException: WIX Error: "
};

// Googletest prints a failing row through this overload; without it the report would show the raw
// bytes of two pointers.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.text; }

// Googletest builds a new fixture object for every row, so a definition made by one row, such as f
// or x, is not there for the next and the rows can run in any order.
class ErrorTable : public LispFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTable, RaisesWixError) {
  const ErrorCase& c = GetParam();
  // The whole message is compared, not a part of it, so capitals and spellings in the tables, such
  // as "frame-Parent", must match the raised text exactly.
  EXPECT_EQ(error(c.text), std::string("DtException: WIX Error: ") + c.message) << c.text;
}

// The text is all on one line here, so these rows fix the wording of the message but cannot tell
// which "(" of "((a b" is meant.
const ErrorCase theReaderErrors[] = {
    {")", "Unexpected \")\" at line 1"},
    // The unclosed "(" is named by its line: the end of the input is no place to look for it.
    {"(a b", "Missing \")\" to close the \"(\" of line 1"},
    {"((a b", "Missing \")\" to close the \"(\" of line 1"},
    {"\"abc", "EOF while reading string"},
};
// The first argument becomes part of the test names and must differ between the instantiations of
// one suite.
INSTANTIATE_TEST_SUITE_P(Reader, ErrorTable, ::testing::ValuesIn(theReaderErrors));

// Faults of the evaluator and its special forms. In a row with several forms the earlier ones only
// prepare the fault: the first define of f succeeds and the second raises. (and 'x t) ends in an
// unbound x because the value of 'x, the symbol x, is evaluated once more. (let (x) 1) fails as
// "car of non-cons" because a binding has to be a list such as (x 1).
const ErrorCase theEvalErrors[] = {
    {"y", "Unbound symbol y"},
    {"(+ 1 y)", "Unbound symbol y"},
    {"((lambda (a b) (+ a b)) 1)", "Wrong number of args for function application"},
    {"((lambda (1) 1) 2)", "Non-symbol in function parameter list for apply"},
    {"(5 1)", "Cannot apply a non-function"},
    {"(define (f x) x) (define (f x) x)", "Variable is already bound"},
    {"(setq 1 2)", "Non-symbol to set1env"},
    {"(setq a b c)", "Wrong number of args to define"},
    {"(quote)", "Wrong number of args to quote"},
    {"(lambda (x))", "Wrong number of args to lambda"},
    {"(let ((x 1)))", "Wrong number of args to let"},
    {"(let (x) 1)", "car of non-cons"},
    {"(sequence)", "Wrong number of args to sequence"},
    {"(if)", "Wrong number of args to if"},
    {"(if 1 2 3 4)", "Wrong number of args to if"},
    {"(cond)", "No clauses to cond"},
    {"(cond 5)", "car of non-cons"},
    {"(and 1)", "Wrong number of args to and"},
    {"(or 1 2 3)", "Wrong number of args to or"},
    {"(and 'x t)", "Unbound symbol x"},
    {"(eval 1 2)", "non-frame to eval"},
    {"(make-frame 1)", "non-frame to new-frame"},
    {"(make-frame)", "wrong number of args to new-frame"},
    {"(frame-bindings 1)", "non-frame to frame-bindings"},
    {"(frame-parent (the-frame))", "frame-parent called on frame without parent"},
    {"(frame-parent 2)", "non-frame to frame-Parent"},
    {"(frame-bound? (the-frame) 1)", "non-symbol to frame-bound"},
    {"(frame-bound? 1 'a)", "non-frame to frame-bound"},
    {"(setqb 1 2)", "non-symbol to boundp"},
    {"(setqb a)", "Wrong number of args to setq"},
};
INSTANTIATE_TEST_SUITE_P(Evaluator, ErrorTable, ::testing::ValuesIn(theEvalErrors));

// Faults of the built-in functions. The rows for exit, abort and system depend on the arguments
// being checked first: (exit 1 2) has to raise before anything ends the process, or the test run
// would end with it. Format directives are case-sensitive, so "~A" with no argument left is "Out
// of arguments" while "~a" is unknown, as is a "~" with nothing after it.
const ErrorCase theBuiltinErrors[] = {
    {"(car nil)", "car of non-cons"},
    {"(cdr 5)", "cdr of non-cons"},
    {"(car)", "Wrong number of args to car"},
    {"(cons 1)", "Wrong number of args to cons"},
    {"(length 5)", "DtcLength of non-cons"},
    {"(reverse 5)", "Non list in reverse"},
    {"(append 1 nil)", "Non list in append"},
    {"(append '(1) 2)", "Non list in append"},
    {"(assoc 1)", "Wrong number of args to assoc"},
    {"(assv \"a\" '((\"a\" 1)))", "Wrong type to DtcEqualSign"},
    {"(assq 'a '(5))", "car of non-cons"},
    {"(= \"a\" \"a\")", "Wrong type to DtcEqualSign"},
    {"(= 1)", "Wrong number of args to ="},
    {"(< \"a\" \"b\")", "Wrong type to DtcLess"},
    {"(> 'a 1)", "Wrong type to DtcGreater"},
    {"(<= 1 '(1))", "Wrong type to DtcLessEqual"},
    {"(>= \"x\" 1)", "Wrong type to DtcGreaterEqual"},
    {"(equal (lambda (x) x) (lambda (x) x))", "Unknown type passed to equal!"},
    {"(eq 1)", "Wrong number of arguments to eq"},
    {"(not 1 2)", "Wrong number of arguments to not/null"},
    {"(number?)", "Wrong number of args to numberp"},
    {"(setq x \"s\") (+ 1 x)", "Non-number to plus"},
    {"(+)", "Wrong number of args to plus"},
    {"(* 'a)", "Non-number to multiply"},
    {"(-)", "Wrong number of args to subtract"},
    {"(- \"a\" 1)", "Non-number to subtract"},
    {"(/ 1)", "Wrong number of args to divide"},
    {"(/ 1 \"a\")", "Non-number to divide"},
    {"(abs 'a)", "Non-number to abs"},
    {"(sin \"a\")", "Non-number to sin"},
    {"(logior 1)", "Wrong number of args to logior"},
    {"(string-equal 1 \"a\")", "Wrong type arg to DtcStringEqual"},
    {"(string-append)", "Wrong number of args to string-append"},
    {"(string-append \"a\" 1)", "Non-string to string-append"},
    {"(path-cross '(a))", "Need two args to path-cross"},
    {"(string->number)", "No String to convert to number"},
    {"(number->string)", "No number to convert to string"},
    {"(prin1)", "Wrong number of arguments to prin1"},
    {"(terpri 1)", "No arguments to terpri"},
    {"(format t)", "Wrong number of args to format"},
    {"(format nil \"x\")", "Sorry, output to string not implemented yet"},
    {"(format 5 \"x\")", "Sorry, output to streams not implemented yet"},
    {"(format t 5)", "Format must be a string"},
    {"(format t \"~A\")", "Out of arguments"},
    {"(format t \"~a\" 1)", "Unknown directive to format"},
    {"(format t \"abc~\")", "Unknown directive to format"},
    {"(describe)", "Wrong number of args to describe"},
    {"(getenv)", "Wrong number of args to getenv"},
    {"(putenv \"A\")", "Wrong number of args to putenv"},
    {"(putenv 1 \"x\")", "variable name must be string"},
    {"(putenv \"WIX_TEST_X\" 1)", "variable value must be string"},
    {"(system 1)", "Non-string argument to system"},
    {"(system)", "Wrong number of args to system"},
    {"(popen 1)", "Non-string argument to popen"},
    {"(exit 1 2)", "Wrong number of args to exit"},
    {"(exit \"a\")", "Non-number to exit"},
    {"(abort 1)", "Wrong number of args to abort"},
    {"(load)", "Wrong number of args to load"},
    {"(load '(\"/tmp\"))", "car of non-cons"},
};
INSTANTIATE_TEST_SUITE_P(Builtins, ErrorTable, ::testing::ValuesIn(theBuiltinErrors));

using ErrorChain = LispFixture;

// Each open list adds one link while the exception passes outwards: "(a b" gives the raise and one
// wrapper, 2, and "((a b" gives 3.
TEST_F(ErrorChain, ReaderWrapsOncePerNestingLevel) {
  // make_pair turns both literals into const char*, which gives the two elements the one type that
  // the braced list needs, though the literals differ in length.
  for (const auto& c : {std::make_pair("(a b", 2), std::make_pair("((a b", 3)}) {
    try {
      read(c.first);
      // Reached only if read returns normally; a missing exception would otherwise go unnoticed,
      // since the checks are in the handler.
      FAIL() << c.first;
    } catch (const DtException& e) {
      EXPECT_EQ(chainLength(e), c.second) << chain(e);
      // The caught object is the outermost link, which carries only this general text; the actual
      // fault is at the far end of the chain.
      EXPECT_STREQ(e.message(), "Propagating DtException.");
      EXPECT_NE(e.where().string(), nullptr);
      // The place is matched literally, so a change to what the reader reports as its place has to
      // be carried over to this string.
      EXPECT_NE(std::string(e.where().string()).find("[read:251]"), std::string::npos);
    }
  }
}

// Two cases side by side: a call nested as an argument adds a link to the chain, while a call in
// tail position replaces the one that made it.
TEST_F(ErrorChain, EvaluatorWrapsOncePerActivationAndNotPerTailStep) {
  try {
    eval("(+ 1 (car nil))");
    FAIL();
  } catch (const DtException& e) {
    // The outer application, the argument and the builtin's raise.
    EXPECT_EQ(chainLength(e), 3) << chain(e);
    EXPECT_NE(chain(e).find("[eval:352]"), std::string::npos);
  }
  // The recursive call is the last thing the if evaluates, so it is a tail call; only at n = 0
  // does (car nil) raise.
  evalAll("(define (down n) (if (= n 0) (car nil) (down (- n 1))))");
  try {
    eval("(down 50)");
    FAIL();
  } catch (const DtException& e) {
    // Fifty tail calls add no activations.
    EXPECT_LT(chainLength(e), 6) << chain(e);
  }
}

// The call to deep is an argument of +, so it is not a tail call, and with no end condition only
// the depth limit stops it. The sum evaluated afterwards shows that the depth is given back while
// the exception unwinds; a depth left at the limit would refuse that sum too.
TEST_F(ErrorChain, DeepRecursionIsBoundedAndReported) {
  evalAll("(define (deep n) (+ 1 (deep (+ n 1))))");
  try {
    eval("(deep 0)");
    FAIL();
  } catch (const DtException& e) {
    EXPECT_NE(rootMessage(e).find("nested too deeply"), std::string::npos) << rootMessage(e);
  }
  // The environment is still usable afterwards.
  EXPECT_EQ(show("(+ 1 2)"), "3");
}

TEST_F(ErrorChain, DeeplyNestedTextIsRefusedNotOverflowed) {
  // None of these parentheses is closed, so reading on to the end would give a "Missing" message
  // instead; the text checked below shows that the depth limit came first.
  std::string open(100000, '(');
  try {
    read(open.c_str());
    FAIL();
  } catch (const DtException& e) {
    EXPECT_NE(rootMessage(e).find("nested too deeply"), std::string::npos);
  }
  // Each quote wraps what follows it in one more (quote ...), so a run of quotes nests just as
  // lists do. The x gives the last quote something to wrap.
  std::string quotes(100000, '\'');
  quotes += "x";
  EXPECT_THROW(read(quotes.c_str()), DtException);
}

// Building is no problem at this depth, because nest is a tail loop; the operations that go down
// through the cars are what is tested.
TEST_F(ErrorChain, DeepDataBuiltAtRunTimeFreesAndComparesSafely) {
  // A structure nested 20000 levels deep through cars, built by a tail loop.
  evalAll("(define (nest n acc) (if (= n 0) acc (nest (- n 1) (list acc)))) (setq big (nest 20000 nil))");
  // The same object on both sides is equal without a descent, which is why this succeeds at a
  // depth that the next comparison refuses.
  EXPECT_EQ(show("(equal big big)"), "t");
  // The second nest builds a separate structure of the same shape, so equal has to go down level
  // by level and meets the limit.
  EXPECT_NE(error("(equal big (nest 20000 nil))").find("nested too deeply"), std::string::npos);
  EXPECT_NE(error("(prin1 big)").find("nested too deeply"), std::string::npos);
  // Freeing it must not recurse either.
  evalAll("(setq big nil)");
}

TEST_F(ErrorChain, EvaluatingABuiltinObjectDirectlyIsAnError) {
  // The lookup yields the built-in object itself, not the symbol car, so the evaluator is handed
  // something that is neither a symbol, a list nor a constant.
  DtlObjPtr car = myEnv.lookup("car");
  StreamCapture warn(DtWarn);
  try {
    DtcEval(car, myEnv.env());
    FAIL();
  } catch (const DtException& e) {
    EXPECT_EQ(rootMessage(e), "DtException: WIX Error: unknown expression type in eval");
  }
  // The search string ends with the colon and space, so what the warning adds after them is left
  // open.
  EXPECT_NE(warn.text().find("unknown expression type in eval: "), std::string::npos);
}

TEST_F(ErrorChain, WrongArgumentCountToDefineIsShownOnStandardError) {
  ::testing::internal::CaptureStderr();
  // The message is kept and compared only after the capture has ended, so that a failure report is
  // not swallowed by it.
  std::string message = error("(setq a b c)");
  std::string err = ::testing::internal::GetCapturedStderr();
  // The count leaves out the operator: a, b and c are 3 arguments where setq takes 2.
  EXPECT_NE(err.find("Lisp Error: Got 3 args, expected 2\nARGS: (a b c)"), std::string::npos) << err;
  EXPECT_EQ(message, "DtException: WIX Error: Wrong number of args to define");
}

// The routine throws by itself, without an environment or an evaluation around it, so the
// exception is a chain of one link.
TEST(LispErrorRoutine, MessageHasWixPrefixAndNoCause) {
  try {
    DtcHaltAndCatchFire("car of non-cons");
  } catch (const DtException& e) {
    EXPECT_STREQ(e.message(), "DtException: WIX Error: car of non-cons");
    EXPECT_EQ(e.lastException(), nullptr);
  }
}

}  // namespace
}  // namespace lisptest
