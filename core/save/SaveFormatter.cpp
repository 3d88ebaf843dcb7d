// SaveFormatter: writing and strictly reading the boxed-value payload. All numbers little-endian.
#include "core/save/SaveFormatter.h"

#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

namespace Zumbra {

namespace {

// Record kinds of the format that appear in a boxed value.
constexpr std::uint8_t RecordHeader = 0x00;
// Used for the four built-in types. This record carries no library id, so its value bytes follow
// the primitive code directly.
constexpr std::uint8_t RecordSystemClassWithMembersAndTypes = 0x04;
// Used for the skin. It ends with the id of a library record that must come earlier in the
// payload.
constexpr std::uint8_t RecordClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t RecordBinaryLibrary = 0x0c;
constexpr std::uint8_t RecordMessageEnd = 0x0b;

constexpr std::uint8_t BinaryTypePrimitive = 0x00;

constexpr std::uint8_t PrimitiveBoolean = 1;
constexpr std::uint8_t PrimitiveInt32 = 8;
constexpr std::uint8_t PrimitiveInt64 = 9;
constexpr std::uint8_t PrimitiveSingle = 11;

// Written twice, in the header as the root and in the class record as its own id. The full reader
// only asks that the two agree.
constexpr std::int32_t RootObjectId = 1;
constexpr std::int32_t SkinLibraryId = 2;

// What each value type looks like in the payload.
struct Shape {
    // Must equal the row's index in Shapes, because the layouts built from the rows are looked up
    // by type.
    SaveType type;
    std::string_view className;
    // .NET keeps a built-in type's value in m_value and an enum's in value__. The name is part of
    // the record, so reading matches it exactly.
    std::string_view memberName;
    // A skin has the same code as Int32, so only the names and the library flag tell the two
    // apart.
    std::uint8_t primitive;
    bool inLibrary;  // a class record naming a library, not a system class
};

constexpr Shape Shapes[] = {
    {SaveType::Int32, "System.Int32", "m_value", PrimitiveInt32, false},
    {SaveType::Boolean, "System.Boolean", "m_value", PrimitiveBoolean, false},
    {SaveType::Int64, "System.Int64", "m_value", PrimitiveInt64, false},
    {SaveType::Single, "System.Single", "m_value", PrimitiveSingle, false},
    {SaveType::Skin, "Zumbra.Skin.ENUM_SKIN", "value__", PrimitiveInt32, true},
};

// Writes a payload's bytes into a fixed array; constexpr, so that the payload of each value type
// is laid out at compile time.
class LayoutWriter {
public:
    // The longest layout is the skin's at 134 bytes: 17 of header, 67 of library record, 45 of
    // class record, 4 of value and the end byte.
    static constexpr std::size_t Capacity = SaveFormatter::MaxPayloadBytes;

    // No bounds check is needed while this runs at compile time: writing past Capacity is not a
    // constant expression, so a layout that is too long stops the build.
    constexpr void U8(std::uint8_t v) { _bytes[_size++] = v; }
    constexpr void I32(std::int32_t v) {
        // Going through unsigned makes the shift bring in zeros whatever the sign. The value 1
        // gives 01 00 00 00, and -1 gives FF four times.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
    // A length-prefixed text: the byte count in 7-bit groups, low group first, then the bytes.
    constexpr void Text(std::string_view text) {
        auto n = static_cast<std::uint32_t>(text.size());
        // A set high bit means another group follows. A length of 300 becomes AC 02: the low seven
        // bits 2C with the high bit set, then 300 >> 7 = 2. The texts used here are all shorter
        // than 128 bytes, so each takes a single length byte.
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        for (char c : text)
            U8(static_cast<std::uint8_t>(c));
    }
    // The skipped bytes stay zero because the array starts zeroed.
    constexpr void Skip(std::size_t n) { _size += n; }
    constexpr std::size_t Size() const { return _size; }
    constexpr const std::array<std::uint8_t, Capacity>& Bytes() const { return _bytes; }

private:
    std::array<std::uint8_t, Capacity> _bytes{};
    std::size_t _size = 0;
};

// Serialize, LayOut and ReadAsLaidOut must agree on these widths. The default covers Int32, Single
// and Skin, so a new type of another width needs its own case.
constexpr std::size_t ValueBytes(SaveType type) {
    switch (type) {
        case SaveType::Boolean: return 1;
        case SaveType::Int64: return 8;
        default: return 4;
    }
}

// The whole payload of one value type with its value bytes left zero, and where they go.
struct Layout {
    SaveType type;
    std::array<std::uint8_t, LayoutWriter::Capacity> bytes;
    std::size_t size;
    // Offset of the first value byte, which depends on the length of the names: 49 for Int32, 51
    // for Boolean, 129 for Skin.
    std::size_t valueAt;
};

// Emits the records in the order Deserialize reads them, so a change to one needs the same change
// in the other.
constexpr Layout LayOut(const Shape& shape) {
    LayoutWriter out;
    out.U8(RecordHeader);
    out.I32(RootObjectId);
    out.I32(-1);  // header id
    out.I32(1);   // major version
    out.I32(0);   // minor version
    if (shape.inLibrary) {
        out.U8(RecordBinaryLibrary);
        out.I32(SkinLibraryId);
        out.Text(SaveFormatter::SkinLibraryName);
        out.U8(RecordClassWithMembersAndTypes);
    } else {
        out.U8(RecordSystemClassWithMembersAndTypes);
    }
    out.I32(RootObjectId);
    out.Text(shape.className);
    out.I32(1);  // member count
    out.Text(shape.memberName);
    out.U8(BinaryTypePrimitive);
    out.U8(shape.primitive);
    // The library id closes the member info and comes before the value, so it has to be written
    // before valueAt is taken.
    if (shape.inLibrary) out.I32(SkinLibraryId);
    const std::size_t valueAt = out.Size();
    out.Skip(ValueBytes(shape.type));
    out.U8(RecordMessageEnd);
    return Layout{shape.type, out.Bytes(), out.Size(), valueAt};
}

// Needs one entry for each row of Shapes. A sixth row without its entry would leave a zeroed
// Layout of type Int32 at index 5, which the check below refuses.
constexpr std::array<Layout, std::size(Shapes)> Layouts = {LayOut(Shapes[0]), LayOut(Shapes[1]), LayOut(Shapes[2]),
                                                          LayOut(Shapes[3]), LayOut(Shapes[4])};
// Indexed by the value's type.
static_assert([] {
    // Serialize turns the type straight into an index, so a row out of order would put one type's
    // records around another type's value. This makes it a build error.
    for (std::size_t i = 0; i < Layouts.size(); ++i)
        if (Layouts[i].type != static_cast<SaveType>(i)) return false;
    return true;
}());

// The count must be at most 8, since shifting a 64-bit number by 64 or more is undefined. The same
// holds for the load below.
void StoreLittleEndian(std::uint8_t* at, std::uint64_t v, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The bytes 2C 01 00 00 give 0x2C + 0x0100 = 300. Bits above the loaded bytes stay zero, so a
// 4-byte value narrows to 32 bits without loss.
std::uint64_t LoadLittleEndian(const std::uint8_t* at, std::size_t bytes) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return v;
}

// The value of a payload byte for byte as this store writes it (which is how the reference
// formatter writes it too), or none: then the full reader below decides.
std::optional<SaveValue> ReadAsLaidOut(std::span<const std::uint8_t> bytes) {
    // The five layouts have different sizes (54, 53, 58, 55 and 134 bytes), so at most one gets
    // past the size test and on to the comparison.
    for (const Layout& layout : Layouts) {
        if (bytes.size() != layout.size) continue;
        const std::size_t valueEnd = layout.valueAt + ValueBytes(layout.type);
        // Everything except the value must match: the records before it, and the end byte after
        // it. The equal sizes checked above keep both comparisons inside the payload.
        if (std::memcmp(bytes.data(), layout.bytes.data(), layout.valueAt) != 0 ||
            std::memcmp(bytes.data() + valueEnd, layout.bytes.data() + valueEnd, layout.size - valueEnd) != 0)
            continue;
        const std::uint64_t v = LoadLittleEndian(bytes.data() + layout.valueAt, ValueBytes(layout.type));
        switch (layout.type) {
            case SaveType::Int32: return SaveValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
            case SaveType::Boolean:
                // Giving up here sends the payload to the full reader, which refuses the same byte
                // with a message and a position.
                if (v > 1) return std::nullopt;
                return SaveValue(v == 1);
            case SaveType::Int64: return SaveValue(static_cast<std::int64_t>(v));
            case SaveType::Single: return SaveValue(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
            case SaveType::Skin:
                return SaveValue(static_cast<Skin::ENUM_SKIN>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v))));
        }
    }
    return std::nullopt;
}

// A bounded cursor: every read checks the remaining length first and fails instead of overrunning.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Position() const { return _pos; }
    bool AtEnd() const { return _pos == _bytes.size(); }

    bool U8(std::uint8_t& v) {
        // The position never passes the size, so this subtraction cannot wrap below zero. The
        // other reads rely on the same rule.
        if (_bytes.size() - _pos < 1) return false;
        v = _bytes[_pos++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        // A number that is cut short fails before the cursor moves, so an error then reports the
        // offset where the number starts.
        if (_bytes.size() - _pos < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(_bytes[_pos + i]) << (8 * i);
        _pos += 4;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool U64(std::uint64_t& v) {
        if (_bytes.size() - _pos < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(_bytes[_pos + i]) << (8 * i);
        _pos += 8;
        return true;
    }
    // The text is a view into the payload, valid as long as the payload.
    bool Text(std::string_view& text) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            // The shift takes the values 0, 7, 14, 21 and 28. A fifth byte that still asks for
            // more fails on the next round, which also keeps the shift below the 32 bits of the
            // length.
            if (shift > 28 || !U8(b)) return false;  // at most five groups
            length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Compares with the bytes left instead of adding to the position, so a huge length cannot
        // overflow the sum.
        if (length > SaveFormatter::MaxTextBytes || length > _bytes.size() - _pos) return false;
        text = std::string_view(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        return true;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
};

// The offset is where the cursor stands at the call: the start of a number that was cut short, but
// just past a field that was read and then refused.
SaveError Damaged(const Cursor& at, std::string_view what) {
    return SaveError{SaveErrc::Damaged,
                     "payload byte " + std::to_string(at.Position()) + ": " + std::string(what)};
}

}  // namespace

void SaveFormatter::Serialize(const SaveValue& value, std::vector<std::uint8_t>& out) {
    const Layout& layout = Layouts[static_cast<std::size_t>(value.Type())];
    // Remembered because the vector may already hold other bytes, and the payload goes after them.
    const std::size_t at = out.size();
    out.insert(out.end(), layout.bytes.begin(), layout.bytes.begin() + static_cast<std::ptrdiff_t>(layout.size));
    // Taken after the insert, which may move the buffer and would leave an earlier pointer
    // dangling.
    std::uint8_t* valueBytes = out.data() + at + layout.valueAt;
    switch (value.Type()) {
        case SaveType::Int32:
            // As cannot come back empty in this switch, because each case asks for exactly the
            // type that is stored.
            StoreLittleEndian(valueBytes, static_cast<std::uint32_t>(*value.As<std::int32_t>()), 4);
            break;
        case SaveType::Boolean:
            *valueBytes = *value.As<bool>() ? 1 : 0;
            break;
        case SaveType::Int64:
            StoreLittleEndian(valueBytes, static_cast<std::uint64_t>(*value.As<std::int64_t>()), 8);
            break;
        case SaveType::Single:
            StoreLittleEndian(valueBytes, std::bit_cast<std::uint32_t>(*value.As<float>()), 4);
            break;
        case SaveType::Skin:
            StoreLittleEndian(valueBytes, static_cast<std::uint32_t>(*value.As<Skin::ENUM_SKIN>()), 4);
            break;
    }
}

std::vector<std::uint8_t> SaveFormatter::Serialize(const SaveValue& value) {
    std::vector<std::uint8_t> out;
    out.reserve(Layouts[static_cast<std::size_t>(value.Type())].size);
    Serialize(value, out);
    return out;
}

SaveResult<SaveValue> SaveFormatter::Deserialize(std::span<const std::uint8_t> bytes) {
    // Payloads in the written layout finish here. The rest go through the record-by-record reader,
    // which also takes other object ids and produces the error messages.
    if (std::optional<SaveValue> value = ReadAsLaidOut(bytes)) return *value;
    Cursor in(bytes);
    std::uint8_t record = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in.U8(record) || record != RecordHeader) return Damaged(in, "no message header");
    if (!in.I32(rootId) || !in.I32(headerId) || !in.I32(major) || !in.I32(minor))
        return Damaged(in, "truncated message header");
    if (major != 1 || minor != 0) return Damaged(in, "unknown format version");

    // At most one library record, then exactly one class record, then the end.
    bool haveLibrary = false;
    std::int32_t libraryId = 0;
    if (!in.U8(record)) return Damaged(in, "truncated after the header");
    if (record == RecordBinaryLibrary) {
        std::string_view libraryName;
        if (!in.I32(libraryId) || !in.Text(libraryName)) return Damaged(in, "bad library record");
        haveLibrary = true;
        if (!in.U8(record)) return Damaged(in, "truncated after the library record");
    }
    if (record != RecordSystemClassWithMembersAndTypes && record != RecordClassWithMembersAndTypes)
        return Damaged(in, "not a boxed value");
    const bool inLibrary = record == RecordClassWithMembersAndTypes;
    // Without this test libraryId would still be 0, and a class record naming library 0 would pass
    // the comparison further down.
    if (inLibrary && !haveLibrary) return Damaged(in, "class record names no library");

    std::int32_t objectId = 0, memberCount = 0;
    std::string_view className, memberName;
    std::uint8_t binaryType = 0, primitive = 0;
    if (!in.I32(objectId) || !in.Text(className) || !in.I32(memberCount))
        return Damaged(in, "bad class record");
    if (objectId != rootId) return Damaged(in, "the root is not the class record");
    if (memberCount != 1) return Damaged(in, "a boxed value has one member");
    if (!in.Text(memberName) || !in.U8(binaryType) || !in.U8(primitive))
        return Damaged(in, "bad member info");
    if (binaryType != BinaryTypePrimitive) return Damaged(in, "member is not a primitive");
    if (inLibrary) {
        std::int32_t classLibrary = 0;
        if (!in.I32(classLibrary)) return Damaged(in, "truncated class record");
        if (classLibrary != libraryId) return Damaged(in, "class record names an unknown library");
    }

    // All four properties must match one row together. System.Int32 with the Int64 code is
    // refused, so the width read below always agrees with the code in the payload. No two rows
    // share a class name, so at most one can match.
    const Shape* shape = nullptr;
    for (const Shape& s : Shapes)
        if (s.className == className && s.memberName == memberName && s.primitive == primitive &&
            s.inLibrary == inLibrary)
            shape = &s;
    // The name is copied into the message, because className is only a view into the caller's
    // bytes.
    if (!shape) return Damaged(in, "not a value type the game saves: \"" + std::string(className) + "\"");

    // Stays empty when a case runs out of bytes, so a single test after the switch reports
    // truncation for all types.
    std::optional<SaveValue> value;
    switch (shape->type) {
        case SaveType::Int32:
        case SaveType::Skin: {
            std::int32_t v = 0;
            if (!in.I32(v)) break;
            if (shape->type == SaveType::Int32)
                value = SaveValue(v);
            else
                value = SaveValue(static_cast<Skin::ENUM_SKIN>(v));
            break;
        }
        case SaveType::Boolean: {
            std::uint8_t v = 0;
            if (!in.U8(v)) break;
            if (v > 1) return Damaged(in, "a boolean is 0 or 1");
            value = SaveValue(v == 1);
            break;
        }
        case SaveType::Int64: {
            std::uint64_t v = 0;
            if (in.U64(v)) value = SaveValue(static_cast<std::int64_t>(v));
            break;
        }
        case SaveType::Single: {
            std::uint32_t v = 0;
            if (in.U32(v)) value = SaveValue(std::bit_cast<float>(v));
            break;
        }
    }
    if (!value) return Damaged(in, "truncated member value");
    if (!in.U8(record) || record != RecordMessageEnd) return Damaged(in, "no message end");
    // A complete message with anything after it is refused as well, so the payload must be passed
    // without padding.
    if (!in.AtEnd()) return Damaged(in, "bytes after the message end");
    return *value;
}

}  // namespace Zumbra
