package com.qor.test1516;

import com.qor.qorrti1516.time.DtLogicalTimeDouble;
import com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory;
import com.qor.qorrti1516.time.DtLogicalTimeDoubleInterval;
import com.qor.qorrti1516.time.DtLogicalTimeDoubleIntervalFactory;
import hla.rti1516.CouldNotDecode;
import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeInterval;

/** The double-valued time classes on their own: byte form, bounds, rounding and refusals. */
public final class TimeClassesTest {
  private static int passed = 0;
  private static int failed = 0;

  private interface Check {
    boolean run() throws Exception;
  }

  private static void check(String name, Check check) {
    boolean ok;
    try {
      ok = check.run();
    } catch (Exception e) {
      System.out.println(name + ": unexpected " + e);
      ok = false;
    }
    if (ok) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED " + name);
    }
  }

  private interface Action {
    void run() throws Exception;
  }

  private static boolean refuses(Class<? extends Exception> type, Action action) {
    try {
      action.run();
      return false;
    } catch (Exception e) {
      return type.isInstance(e);
    }
  }

  public static void main(String[] args) {
    DtLogicalTimeDoubleFactory times = new DtLogicalTimeDoubleFactory();
    DtLogicalTimeDoubleIntervalFactory intervals = new DtLogicalTimeDoubleIntervalFactory();
    LogicalTimeInterval one = new DtLogicalTimeDoubleInterval(1.0);

    check("big-endian IEEE bytes", () -> {
      byte[] b = new byte[10];
      new DtLogicalTimeDouble(1.5).encode(b, 2);
      return b[2] == 0x3f && b[3] == (byte) 0xf8 && b[4] == 0 && b[9] == 0;
    });
    check("decode at an offset", () -> {
      byte[] b = new byte[12];
      new DtLogicalTimeDouble(42.0).encode(b, 4);
      return times.decode(b, 4).equals(new DtLogicalTimeDouble(42.0));
    });
    check("short and negative bytes refused", () -> {
      byte[] negative = new byte[8];
      new DtLogicalTimeDoubleInterval(-1.0).encode(negative, 0);
      return refuses(CouldNotDecode.class, () -> times.decode(new byte[7], 0))
          && refuses(CouldNotDecode.class, () -> times.decode(new byte[8], 1))
          && refuses(CouldNotDecode.class, () -> times.decode(negative, 0))
          && intervals.decode(negative, 0).compareTo(intervals.makeZero()) < 0;
    });
    check("initial, final, zero, epsilon", () -> times.makeInitial().isInitial() && times.makeFinal().isFinal()
        && intervals.makeZero().isZero() && intervals.makeEpsilon().isEpsilon());
    check("final has no successor", () -> refuses(IllegalTimeArithmetic.class, () -> times.makeFinal().add(one)));
    check("no time below initial", () -> refuses(IllegalTimeArithmetic.class, () -> times.makeInitial().subtract(one)));
    check("a step is never rounded away", () -> {
      LogicalTime big = new DtLogicalTimeDouble(1e17);
      LogicalTime next = big.add(new DtLogicalTimeDoubleInterval(1e-3));
      return next.compareTo(big) > 0;
    });
    check("signed distance", () -> new DtLogicalTimeDouble(3).distance(new DtLogicalTimeDouble(10))
        .equals(new DtLogicalTimeDoubleInterval(-7)));
    check("interval overflow refused", () -> refuses(IllegalTimeArithmetic.class,
        () -> new DtLogicalTimeDoubleInterval(Double.MAX_VALUE).subtract(new DtLogicalTimeDoubleInterval(-1.0))));
    check("times of another class are not compared", () -> refuses(IllegalArgumentException.class,
        () -> new DtLogicalTimeDouble(1).compareTo("1.0")));

    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
