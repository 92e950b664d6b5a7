#pragma once

#include <QStringList>
#include <cstdint>
#include <iterator>
#include <random>

namespace quor::gen {

// The generator's only source of chance: a seeded Mersenne twister with the few draws the
// generator needs. The draws use plain arithmetic on the engine's output (not the standard
// distributions, whose results differ between library vendors), so a seed gives the same
// database everywhere.
class SeededRandom
{
public:
    explicit SeededRandom(std::uint32_t seed) : m_engine(seed) {}

    // 0 <= result < n (n > 0).
    int below(int n) { return int(m_engine() % std::uint32_t(n)); }
    // lo <= result <= hi.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // 0 <= result < 1.
    double unit() { return double(m_engine()) / 4294967296.0; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // true with the given probability.
    bool chance(double probability) { return unit() < probability; }

    template <typename List> const auto& pick(const List& items)
    {
        return items[below(int(std::size(items)))];
    }

private:
    std::mt19937 m_engine;
};

} // namespace quor::gen
