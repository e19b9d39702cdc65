package com.qor.qorrti;

import hla.rti.AttributeHandleSet;
import hla.rti.FederateHandleSet;
import hla.rti.RTIinternalError;
import hla.rti.SuppliedAttributes;
import hla.rti.SuppliedParameters;
import hla.rti.jlc.RTIambassadorEx;
import hla.rti.jlc.RtiFactory;

/** The RTI as the API's factory lookup finds it. */
public class Rti13Factory implements RtiFactory {
  @Override
  public RTIambassadorEx createRtiAmbassador() throws RTIinternalError {
    return new Rti13RtiAmbassador();
  }

  @Override
  public AttributeHandleSet createAttributeHandleSet() {
    return new Rti13AttributeHandleSet();
  }

  @Override
  public FederateHandleSet createFederateHandleSet() {
    return new Rti13FederateHandleSet();
  }

  @Override
  public SuppliedAttributes createSuppliedAttributes() {
    return new Rti13SuppliedAttributes();
  }

  @Override
  public SuppliedParameters createSuppliedParameters() {
    return new Rti13SuppliedParameters();
  }

  @Override
  public String RtiName() {
    return "QOR RTI";
  }

  @Override
  public String RtiVersion() {
    return "HLA 1.3";
  }

  @Override
  public long getMinExtent() {
    return 0;
  }

  @Override
  public long getMaxExtent() {
    return 0xffffffffL;
  }
}
