package com.qor.qorrti1516e;

import hla.rti1516e.RTIambassador;
import hla.rti1516e.RtiFactory;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.exceptions.RTIinternalError;

/**
 * This RTI as the API's RtiFactoryFactory finds it through META-INF/services/hla.rti1516e.RtiFactory. Making
 * the factory and asking its name load no native library: that happens with the first ambassador.
 */
public final class DtRtiFactory implements RtiFactory {
  public static final String RTI_NAME = "QOR RTI";

  private static final String NATIVE_LIBRARY = "jbind2010";

  @Override
  public RTIambassador getRtiAmbassador() throws RTIinternalError {
    try {
      return new com.qor.qorrti1516e.jni.DtRTIambassadorImpl();
    } catch (UnsatisfiedLinkError missing) {
      throw new RTIinternalError("the native library lib" + NATIVE_LIBRARY + ".so cannot be loaded (is its directory on "
          + "java.library.path?): " + missing.getMessage(), missing);
    }
  }

  @Override
  public EncoderFactory getEncoderFactory() throws RTIinternalError {
    return new com.qor.qorrti1516e.encoding.DtEncoderFactory();
  }

  @Override
  public String rtiName() {
    return RTI_NAME;
  }

  @Override
  public String rtiVersion() {
    try {
      return new com.qor.qorrti1516e.jni.DtJniRTI1516e().rtiVersion();
    } catch (UnsatisfiedLinkError missing) {
      return "4.6.1 HLA 1516-2010 (native library not loaded)";
    }
  }
}
