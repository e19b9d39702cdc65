package hla.rti1516e;

public interface AttributeSetRegionSetPairListFactory extends java.io.Serializable {
  AttributeSetRegionSetPairList create(int capacity);
}
