package hla.rti1516e;

import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.exceptions.RTIinternalError;

/** An RTI as the factory lookup finds it: ambassadors and encoders of that RTI. */
public interface RtiFactory {
  RTIambassador getRtiAmbassador() throws RTIinternalError;

  EncoderFactory getEncoderFactory() throws RTIinternalError;

  String rtiName();

  String rtiVersion();
}
