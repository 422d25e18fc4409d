#pragma once
// Balls: the numbers of one zone of a draw, in a fixed place of at most
// Capacity numbers: as many as the game's zone draws (6 reds and 1 blue of
// 双色球, 5 + 2 of 大乐透), without an allocation.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace ssq::draw {

template <std::size_t Capacity> class Balls {
public:
    constexpr Balls() = default;
    // `count` numbers, each 0 until set.
    constexpr explicit Balls(std::size_t count) { resize(count); }
    constexpr Balls(std::initializer_list<int> numbers) {
        assert(numbers.size() <= Capacity);
        m_size = static_cast<std::uint8_t>(std::min(numbers.size(), Capacity));
        std::copy_n(numbers.begin(), m_size, m_numbers.begin());
    }
    template <std::size_t N> constexpr Balls(const std::array<int, N>& numbers) {
        static_assert(N <= Capacity);
        m_size = static_cast<std::uint8_t>(N);
        std::copy_n(numbers.begin(), N, m_numbers.begin());
    }

    // Numbers beyond the new size become 0.
    constexpr void resize(std::size_t count) {
        assert(count <= Capacity);
        m_size = static_cast<std::uint8_t>(std::min(count, Capacity));
        std::fill(m_numbers.begin() + m_size, m_numbers.end(), 0);
    }

    constexpr std::size_t size() const { return m_size; }
    constexpr bool empty() const { return m_size == 0; }
    constexpr int* begin() { return m_numbers.data(); }
    constexpr int* end() { return m_numbers.data() + m_size; }
    constexpr const int* begin() const { return m_numbers.data(); }
    constexpr const int* end() const { return m_numbers.data() + m_size; }
    constexpr int& operator[](std::size_t i) {
        assert(i < m_size);
        return m_numbers[i];
    }
    constexpr int operator[](std::size_t i) const {
        assert(i < m_size);
        return m_numbers[i];
    }
    constexpr int front() const { return (*this)[0]; }
    constexpr int back() const { return (*this)[m_size - 1u]; }

    // Places beyond the size always hold 0, so the whole array compares.
    constexpr bool operator==(const Balls&) const = default;

private:
    std::array<int, Capacity> m_numbers{};
    std::uint8_t m_size = 0;
};

} // namespace ssq::draw
