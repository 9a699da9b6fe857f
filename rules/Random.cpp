#include "Random.h"

namespace tav {
namespace {
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void TRandom::Seed(std::uint64_t seed) {
  for (auto& word : s_) {
    seed += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

std::uint64_t TRandom::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int TRandom::Draw(int range) {
  std::uint64_t x = Next();
  if (range <= 0) return 0;
  const auto n = static_cast<std::uint64_t>(range);
  // Reject the top partial block of the 64-bit range so every value is equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  while (x >= limit) x = Next();
  return static_cast<int>(x % n);
}

int ScriptedRandom::Draw(int range) {
  ranges.push_back(range);
  if (values_.empty()) return 0;
  const int v = values_.front();
  values_.pop_front();
  // Keep scripted values inside the range asked for, as a real draw would be.
  return range > 0 ? v % range : 0;
}

}  // namespace tav
