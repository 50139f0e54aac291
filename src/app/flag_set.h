#pragma once

#include <cstdint>
#include <initializer_list>

namespace kalvo {

// A set of the values of a small enum (at most 32 values, numbered from 0), so that a table row can
// list its styles as {Style::A, Style::B} and a reader can ask Has(Style::A).
template <typename Enum>
class FlagSet {
public:
    constexpr FlagSet() = default;
    constexpr FlagSet(std::initializer_list<Enum> values) {
        for (Enum value : values) Add(value);
    }

    constexpr void Add(Enum value) { m_bits |= Bit(value); }
    constexpr bool Has(Enum value) const { return (m_bits & Bit(value)) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }

    friend constexpr bool operator==(FlagSet, FlagSet) = default;

private:
    static constexpr uint32_t Bit(Enum value) { return uint32_t{1} << static_cast<unsigned>(value); }

    uint32_t m_bits = 0;
};

}  // namespace kalvo
