package qortest1516e.encoding;

/** The tally of a Java test program, which ends with "N passed, N failed". */
final class Check {
  interface Body {
    void run() throws Exception;
  }

  private int passed;
  private int failed;

  void that(String what, boolean ok) {
    if (ok) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  /** The body throws exactly an exception of the class (or a subclass); its text is shown on a failure. */
  Throwable throwsOf(String what, Class<? extends Throwable> expected, Body body) {
    try {
      body.run();
      that(what + " throws " + expected.getSimpleName() + " (nothing thrown)", false);
      return null;
    } catch (Throwable thrown) {
      that(what + " throws " + expected.getSimpleName() + " (got " + thrown + ")", expected.isInstance(thrown));
      return thrown;
    }
  }

  void runs(String what, Body body) {
    try {
      body.run();
      that(what, true);
    } catch (Throwable thrown) {
      that(what + " (threw " + thrown + ")", false);
    }
  }

  /** Prints the tally; the exit status says whether all passed. */
  void finish() {
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }

  static String hex(byte[] bytes) {
    if (bytes.length == 0)
      return "-";
    StringBuilder out = new StringBuilder();
    for (byte b : bytes) out.append(String.format("%02x", b & 0xff));
    return out.toString();
  }

  static byte[] bytes(String hex) {
    if (hex.equals("-"))
      return new byte[0];
    byte[] out = new byte[hex.length() / 2];
    for (int i = 0; i < out.length; ++i) out[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
    return out;
  }
}
