package qortest1516e;

import hla.rti1516e.RtiFactory;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.exceptions.RTIexception;
import hla.rti1516e.exceptions.RTIinternalError;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;
import java.util.Set;

/** What the API's own classes do: the RTI lookup, the byte window, the exception classes. */
public final class ApiBehaviourTest {
  private static int passed;
  private static int failed;

  private ApiBehaviourTest() {}

  private static void check(String what, boolean ok) {
    if (ok) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  private interface Body {
    void run() throws Exception;
  }

  private static void expectThrows(String what, Class<? extends Throwable> expected, Body body) {
    try {
      body.run();
      check(what + " throws " + expected.getSimpleName(), false);
    } catch (Throwable thrown) {
      check(what + " throws " + expected.getSimpleName() + " (got " + thrown + ")", expected.isInstance(thrown));
    }
  }

  private static void lookup() throws Exception {
    // The service file names a missing class before the real one: the missing one is passed over.
    Set<RtiFactory> available = RtiFactoryFactory.getAvailableRtiFactories();
    long named = available.stream().filter(f -> "LookupTestRTI".equals(f.rtiName())).count();
    check("the offered RTI is found once among " + available.size(), named == 1);
    RtiFactory byName = RtiFactoryFactory.getRtiFactory("LookupTestRTI");
    check("lookup by name gives that RTI", byName instanceof LookupRti);
    check("the default lookup gives an RTI", RtiFactoryFactory.getRtiFactory() != null);
    expectThrows("an unknown name", RTIinternalError.class, () -> RtiFactoryFactory.getRtiFactory("NoSuchRTI"));
    expectThrows("a null name", RTIinternalError.class, () -> RtiFactoryFactory.getRtiFactory(null));
    check("a name differing in case is another RTI", !containsName(available, "lookuptestrti"));
  }

  private static boolean containsName(Set<RtiFactory> factories, String name) {
    for (RtiFactory f : factories) if (name.equals(f.rtiName())) return true;
    return false;
  }

  private static void byteWindow() {
    ByteWrapper wrapper = new ByteWrapper(8);
    wrapper.putInt(0x01020304);
    byte[] bytes = wrapper.array();
    check("integers are written big-endian",
        bytes[0] == 1 && bytes[1] == 2 && bytes[2] == 3 && bytes[3] == 4 && wrapper.getPos() == 4);
    wrapper.reset();
    check("and read back", wrapper.getInt() == 0x01020304);
    wrapper.put(0xff);
    check("a byte reads back as 0..255", new ByteWrapper(wrapper.array(), 4).get() == 0xff);
    wrapper.align(4);
    check("align moves to the next multiple", wrapper.getPos() == 8 && wrapper.remaining() == 0);
    expectThrows("reading past the end", ArrayIndexOutOfBoundsException.class, wrapper::getInt);
    check("a refused read moves nothing", wrapper.getPos() == 8);

    byte[] backing = {9, 8, 7, 6, 5, 4};
    ByteWrapper window = new ByteWrapper(backing, 2, 3);
    check("a window starts at its offset", window.get() == 7);
    expectThrows("an integer longer than the window's rest", ArrayIndexOutOfBoundsException.class,
        window::getInt);
    ByteWrapper slice = window.slice(2);
    check("a slice sees the bytes at the position", slice.get() == 6 && slice.get() == 5 && slice.remaining() == 0);
    check("slicing does not move the window", window.getPos() == 1);
    expectThrows("a slice past the window", ArrayIndexOutOfBoundsException.class, () -> window.slice(3));
    expectThrows("a window past its array", ArrayIndexOutOfBoundsException.class,
        () -> new ByteWrapper(backing, 4, 3));
    expectThrows("a negative window", ArrayIndexOutOfBoundsException.class, () -> new ByteWrapper(backing, -1, 2));
    expectThrows("a negative advance", ArrayIndexOutOfBoundsException.class, () -> window.advance(-1));
    expectThrows("copying from outside the source", ArrayIndexOutOfBoundsException.class,
        () -> new ByteWrapper(4).put(backing, 5, 2));
  }

  private static void exceptionClasses(String listFile) throws Exception {
    List<String> names = Files.readAllLines(Paths.get(listFile), StandardCharsets.UTF_8);
    int checkedClasses = 0;
    for (String name : names) {
      if (name.isBlank()) continue;
      Class<?> cls;
      try {
        cls = Class.forName("hla.rti1516e.exceptions." + name.trim());
      } catch (ClassNotFoundException missing) {
        check(name + " exists", false);
        continue;
      }
      boolean ok = RTIexception.class.isAssignableFrom(cls) && cls != RTIexception.class;
      Object made = cls.getConstructor(String.class).newInstance("text of " + name);
      ok &= ("text of " + name).equals(((Throwable) made).getMessage());
      Throwable cause = new IllegalStateException("cause");
      Object chained = cls.getConstructor(String.class, Throwable.class).newInstance("x", cause);
      ok &= ((Throwable) chained).getCause() == cause;
      if (!ok) check(name + " is a checked RTI exception keeping its text and cause", false);
      ++checkedClasses;
    }
    check("every listed exception class checked (" + checkedClasses + ")", checkedClasses == names.size());
    check("the RTI exceptions are checked exceptions",
        Exception.class.isAssignableFrom(RTIexception.class)
            && !RuntimeException.class.isAssignableFrom(RTIexception.class));
  }

  public static void main(String[] args) throws Exception {
    lookup();
    byteWindow();
    exceptionClasses(args[0]);
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
