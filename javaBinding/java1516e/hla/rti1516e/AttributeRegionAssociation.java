package hla.rti1516e;

/** Attributes paired with the regions that qualify them. */
public final class AttributeRegionAssociation implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  public final AttributeHandleSet ahset;
  public final RegionHandleSet rhset;

  public AttributeRegionAssociation(AttributeHandleSet ahs, RegionHandleSet rhs) {
    ahset = ahs;
    rhset = rhs;
  }
}
