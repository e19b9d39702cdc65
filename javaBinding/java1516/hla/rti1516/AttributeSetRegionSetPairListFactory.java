package hla.rti1516;

public interface AttributeSetRegionSetPairListFactory extends java.io.Serializable {
  AttributeSetRegionSetPairList create(int capacity);
}
