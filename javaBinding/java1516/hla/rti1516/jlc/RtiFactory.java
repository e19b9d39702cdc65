package hla.rti1516.jlc;

import hla.rti1516.LogicalTimeFactory;
import hla.rti1516.LogicalTimeIntervalFactory;
import hla.rti1516.RTIambassador;
import hla.rti1516.RTIinternalError;

/** One RTI: its ambassadors and its names. */
public interface RtiFactory {
  RTIambassador getRtiAmbassador() throws RTIinternalError;

  RTIambassador createRtiAmbassador() throws RTIinternalError;

  LogicalTimeFactory getLogicalTimeFactory();

  LogicalTimeIntervalFactory getLogicalTimeIntervalFactory();

  EncoderFactory getEncoderFactory() throws RTIinternalError;

  String RtiName();

  String RtiVersion();
}
