package hla.rti1516;

/** The 4-byte form of the API's enumerations: the value's number, most significant byte first. */
final class EnumCodes {
  private EnumCodes() {}

  static <E extends Enum<E>> E valueOf(E[] all, int number) {
    return number >= 0 && number < all.length ? all[number] : null;
  }

  static <E extends Enum<E>> E decode(E[] all, byte[] buffer, int offset, String name) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4) throw new CouldNotDecode(name + ": 4 bytes needed");
    int number = ((buffer[offset] & 0xff) << 24) | ((buffer[offset + 1] & 0xff) << 16)
        | ((buffer[offset + 2] & 0xff) << 8) | (buffer[offset + 3] & 0xff);
    E value = valueOf(all, number);
    if (value == null) throw new CouldNotDecode(name + ": no value " + number);
    return value;
  }

  static void encode(int number, byte[] buffer, int offset) {
    buffer[offset] = (byte) (number >>> 24);
    buffer[offset + 1] = (byte) (number >>> 16);
    buffer[offset + 2] = (byte) (number >>> 8);
    buffer[offset + 3] = (byte) number;
  }
}
