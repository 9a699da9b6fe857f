// The libFuzzer entry of one target; TAVLORA_FUZZ_ENTRY names its entry function.

#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    TAVLORA_FUZZ_ENTRY(tav::fuzz::Input(data, size));
  } catch (const tav::fuzz::BrokenPromise& e) {
    std::fprintf(stderr, "broken promise: %s\n", e.what());
    std::abort();
  }
  return 0;
}
