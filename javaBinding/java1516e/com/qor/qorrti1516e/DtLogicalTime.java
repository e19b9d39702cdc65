package com.qor.qorrti1516e;

import hla.rti1516e.LogicalTime;
import hla.rti1516e.LogicalTimeInterval;

/** A logical time of this RTI's own time classes, which cross to the natives as their values. */
public interface DtLogicalTime<T extends LogicalTime<T, U>, U extends LogicalTimeInterval<U>> extends LogicalTime<T, U> {}
