package hla.rti.jlc;

import hla.rti.ConcurrentAccessAttempted;
import hla.rti.RTIinternalError;
import hla.rti.SpecifiedSaveLabelDoesNotExist;

/** The RTI ambassador with the federate's hand on its processing time: callbacks arrive inside tick. */
public interface RTIambassadorEx extends hla.rti.RTIambassador {
  /** Gives the RTI its time once, as tick(); true when callbacks remain. */
  boolean tick2() throws SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError;

  /** Gives the RTI at least minimum and at most maximum seconds; true when callbacks remain. */
  boolean tick(double minimum, double maximum)
      throws SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError;
}
