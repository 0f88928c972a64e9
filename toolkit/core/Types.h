#pragma once
// Value types shared by the whole toolkit: points, rectangles, shift states.
#include <cstdint>
#include <initializer_list>

/// A 32-bit signed integer.
using Integer = std::int32_t;
/// A 32-bit unsigned integer.
using Cardinal = std::uint32_t;
/// A 16-bit unsigned integer.
using Word = std::uint16_t;
/// An 8-bit unsigned integer.
using Byte = std::uint8_t;
/// A 32-bit signed integer.
using LongInt = std::int32_t;

/// A point in pixels; X grows to the right, Y downwards.
struct TPoint {
  /// Horizontal position.
  Integer X = 0;
  /// Vertical position.
  Integer Y = 0;
  /// Whether both coordinates are equal.
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A rectangle in pixels: Left and Top inside it, Right and Bottom just past it.
struct TRect {
  /// The left edge.
  Integer Left = 0;
  /// The top edge.
  Integer Top = 0;
  /// The right edge, one past the last column inside.
  Integer Right = 0;
  /// The bottom edge, one past the last row inside.
  Integer Bottom = 0;
  /// Right - Left.
  Integer Width() const { return Right - Left; }
  /// Bottom - Top.
  Integer Height() const { return Bottom - Top; }
  /// The top-left corner.
  TPoint TopLeft() const { return {Left, Top}; }
  /// The bottom-right corner (just outside the rectangle).
  TPoint BottomRight() const { return {Right, Bottom}; }
  /// Whether all four edges are equal.
  friend bool operator==(const TRect&, const TRect&) = default;
};

/// The point (x, y).
inline TPoint Point(Integer x, Integer y) { return {x, y}; }
/// The rectangle with edges l, t, r and b.
inline TRect Rect(Integer l, Integer t, Integer r, Integer b) { return {l, t, r, b}; }
/// The rectangle at (l, t) of width w and height h.
inline TRect Bounds(Integer l, Integer t, Integer w, Integer h) { return {l, t, l + w, t + h}; }

/// A small set over an enumeration whose members count from 0 (at most 32).
template <class E>
class TSet {
 public:
  /// The empty set.
  constexpr TSet() = default;
  /// The set of the given members.
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) FBits |= bit(e);
  }
  /// The set whose member n is there when bit n of bits is set.
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }
  /// Whether e is in the set.
  constexpr bool Contains(E e) const { return FBits & bit(e); }
  /// Adds e; answers the set.
  constexpr TSet& Include(E e) {
    FBits |= bit(e);
    return *this;
  }
  /// Removes e; answers the set.
  constexpr TSet& Exclude(E e) {
    FBits &= ~bit(e);
    return *this;
  }
  /// The union.
  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  /// The members of this set that are not in o.
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
  /// The intersection.
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  /// Whether no member is in the set.
  constexpr bool Empty() const { return FBits == 0; }
  /// The set as bits, bit n for member n.
  constexpr std::uint32_t Bits() const { return FBits; }
  /// Whether both hold the same members.
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  static constexpr std::uint32_t bit(E e) { return 1u << static_cast<unsigned>(e); }
  std::uint32_t FBits = 0;
};

/// A key or mouse button held down with an input event.
enum TShiftStateItem {
  ssShift,   ///< A Shift key is down.
  ssAlt,     ///< An Alt key is down.
  ssCtrl,    ///< A Ctrl key is down.
  ssLeft,    ///< The left mouse button is down.
  ssRight,   ///< The right mouse button is down.
  ssMiddle,  ///< The middle mouse button is down.
  ssDouble   ///< The mouse press is the second of a double click.
};
/// The keys and mouse buttons held down with an input event.
using TShiftState = TSet<TShiftStateItem>;

/// A mouse button.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
