// Objects, reference counting, frames and their reclamation.

#include <thread>

#include "lispTestUtil.h"

namespace lisptest {
namespace {

// Covers the typed constructors and the count: each copy of a handle adds one reference and its
// end takes one away.
TEST(LispObj, ConstructorsSetTagValueAndCount) {
  DtlObjPtr i(42);
  DtlObjPtr d(2.5);
  DtlObjPtr s("text");
  DtlObjPtr sym = DtcMakeSymbol("name");
  EXPECT_EQ(i->tag(), DtlFixnumTag);
  EXPECT_EQ(i->fixnum(), 42);
  EXPECT_EQ(d->flonum(), 2.5);
  EXPECT_STREQ(s->string(), "text");
  EXPECT_STREQ(sym->pname(), "name");
  EXPECT_EQ(i->refcnt(), 1);
  {
    DtlObjPtr copy = i;
    EXPECT_EQ(i->refcnt(), 2);
    // Assignment to itself must leave the count at 2; code that released the old object without
    // care for this case could free it while still in use.
    copy = copy;
    EXPECT_EQ(i->refcnt(), 2);
  }
  EXPECT_EQ(i->refcnt(), 1);
  EXPECT_TRUE(DtlObjPtr().isNull());
  // The literal 0 selects the integer constructor and makes the fixnum 0, which is a value and not
  // null. An empty handle and the nil object both count as null.
  EXPECT_FALSE(DtcNull(DtlObjPtr(0)));
  EXPECT_TRUE(DtcNull(DtlObjPtr()));
  EXPECT_TRUE(DtcNull(DtlObjPtr::nil()));
}

// The cast forces in a value that the constructor does not accept as a tag; it has to raise
// instead of making an object with an unknown tag.
TEST(LispObj, InvalidTagIsALispError) { EXPECT_THROW(DtlObjPtr(static_cast<DtlTagType>(11)), DtException); }

// Within one thread nil and t are single objects, so a comparison of pointers is enough to
// recognise them.
TEST(LispObj, SingletonsArePerThread) {
  const DtlObj* nil = DtlObjPtr::nil().get();
  const DtlObj* t = DtlObjPtr::t().get();
  EXPECT_EQ(DtlObjPtr::nil().get(), nil);
  EXPECT_STREQ(t->pname(), "t");
  EXPECT_STREQ(DtlObjPtr::unbound()->pname(), "*unbound*");
  const DtlObj* otherNil = nullptr;
  // Only the address leaves the thread, and it is compared after the join but never dereferenced,
  // as the object belongs to the thread that made it.
  std::thread([&]() { otherNil = DtlObjPtr::nil().get(); }).join();
  EXPECT_NE(otherNil, nil);
  // Any nonzero integer becomes t, not just 1.
  EXPECT_EQ(DtcCBooleanToLispBoolean(3), DtlObjPtr::t());
  EXPECT_EQ(DtcCBooleanToLispBoolean(0), DtlObjPtr::nil());
}

// x and y are separate objects that hold the same address, so both = and equal go by the address
// held and not by the object.
TEST(LispObj, LocativesCompareByPointer) {
  int a = 0;
  int b = 0;
  DtlObjPtr x = DtcPtrToNode(DtlLocativeTag, &a);
  DtlObjPtr y = DtcPtrToNode(DtlLocativeTag, &a);
  DtlObjPtr z = DtcPtrToNode(DtlLocativeTag, &b);
  EXPECT_TRUE(DtcEqualSign(x, y));
  EXPECT_FALSE(DtcEqualSign(x, z));
  EXPECT_TRUE(DtcEqual(x, y));
  EXPECT_TRUE(DtcLocativep(x));
  // The Lisp-callable form takes its arguments as a list, hence the one-element list around x.
  EXPECT_EQ(printed(DtlLocativep(DtcCons(x, DtlObjPtr::nil()), DtlObjPtr())), "t");
}

// With one nested call for each cell, releasing 300000 cells could exhaust the stack, so the chain
// has to be released in a loop.
TEST(LispObj, ReleasingALongListFreesEveryCellWithoutRecursion) {
  DtlObjPtr list = DtlObjPtr::nil();
  for (int i = 0; i < 300000; ++i) list = DtcCons(DtlObjPtr(i), list);
  EXPECT_EQ(DtcLength(list), 300000);
  DtlObjPtr reversed = DtcReverse(list);
  // Consing puts each number in front, so list begins with 299999 and its reverse with 0.
  EXPECT_EQ(reversed->car()->fixnum(), 0);
  DtlObjPtr joined = DtcAppend(list, reversed);
  EXPECT_EQ(DtcLength(joined), 600000);
  // Comparing along the cdrs does not count as nesting, so a list this long stays clear of the
  // depth limit.
  EXPECT_TRUE(DtcEqual(list, DtcReverse(reversed)));
  // Leak check at exit proves the cells are freed.
}

TEST(LispObj, ListPrimitives) {
  DtlObjPtr x = DtcCons(DtlObjPtr(1), DtcCons(DtlObjPtr(2), DtcCons(DtlObjPtr(3), DtlObjPtr::nil())));
  EXPECT_EQ(DtcCadr(x)->fixnum(), 2);
  EXPECT_EQ(DtcCaddr(x)->fixnum(), 3);
  // The list has three elements, so there is no fourth to take.
  EXPECT_THROW(DtcCadddr(x), DtException);
  // With nil on either side the other operand itself comes back.
  EXPECT_EQ(DtcAppend(x, DtlObjPtr::nil()), x);
  EXPECT_EQ(DtcAppend(DtlObjPtr::nil(), x), x);
  DtlObjPtr improper = DtcCons(DtlObjPtr(1), DtlObjPtr(2));
  EXPECT_THROW(DtcLength(improper), DtException);
  EXPECT_THROW(DtcAppend(improper, x), DtException);
  DtlObjPtr seven = DtlObjPtr::nil();
  for (int i = 0; i < 7; ++i) seven = DtcCons(DtlObjPtr("s"), seven);
  // One entry is written for each string, so the array needs room for as many as the list holds;
  // something that is not a list writes none and gives 0.
  const char* texts[7];
  EXPECT_EQ(DtcListToStr(seven, texts), 7);
  EXPECT_STREQ(texts[6], "s");
  EXPECT_EQ(DtcListToStr(DtlObjPtr(3), texts), 0);
}

class FrameFixture : public LispFixture {};

TEST_F(FrameFixture, InternCreatesUnboundEntryThatHidesOuterBinding) {
  DtlObjPtr global = myEnv.env();
  evalAll("(setq outer 1)");
  DtlObjPtr child(DtlFrameTag);
  child->setFrameParent(global);
  // The name is already known in the parent, so that symbol is returned and the child gets no
  // entry of its own; the value 1 is still found through the parent.
  DtlObjPtr sym = DtcIntern("outer", child);
  EXPECT_EQ(sym, global->frameBindings()->findsym("outer"));
  EXPECT_EQ(DtcSymeval(sym, child)->fixnum(), 1);
  // A name that no frame knows gets an entry in the child, marked as unbound, so it exists there
  // without having a value.
  DtlObjPtr fresh = DtcIntern("onlyChild", child);
  EXPECT_FALSE(DtcBoundp(fresh, child));
  EXPECT_TRUE(child->frameBindings()->lookup("onlyChild") == DtlObjPtr::unbound());
  // An unbound entry in the child hides the outer binding.
  DtcSet(DtcMakeSymbol("outer"), DtlObjPtr::unbound(), child);
  EXPECT_THROW(DtcSymeval(sym, child), DtException);
  // insert refuses a name that the table already holds, and rebind refuses one that it does not,
  // so neither can stand in for the other.
  EXPECT_THROW(global->frameBindings()->insert(sym, DtlObjPtr(2), global), DtException);
  EXPECT_THROW(child->frameBindings()->rebind(DtcMakeSymbol("absent"), DtlObjPtr(2), child), DtException);
}

TEST_F(FrameFixture, BucketIsByteSumAndBindingsListsHighestBucketFirst) {
  EXPECT_EQ(DtlHashTable::bucket_number("a"), 97);
  // 255 + 1 is 256, which wraps round to bucket 0.
  EXPECT_EQ(DtlHashTable::bucket_number("\xff\x01"), 0);
  DtlObjPtr frame(DtlFrameTag);
  DtcSet(DtcMakeSymbol("a"), DtlObjPtr(1), frame);
  DtcSet(DtcMakeSymbol("b"), DtlObjPtr(2), frame);
  // b falls in bucket 98 and a in 97, so b is listed first whatever the order of insertion.
  EXPECT_EQ(printed(frame->frameBindings()->bindings()), "((b 2) (a 1))");
}

TEST(FrameReclamation, GlobalFrameWithDefinedFunctionsIsFreed) {
  DtlObjPtr frame(DtlFrameTag);
  DtcGlobalEnvInit(frame);
  DtlStringInputStream in("(define (f x) (* x 2)) (define (g) (f 3))");
  // The loop recognises the end by identity, so it needs the same eof symbol that the reader
  // returns for this frame.
  DtlObjPtr eof = DtcIntern("eof", frame);
  for (DtlObjPtr form = DtcRead(&in, frame); !DtcEq(form, eof); form = DtcRead(&in, frame)) DtcEval(form, frame);
  DtlObj* raw = frame.get();
  EXPECT_EQ(EnvLocalProcRefcnt(frame), 2);
  // The closures of f and g hold one reference each and the local handle the third; raw is a plain
  // pointer and adds none.
  EXPECT_EQ(raw->refcnt(), 3);
  // Only its own closures hold it now: letting go reclaims it (the leak check confirms).
  frame = DtlObjPtr();
}

// The frame refers to itself through self and through the closure of f, and two handles outside
// the block keep it and f alive. Destroying the environment empties the frame but leaves it a
// valid object for them.
TEST(FrameReclamation, EnvironmentDestroyedWhileOthersHoldItsFrameLeavesThemAValidFrame) {
  DtlObjPtr kept;
  DtlObjPtr procedure;
  {
    DtWixEnvironment env;
    char text[] = "(define (f x) (+ x 1)) (setq self (the-frame))";
    env.loadLispExpr(text, 0);
    kept = env.env();
    procedure = env.lookup("f");
    ASSERT_FALSE(procedure.isNull());
  }
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(kept->tag(), DtlFrameTag);
  EXPECT_FALSE(kept->gone());
  EXPECT_TRUE(kept->frameBindings()->lookup("f").isNull());
  // Applying the surviving procedure is an orderly error in its emptied frame.
  DtcSet(DtcMakeSymbol("p"), procedure, kept);
  try {
    DtlStringInputStream in("(p 1)");
    // p was just bound in the emptied frame, so the call itself starts; the body (+ x 1) then
    // looks for +, which went with the other bindings.
    DtcEval(DtcRead(&in, kept), kept);
    FAIL();
  } catch (const DtException& e) {
    EXPECT_EQ(rootMessage(e), "DtException: WIX Error: Unbound symbol +");
  }
  EXPECT_EQ(procedure->procEnv(), kept);
}

TEST(FrameReclamation, ClosureEscapingIntoAnotherFrameKeepsItsFrame) {
  DtWixEnvironment env;
  env.loadLispExpr("(define (make n) (lambda (x) (+ x n))) (setq add5 (make 5)) (setq add7 (make 7))", 0);
  EXPECT_EQ(env.lookup("add5")->tag(), DtlProcedureTag);
  // Each call of make leaves a frame with its own n, so the sum is (1 + 5) + (1 + 7) = 14.
  EXPECT_EQ(env.loadLispExpr("(+ (add5 1) (add7 1))", 0)->fixnum(), 14);
}

}  // namespace
}  // namespace lisptest
