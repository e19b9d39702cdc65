package com.qor.qorrti1516.jlc;

import com.qor.qorrti1516.DtRTIambassador;

import com.qor.qorrti1516.jni.DtJniRTI1516;
import com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory;
import com.qor.qorrti1516.time.DtLogicalTimeDoubleIntervalFactory;
import hla.rti1516.LogicalTimeFactory;
import hla.rti1516.LogicalTimeIntervalFactory;
import hla.rti1516.RTIambassador;
import hla.rti1516.RTIinternalError;
import hla.rti1516.jlc.EncoderFactory;
import hla.rti1516.jlc.RtiFactory;

/** This RTI, offered to RtiFactoryFactory through the service file of the jar. */
public final class DtRtiFactory implements RtiFactory {
  public DtRtiFactory() {}

  @Override
  public RTIambassador getRtiAmbassador() throws RTIinternalError {
    return new DtRTIambassador();
  }

  @Override
  public RTIambassador createRtiAmbassador() throws RTIinternalError {
    return getRtiAmbassador();
  }

  @Override
  public LogicalTimeFactory getLogicalTimeFactory() {
    return new DtLogicalTimeDoubleFactory();
  }

  @Override
  public LogicalTimeIntervalFactory getLogicalTimeIntervalFactory() {
    return new DtLogicalTimeDoubleIntervalFactory();
  }

  @Override
  public EncoderFactory getEncoderFactory() {
    return new DtEncoderFactory();
  }

  @Override
  public String RtiName() {
    return DtJniRTI1516.rtiName();
  }

  @Override
  public String RtiVersion() {
    return DtJniRTI1516.rtiVersion();
  }
}
