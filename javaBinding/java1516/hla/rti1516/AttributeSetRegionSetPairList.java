package hla.rti1516;

public interface AttributeSetRegionSetPairList
    extends java.util.List<AttributeRegionAssociation>, Cloneable, java.io.Serializable {}
