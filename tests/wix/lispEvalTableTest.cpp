// Lisp texts and the printed form of their values, one fresh environment per case.

#include <QOR/qzutil/qzUtil.h>

#include "lispTestUtil.h"

namespace lisptest {
namespace {

// One text with the printed form of its last value: "(setq x 5) x" evaluates two forms, and only
// the 5 of the second is compared.
struct Case {
  const char* text;
  const char* printed;
};

// Names a failing row by its Lisp text in the googletest report.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.text; }

class EvalTable : public LispFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(EvalTable, PrintsExpectedValue) {
  const Case& c = GetParam();
  // Comparing printed text also checks the type of a number, since a fixnum prints as 2 and a
  // flonum as 2.000000.
  EXPECT_EQ(show(c.text), c.printed) << c.text;
}

// OS names the platform the process runs on.
TEST_F(LispFixture, OsNamesThePlatform) {
  // A string prints with its quotes, so they are added to the name that the library reports at run
  // time.
  EXPECT_EQ(show("OS"), std::string("\"") + QORRti::DtOperatingSystem() + "\"");
}

// Integers wrap at 32 bits: 65536 * 65536 is 2^32 and leaves 0. One flonum operand makes a sum or
// product a flonum. Division works in single precision and gives a fixnum when the quotient is
// whole, so 6.0 / 3.0 prints 2, and 16777217, which is 2^24 + 1, comes back as 16777216. A leading
// 0 means octal: 010 is 8, and 08 stops at the 8 and gives 0. The quotient 0 / 0 is not a number
// and so is not equal to itself.
const Case theNumbers[] = {
    {"123", "123"},
    {"-7", "-7"},
    {"0x1F", "31"},
    {"010", "8"},
    {"08", "0"},
    {"12abc", "12"},
    {"1.5", "1.500000"},
    {"1e3", "1000.000000"},
    {"0e5", "0"},
    {"-0x1e", "-30.000000"},
    {"4294967295", "-1"},
    {"2147483648", "-2147483648"},
    {"(+ 1 2 3.0)", "6.000000"},
    {"(+ 2147483647 1)", "-2147483648"},
    {"(plus 5)", "5"},
    {"(* 65536 65536)", "0"},
    {"(* 2 3 4)", "24"},
    {"(* 2 1.5)", "3.000000"},
    {"(- 10 2 3)", "5"},
    {"(- 5)", "-5"},
    {"(- 2.5)", "-2.500000"},
    {"(- -2147483648)", "-2147483648"},
    {"(- 1 0.5)", "0.500000"},
    {"(/ 7 2)", "3.500000"},
    {"(/ 6 3)", "2"},
    {"(/ 6.0 3.0)", "2"},
    {"(/ 16777217 1)", "16777216"},
    {"(= (/ 0 0) (/ 0 0))", "nil"},
    {"(/ 1 0)", "inf"},
    {"(abs -5)", "5"},
    {"(abs -2147483648)", "-2147483648"},
    {"(abs -1.5)", "1.500000"},
    {"(sin 0)", "0.000000"},
    {"(cos 0)", "1.000000"},
    {"(logior 5 10)", "15"},
    {"(string->number \"12abc\")", "12"},
    {"(string->number \"  -42\")", "-42"},
    {"(string->number \"3.5\")", "3"},
    {"(string->number \"abc\")", "0"},
    {"(string->number 'x17)", "0"},
    {"(number->string -15)", "\"-15\""},
};
INSTANTIATE_TEST_SUITE_P(Numbers, EvalTable, ::testing::ValuesIn(theNumbers));

// Three kinds of sameness are kept apart. = compares numeric values, so 1 equals 1.0; equal also
// wants the same type; eq wants the same object, so two 1s read separately differ while a symbol
// read twice is the same. Quoting nil gives a symbol, which is not null, whereas the unquoted word
// evaluates to the empty list.
const Case theComparisons[] = {
    {"(= 1 1.0)", "t"},
    {"(<= 1 1.0)", "t"},
    {"(equal 1 1.0)", "nil"},
    {"(> 2 1)", "t"},
    {"(< 2 1)", "nil"},
    {"(>= 1.5 2)", "nil"},
    {"(< (/ 0 0) 1)", "nil"},
    {"(equal \"abc\" \"abc\")", "t"},
    {"(equal \"abc\" \"ABC\")", "nil"},
    {"(equal '(1 (2 \"x\")) '(1 (2 \"x\")))", "t"},
    {"(equal '(1 2) '(1 2 3))", "nil"},
    {"(equal? 'a 'a)", "t"},
    {"(equal car car)", "t"},
    {"(eq 1 1)", "nil"},
    {"(eq 'a 'a)", "t"},
    {"(eq? nil '())", "t"},
    {"(eq nil '())", "t"},
    {"(not '())", "t"},
    {"(null? nil)", "t"},
    {"(nullp 3)", "nil"},
    {"(not 0)", "nil"},
    {"(null? 'nil)", "nil"},
    {"(list? '())", "nil"},
    {"(list? '(1))", "t"},
    {"(number? 1.5)", "t"},
    {"(number? \"1\")", "nil"},
    {"(string? \"1\")", "t"},
    {"(string-equal \"ab\" \"ab\")", "t"},
    {"(string-equal \"ab\" \"aB\")", "nil"},
};
INSTANTIATE_TEST_SUITE_P(Comparisons, EvalTable, ::testing::ValuesIn(theComparisons));

// path-cross starts with "." and then joins every directory with every name, the first list
// varying slowest: two by two gives four entries after the dot. It adds no slash of its own and
// passes over symbols, so a list of them leaves only ".". assv compares numbers by value, which is
// how the key 2 finds the entry 2.0.
const Case theData[] = {
    {"\"a b\"", "\"a b\""},
    {"'sym", "sym"},
    {"'Foo", "Foo"},
    {"'(a . b)", "(a . b)"},
    {"'(1 \"a\" (b 2.5))", "(1 \"a\" (b 2.500000))"},
    {"'x'y", "x'y"},
    {"''x", "(quote x)"},
    {"'()", "nil"},
    {"nil", "nil"},
    {"t", "t"},
    {"(eval 'eof)", "nil"},
    {"(quote (1 2))", "(1 2)"},
    {"(cons 1 2)", "(1 . 2)"},
    {"(cons 1 '(2))", "(1 2)"},
    {"(car '(1 2))", "1"},
    {"(cdr '(1 2))", "(2)"},
    {"(list)", "nil"},
    {"(list 1 (+ 1 1) \"x\")", "(1 2 \"x\")"},
    {"(length nil)", "0"},
    {"(length '(a b c))", "3"},
    {"(reverse '(1 2 3))", "(3 2 1)"},
    {"(reverse nil)", "nil"},
    {"(append '(1 2) '(3))", "(1 2 3)"},
    {"(append nil '(3))", "(3)"},
    {"(assoc \"b\" '((\"a\" 1) (\"b\" 2)))", "(\"b\" 2)"},
    {"(assoc 'z '((a 1)))", "nil"},
    {"(assq 'b '((a 1) (b 2)))", "(b 2)"},
    {"(assv 2 '((1 one) (2.0 two)))", "(2.000000 two)"},
    {"(string-append \"ab\" \"cd\" \"e\")", "\"abcde\""},
    {"(string-append \"ab\")", "\"ab\""},
    {"(path-cross '(\"/usr/\" \"/opt/\") '(\"lib\" \"bin\"))", "\".:/usr/lib:/usr/bin:/opt/lib:/opt/bin\""},
    {"(path-cross '() '(\"lib\"))", "\".\""},
    {"(path-cross '(a b c d e f g h) '(x))", "\".\""},
    {"(getenv \"WIX_TEST_SURELY_UNSET_VARIABLE\")", "nil"},
    {"(describe 5)", "5"},
    {"(prin1 '(1 2))", "(1 2)"},
    {"(mem 1 2)", "nil"},
    {"(terpri)", "nil"},
    {"(format t \"x~%y\")", "nil"},
    {"(print-registered)", "nil"},
    {"(bindings)", "nil"},
    {"DEBUG", "1"},
};
INSTANTIATE_TEST_SUITE_P(Data, EvalTable, ::testing::ValuesIn(theData));

// Order and scope are fixed here. Arguments of a call are evaluated from right to left, so in the
// list row (setq a 1) runs last and a is 1; the bindings of a let run from left to right, so k
// ends as 2. Initial values of a let see the outer scope, so y is 1. setq inside a function binds
// locally and leaves the outer y at 9, while setqb changes an existing outer binding. and and or
// give t or nil, never the operand. The counts to 10000 and 5000 need tail calls that do not add
// depth.
const Case theForms[] = {
    {"(setq x 5)", "x"},
    {"(setq x 5) x", "5"},
    {"(define x 7) x", "7"},
    {"(list (setq a 1) (setq a 2)) a", "1"},
    {"((lambda (a b) (+ a b)) 1 2)", "3"},
    {"((lambda (x x) x) 1 2)", "2"},
    {"(define (f x) (* x 2)) (f 4)", "8"},
    {"(define (f x) (* x 2)) (define f 3) f", "3"},
    {"(define (g) (setq y 1)) (setq y 9) (g) y", "9"},
    {"(setq make (lambda (n) (lambda (x) (+ x n)))) ((make 5) 1)", "6"},
    {"(let ((x 1) (y 2)) (+ x y))", "3"},
    {"(let ((a (setq k 1)) (b (setq k 2))) k)", "2"},
    {"(let () 7)", "7"},
    {"(let ((x 1)) (let ((x 2) (y x)) y))", "1"},
    {"(sequence 1 2 3)", "3"},
    {"(if t 1 2)", "1"},
    {"(if nil 1 2)", "2"},
    {"(if nil 1)", "nil"},
    {"(cond (5))", "5"},
    {"(cond ('sym))", "sym"},
    {"(cond (nil 1))", "nil"},
    {"(cond (nil 1) (t 2 3))", "3"},
    {"(and 1 2)", "t"},
    {"(and 1 nil)", "nil"},
    {"(or nil nil)", "nil"},
    {"(or nil 1)", "t"},
    {"(setq x t) (and 'x t)", "t"},
    {"(eval '(+ 1 2))", "3"},
    {"(setq x 4) (eval 'x (the-frame))", "4"},
    {"(frame-bound? (the-frame) 'z)", "nil"},
    {"(setq z 1) (frame-bound? (the-frame) 'z)", "t"},
    {"(frame-bindings (make-frame (the-frame)))", "nil"},
    {"((lambda (a b) (frame-bindings (the-frame))) 1 2)", "((b 2) (a 1))"},
    {"(eq ((lambda () (frame-parent (the-frame)))) (the-frame))", "t"},
    {"(setq v 1) (setqb v 2) v", "2"},
    {"(setq v 1) (set! v (+ v 10)) v", "11"},
    {"(setqb nowhere (+ 1 2))", "nil"},
    {"(setq w 1) ((lambda () (setqb w 5))) w", "5"},
    {"(define (count n) (if (= n 0) 'done (count (- n 1)))) (count 10000)", "done"},
    {"(define (loop n acc) (cond ((= n 0) acc) (t (loop (- n 1) (+ acc 1))))) (loop 5000 0)", "5000"},
    {"(define (fact n) (if (= n 0) 1 (* n (fact (- n 1))))) (fact 10)", "3628800"},
};
// Each row starts without the names of the others, so x, f and a can be used again and again.
INSTANTIATE_TEST_SUITE_P(Forms, EvalTable, ::testing::ValuesIn(theForms));

}  // namespace
}  // namespace lisptest
