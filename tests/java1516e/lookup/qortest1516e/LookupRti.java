package qortest1516e;

import hla.rti1516e.RTIambassador;
import hla.rti1516e.RtiFactory;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.exceptions.RTIinternalError;

/** An RTI offered through the service file of the test jar; it makes nothing. */
public final class LookupRti implements RtiFactory {
  public LookupRti() {}

  @Override
  public RTIambassador getRtiAmbassador() throws RTIinternalError {
    throw new RTIinternalError("lookup test RTI has no ambassador");
  }

  @Override
  public EncoderFactory getEncoderFactory() throws RTIinternalError {
    throw new RTIinternalError("lookup test RTI has no encoders");
  }

  @Override
  public String rtiName() {
    return "LookupTestRTI";
  }

  @Override
  public String rtiVersion() {
    return "1";
  }
}
