package hla.rti1516;

/** Attributes together with the regions they are associated with. */
public final class AttributeRegionAssociation implements java.io.Serializable {
  private static final long serialVersionUID = 1L;
  public AttributeHandleSet attributes;
  public RegionHandleSet regions;

  public AttributeRegionAssociation(AttributeHandleSet attributes, RegionHandleSet regions) {
    this.attributes = attributes;
    this.regions = regions;
  }
}
