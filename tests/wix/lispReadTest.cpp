// Input streams, the reader and the printer.

#include <memory>

#include "lispTestUtil.h"

namespace lisptest {
namespace {

class ReaderFixture : public LispFixture {
 protected:
  std::string readShown(const char* text) { return printed(read(text)); }
  // The end of input is an ordinary interned symbol, so it is recognised by identity, and a text
  // that spells eof looks just the same.
  bool readsEof(const char* text) { return DtcEq(read(text), DtcIntern("eof", myEnv.env())); }
};

// A token is a number only if it begins with a digit, or with a minus and then a digit; .5 and +5
// therefore stay symbols. A quote, a double quote or a semicolon inside a token does not end it.
// The sign matters for hexadecimal: 0x1e is a fixnum, but -0x1e becomes a flonum.
TEST_F(ReaderFixture, TokensBecomeNumbersOrSymbols) {
  struct {
    const char* text;
    DtlTagType tag;
    const char* shown;
  } cases[] = {
      {".5", DtlSymbolTag, ".5"},
      {"+5", DtlSymbolTag, "+5"},
      {"-", DtlSymbolTag, "-"},
      {"-x", DtlSymbolTag, "-x"},
      {"a.b", DtlSymbolTag, "a.b"},
      {"x'y", DtlSymbolTag, "x'y"},
      {"foo\"bar", DtlSymbolTag, "foo\"bar"},
      {"a;b", DtlSymbolTag, "a;b"},
      {"1e3", DtlFlonumTag, "1000.000000"},
      {"0x1e", DtlFixnumTag, "30"},
      {"-0x1e", DtlFlonumTag, "-30.000000"},
  };
  for (const auto& c : cases) {
    DtlObjPtr x = read(c.text);
    EXPECT_EQ(x->tag(), c.tag) << c.text;
    EXPECT_EQ(printed(x), c.shown) << c.text;
  }
  // Symbols are case-sensitive, and the same spelling read twice gives the same object.
  EXPECT_NE(read("Foo"), read("foo"));
  EXPECT_EQ(read("foo"), read("foo"));
}

TEST_F(ReaderFixture, ListsQuotesAndNil) {
  DtlObjPtr x = read("(a (b c) \"d e\")");
  EXPECT_EQ(DtcLength(x), 3);
  EXPECT_STREQ(DtcCaddr(x)->string(), "d e");
  // The dot has no special meaning to the reader: it is a symbol, so the list has three elements
  // although it prints like a pair.
  EXPECT_EQ(DtcLength(read("(a . b)")), 3);
  EXPECT_EQ(readShown("'x"), "(quote x)");
  EXPECT_EQ(readShown("'()"), "(quote nil)");
  EXPECT_EQ(read("()"), DtlObjPtr::nil());
  // () is nil as soon as it is read, but the word nil is a symbol and turns into nil only when
  // evaluated.
  DtlObjPtr word = read("nil");
  EXPECT_EQ(word->tag(), DtlSymbolTag);
  EXPECT_EQ(DtcEval(word, myEnv.env()), DtlObjPtr::nil());
  // The ) inside the comment is skipped with it, so the list goes on to the next line.
  EXPECT_EQ(readShown("(x\n;comment ) (\n y)"), "(x y)");
}

TEST_F(ReaderFixture, EndOfInputIsTheEofSymbol) {
  EXPECT_TRUE(readsEof(""));
  EXPECT_TRUE(readsEof("   \n\t "));
  EXPECT_TRUE(readsEof("; only a comment"));
  EXPECT_TRUE(readsEof("; one\n; two\n"));
  EXPECT_TRUE(readsEof("eof"));
  // A quote at the end quotes eof.
  EXPECT_EQ(readShown("'"), "(quote eof)");
}

TEST_F(ReaderFixture, StringsKeepTheirCharactersVerbatim) {
  EXPECT_STREQ(read("\"a;b(c)\nd\"")->string(), "a;b(c)\nd");
  EXPECT_STREQ(read("\"a\\nb\"")->string(), "a\\nb");
  // Without an escape character the string ends at the inner quote.
  EXPECT_STREQ(read("\"a\\\"b\"")->string(), "a\\");
  char backslash = '\\';
  // The reader looks at the escape character through this global pointer, and null means that
  // there is none. It points at a local here, so it has to be set back before the function ends.
  DtWixReadEscapeChar = &backslash;
  DtlObjPtr quoted = read("\"a\\\"b\"");
  DtlObjPtr other = read("\"a\\nb\"");
  // The text is read in pairs: two backslashes give one, a backslash and a quote give the quote,
  // and two more backslashes give the last one.
  DtlObjPtr doubled = read("\"a\\\\\\\"\\\\\"");
  std::string error;
  try {
    // The text ends right after the escape character. The exception is caught here so that the
    // reset below is still reached.
    read("\"abc\\");
  } catch (const DtException& e) {
    error = rootMessage(e);
  }
  DtWixReadEscapeChar = nullptr;
  EXPECT_STREQ(quoted->string(), "a\"b");
  EXPECT_STREQ(other->string(), "a\\nb");
  // A doubled escape reads as one.
  EXPECT_STREQ(doubled->string(), "a\\\"\\");
  EXPECT_EQ(error, "DtException: WIX Error: EOF while reading string");
  // The printer does not escape an inner quote, so this printed form does not read back as the
  // same string.
  EXPECT_EQ(printed(quoted), "\"a\"b\"");
  // Byte 0xff must stay distinct from the end mark -1; as a signed char it would have the same
  // value.
  EXPECT_STREQ(read("\"\xff\"")->string(), "\xff");
}

// An exponent without digits is ignored and 1e reads as 1.0. The zero results come from calling
// lreadnum directly with texts that the reader would have made symbols.
TEST_F(ReaderFixture, MalformedNumbersWarnAndReadAsZero) {
  StreamCapture warn(DtWarn);
  DtlObjPtr x = read("1e");
  EXPECT_EQ(x->tag(), DtlFlonumTag);
  EXPECT_EQ(x->flonum(), 1.0);
  DtlObjPtr y = read("-.e");
  EXPECT_EQ(y->tag(), DtlSymbolTag);
  EXPECT_EQ(lreadnum("x")->fixnum(), 0);
  EXPECT_EQ(lreadnum(".x")->flonum(), 0.0);
  EXPECT_NE(warn.text().find("bad integer input: x"), std::string::npos);
  EXPECT_NE(warn.text().find("bad floating point input: .x"), std::string::npos);
}

// 8191 characters are the longest token; one more raises instead of being cut short.
TEST_F(ReaderFixture, OverlongTokenIsAnError) {
  std::string token(8191, 'a');
  EXPECT_EQ(std::string(read(token.c_str())->pname()), token);
  token += 'a';
  EXPECT_THROW(read(token.c_str()), DtException);
}

TEST(LispInputStream, StringStreamCountsOnlyCommentNewlines) {
  DtlStringInputStream s("\n\n;c\n)");
  EXPECT_EQ(s.fgetc_past_whitespace(), ')');
  // The count starts at 1 and only the line break that ends the comment adds to it; the two
  // leading ones do not.
  EXPECT_EQ(s.lineCount(), 2);
  // The end is lasting: reading again gives -1 again, and putting -1 back adds no character to the
  // stream.
  EXPECT_EQ(s.fgetc(), -1);
  EXPECT_EQ(s.fgetc(), -1);
  EXPECT_EQ(s.peekc(), -1);
  s.ungetc(-1);
  EXPECT_EQ(s.fgetc(), -1);
}

TEST(LispInputStream, UnexpectedParenReportsLineByStreamKind) {
  DtlObjPtr frame(DtlFrameTag);
  DtcGlobalEnvInit(frame);
  std::string fromString;
  try {
    DtlStringInputStream s("\n\n)");
    DtcRead(&s, frame);
  } catch (const DtException& e) {
    fromString = rootMessage(e);
  }
  EXPECT_EQ(fromString, "DtException: WIX Error: Unexpected \")\" at line 1");
  std::unique_ptr<FILE, int (*)(FILE*)> file(tmpfile(), &std::fclose);
  std::fputs("\n\n)", file.get());
  // The file was just written through the same FILE, so it has to be repositioned before it can be
  // read.
  std::rewind(file.get());
  std::string fromFile;
  try {
    DtlFileInputStream s(file.get());
    DtcRead(&s, frame);
  } catch (const DtException& e) {
    fromFile = rootMessage(e);
  }
  EXPECT_EQ(fromFile, "DtException: WIX Error: Unexpected \")\" at line 3");
}

// The line break inside the string is not counted, so the count is still 1 after it. The end of
// the comment and the empty line then bring it to 3.
TEST(LispInputStream, FileStreamCountsWhitespaceAndCommentNewlinesNotStringOnes) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(tmpfile(), &std::fclose);
  std::fputs("\"a\nb\" ; x\n\n\xff", file.get());
  std::rewind(file.get());
  DtlObjPtr frame(DtlFrameTag);
  DtcGlobalEnvInit(frame);
  DtlFileInputStream s(file.get());
  DtlObjPtr str = DtcRead(&s, frame);
  EXPECT_EQ(s.lineCount(), 1);
  DtlObjPtr sym = DtcRead(&s, frame);
  EXPECT_EQ(s.lineCount(), 3);
  EXPECT_STREQ(sym->pname(), "\xff");
  EXPECT_EQ(s.fgetc(), -1);
}

TEST(LispPrinter, PrintedForms) {
  DtlObjPtr frame(DtlFrameTag);
  DtcGlobalEnvInit(frame);
  EXPECT_EQ(printed(DtlObjPtr(1.5)), "1.500000");
  EXPECT_EQ(printed(DtlObjPtr::nil()), "nil");
  // An object made from a tag alone has no text yet, and the printer has a fixed form for that
  // state.
  EXPECT_EQ(printed(DtlObjPtr(DtlSymbolTag)), "(unbound symbol name)");
  EXPECT_EQ(printed(DtlObjPtr(DtlStringTag)), "(unbound string)");
  EXPECT_EQ(printed(frame->frameBindings()->lookup("car")), "#<primitive-function car>");
  // rfind from position 0 gives 0 only if the text starts with the prefix; what follows it is left
  // open.
  EXPECT_EQ(printed(frame->frameBindings()->lookup("if")).rfind("#<special-form ", 0), 0u);
  EXPECT_EQ(printed(frame).rfind("#<environment-frame ", 0), 0u);
  EXPECT_EQ(printed(DtcCons(DtlObjPtr(1), DtlObjPtr(2))), "(1 . 2)");
  // Only the low 32 bits of the address are printed: 0x100000005 gives 5.
  EXPECT_EQ(printed(DtcPtrToNode(DtlLocativeTag, reinterpret_cast<void*>(0x100000005))), "5");
  DtlObjPtr lambda;
  {
    DtlStringInputStream s("(lambda (x) x)");
    lambda = DtcEval(DtcRead(&s, frame), frame);
  }
  EXPECT_EQ(printed(lambda).rfind("#<procedure ", 0), 0u);
  EXPECT_THROW(DtlObjPtr(3)->DtcPrintList(stdout), DtException);
}

TEST(LispPrinter, DescribeWritesObjectThenItsKind) {
  DtWixEnvironment env;
  // describe writes to two places, the object to standard output and its kind to DtInfo, so both
  // are captured.
  StreamCapture info(DtInfo);
  ::testing::internal::CaptureStdout();
  env.loadLispExpr("(describe nil) (describe 'abc) (describe \"s\")", 0);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(info.text().find(" isNIL\n"), std::string::npos) << info.text();
  EXPECT_NE(info.text().find(" is the symbol with name \"abc\"\n"), std::string::npos);
  EXPECT_NE(info.text().find(" is a string\n"), std::string::npos);
  EXPECT_NE(out.find("nil"), std::string::npos);
}

TEST(LispPrinter, FormatWritesTextAndArguments) {
  DtWixEnvironment env;
  StreamCapture info(DtInfo);
  ::testing::internal::CaptureStdout();
  env.loadLispExpr("(format t \"a~Ab~%\" \"q\" 'unused)", 0);
  std::string out = ::testing::internal::GetCapturedStdout();
  // The literal text and the line break of ~% go to DtInfo while the argument goes to standard
  // output, so "q" is missing between a and b. The extra argument is ignored.
  EXPECT_EQ(info.text(), "ab\n");
  EXPECT_NE(out.find("\"q\""), std::string::npos);
  info.clear();
  StreamCapture warn(DtWarn);
  // The text before the faulty directive is already written when the error is raised. loadLispExpr
  // turns that error into a warning, so no exception arrives here.
  env.loadLispExpr("(format t \"xy~\")", 0);
  EXPECT_EQ(info.text(), "xy");
  EXPECT_NE(warn.text().find("Unknown directive to format"), std::string::npos);
}

}  // namespace
}  // namespace lisptest
