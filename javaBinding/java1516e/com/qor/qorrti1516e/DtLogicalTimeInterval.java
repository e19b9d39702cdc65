package com.qor.qorrti1516e;

import hla.rti1516e.LogicalTimeInterval;

/** A logical time interval of this RTI's own time classes, which cross to the natives as their values. */
public interface DtLogicalTimeInterval<U extends LogicalTimeInterval<U>> extends LogicalTimeInterval<U> {}
