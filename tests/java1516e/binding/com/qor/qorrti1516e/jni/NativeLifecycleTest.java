package com.qor.qorrti1516e.jni;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The native side of a Java RTI ambassador in this virtual machine: the version texts, the ambassador and
 * factory lifecycle, the C++ exceptions raised in Java under their own names, and pointers that are 0 or freed
 * (they raise, never reach freed memory). Prints "N passed, N failed".
 */
public final class NativeLifecycleTest {
  private static int passed;
  private static int failed;

  private static void check(boolean condition, String what) {
    if (condition) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  private interface Call {
    void run() throws Exception;
  }

  // The exception a call raises, or null.
  private static Throwable raised(Call call) {
    try {
      call.run();
      return null;
    } catch (Throwable thrown) {
      return thrown;
    }
  }

  private static void checkRaises(Call call, String className, String message, String what) {
    Throwable thrown = raised(call);
    check(thrown != null && thrown.getClass().getName().equals(className),
          what + ": raises " + className + ", got " + thrown);
    if (thrown != null && message != null) {
      // The text of the C++ exception whole: its class name, then its message.
      String text = thrown.getMessage();
      check(text != null && text.startsWith(thrown.getClass().getSimpleName()) && text.endsWith(" " + message),
            what + ": message \"" + message + "\", got \"" + text + "\"");
    }
  }

  private static final String RELEASED = "the RTI ambassador has been released";

  private static void versionTexts() {
    DtJniRTI1516e rti = new DtJniRTI1516e();
    check("QOR RTI".equals(rti.rtiName()), "rtiName is \"QOR RTI\", got " + rti.rtiName());
    String version = rti.rtiVersion();
    check(version.startsWith("4.6.1 HLA 1516-2010 ") && version.length() > "4.6.1 HLA 1516-2010 ".length(),
          "rtiVersion starts with the version and goes on with the system, got " + version);
    try (DtJniRTIambassador ambassador = new DtJniRTIambassador()) {
      check("1516-2010".equals(ambassador.getHLAversion()), "getHLAversion is \"1516-2010\"");
    }
  }

  private static void servicesBeforeConnectRaiseTheirOwnExceptions() {
    try (DtJniRTIambassador ambassador = new DtJniRTIambassador()) {
      long pointer = ambassador.nativePtr();
      check(pointer != 0 && ambassador.messageBufNativePtr() != 0, "an ambassador and a factory are made");
      Throwable thrown = raised(() -> ambassador.getTimeFactory(pointer));
      check(thrown instanceof hla.rti1516e.exceptions.NotConnected
                || thrown instanceof hla.rti1516e.exceptions.FederateNotExecutionMember,
            "getTimeFactory before connect raises NotConnected or FederateNotExecutionMember, got " + thrown);
      check(thrown != null && thrown.getMessage() != null && !thrown.getMessage().isEmpty(),
            "the exception carries the text of the C++ exception");
      // Disconnecting an ambassador that never connected is no fault, and leaves it usable.
      check(raised(() -> ambassador.disconnect(pointer)) == null, "disconnect before connect");
      check(raised(() -> ambassador.disconnect(pointer)) == null, "disconnect again");
    }
  }

  private static void evokeWritesItsResultAtTheStart() {
    try (DtJniRTIambassador ambassador = new DtJniRTIambassador()) {
      ByteBuffer buffer = ambassador.messageBuf();
      buffer.putInt(0, 0x5a5a5a5a);
      buffer.putDouble(0, 0.0);
      Throwable thrown = raised(() -> ambassador.evokeCallback(ambassador.messageBufNativePtr()));
      if (thrown == null) {
        int result = buffer.getInt(0);
        check(result == 0 || result == 1, "evokeCallback writes its bool as 0 or 1 at offset 0, got " + result);
      } else {
        check(thrown.getClass().getName().startsWith("hla.rti1516e.exceptions.")
                  || "unexpected exception thrown from C++ RTI".equals(thrown.getMessage()),
              "evokeCallback before connect raises a mapped exception, got " + thrown);
      }
      buffer.putDouble(0, 0.0);
      buffer.putDouble(8, 0.0);
      Throwable multiple = raised(() -> ambassador.evokeMultipleCallbacks(ambassador.messageBufNativePtr()));
      check(multiple == null || multiple.getMessage() != null, "evokeMultipleCallbacks reports by exception, got " + multiple);
    }
  }

  private static void freedAndNullPointersRaise() {
    DtJniRTIambassador ambassador = new DtJniRTIambassador();
    long pointer = ambassador.nativePtr();
    long factory = ambassador.messageBufNativePtr();
    ambassador.close();
    check(ambassador.nativePtr() == 0, "finalize sets myNativePtr to 0");
    check(raised(ambassador::close) == null, "a second close does nothing");
    check(raised(() -> ambassador.finalize(pointer)) == null, "finalize of a freed pointer does nothing");
    String internal = "hla.rti1516e.exceptions.RTIinternalError";
    checkRaises(() -> ambassador.disconnect(pointer), internal, RELEASED, "disconnect through a freed ambassador");
    checkRaises(() -> ambassador.enableCallbacks(pointer), internal, RELEASED, "enableCallbacks through a freed ambassador");
    checkRaises(() -> ambassador.disableCallbacks(0), internal, RELEASED, "disableCallbacks through pointer 0");
    checkRaises(() -> ambassador.getTimeFactory(pointer), internal, RELEASED, "getTimeFactory through a freed ambassador");
    checkRaises(() -> ambassador.evokeCallback(factory), internal, RELEASED, "evokeCallback through a freed factory");
    checkRaises(() -> ambassador.evokeMultipleCallbacks(0), internal, RELEASED, "evokeMultipleCallbacks through 0");
    checkRaises(() -> ambassador.getMessageBufNativePtr(ByteBuffer.allocateDirect(64), pointer), internal, RELEASED,
                "a factory over a freed ambassador");
  }

  private static void buffersWithoutAnAddressAreEmpty() {
    try (DtJniRTIambassador ambassador = new DtJniRTIambassador()) {
      long pointer = ambassador.nativePtr();
      ByteBuffer[] buffers = {null, ByteBuffer.allocate(64), ByteBuffer.allocateDirect(0),
                              ByteBuffer.allocateDirect(1).order(ByteOrder.nativeOrder())};
      for (ByteBuffer buffer : buffers) {
        long factory = ambassador.getMessageBufNativePtr(buffer, pointer);
        check(factory != 0, "a factory is made over " + buffer);
        // Nothing can be read or written: the native runs on defaults and raises only what its service raises.
        Throwable thrown = raised(() -> ambassador.evokeCallback(factory));
        check(thrown == null || thrown.getMessage() != null, "evokeCallback over " + buffer + ", got " + thrown);
      }
    }
  }

  private static void manyAmbassadorsComeAndGo() {
    for (int i = 0; i < 200; ++i) {
      try (DtJniRTIambassador ambassador = new DtJniRTIambassador()) {
        if (ambassador.nativePtr() == 0) {
          check(false, "ambassador " + i + " made");
          return;
        }
      }
    }
    check(true, "200 ambassadors made and freed");
  }

  // Made in a frame of its own, so that nothing keeps the object once it returns.
  private static long abandonedAmbassador() {
    return new DtJniRTIambassador().nativePtr();
  }

  private static void collectedAmbassadorsAreFreed() throws InterruptedException {
    long pointer = abandonedAmbassador();
    try (DtJniRTIambassador probe = new DtJniRTIambassador()) {
      check(raised(() -> probe.disconnect(pointer)) == null, "the abandoned ambassador is live until collected");
      Throwable thrown = null;
      for (int attempt = 0; attempt < 100 && thrown == null; ++attempt) {
        System.gc();
        Thread.sleep(20);
        thrown = raised(() -> probe.disconnect(pointer));
      }
      check(thrown instanceof hla.rti1516e.exceptions.RTIinternalError,
            "a collected ambassador's native side is freed, got " + thrown);
    }
  }

  public static void main(String[] args) throws InterruptedException {
    versionTexts();
    servicesBeforeConnectRaiseTheirOwnExceptions();
    evokeWritesItsResultAtTheStart();
    freedAndNullPointersRaise();
    buffersWithoutAnAddressAreEmpty();
    manyAmbassadorsComeAndGo();
    collectedAmbassadorsAreFreed();
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
