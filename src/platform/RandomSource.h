#pragma once

// Uniform pseudo-random numbers in [0, 1), seeded from the clock.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

RandomSource& randomSource();
void installRandomSource(RandomSource* standIn);

inline float Rnd()
{
    return randomSource().next();
}
