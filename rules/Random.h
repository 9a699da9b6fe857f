#pragma once

#include <cstdint>
#include <deque>

namespace tav {

// The program's source of random draws. Draw(n) yields 0 .. n - 1 with equal chance;
// Draw(0) yields 0 and still advances the source.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Draw(int range) = 0;
  virtual void Seed(std::uint64_t seed) = 0;
};

// xoshiro256** seeded through splitmix64; unbiased draws by rejection.
class TRandom final : public RandomSource {
 public:
  explicit TRandom(std::uint64_t seed = 0x5EED'7A1B'0A2Dull) { Seed(seed); }
  int Draw(int range) override;
  void Seed(std::uint64_t seed) override;

 private:
  std::uint64_t Next();
  std::uint64_t s_[4]{};
};

// Plays back a script of draws for tests, each taken modulo the range asked for; an exhausted
// script yields 0.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int> values) : values_(values) {}
  void Push(int value) { values_.push_back(value); }
  int Draw(int range) override;
  void Seed(std::uint64_t seed) override { lastSeed = seed; }

  // Every range asked for, in order, so tests can check the order of draws.
  std::deque<int> ranges;
  std::uint64_t lastSeed = 0;

 private:
  std::deque<int> values_;
};

}  // namespace tav
