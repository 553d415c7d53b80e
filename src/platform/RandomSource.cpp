/*
 * Supplies random floats from a Mersenne Twister behind a replaceable interface.
 */
#include "platform/RandomSource.h"

#include "platform/Seam.h"

#include <chrono>
#include <random>

namespace {

class ClockSeededRandom final : public RandomSource {
public:
    // The seed is taken once, at construction, so the sequence runs on from there.
    ClockSeededRandom()
        : m_engine(static_cast<std::mt19937::result_type>(
              std::chrono::steady_clock::now().time_since_epoch().count()))
    {
    }
    // Each call advances the engine, so the order of calls decides who gets which number.
    float next() override { return m_uniform(m_engine); }

private:
    std::mt19937 m_engine;
    std::uniform_real_distribution<float> m_uniform{0.0f, 1.0f};
};

}  // namespace

RandomSource& randomSource()
{
    return seamOf<RandomSource, ClockSeededRandom>().get();
}

void installRandomSource(RandomSource* standIn)
{
    seamOf<RandomSource, ClockSeededRandom>().install(standIn);
}
